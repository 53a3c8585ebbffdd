// The declaration parsers: each cuts one recognised line into its tokens and
// appends one record to its Catalogue list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/entries.h"

class Catalogue;
struct ScanState;

struct DeclarationForm;

// Each parser appends records to the catalogue, or holds a member back in
// the scan's state until member resolution, and is given its line prepared
// as its form's row says: the separated forms with their blanks removed and
// their separators outside quotes made carets, the object forms without
// blanks, the datablock and event forms as read; the row itself, which says what record it makes; and
// where the line was read, which the record keeps. A line without the token
// that names its record adds nothing; tokens missing after that leave the
// record's defaults in place. Each gives the name of the record it appended,
// or nullptr when it appended none.
using FormParser = const std::string* (*)(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                          const DeclarationForm& form, SourceLocation where);

// ConsoleFunction(name, returnType, minArgs, maxArgs, usage) -> functions.
const std::string* parseFunction(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                 const DeclarationForm& form, SourceLocation where);
// An object registration (name) -> objects, of the row's object kind.
const std::string* parseObject(Catalogue& catalogue, ScanState& scan, std::string_view text,
                               const DeclarationForm& form, SourceLocation where);
// IMPLEMENT_CO_DATABLOCK_V1(name) -> datablocks.
const std::string* parseDatablock(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                  const DeclarationForm& form, SourceLocation where);
// An event registration (name) -> events, of the row's event kind.
const std::string* parseEvent(Catalogue& catalogue, ScanState& scan, std::string_view text,
                              const DeclarationForm& form, SourceLocation where);
// addField(name, type, offset macro, internalName, owner[, count[, enum]])
// -> pendingFields.
const std::string* parseField(Catalogue& catalogue, ScanState& scan, std::string_view text,
                              const DeclarationForm& form, SourceLocation where);
// Con::addCommand: with a seventh token the method form (owner, name,
// returnType, usage, minArgs, maxArgs) -> pendingMethods; otherwise the
// function form (name, returnType, usage, minArgs, maxArgs) -> functions.
const std::string* parseCommand(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                const DeclarationForm& form, SourceLocation where);
// ConsoleMethod(owner, name, returnType, minArgs, maxArgs, usage)
// -> pendingMethods.
const std::string* parseMethod(Catalogue& catalogue, ScanState& scan, std::string_view text,
                               const DeclarationForm& form, SourceLocation where);
// Con::addVariable(name, type, internalName) -> variables.
const std::string* parseVariable(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                 const DeclarationForm& form, SourceLocation where);

// Reads an argument count from the token's first byte: an optional sign,
// then decimal digits up to the first other byte; anything else first gives
// 0. Values beyond the 32-bit signed range saturate at its bounds.
int32_t parseCount(std::string_view token);
