// Network events of the example engine.
#include "net/net_events.h"

IMPLEMENT_CO_CLIENTEVENT_V1(SimDataBlockEvent);
IMPLEMENT_CO_NETEVENT_V1(RemoteCommandEvent);
IMPLEMENT_CO_SERVEREVENT_V1(SampleEvent);

ConsoleFunction( commandToServer, void, 2, 10, "commandToServer(func, ...)" )
{
   // Drops argv[0], so for commandToServer(func, x) argc 3 becomes a count of 2, with func first.
   sendRemoteCommand(Net::getServerConnection(), argc - 1, argv + 1);
}
