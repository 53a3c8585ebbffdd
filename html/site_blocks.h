// The blocks entries are shown in on the reference site's pages.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

// The text a page shows for a kind of object or event.
const char* objectKindText(ObjectKind kind);
const char* eventKindText(EventKind kind);

// An entry's heading at `level` ("h3"): the name as code and its kind, the
// name linked to `href` when that is not empty.
void appendEntryHeading(std::string& out, const char* level, std::string_view name, std::string_view kind,
                        const std::string& href = {});

// The block of a function, an event or a variable with the id `id`.
void appendFunctionBlock(std::string& out, const Catalogue& catalogue, const FunctionEntry& entry,
                         const std::string& id);
void appendEventBlock(std::string& out, const Catalogue& catalogue, const EventEntry& entry,
                      const std::string& id);
void appendVariableBlock(std::string& out, const Catalogue& catalogue, const VariableEntry& entry,
                         const std::string& id);

// The block of a field or a method with the id `id`, its heading at `level`.
void appendFieldBlock(std::string& out, const Catalogue& catalogue, const FieldEntry& field,
                      const std::string& id, const char* level);
void appendMethodBlock(std::string& out, const Catalogue& catalogue, const MethodEntry& method,
                       const std::string& id, const char* level);
