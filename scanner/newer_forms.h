// The readers of whole declarations, used when the newer binding forms are
// read: each makes its record from the declaration's arguments.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/entries.h"
#include "scanner/declaration_form.h"
#include "scanner/text_above.h"

class Catalogue;
struct ScanState;

// What the scan of one file carries from line to line while it reads the
// newer forms: the offset macros in force, the open field and function
// groups, and what is known of the lines above the declaration being read.
struct FileScope {
  // Each live macro NAME(member) that stands for Offset(member, Class):
  // its name and the class.
  std::vector<std::pair<std::string, std::string>> offsetMacros;
  // The group of the fields declared now; empty outside addGroup/endGroup.
  std::string group;
  // The function group of the functions declared now; empty outside one.
  std::string functionGroup;
  // The bytes above the keyword's line of the declaration being read.
  TextAbove above;
  // The file offset up to which the lines above have been looked at for a
  // member function definition, and the class of initPersistFields when the
  // nearest definition above that offset is one.
  unsigned long long definitionLookedAtTo = 0;
  std::string persistFieldsClass;
};

// Each reader is given the arguments, the form's row, where the keyword's
// line was read and the file's scope. It appends at most one record and
// returns false when the argument that names its record is missing (and it
// appended none); a reader that declines a record for another reason gives
// its own diagnostic and returns true. Each takes its arguments where the
// row's positions say; the layouts below are those of the rows.
//
// Functions: (name, returnType, (parameters), (defaults), doc); methods
// (static ones too): the class first, or the row's fixed class.
// -> functions, pendingMethods.
bool readEngineFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                        const DeclarationForm& form, SourceLocation where, FileScope& scope);
// The variadic forms: (name, returnType, minArgs, maxArgs, doc), methods
// with the class first; no parameter list.
bool readVariadicFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm& form, SourceLocation where, FileScope& scope);
// The documented forms: (name, returnType, minArgs, maxArgs, argumentList),
// methods with the class first; the doc is the comment block above.
bool readDocumentedFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                            const DeclarationForm& form, SourceLocation where, FileScope& scope);
// The usage literal of a classic function or method, read over its lines,
// becomes the doc of the record its classic parser just made.
bool readUsageDoc(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation where, FileScope& scope);
// An object class registration: (Class, ...) -> objects, of the row's kind.
bool readObjectClass(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                     const DeclarationForm& form, SourceLocation where, FileScope& scope);
// ConsoleFunctionGroupBegin(name, doc) opens the file's function group and
// lists it once; ConsoleFunctionGroupEnd(...) ends it.
bool readFunctionGroupStart(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                            const DeclarationForm& form, SourceLocation where, FileScope& scope);
bool readFunctionGroupEnd(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm& form, SourceLocation where, FileScope& scope);
// A static class: (Class, ..., doc), the doc where the row says -> objects,
// kind STATIC.
bool readStaticClass(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                     const DeclarationForm& form, SourceLocation where, FileScope& scope);
// A callback: (Class, name, returnType, (parameters), (arguments), doc), a
// global one without the class -> pendingCallbacks, globalCallbacks.
bool readCallback(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation where, FileScope& scope);
// addField over its lines: ("name", Type, offset, [count, [enumTable,]]
// doc, flags) -> pendingFields.
bool readField(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
               const DeclarationForm& form, SourceLocation where, FileScope& scope);
// addProtectedField and addFieldV: ("name", Type, offset, accessors...,
// [count], [doc], [flags]), the accessors up to where the row says.
bool readAccessedField(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                       const DeclarationForm& form, SourceLocation where, FileScope& scope);
// Con::addVariable and Con::addConstant over their lines: ("name", type,
// internalName, ..., doc) -> variables, marked constant where the row says.
bool readVariable(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation where, FileScope& scope);
// ConsoleDocClass(Class, doc) -> pendingDescriptions.
bool readClassDescription(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm& form, SourceLocation where, FileScope& scope);
// addGroup("Name") opens the file's field group, endGroup(...) ends it.
bool readGroupStart(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                    const DeclarationForm& form, SourceLocation where, FileScope& scope);
bool readGroupEnd(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation where, FileScope& scope);

// Reads a preprocessor line (at most one piece, its first byte not a blank
// once leading blanks are left out): "#define NAME(param) Offset(param,
// Class)" (blanks anywhere, "# define" too) makes NAME a live offset macro
// of Class; any other "#define NAME" and "#undef NAME" end NAME's.
void readDirective(std::string_view line, FileScope& scope);

// Whether the line, after blanks, is a "#" and then, after blanks, the word
// "define" or "undef" and a blank: the lines readDirective may act on.
bool mayBeDirective(std::string_view line);
