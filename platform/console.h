// Console lines: the program's only report channel, each line written whole
// with its newline and flushed at once.
#pragma once

#include <string>
#include <string_view>

// Writes `text` followed by `more` and a newline to standard output (or the
// sink set below) and flushes it. On standard output the newline is the
// platform's text line end (CR LF on Windows). Output errors are ignored: the
// console is the channel errors are reported on.
void consoleLine(std::string_view text, std::string_view more = {});

// Sends every later console line, ended by "\n" on every platform, to the
// end of *sink instead of standard output; nullptr restores standard output.
// Used by tests.
void setConsoleSink(std::string* sink);
