// Console functions of the export fixture.
#include "console/console.h"

ConsoleFunction(spin, cSpin, 2, 3, "spin(count, speed)")
{
}
ConsoleFunction(cafÃ©, void, 1, 1, "cafÃ©()")
ConsoleFunction(badÿname, void, -1, 2147483647, "badâ‚(x)")
ConsoleFunction(path/name, const char*, 1, 1, "a \"quoted\" \\ usage")
ConsoleFunction(carriage, void, 1, 1, "cut by a carriage return")

void registerCommands()
{
   Con::addCommand("spin", cSpinAgain, "spin()", 1, 1);
}
