// The run sequence.
#include "driver/program.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/member_resolution.h"
#include "catalogue/run_settings.h"
#include "catalogue/scan_state.h"
#include "driver/command_line.h"
#include "driver/config_reader.h"
#include "driver/diagnostic_report.h"
#include "driver/early_pages.h"
#include "driver/setting_operations.h"
#include "exports/catalogue_changes.h"
#include "exports/catalogue_json.h"
#include "exports/changes_json.h"
#include "exports/tags_file.h"
#include "html/html_writer.h"
#include "html/page_collisions.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/directory_handle.h"
#include "platform/file_io.h"
#include "platform/file_removal.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "scanner/source_walk.h"
#include "site/site_writer.h"
#include "text/text_writer.h"

namespace {

// One output of the run: the setting that asks for it (null: the writer
// itself knows whether it has anything to write); what it will leave out or
// replace, known before anything is written (null: nothing), which goes with
// the other diagnostics into every output that lists them; and its writer,
// which reads the catalogue and the settings and says whether every file it
// wrote was created and written. The pages written during the scan go to
// the HTML writer, which prints their lines and writes the rest.
struct OutputWriter {
  bool RunSettings::*enabled;
  std::vector<Diagnostic> (*diagnostics)(const Catalogue& catalogue);
  bool (*write)(const Catalogue& catalogue, const RunSettings& settings, const EarlyPages* early);
};

// A writer that reads the catalogue only, and that nothing writes ahead of
// its turn.
template <bool (*write)(const Catalogue&)>
bool fromCatalogue(const Catalogue& catalogue, const RunSettings&, const EarlyPages*) {
  return write(catalogue);
}

// A writer that reads the settings too, and that nothing writes ahead of
// its turn.
template <bool (*write)(const Catalogue&, const RunSettings&)>
bool withSettings(const Catalogue& catalogue, const RunSettings& settings, const EarlyPages*) {
  return write(catalogue, settings);
}

bool writeDesignPages(const Catalogue& catalogue, const RunSettings&, const EarlyPages* early) {
  return writeHTML(catalogue, early);
}

// The outputs, in the order their diagnostics are added and they are written.
constexpr OutputWriter kOutputWriters[] = {
    {&RunSettings::doHTML, pageCollisions, writeDesignPages},
    {&RunSettings::doTXT, nullptr, fromCatalogue<writeText>},
    {&RunSettings::doJSON, nullptr, withSettings<writeJSON>},
    {&RunSettings::doTags, skippedTags, fromCatalogue<writeTags>},
    {nullptr, nullptr, fromCatalogue<writeChanges>},
    // The reference site comes after every other output.
    {&RunSettings::doSite, nullptr, withSettings<writeSite>},
};

bool isEnabled(const OutputWriter& writer, const RunSettings& settings) {
  return writer.enabled == nullptr || settings.*writer.enabled;
}

// Compares the earlier catalogue that CompareWith names (resolved, as the
// documentation directory is, from the scan root) with the run's, and says
// what it found on standard error. Returns false, with an error line, when
// that file cannot be read or is no catalogue.
bool compareWithEarlier(Catalogue& catalogue, const RunSettings& settings) {
  auto changes = std::make_unique<ApiChanges>();
  changes->comparedWith = settings.compareWith;
  std::string reason;
  if (!compareWithCatalogueFile(catalogue, settings, withPlatformSeparators(settings.compareWith), *changes,
                                reason)) {
    errorLine("cannot compare with " + settings.compareWith + ": " + reason);
    return false;
  }
  standardErrorLine("tomewright: compared with " + settings.compareWith + ": " +
                    std::to_string(changes->added.size()) + " added, " +
                    std::to_string(changes->removed.size()) + " removed, " +
                    std::to_string(changes->changed.size()) + " changed");
  catalogue.changes = std::move(changes);
  return true;
}

// Opens the documentation directory as the handle every output file is
// named relative to, whatever the current directory is meanwhile: DOCDIR,
// created when it is missing, or the current directory as it is now.
// Returns false, with its console and error lines, when DOCDIR can be
// neither opened nor created.
bool openDocumentationDirectory(const RunSettings& settings, DirectoryHandle& documentation) {
  if (settings.docDir.empty()) {
    // Where the current directory cannot be opened, the files still try it
    // by name.
    (void)documentation.open(".");
    return true;
  }
  std::string target = withPlatformSeparators(settings.docDir);
  Status entered = documentation.open(target);
  if (!entered.ok()) {
    // A directory that is there but cannot be entered keeps the reason
    // of the second attempt; a missing one the reason of its creation.
    Status made = makeDirectories(target);
    entered = made.ok() ? documentation.open(target) : made;
  }
  if (!entered.ok()) {
    consoleLine("Cannot open documentation directory: ", settings.docDir);
    errorLine("cannot enter or create the documentation directory " + settings.docDir + ": " +
              entered.reason());
    return false;
  }
  return true;
}

// Adds the diagnostics of every enabled output, in the outputs' order.
void addOutputDiagnostics(Catalogue& catalogue, const RunSettings& settings) {
  for (const OutputWriter& writer : kOutputWriters) {
    if (writer.diagnostics == nullptr || !isEnabled(writer, settings)) {
      continue;
    }
    for (Diagnostic& diagnostic : writer.diagnostics(catalogue)) {
      catalogue.diagnostics.push_back(std::move(diagnostic));
    }
  }
}

// Runs the enabled writers in their order, each whatever the others did.
// Returns false when any of them failed.
bool runWriters(const Catalogue& catalogue, const RunSettings& settings, const EarlyPages* early) {
  bool ok = true;
  for (const OutputWriter& writer : kOutputWriters) {
    if (isEnabled(writer, settings) && !writer.write(catalogue, settings, early)) {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool writeDocs(Catalogue& catalogue, const RunSettings& settings, const ScanTimePages* early) {
  const bool wroteEarly = early != nullptr && early->active();
  // Files written during the scan count for the run's status too.
  const std::uint64_t firstFile = early != nullptr ? early->firstFile() : outputFilesOpened();
  const bool compareFailed = !settings.compareWith.empty() && !compareWithEarlier(catalogue, settings);
  DirectoryHandle documentation;
  if (wroteEarly) {
    // Opened before the scan, and written into since.
    documentation = early->directory();
  } else if (!openDocumentationDirectory(settings, documentation)) {
    return false;
  }
  setOutputDirectory(documentation);
  addOutputDiagnostics(catalogue, settings);
  // A failed comparison leaves no report of an earlier run behind.
  if (compareFailed) {
    // The run fails already; a report that cannot be removed is left as it
    // was, and the failed comparison said why.
    (void)removeFileOrLink(kChangesJsonFileName, documentation);
  }
  const bool written = runWriters(catalogue, settings, wroteEarly ? early->pages() : nullptr);
  bool ok = written && !compareFailed;
  // Removals and changes fail the run when asked; additions never do.
  if (settings.changesAsErrors && catalogue.changes != nullptr &&
      (!catalogue.changes->removed.empty() || !catalogue.changes->changed.empty())) {
    ok = false;
  }
  // Under the writer thread the writers cannot know what became of their
  // files; the run's status waits for them.
  const bool allWritten = !outputFilesFailedSince(firstFile) && ok;
  setOutputDirectory(DirectoryHandle());
  return allWritten;
}

namespace {

// The records of a run left to the process's exit; kept referenced here, so
// they are not taken for lost memory.
Catalogue* leftCatalogue = nullptr;

int runWithCatalogue(Catalogue& catalogue, RunSettings& settings, const std::string& configFileName,
                     SourceReading reading, PageWriting pages) {
  Status openFailure;
  switch (readConfig(settings, catalogue.diagnostics, configFileName, &openFailure)) {
    case ConfigResult::CannotOpen:
      consoleLine("Invalid configuration file");
      errorLine("cannot open the configuration file " + configFileName + ": " + openFailure.reason());
      return kExitFailure;
    case ConfigResult::SourceDirUnusable:
      return kExitFailure;
    case ConfigResult::Read:
      break;
  }
  // The run's steps: walk the tree and scan it (writing the first pages
  // meanwhile where that changes nothing), attach what the scan held back,
  // then the outputs' diagnostics and the writers (writeDocs).
  ScanTimePages early;
  early.start(settings, pages);
  std::function<void()> afterFile;
  if (early.active()) {
    afterFile = [&early, &catalogue] { early.afterFile(catalogue); };
  }
  ScanState scan(settings);
  scanSourceTree(catalogue, scan, reading, afterFile);
  resolveMembers(catalogue, scan);
  return writeDocs(catalogue, settings, &early) ? kExitSuccess : kExitFailure;
}

// Examines the arguments from the second on, then runs with the
// configuration file they name; gives the exit status.
int runCommandLine(Catalogue& catalogue, RunSettings& settings, int argc, const char* const* argv,
                   SourceReading reading, PageWriting pages) {
  std::string configFileName = "tomewright.cfg";
  for (int i = 2; i < argc; ++i) {
    const OptionRow* option = optionRowOf(argv[i]);
    if (option == nullptr) {
      consoleLine("Unrecognized argument (", std::string(argv[i]) + ")! Check your arguments");
      printUsage();
      return kExitUsageError;
    }
    if (option->takesValue && i + 1 >= argc) {
      consoleLine("Missing file name after (", std::string(argv[i]) + ")! Check your arguments");
      printUsage();
      return kExitUsageError;
    }
    switch (option->kind) {
      case ArgumentKind::Help:
        printUsage();
        return kExitSuccess;
      case ArgumentKind::ConfigFile:
        configFileName = argv[++i];
        break;
      case ArgumentKind::Unrecognised:
        break;
    }
  }
  return runWithCatalogue(catalogue, settings, configFileName, reading, pages);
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
  RunSettings settings;
  if (argc > 1 && looksLikeAnOption(argv[1])) {
    Diagnostic diagnostic;
    diagnostic.code = DiagnosticCode::IgnoredArgument;
    diagnostic.name = argv[1];
    diagnostic.message = "the first argument ('" + diagnostic.name + "') is never examined";
    const std::string form = optionFormLike(argv[1]);
    if (!form.empty()) {
      diagnostic.message += "; options go after it, as in: tomewright x " + form;
    }
    catalogue->diagnostics.push_back(std::move(diagnostic));
  }
  int status = runCommandLine(*catalogue, settings, argc, argv, reading, pages);
  // A run that its warnings fail says why, even when they are not shown.
  const bool failedByWarnings =
      status == kExitSuccess && settings.warningsAsErrors && !catalogue->diagnostics.empty();
  reportDiagnostics(*catalogue, settings, failedByWarnings ? CountLine::Always : CountLine::WithWarnings);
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
