// Text writer (placeholder until the files are written).
#include "text/text_writer.h"

bool writeText(const Catalogue&) { return true; }
