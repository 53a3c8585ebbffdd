// Console lines: the program's only report channel, each line written whole
// with its newline and flushed at once.
#pragma once

#include <string>
#include <string_view>

// Writes `text` followed by `more` and a newline to standard output (or the
// sink set below) and flushes it. On standard output the newline is the
// platform's text line end (CR LF on Windows). A line that cannot be written
// (standard output missing, a pipe without a reader, a full device) marks
// the console lost and is said once on standard error ("tomewright: error:
// cannot write standard output: REASON"); later lines are not tried.
void consoleLine(std::string_view text, std::string_view more = {});

// True when a console line since the last clearConsoleLoss could not be
// written whole, so the console's report did not reach its reader. Waits
// for the lines handed to the writer thread so far.
bool consoleLost();

// Forgets an earlier loss: the next console line is tried again.
void clearConsoleLoss();

// Sends every later console line, ended by "\n" on every platform, to the
// end of *sink instead of standard output; nullptr restores standard output.
// Lines sent to a sink are never lost. Used by tests.
void setConsoleSink(std::string* sink);
