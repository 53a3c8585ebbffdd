// The name test leaves this file out: its name ends in d3dgl and three more characters.
ConsoleFunction(neverSeen, void, 1, 1, "neverSeen()")
