// The escaping of text in the design's HTML pages.
#pragma once

#include <string_view>

#include "platform/output_file.h"

// Writes `text` to `out` with "&", "<" and ">" replaced by their HTML
// entities; every other byte as it is.
void writeEscaped(OutputFile& out, std::string_view text);
