// Counterpart of old/engine.cpp: echo, Widget and getCount stay with changed details, while
// oldOnly and Gizmo are gone.
ConsoleFunction(echo, S32, 2, 3, "echo(text, [count])")
ConsoleFunction(newOnly, void, 1, 1, "newOnly()")
IMPLEMENT_CO_NETOBJECT_V1(Widget);
addField("speed", TypeS32, Offset(mSpeed, Widget));
addField("size", TypeS32, Offset(mSize, Widget));
ConsoleMethod(Widget, spin, void, 2, 3, "w.spin(turns) and more")
Con::addVariable("$pref::rate", TypeF32, &gRate);
IMPLEMENT_CO_DATABLOCK_V1(WidgetData);
// The single default belongs to tag, the last parameter; index has none.
DefineEngineFunction( getCount, S32, ( S32 index, const char* tag ), ( "<b>" ),
   "Counts widgets by tag." )
{
   return 0;
}
