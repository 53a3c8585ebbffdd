// Console functions of the example engine.
#include "console/console.h"

/* Every console function is declared on one line:
 * ConsoleFunction(name, return type, min args, max args, usage)
 */
ConsoleFunction(echo, void, 2, 0, "echo(text, ...)")
{
   for (int i = 1; i < argc; i++)
      Con::printf("%s", argv[i]);
}

ConsoleFunction(quit, void, 1, 1, "quit()")
{
   Platform::postQuitMessage(0);
}

void registerConsoleCommands()
{
   Con::addCommand("spin", cSpin, "spin(count, speed)", 2, 3);
   Con::addCommand("reloadTextures", cReloadTextures, "reloadTextures()", 1, 1);
}
