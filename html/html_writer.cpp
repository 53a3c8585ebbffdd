// HTML writer (placeholder until the site is written).
#include "html/html_writer.h"

bool writeHTML(const Catalogue&) { return true; }
