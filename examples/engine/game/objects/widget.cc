// A widget: a net object with fields and methods.
#include "game/objects/widget.h"

IMPLEMENT_CO_NETOBJECT_V1( Widget );

static EnumTable::Enums modeEnums[] =
{
   { 0, "Idle" },
   { 1, "Spinning" },
};
static EnumTable modeTable(2, &modeEnums[0]);

void Widget::initPersistFields()
{
   Parent::initPersistFields();
   addField("speed", TypeF32, Offset(mSpeed, Widget));
   addField("mode", TypeEnum, Offset(mMode, Widget), 1, &modeTable);
   // addFieldValue(...) is not a declaration, and neither is this comment.
   addFieldValue("unused", 0);
}

ConsoleMethod(Widget, spin, void, 2, 3, "widget.spin(speed, mode)")
{
   object->spin(dAtof(argv[2]));
}

ConsoleMethod( Widget, stop, void, 2, 2, "widget.stop()" )
{
   object->stop();
}
