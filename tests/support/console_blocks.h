// The console blocks the program prints whatever the tree holds, as tests
// and harnesses expect them: the usage block, and the writers' lines for a
// run in which no entry page is written and every text file is.
#pragma once

#include <string>
#include <vector>

inline constexpr char kUsage[] =
    "Usage: tomewright <flags>\n"
    "tomewright.cfg is the default configuration file\n"
    "Flags:\n"
    "  -cfg FileName  Reads Configuration from FileName\n"
    "  -help\t\tDisplay this help message\n";

// The HTML writer's lines when it writes no entry page: an empty catalogue's.
inline constexpr char kEmptyHtmlRun[] =
    "---Creating HTML Documentation---\n"
    "Creating Index\n"
    "Creating Console Functions\n"
    "Creating Console Objects\n"
    "Creating Console Datablocks\n"
    "Creating Console Events\n"
    "Creating Console Variables\n"
    "---------------------------------\n";

// The HTML writer's lines, given the lines the entry pages of each kind
// print, in the order functions, objects, datablocks, events, variables
// (kinds left out print none).
inline std::string htmlRun(std::vector<std::string> pages) {
  pages.resize(5);
  return "---Creating HTML Documentation---\nCreating Index\nCreating Console Functions\n" + pages[0] +
         "Creating Console Objects\n" + pages[1] + "Creating Console Datablocks\n" + pages[2] +
         "Creating Console Events\n" + pages[3] + "Creating Console Variables\n" + pages[4] +
         "---------------------------------\n";
}

// The text writer's lines when every file is written, whatever the lists hold.
inline constexpr char kTextRun[] =
    "---Creating Text Documentation---\n"
    "Writing functions.txt\n"
    "Writing objects.txt\n"
    "Writing datablocks.txt\n"
    "Writing events.txt\n"
    "Writing vars.txt\n"
    "---------------------------------\n";
