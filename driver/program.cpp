// The run sequence.
#include "driver/program.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "driver/command_line.h"
#include "driver/config_reader.h"
#include "driver/diagnostic_report.h"
#include "driver/early_pages.h"
#include "driver/run_settings.h"
#include "html/html_writer.h"
#include "html/page_collisions.h"
#include "html/site_writer.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/directory_handle.h"
#include "platform/file_io.h"
#include "platform/file_removal.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "scanner/source_walk.h"
#include "text/catalogue_changes.h"
#include "text/catalogue_json.h"
#include "text/changes_json.h"
#include "text/tags_file.h"
#include "text/text_writer.h"

namespace {

// One output of the run: the setting that asks for it (null: the writer
// itself knows whether it has anything to write) and its writer, which
// reads the catalogue and says whether every file it wrote was created and
// written.
// The pages written during the scan go to the HTML writer, which prints
// their lines and writes the rest.
struct OutputWriter {
  bool Catalogue::*enabled;
  bool (*write)(const Catalogue& catalogue, const EarlyPages* early);
};

// A writer that nothing writes ahead of its turn.
template <bool (*write)(const Catalogue&)>
bool inItsTurn(const Catalogue& catalogue, const EarlyPages*) {
  return write(catalogue);
}

// The outputs, in the order they are written.
constexpr OutputWriter kOutputWriters[] = {
    {&Catalogue::doHTML, writeHTML},
    {&Catalogue::doTXT, inItsTurn<writeText>},
    {&Catalogue::doJSON, inItsTurn<writeJSON>},
    {&Catalogue::doTags, inItsTurn<writeTags>},
    {nullptr, inItsTurn<writeChanges>},
    // The reference site comes after every other output.
    {&Catalogue::doSite, inItsTurn<writeSite>},
};

// Compares the earlier catalogue that CompareWith names (resolved, as the
// documentation directory is, from the scan root) with the run's, and says
// what it found on standard error. Returns false, with an error line, when
// that file cannot be read or is no catalogue.
bool compareWithEarlier(Catalogue& catalogue) {
  auto changes = std::make_unique<ApiChanges>();
  changes->comparedWith = catalogue.compareWith;
  std::string reason;
  if (!compareWithCatalogueFile(catalogue, withPlatformSeparators(catalogue.compareWith), *changes, reason)) {
    errorLine("cannot compare with " + catalogue.compareWith + ": " + reason);
    return false;
  }
  standardErrorLine("tomewright: compared with " + catalogue.compareWith + ": " +
                    std::to_string(changes->added.size()) + " added, " +
                    std::to_string(changes->removed.size()) + " removed, " +
                    std::to_string(changes->changed.size()) + " changed");
  catalogue.changes = std::move(changes);
  return true;
}

}  // namespace

bool writeDocs(Catalogue& catalogue, const ScanTimePages* early) {
  const bool wroteEarly = early != nullptr && early->active();
  // Files written during the scan count for the run's status too.
  const std::uint64_t firstFile = early != nullptr ? early->firstFile() : outputFilesOpened();
  const bool compareFailed = !catalogue.compareWith.empty() && !compareWithEarlier(catalogue);
  // The documentation directory is opened once, and every output file is
  // named relative to it, whatever the current directory is meanwhile.
  DirectoryHandle documentation;
  if (wroteEarly) {
    // Opened before the scan, and written into since.
    documentation = early->directory();
  } else if (catalogue.docDir.empty()) {
    // The current directory as it is now; where it cannot be opened, the
    // files still try it by name.
    documentation.open(".");
  } else {
    std::string target = withPlatformSeparators(catalogue.docDir);
    Status entered = documentation.open(target);
    if (!entered.ok()) {
      // A directory that is there but cannot be entered keeps the reason
      // of the second attempt; a missing one the reason of its creation.
      Status made = makeDirectories(target);
      entered = made.ok() ? documentation.open(target) : made;
    }
    if (!entered.ok()) {
      consoleLine("Cannot open documentation directory: ", catalogue.docDir);
      errorLine("cannot enter or create the documentation directory " + catalogue.docDir + ": " +
                entered.reason());
      return false;
    }
  }
  setOutputDirectory(documentation);
  // What the pages will replace and which records the tags file leaves
  // out are known before anything is written, and go with the other
  // diagnostics into every output that lists them.
  if (catalogue.doHTML) {
    for (Diagnostic& diagnostic : pageCollisions(catalogue)) {
      catalogue.diagnostics.push_back(std::move(diagnostic));
    }
  }
  if (catalogue.doTags) {
    for (Diagnostic& diagnostic : skippedTags(catalogue)) {
      catalogue.diagnostics.push_back(std::move(diagnostic));
    }
  }
  // A failed comparison leaves no report of an earlier run behind.
  if (compareFailed) {
    removeFileOrLink(kChangesJsonFileName, documentation);
  }
  bool ok = !compareFailed;
  for (const OutputWriter& writer : kOutputWriters) {
    if ((writer.enabled == nullptr || catalogue.*writer.enabled) &&
        !writer.write(catalogue, wroteEarly ? early->pages() : nullptr)) {
      ok = false;
    }
  }
  // Removals and changes fail the run when asked; additions never do.
  if (catalogue.changesAsErrors && catalogue.changes != nullptr &&
      (!catalogue.changes->removed.empty() || !catalogue.changes->changed.empty())) {
    ok = false;
  }
  // Under the writer thread the writers cannot know what became of their
  // files; the run's status waits for them.
  const bool written = !outputFilesFailedSince(firstFile) && ok;
  setOutputDirectory(DirectoryHandle());
  return written;
}

