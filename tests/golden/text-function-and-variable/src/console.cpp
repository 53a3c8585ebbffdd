// A tiny engine file: one console function, one console variable.
#include "console/console.h"

ConsoleFunction(spin, void, 2, 3, "spin(count, speed)")
{
   return;
}

static float gRate;

void registerRate()
{
   Con::addVariable("$demo::rate", TypeF32, &gRate);
}
