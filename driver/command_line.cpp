// Command-line words and the usage block.
#include "driver/command_line.h"

#include "platform/console.h"

// Matches command-line words by exact, case-sensitive comparison and prints the usage block.
// classifyArgument accepts fewer spellings than optionFormLike, which only suggests: "--help" is
// Unrecognised to the first, while the second answers "-help".
ArgumentKind classifyArgument(std::string_view argument) {
  if (argument == "-help" || argument == "help") {
    return ArgumentKind::Help;
  }
  if (argument == "-cfg" || argument == "cfg") {
    return ArgumentKind::ConfigFile;
  }
  return ArgumentKind::Unrecognised;
}

void printUsage() {
  consoleLine("Usage: tomewright <flags>");
  consoleLine("tomewright.cfg is the default configuration file");
  consoleLine("Flags:");
  consoleLine("  -cfg FileName  Reads Configuration from FileName");
  consoleLine("  -help\t\tDisplay this help message");
}

bool looksLikeAnOption(std::string_view argument) {
  // The emptiness test must come first, as an empty view has no byte 0 to read.
  return (!argument.empty() && argument[0] == '-') || argument == "help" || argument == "cfg";
}

std::string_view optionFormLike(std::string_view argument) {
  if (argument == "-help" || argument == "help" || argument == "--help" || argument == "-h") {
    return "-help";
  }
  if (argument == "-cfg" || argument == "cfg" || argument == "--cfg") {
    return "-cfg FILE";
  }
  return {};
}
