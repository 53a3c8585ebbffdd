// The HTML writer: the main index, the five kind index pages and one page
// per entry, written into the current directory.
#pragma once

class Catalogue;

// Writes the whole site and its console lines: "index.html", then for
// functions, objects, datablocks, events and variables in turn the kind's
// entry pages and its index page. A page that fails does not stop the run.
// Returns false when any page could not be created or written.
bool writeHTML(const Catalogue& catalogue);
