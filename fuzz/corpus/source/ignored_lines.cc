#include "console.h"
// ConsoleFunction(commented, void, 1, 1, "u")
/* ConsoleFunction(blockstart, void, 1, 1, "u")
 * ConsoleFunction(starred, void, 1, 1, "u")
ConsoleFunction(insideblock, void, 1, 1, "u")
*/
{ConsoleFunction(brace, void, 1, 1, "u")
}ConsoleFunction(closing, void, 1, 1, "u")
static ConsoleFunction(prefixed, void, 1, 1, "u")
  Con :: add Command ( "spaced" , f , "u" , 1 , 1 ) ;
);ConsoleFunction(afterdelims, void, 1, 1, "u")
consolefunction(lower, void, 1, 1, "u")
ConsoleFunction2(longer, void, 1, 1, "u")
