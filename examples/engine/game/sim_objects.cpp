// Plain console objects of the example game.
#include "game/sim_objects.h"

IMPLEMENT_CONOBJECT(SimGroup);
IMPLEMENT_CONOBJECT(ScriptObject);

void ScriptObject::initPersistFields()
{
   addField("class", TypeString, Offset(mClassName, ScriptObject));
}

ConsoleMethod(SimGroup, add, void, 3, 0, "group.add(obj, ...)")
{
   // Two words come before the objects, so with argc 4 the loop adds argv[2] and argv[3].
   for (S32 i = 2; i < argc; i++)
      object->addObject(Sim::findObject(argv[i]));
}
