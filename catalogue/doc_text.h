// How a doc reads: its commands ("@brief", "\param", "@c"), the HTML
// elements it may hold, its blocks, and its summary. The reference site
// renders these blocks; the summary is what listings, search, the JSON
// export and a newer form's usage show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a command does.
enum class DocCommandRole {
  Brief,       // the summary block
  Param,       // "@param NAME text"
  Returns,     // "@return", "@returns"
  Note,        //
  SeeAlso,     // "@see", "@sa"
  Group,       // "@ingroup NAME"
  Paragraph,   // "@par Title": a paragraph under its title
  Deprecated,  //
  Internal,    // a badge
  Hide,        // a badge
  Example,     // "@tsexample" or "@code": verbatim up to its end command
  ExampleEnd,  // "@endtsexample", "@endcode"
  Emphasis,    // "@a", "@e", "@em" and the next word
  Bold,        // "@b" and the next word
  InlineCode,  // "@c", "@p" and the next word
};

// What a block command reads right after its word, on its own line.
enum class DocArgument {
  None,
  Word,  // the next word: a parameter's or group's name
  Line,  // the rest of the line: a paragraph's title
};

struct DocCommandRow {
  std::string_view word;  // after "@" or "\"
  DocCommandRole role;
  bool inline_;              // takes the next word inside its block; else starts a block
  DocArgument argument;      // block commands only
  std::string_view endWord;  // Example: the command that ends it
};

// Every command, once. A command is "@" or "\" followed by the longest run of
// ASCII letters, when that run is one of these words and the character
// before the "@" or "\" is not an ASCII letter, a digit, "_", "@" or "\"
// (so "user@host", "@George" and "\n" are text).
inline constexpr DocCommandRow kDocCommandRows[] = {
    {"brief", DocCommandRole::Brief, false, DocArgument::None, ""},
    {"param", DocCommandRole::Param, false, DocArgument::Word, ""},
    {"return", DocCommandRole::Returns, false, DocArgument::None, ""},
    {"returns", DocCommandRole::Returns, false, DocArgument::None, ""},
    {"note", DocCommandRole::Note, false, DocArgument::None, ""},
    {"see", DocCommandRole::SeeAlso, false, DocArgument::None, ""},
    {"sa", DocCommandRole::SeeAlso, false, DocArgument::None, ""},
    {"ingroup", DocCommandRole::Group, false, DocArgument::Word, ""},
    {"par", DocCommandRole::Paragraph, false, DocArgument::Line, ""},
    {"deprecated", DocCommandRole::Deprecated, false, DocArgument::None, ""},
    {"internal", DocCommandRole::Internal, false, DocArgument::None, ""},
    {"hide", DocCommandRole::Hide, false, DocArgument::None, ""},
    {"tsexample", DocCommandRole::Example, false, DocArgument::None, "endtsexample"},
    {"endtsexample", DocCommandRole::ExampleEnd, false, DocArgument::None, ""},
    {"code", DocCommandRole::Example, false, DocArgument::None, "endcode"},
    {"endcode", DocCommandRole::ExampleEnd, false, DocArgument::None, ""},
    {"a", DocCommandRole::Emphasis, true, DocArgument::None, ""},
    {"e", DocCommandRole::Emphasis, true, DocArgument::None, ""},
    {"em", DocCommandRole::Emphasis, true, DocArgument::None, ""},
    {"b", DocCommandRole::Bold, true, DocArgument::None, ""},
    {"c", DocCommandRole::InlineCode, true, DocArgument::None, ""},
    {"p", DocCommandRole::InlineCode, true, DocArgument::None, ""},
};

// Where an HTML element of a doc may stand and what it may hold.
enum class DocElementModel {
  Phrasing,      // inside text; holds text and phrasing elements
  Break,         // "br": a void phrasing element
  Paragraph,     // "p": a block that holds phrasing content
  Preformatted,  // "pre": likewise, its blanks kept
  List,          // "ul", "ol": holds list items
  ListItem,      // "li": inside a list; holds anything
};

struct DocElementRow {
  std::string_view name;       // as a doc writes it, matched ignoring ASCII case
  std::string_view writtenAs;  // the element a page writes ("tt" is obsolete: "code")
  DocElementModel model;
};

// The HTML elements a doc may use, written without attributes ("<b>",
// "</b >", "<br>", "<br/>", "<br />"); every other "<" is text.
inline constexpr DocElementRow kDocElementRows[] = {
    {"b", "b", DocElementModel::Phrasing},         {"i", "i", DocElementModel::Phrasing},
    {"em", "em", DocElementModel::Phrasing},       {"strong", "strong", DocElementModel::Phrasing},
    {"code", "code", DocElementModel::Phrasing},   {"tt", "code", DocElementModel::Phrasing},
    {"sub", "sub", DocElementModel::Phrasing},     {"sup", "sup", DocElementModel::Phrasing},
    {"br", "br", DocElementModel::Break},          {"p", "p", DocElementModel::Paragraph},
    {"pre", "pre", DocElementModel::Preformatted}, {"ul", "ul", DocElementModel::List},
    {"ol", "ol", DocElementModel::List},           {"li", "li", DocElementModel::ListItem},
};

// One piece of a block's text, in the doc's order.
struct DocPiece {
  enum class Kind {
    Text,    // text: blanks around each line feed dropped, a carriage return before one too
    Inline,  // an inline command and its word (`text`); command set
    Open,    // an element's start tag; element set
    Close,   // an element's end tag; element set
  };
  Kind kind = Kind::Text;
  std::string text;
  const DocCommandRow* command = nullptr;
  const DocElementRow* element = nullptr;
};

// One block of a doc: what a block command (or text outside every block
// command) holds up to the next block command, a blank line or the doc's
// end; an example runs to its end command instead.
struct DocBlock {
  // The block command; null for text outside every command and for an
  // "@word" at a line's start that is no command (then `label` is its word).
  const DocCommandRow* command = nullptr;
  std::string label;
  // The name after "@param" or "@ingroup" on the command's line, as written;
  // empty when none stands there.
  std::string argument;
  // "@par": the title, the rest of the command's line.
  std::vector<DocPiece> title;
  // The text, without blanks or line feeds at its start and end. An
  // example's is one Text piece, verbatim: its lines as written but for a
  // carriage return before a line feed, and without the blank lines and
  // blanks that separate it from its commands.
  std::vector<DocPiece> pieces;
};

// The blocks of `doc`, in its order; blocks without text are kept (a
// "@see" alone is a labelled line with nothing in it).
std::vector<DocBlock> readDocBlocks(std::string_view doc);

// The summary of a doc: the text of its first "@brief" block when it has
// one, else its text up to its first line feed or its first block command,
// whichever comes first; an inline command leaves its word, "<br>" a blank,
// the other elements nothing of their tags; each run of blanks and line
// ends is one space, and none stands at either end.
std::string summaryOf(std::string_view doc);
