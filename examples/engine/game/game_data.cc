// Datablocks of the example game. Their fields are registered here, before
// the file that implements the classes is reached by the walk or after it.
#include "game/game_data.h"

void WidgetData::initPersistFields()
{
   Parent::initPersistFields();
   addField("maxSpeed", TypeF32, Offset(maxSpeed, WidgetData));
   addField("colors", TypeColorF, Offset(colors, WidgetData), 4);
}

void ProjectileData::initPersistFields()
{
   addField("lifetime", TypeS32, Offset(lifetime, ProjectileData));
}

	IMPLEMENT_CO_DATABLOCK_V1(WidgetData);
IMPLEMENT_CO_DATABLOCK_V1(ProjectileData);

void registerWidgetCommands()
{
   Con::addCommand("Widget", "reset", cWidgetReset, "widget.reset()", 2, 2);
}
