// Platform window functions.
#include "platform/platform.h"

ConsoleFunction(setWindowTitle, void, 2, 2, "setWindowTitle(title)")
{
   // Both argument limits are 2, so argv[1] is there.
   Platform::setWindowTitle(argv[1]);
}
