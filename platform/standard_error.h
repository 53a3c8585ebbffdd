// Standard error: the channel of warnings and of the reasons for failures,
// beside the console lines on standard output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes `text` and a line end to standard error (or the sink set below) in
// one write. Failures to write are ignored: nothing else could report them.
void standardErrorLine(std::string_view text);

// Writes "tomewright: error: " and `what` as one standard-error line.
void errorLine(std::string_view what);

// Sends every later standard-error line, ended by "\n", to the end of *sink
// instead; nullptr restores standard error. Used by tests.
void setStandardErrorSink(std::string* sink);

// Writes `size` bytes to standard error, retrying short writes; errors are
// ignored. The platform's part of the lines above.
void writeStandardError(const char* data, std::size_t size);
