// The declaration parsers: each cuts one recognised line into its tokens and
// appends one record to its Catalogue list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/entries.h"
#include "scanner/declaration_form.h"

class Catalogue;
struct ScanState;

// ConsoleFunction(name, returnType, minArgs, maxArgs, usage) -> functions;
// ConsoleMethod(owner, name, returnType, minArgs, maxArgs, usage), whose
// row names a class, -> the scan's pending methods.
const std::string* parseCountedFunction(Catalogue& catalogue, ScanState& scan, std::string_view text,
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
// Con::addVariable(name, type, internalName) -> variables.
const std::string* parseVariable(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                 const DeclarationForm& form, SourceLocation where);

// In a separated line the offset argument Offset(member, Class) stands as
// three tokens: the macro's name, the member and the class.
constexpr std::size_t kOffsetTokens = 3;

// The name of a variable's page: its name with each ":" made "_".
std::string variableFileName(std::string_view name);

// Reads an argument count from the token's first byte: an optional sign,
// then decimal digits up to the first other byte; anything else first gives
// 0. Values beyond the 32-bit signed range saturate at its bounds.
int32_t parseCount(std::string_view token);
