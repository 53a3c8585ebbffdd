// Reading a declaration that goes on over several lines: where the
// parenthesis after its keyword closes, its arguments, and the texts made of
// them (types, documentation, parameters).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/entries.h"

// A declaration must close within this many lines (its keyword's line
// included) and bytes (from the start of its keyword's line, line ends
// included).
constexpr std::size_t kDeclarationLineLimit = 400;
constexpr std::size_t kDeclarationByteLimit = 64 * 1024;

// Where a declaration's parenthesis closes.
struct DeclarationExtent {
  enum Outcome {
    Closed,         // `inside` holds the text between the parentheses
    NoParenthesis,  // something other than "(" follows the keyword
    Cut,            // it does not close within the limits or the text
  };
  Outcome outcome = Cut;
  std::string_view inside;
  std::size_t closeAt = 0;  // the offset of the closing parenthesis
};

// Finds the declaration whose keyword ends at `from` in `text`, which starts
// at the keyword's line and holds the rest of the file, or at least the
// byte limit of it. The first "(" after the keyword (blanks, line ends and
// comments before it are passed over) opens it; parentheses count outside
// string and character literals and comments ("//" to the line end, and
// "/* */"); a backslash before a line end inside a literal joins the lines,
// and a literal left open ends at its line's end.
DeclarationExtent findDeclaration(std::string_view text, std::size_t from);

// The offset of the first of `bytes` (no blank or line end among them) in
// `text` at or after `from` that stands outside string and character
// literals and comments (as findDeclaration reads them), or npos.
std::size_t findOutsideLiterals(std::string_view text, std::size_t from, std::string_view bytes);

// Where the brace opened at `open` closes, braces counted as findDeclaration
// counts parentheses, or npos.
std::size_t closingBraceOf(std::string_view text, std::size_t open);

// The offset of the first byte at or after `i` that is not a blank, a line
// end, a backslash joining lines or part of a comment.
std::size_t passBlanksAndComments(std::string_view text, std::size_t i);

// The top-level comma-separated pieces of `inside`, each as written, blanks
// and comments around it included. Commas inside (), [], {}, literals,
// comments and template brackets do not separate: a "<" opens a bracket
// that the next unmatched ">" closes, and a closing parenthesis, bracket or
// brace closes every "<" still open within it. A text of blanks and
// comments only has no pieces; otherwise an empty piece still counts.
std::vector<std::string_view> splitArguments(std::string_view inside);

// The same pieces with "<" and ">" read as operators, not brackets: the
// arguments of a value such as `{ 1 << 2, "Two" }`.
std::vector<std::string_view> splitValueArguments(std::string_view inside);

// `piece` trimmed, with each run of blanks, line ends and comments outside
// literals written as one space; literals stay as written.
std::string normalized(std::string_view piece);

// `piece` without its blanks, line ends and comments, the blanks inside its
// literals included: normalized with every space and tab then removed.
std::string compacted(std::string_view piece);

// Whether the piece's first token (after blanks and comments) is a string
// literal.
bool startsWithStringLiteral(std::string_view piece);

// Whether the piece, trimmed, is an integer literal: a digit, then letters
// and digits only (a suffix or a hexadecimal number included).
bool isIntegerLiteral(std::string_view piece);

// The concatenation of the string literals in `piece`, decoded as C decodes
// them (\n \t \r \\ \" \' \a \b \f \v, \x with all the hex digits after it
// giving the low 8 bits of their value, one to three octal digits, a
// backslash before a line end joining the lines, any other escaped
// character standing for itself); the other tokens are left out.
std::string decodedLiterals(std::string_view piece);

// The parameters of a group "(…)": its top-level pieces, each normalized; a
// piece that ends with an identifier after another token, the identifier
// not a word of a built-in type or qualifier, is type and name, any other
// one only a type. "()" and "(void)" hold none. The pieces of the defaults
// group "(…)" become the defaults of the last parameters, in order.
std::vector<Parameter> parametersOf(std::string_view group, std::string_view defaults);

// The inside of a group "(…)" written as the whole piece, or the piece
// itself when it is no such group.
std::string_view groupInside(std::string_view piece);

// A call `name(arguments)` written as the whole piece: its name and its
// top-level arguments. False when the piece is no such call.
bool callOf(std::string_view piece, std::string& name, std::vector<std::string_view>& arguments);

// `text` as a piece reads it, up to `upTo` bytes: when they hold a NUL
// byte, a copy of them in `scratch` where each byte from a NUL to its
// line's end is a blank, so that every offset stays; else `text` itself.
std::string_view withoutNulBytes(std::string_view text, std::size_t upTo, std::string& scratch);
