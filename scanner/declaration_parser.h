// The declaration parsers: each cuts one recognised line into its tokens and
// appends one record to its Catalogue list.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/entries.h"

class Catalogue;

// Each parser takes the line as read. A line without the token that names
// its record adds nothing; tokens missing after that leave the record's
// defaults in place.

// ConsoleFunction(name, returnType, minArgs, maxArgs, usage) -> functions.
void parseFunction(Catalogue& catalogue, std::string_view line);
// IMPLEMENT_CONOBJECT(name) and IMPLEMENT_CO_NETOBJECT_V1(name) -> objects.
void parseObject(Catalogue& catalogue, std::string_view line, ObjectKind kind);
// IMPLEMENT_CO_DATABLOCK_V1(name), blanks kept -> datablocks.
void parseDatablock(Catalogue& catalogue, std::string_view line);
// The three IMPLEMENT_CO_*EVENT_V1(name) forms, blanks kept -> events.
void parseEvent(Catalogue& catalogue, std::string_view line, EventKind kind);
// addField(name, type, offset macro, internalName, owner[, count[, enum]])
// -> pendingFields.
void parseField(Catalogue& catalogue, std::string_view line);
// Con::addCommand: with a seventh token the method form (owner, name,
// returnType, usage, minArgs, maxArgs) -> pendingMethods; otherwise the
// function form (name, returnType, usage, minArgs, maxArgs) -> functions.
void parseCommand(Catalogue& catalogue, std::string_view line);
// ConsoleMethod(owner, name, returnType, minArgs, maxArgs, usage)
// -> pendingMethods.
void parseMethod(Catalogue& catalogue, std::string_view line);
// Con::addVariable(name, type, internalName) -> variables.
void parseVariable(Catalogue& catalogue, std::string_view line);

// Reads an argument count from the token's first byte: an optional sign,
// then decimal digits up to the first other byte; anything else first gives
// 0. Values beyond the 32-bit signed range saturate at its bounds.
int32_t parseCount(std::string_view token);
