// Earlier counterpart of new/engine.cpp, sharing echo, Widget, $pref::rate and getCount with it.
ConsoleFunction(echo, void, 2, 2, "echo(text)")
ConsoleFunction(oldOnly, void, 1, 1, "oldOnly()")
IMPLEMENT_CONOBJECT(Widget);
addField("speed", TypeF32, Offset(mSpeed, Widget));
addField("mode", TypeS32, Offset(mMode, Widget));
ConsoleMethod(Widget, spin, void, 2, 3, "w.spin(turns)")
IMPLEMENT_CONOBJECT(Gizmo);
ConsoleMethod(Gizmo, tick, void, 2, 2, "g.tick()")
Con::addVariable("$pref::rate", TypeF32, &gRate);
// The default 0 is index's here; the new tree leaves index without one.
DefineEngineFunction( getCount, S32, ( S32 index ), ( 0 ), "Counts widgets." )
{
   return 0;
}
