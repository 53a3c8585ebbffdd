// Console variables of the example engine.
#include "console/console.h"

// Registers globals as console variables by address, so each type constant must match its
// variable's C++ type.
S32 gFrameRate = 60;
F32 gRate = 1.0f;
bool gLogToFile = false;

void registerConsoleVariables()
{
   Con::addVariable("$pref::Video::frameRate", TypeS32, &gFrameRate);
   Con::addVariable("$demo::rate", TypeF32, &gRate);
   Con::addVariable("$Con::logToFile", TypeBool, &gLogToFile);
}
