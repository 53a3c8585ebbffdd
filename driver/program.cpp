// The run sequence.
#include "driver/program.h"

#include <csignal>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "driver/command_line.h"
#include "driver/config_reader.h"
#include "driver/run_settings.h"
#include "html/html_writer.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/file_io.h"
#include "scanner/source_walk.h"
#include "text/text_writer.h"

namespace {

// One output of the run: the setting that asks for it and its writer, which
// reads the catalogue and says whether every file it wrote was created and
// written.
struct OutputWriter {
  bool Catalogue::*enabled;
  bool (*write)(const Catalogue& catalogue);
};

// The outputs, in the order they are written.
constexpr OutputWriter kOutputWriters[] = {
    {&Catalogue::doHTML, writeHTML},
    {&Catalogue::doTXT, writeText},
};

}  // namespace

bool writeDocs(const Catalogue& catalogue) {
  if (!catalogue.docDir.empty()) {
    std::string target = withPlatformSeparators(catalogue.docDir);
    if (!changeDirectory(target) && !(makeDirectories(target) && changeDirectory(target))) {
      consoleLine("Cannot open documentation directory: ", catalogue.docDir);
      return false;
    }
  }
  bool ok = true;
  for (const OutputWriter& writer : kOutputWriters) {
    if (catalogue.*writer.enabled && !writer.write(catalogue)) {
      ok = false;
    }
  }
  return ok;
}

namespace {

// The records of a run left to the process's exit; kept referenced here, so
// they are not taken for lost memory.
Catalogue* leftCatalogue = nullptr;

int runWithCatalogue(Catalogue& catalogue, const std::string& configFileName) {
  switch (readConfig(catalogue, configFileName)) {
    case ConfigResult::CannotOpen:
      consoleLine("Invalid configuration file");
      return kExitFailure;
    case ConfigResult::SourceDirUnusable:
      return kExitFailure;
    case ConfigResult::Read:
      break;
  }
  scanSourceTree(catalogue);
  return writeDocs(catalogue) ? kExitSuccess : kExitFailure;
}

// Runs the command line and, when it asks for a run, the run itself.
int runCommandLine(int argc, const char* const* argv, Teardown teardown) {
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

  auto catalogue = std::make_unique<Catalogue>();
  int status = runWithCatalogue(*catalogue, configFileName);
  if (teardown == Teardown::LeaveToExit) {
    delete leftCatalogue;
    leftCatalogue = catalogue.release();
  }
  return status;
}

}  // namespace

int runProgram(int argc, const char* const* argv, Teardown teardown) {
  reserveStandardStreams();
#ifdef SIGXFSZ
  // Past a file-size limit a write should fail and be reported, not end the run.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef SIGPIPE
  // A console that nobody reads any more (tomewright | head) makes console
  // writes fail; that must not end the run before the documentation is
  // written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  clearConsoleLoss();
  int status = runCommandLine(argc, argv, teardown);
  // A run whose report reached nobody cannot tell its caller that all went
  // well; an unusable command line keeps its own status.
  if (consoleLost() && status != kExitUsageError) {
    status = kExitFailure;
  }
  return status;
}