namespace {

// The records of a run left to the process's exit; kept referenced here, so
// they are not taken for lost memory.
Catalogue* leftCatalogue = nullptr;

int runWithCatalogue(Catalogue& catalogue, const std::string& configFileName, SourceReading reading,
                     PageWriting pages) {
  Status openFailure;
  switch (readConfig(catalogue, configFileName, &openFailure)) {
    case ConfigResult::CannotOpen:
      consoleLine("Invalid configuration file");
      errorLine("cannot open the configuration file " + configFileName + ": " + openFailure.reason());
      return kExitFailure;
    case ConfigResult::SourceDirUnusable:
      return kExitFailure;
    case ConfigResult::Read:
      break;
  }
  ScanTimePages early;
  early.start(catalogue, pages);
  std::function<void()> afterFile;
  if (early.active()) {
    afterFile = [&early, &catalogue] { early.afterFile(catalogue); };
  }
  scanSourceTree(catalogue, reading, afterFile);
  return writeDocs(catalogue, &early) ? kExitSuccess : kExitFailure;
}

// Examines the arguments from the second on, then runs with the
// configuration file they name; gives the exit status.
int runCommandLine(Catalogue& catalogue, int argc, const char* const* argv, SourceReading reading,
                   PageWriting pages) {
  std::string configFileName = "tomewright.cfg";
  for (int i = 2; i < argc; ++i) {
    switch (classifyArgument(argv[i])) {
      case ArgumentKind::Unrecognised:
        consoleLine("Unrecognized argument (", std::string(argv[i]) + ")! Check your arguments");
        printUsage();
        return kExitUsageError;
      case ArgumentKind::Help:
        printUsage();
        return kExitSuccess;
      case ArgumentKind::ConfigFile:
        if (i + 1 >= argc) {
          consoleLine("Missing file name after (", std::string(argv[i]) + ")! Check your arguments");
          printUsage();
          return kExitUsageError;
        }
        configFileName = argv[i + 1];
        ++i;
        break;
    }
  }
  return runWithCatalogue(catalogue, configFileName, reading, pages);
}

}  // namespace

Writes writesNamed(const char* text) {
  return text != nullptr && std::string_view(text) == "inline" ? Writes::Inline : Writes::Threaded;
}

int runProgram(int argc, const char* const* argv, Teardown teardown, Writes writes, SourceReading reading,
               PageWriting pages) {
  reserveStandardStreams();
  keepRunningWhenWritesFail();
  clearConsoleLoss();
  clearOutputFailures();
  if (writes == Writes::Threaded) {
    startWriterThread();
  }
  auto catalogue = std::make_unique<Catalogue>();
  if (argc > 1 && looksLikeAnOption(argv[1])) {
    Diagnostic diagnostic;
    diagnostic.code = DiagnosticCode::IgnoredArgument;
    diagnostic.name = argv[1];
    diagnostic.message = "the first argument ('" + diagnostic.name + "') is never examined";
    const std::string_view form = optionFormLike(argv[1]);
    if (!form.empty()) {
      diagnostic.message += "; options go after it, as in: tomewright x " + std::string(form);
    }
    catalogue->diagnostics.push_back(std::move(diagnostic));
  }
  int status = runCommandLine(*catalogue, argc, argv, reading, pages);
  // A run that its warnings fail says why, even when they are not shown.
  const bool failedByWarnings =
      status == kExitSuccess && catalogue->warningsAsErrors && !catalogue->diagnostics.empty();
  reportDiagnostics(*catalogue, failedByWarnings ? CountLine::Always : CountLine::WithWarnings);
  reportOutputFailures(outputFailures());
  // Every write performed: whether the console was lost is known.
  stopWriterThread();
  if (failedByWarnings) {
    status = kExitFailure;
  }
  // A run whose report reached nobody cannot tell its caller that all went
  // well; an unusable command line keeps its own status.
  if (consoleLost() && status != kExitUsageError) {
    status = kExitFailure;
  }
  if (teardown == Teardown::LeaveToExit) {
    delete leftCatalogue;
    leftCatalogue = catalogue.release();
  }
  return status;
}
