// A datablock with a field and a method, and a console object.
IMPLEMENT_CO_DATABLOCK_V1(WidgetData);
IMPLEMENT_CONOBJECT(ScriptObject);

void WidgetData::initPersistFields()
{
   addField("colors", TypeColorF, Offset(colors, WidgetData), 4);
}

void registerDataCommands()
{
   Con::addCommand("WidgetData", "reload", cReload, "data.reload()", 2, 2);
}
