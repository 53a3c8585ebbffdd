// Console variables of the export fixture.
void registerVariables()
{
   Con::addVariable("$pref::Video::frameRate", TypeS32, &gFrameRate);
   Con::addVariable("$rate", TypeF32, &gRate);
}
