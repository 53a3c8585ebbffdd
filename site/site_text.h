// The texts of the reference site: source text made safe for HTML and for
// the search index script, names made into ids and file names, and the
// links to the source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends `text` as HTML text or as the value of a double-quoted attribute:
// each byte of an invalid UTF-8 sequence becomes U+FFFD; "&", "<", ">" and
// '"' become entity references; characters a page may not hold become ones
// it may: a C0 control byte other than tab, and DEL, its control picture
// (U+2400 + byte, U+2421), a C1 control or a noncharacter U+FFFD.
void appendHtml(std::string& out, std::string_view text);

// Appends `text` as a JavaScript string literal in double quotes, with
// invalid UTF-8 repaired as above and '"', "\", control bytes, U+2028 and
// U+2029 written as escapes.
void appendJsString(std::string& out, std::string_view text);

// `text` with its first byte made upper case when it is an ASCII letter:
// "functions" is shown "Functions".
std::string capitalised(std::string_view text);

// Appends `text` in a form that is both an HTML id and a portable file name
// stem, one to one: ASCII letters, digits and "_" stay, every other byte is
// "-" and two upper-case hexadecimal digits. The form never holds two
// hyphens in a row, so "--" can join it to more.
void appendIdForm(std::string& out, std::string_view text);

// `path` for a URL: every byte other than an ASCII letter, a digit, one of
// "-._~" or "/" is "%" and two upper-case hexadecimal digits.
std::string percentEncodedPath(std::string_view path);

// The link of a source location: `linkTemplate` with every "{file}" made the
// percent-encoded `file` and every "{line}" the decimal `line`.
std::string sourceLinkUrl(std::string_view linkTemplate, std::string_view file, uint32_t line);
