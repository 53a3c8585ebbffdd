// One event of each kind.
IMPLEMENT_CO_CLIENTEVENT_V1(SimDataBlockEvent);
IMPLEMENT_CO_NETEVENT_V1(RemoteCommandEvent);
IMPLEMENT_CO_SERVEREVENT_V1(SampleEvent);
