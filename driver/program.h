// The run sequence: command line, configuration, scan, output.
#pragma once

#include "driver/early_pages.h"
#include "scanner/source_walk.h"

class Catalogue;
struct RunSettings;

// Exit statuses of a run.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;     // configuration, directories, output files or the console
constexpr int kExitUsageError = 2;  // an unusable command line

// What becomes of the run's records when it ends.
enum class Teardown {
  // They are destroyed before runProgram returns.
  Destroy,
  // They are left, still referenced, for the process's exit to reclaim: the
  // program ends right after the run, and destroying a million records one
  // by one would only delay that.
  LeaveToExit,
};

// Where the run's writes (console and standard-error lines, output files)
// are performed.
enum class Writes {
  // On a writer thread of their own, in the order they are made, while the
  // run goes on making the next ones.
  Threaded,
  // Where they are made, one after the other: no thread.
  Inline,
};

// The switch's value named by `text` (the TOMEWRIGHT_WRITES environment
// variable): "inline" for Inline; anything else, or none, for Threaded.
Writes writesNamed(const char* text);

// Runs the program once on its argument vector (element 0 the program's
// name; arguments are examined from element 2) and returns the exit status.
// A console line that could not be written makes a status of 0 into 1: the
// run goes on all the same, and every output file is still written. Every
// write is performed before it returns, whichever way `writes` says; every
// output byte, line and status is the same whichever way `reading` and
// `pages` say.
int runProgram(int argc, const char* const* argv, Teardown teardown = Teardown::Destroy,
               Writes writes = Writes::Threaded, SourceReading reading = SourceReading::Ahead,
               PageWriting pages = PageWriting::DuringScan);

// Compares with the earlier catalogue CompareWith names, if any, then enters
// the output directory (creating it when missing), adds each enabled
// output's diagnostics (what the pages replace, what the tags file leaves
// out) and runs the enabled writers in their fixed order, each whatever the
// others did. Returns false
// when the directory could be neither entered nor created, when any output
// file could not be created or written, when the earlier catalogue could not
// be compared with, or when ChangesAsErrors is on and the comparison found
// anything removed or changed. With `early` pages written during the scan,
// the directory they were written into is the output directory, and the
// files they opened count for the result.
bool writeDocs(Catalogue& catalogue, const RunSettings& settings, const ScanTimePages* early = nullptr);
