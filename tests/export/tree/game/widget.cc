// A net object with fields and a method, and a field of no class.
IMPLEMENT_CO_NETOBJECT_V1(Widget);

void Widget::initPersistFields()
{
   addField("speed", TypeF32, Offset(mSpeed, Widget));
   addField("mode", TypeEnum, Offset(mMode, Widget), 1, &modeTable);
   addField("orphan", TypeS32, Offset(mOrphan, Nowhere));
}

ConsoleMethod(Widget, stop, void, 2, 2, "widget.stop()")
{
}
