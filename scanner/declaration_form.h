// One row of the declaration forms table: what a form is, where its
// arguments stand, and the parser and readers that read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/entries.h"

class Catalogue;
struct DeclarationForm;
struct FileScope;
struct ScanState;

// A classic form's line parser (scanner/declaration_parser.h). Each parser
// appends records to the catalogue, or holds a member back in the scan's
// state until member resolution, and is given its line prepared as its form's row says: the
// separated forms with their blanks removed and their separators outside
// quotes made carets, the object forms without blanks, the datablock and
// event forms as read; the row itself, which says what record it makes; and
// where the line was read, which the record keeps. A line without the token
// that names its record adds nothing; tokens missing after that leave the
// record's defaults in place. Each gives the name of the record it appended,
// or nullptr when it appended none.
using FormParser = const std::string* (*)(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                          const DeclarationForm& form, SourceLocation where);

// The top-level arguments of a declaration, each as written.
using DeclarationArguments = std::vector<std::string_view>;

// A reader of a whole declaration, over the lines it spans
// (scanner/newer_forms.h, which says what each is given and returns).
using DeclarationReader = bool (*)(Catalogue& catalogue, ScanState& scan,
                                   const DeclarationArguments& arguments, const DeclarationForm& form,
                                   SourceLocation where, FileScope& scope);

// A reader of a form read by rules of its own from its line and the lines
// after it (scanner/line_readers.h). Each is given `text`, which starts at its keyword's line and holds
// the lines after it as far as the scan has them (at least the declaration
// byte limit of them, or the rest of the file), the form's row and where
// the line was read. It appends what it reads (a class head to the scan's
// state, anything else to the catalogue) and gives the offset in
// `text` after whose line the scan goes on, or kReadOnAfterLine when the
// scan goes on as after any line.
using LinesReader = std::size_t (*)(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                    const DeclarationForm& form, SourceLocation where);

constexpr std::size_t kReadOnAfterLine = static_cast<std::size_t>(-1);

// What a form's line parser is given of its line.
enum class FormText {
  AsRead,         // the line as read, blanks kept
  WithoutBlanks,  // every space and tab removed
  Separated,      // blanks removed, then separators outside quotes made carets
  Whole,          // nothing: the form is read as a whole declaration only
};

// Which forms a run reads.
enum class FormSet {
  Classic,   // always: the forms read from one line
  Newer,     // with the newer forms on; with them off, their lines are counted
  Grouping,  // with the newer forms on: the field groups around declarations
  // With the newer forms on, never counted, read by their `lines` reader:
  Words,   // keywords that are a line's first word, shorter than a head (class)
  Bodies,  // declarations followed by a body of lines (enumerations)
};

// Where a form's arguments stand, each counted from 0 after the keyword
// (the classic forms' line parsers count their line's tokens after the
// keyword the same way); kAbsent where the form has no such argument. The
// readers and parsers take every position from here.
struct ArgumentPositions {
  static constexpr uint32_t kAbsent = UINT32_MAX;

  uint32_t owner = kAbsent;       // the class: a member's owner, or the class a registration names
  uint32_t name = kAbsent;        // the record's name
  uint32_t returnType = kAbsent;  // a function's, method's or callback's return type
  uint32_t type = kAbsent;        // a field's or variable's type
  uint32_t parameters = kAbsent;  // the group "(...)" of the parameters
  uint32_t defaults = kAbsent;    // the group "(...)" of the parameters' defaults
  // The doc (a classic form's usage); with `docLast`, the last argument,
  // when it stands at `doc` or after.
  uint32_t doc = kAbsent;
  bool docLast = false;
  uint32_t counts = kAbsent;  // minArgs; maxArgs stands right after it
  // The argument list of the documented forms: the last argument, when it
  // stands here or after.
  uint32_t argumentList = kAbsent;
  uint32_t internalName = kAbsent;  // a variable's native name
  uint32_t offset = kAbsent;        // a field's Offset(member, Class)
  uint32_t optional = kAbsent;      // a field's first optional argument
  uint32_t elementCount = kAbsent;  // a field's element count, where it stands fixed
  uint32_t enumTable = kAbsent;     // a field's enumeration table, where it stands fixed

