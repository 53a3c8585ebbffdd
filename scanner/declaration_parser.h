// The declaration parsers: each cuts one recognised line into its tokens and
// appends one record to its Catalogue list.
#pragma once

#include <cstdint>
#include <string_view>

class Catalogue;

// Each parser is given its line prepared as its form's row says: the
// separated forms with their blanks removed and their separators outside
// quotes made carets, the object forms without blanks, the datablock and
// event forms as read. A line without the token that names its record adds
// nothing; tokens missing after that leave the record's defaults in place.

// ConsoleFunction(name, returnType, minArgs, maxArgs, usage) -> functions.
void parseFunction(Catalogue& catalogue, std::string_view text);
// IMPLEMENT_CONOBJECT(name) -> objects, kind CONOBJECT.
void parseConObject(Catalogue& catalogue, std::string_view text);
// IMPLEMENT_CO_NETOBJECT_V1(name) -> objects, kind NETOBJECT.
void parseNetObject(Catalogue& catalogue, std::string_view text);
// IMPLEMENT_CO_DATABLOCK_V1(name) -> datablocks.
void parseDatablock(Catalogue& catalogue, std::string_view text);
// IMPLEMENT_CO_CLIENTEVENT_V1(name), IMPLEMENT_CO_NETEVENT_V1(name) and
// IMPLEMENT_CO_SERVEREVENT_V1(name) -> events of that kind.
void parseClientEvent(Catalogue& catalogue, std::string_view text);
void parseNetEvent(Catalogue& catalogue, std::string_view text);
void parseServerEvent(Catalogue& catalogue, std::string_view text);
// addField(name, type, offset macro, internalName, owner[, count[, enum]])
// -> pendingFields.
void parseField(Catalogue& catalogue, std::string_view text);
// Con::addCommand: with a seventh token the method form (owner, name,
// returnType, usage, minArgs, maxArgs) -> pendingMethods; otherwise the
// function form (name, returnType, usage, minArgs, maxArgs) -> functions.
void parseCommand(Catalogue& catalogue, std::string_view text);
// ConsoleMethod(owner, name, returnType, minArgs, maxArgs, usage)
// -> pendingMethods.
void parseMethod(Catalogue& catalogue, std::string_view text);
// Con::addVariable(name, type, internalName) -> variables.
void parseVariable(Catalogue& catalogue, std::string_view text);

// Reads an argument count from the token's first byte: an optional sign,
// then decimal digits up to the first other byte; anything else first gives
// 0. Values beyond the 32-bit signed range saturate at its bounds.
int32_t parseCount(std::string_view token);