  constexpr ArgumentPositions withOwner(uint32_t at) const { return with(&ArgumentPositions::owner, at); }
  constexpr ArgumentPositions withName(uint32_t at) const { return with(&ArgumentPositions::name, at); }
  constexpr ArgumentPositions withReturnType(uint32_t at) const {
    return with(&ArgumentPositions::returnType, at);
  }
  constexpr ArgumentPositions withType(uint32_t at) const { return with(&ArgumentPositions::type, at); }
  constexpr ArgumentPositions withParameters(uint32_t at) const {
    return with(&ArgumentPositions::parameters, at);
  }
  constexpr ArgumentPositions withDefaults(uint32_t at) const {
    return with(&ArgumentPositions::defaults, at);
  }
  constexpr ArgumentPositions withDoc(uint32_t at) const { return with(&ArgumentPositions::doc, at); }
  constexpr ArgumentPositions withLastDoc(uint32_t from) const {
    ArgumentPositions positions = with(&ArgumentPositions::doc, from);
    positions.docLast = true;
    return positions;
  }
  constexpr ArgumentPositions withCounts(uint32_t at) const { return with(&ArgumentPositions::counts, at); }
  constexpr ArgumentPositions withArgumentList(uint32_t from) const {
    return with(&ArgumentPositions::argumentList, from);
  }
  constexpr ArgumentPositions withInternalName(uint32_t at) const {
    return with(&ArgumentPositions::internalName, at);
  }
  constexpr ArgumentPositions withOffset(uint32_t at) const { return with(&ArgumentPositions::offset, at); }
  constexpr ArgumentPositions withOptional(uint32_t from) const {
    return with(&ArgumentPositions::optional, from);
  }
  constexpr ArgumentPositions withElementCount(uint32_t at) const {
    return with(&ArgumentPositions::elementCount, at);
  }
  constexpr ArgumentPositions withEnumTable(uint32_t at) const {
    return with(&ArgumentPositions::enumTable, at);
  }

  // The same arguments after a class put first: every position one on, the
  // class at 0. The method forms are their function forms so read.
  constexpr ArgumentPositions withClassFirst() const {
    ArgumentPositions positions = *this;
    for (uint32_t ArgumentPositions::*column : kColumns) {
      uint32_t& at = positions.*column;
      at = at == kAbsent ? kAbsent : at + 1;
    }
    positions.owner = 0;
    return positions;
  }

 private:
  static constexpr uint32_t ArgumentPositions::*kColumns[] = {
      &ArgumentPositions::owner,        &ArgumentPositions::name,       &ArgumentPositions::returnType,
      &ArgumentPositions::type,         &ArgumentPositions::parameters, &ArgumentPositions::defaults,
      &ArgumentPositions::doc,          &ArgumentPositions::counts,     &ArgumentPositions::argumentList,
      &ArgumentPositions::internalName, &ArgumentPositions::offset,     &ArgumentPositions::optional,
      &ArgumentPositions::elementCount, &ArgumentPositions::enumTable};

  constexpr ArgumentPositions with(uint32_t ArgumentPositions::*column, uint32_t at) const {
    ArgumentPositions positions = *this;
    positions.*column = at;
    return positions;
  }
};

// What a reader needs to know of its form besides where its arguments stand.
struct FormShape {
  bool owned = false;     // a method or callback: its record belongs to a class
  bool isStatic = false;  // a static method
  bool constant = false;  // a variable that is a constant
  // A classic form whose record its line parser makes; the reader of the
  // whole declaration only adds to it.
  bool parsedFirst = false;
  bool bitfield = false;             // an enumeration whose values are bits
  std::string_view fixedClass = {};  // the class of every method of the form
};

// One declaration form: the keyword its line's first token must equal (once
// the token's blanks are left out); which runs read it; what its line
// parser is given and the parser, which reads the form from one piece,
// appends at most one record and gives its name (nullptr when it appended
// none); the reader of the whole declaration, over the lines it spans, used
// when the newer forms are read; where its arguments stand; and what the
// record it makes is, where one parser makes several kinds of record.
struct DeclarationForm {
  std::string_view keyword;
  FormSet set;
  FormText text;
  FormParser parse;
  DeclarationReader read;
  ArgumentPositions at = {};
  ObjectKind objectKind = ObjectKind::CONOBJECT;
  EventKind eventKind = EventKind::ClientEvent;
  FormShape shape = {};
  LinesReader lines = nullptr;  // the reader of a Words or Bodies form
};
