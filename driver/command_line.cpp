// Command-line words and the usage block, from the option rows.
#include "driver/command_line.h"

#include "platform/console.h"

namespace {

bool holds(const std::string_view (&words)[2], std::string_view argument) {
  for (std::string_view word : words) {
    // An empty word only fills an unused place in a row; without this test an empty argument would
    // match the "" in the -cfg row's meantAs and optionFormLike would suggest "-cfg FILE".
    if (!word.empty() && word == argument) {
      return true;
    }
  }
  return false;
}

}  // namespace

const OptionRow* optionRowOf(std::string_view argument) {
  for (const OptionRow& row : kOptionRows) {
    if (holds(row.spellings, argument)) {
      // Points into the constant table, so it stays valid for the whole run.
      return &row;
    }
  }
  return nullptr;
}

ArgumentKind classifyArgument(std::string_view argument) {
  const OptionRow* row = optionRowOf(argument);
  // Only spellings count here: "--help" is Unrecognised, though optionFormLike answers it with
  // "-help".
  return row == nullptr ? ArgumentKind::Unrecognised : row->kind;
}

std::string usageLine(const OptionRow& row) {
  std::string line = "  " + std::string(row.spellings[0]);
  if (row.takesValue) {
    line += " " + std::string(row.usageValue);
  }
  // The -cfg row gives "  -cfg FileName  Reads Configuration from FileName".
  return line + std::string(row.usageGap) + std::string(row.description);
}

void printUsage() {
  consoleLine("Usage: tomewright <flags>");
  consoleLine("tomewright.cfg is the default configuration file");
  consoleLine("Flags:");
  for (const OptionRow& row : kOptionRows) {
    consoleLine(usageLine(row));
  }
}

bool looksLikeAnOption(std::string_view argument) {
  // The emptiness test must come before argument[0]; the row lookup adds the undashed "help" and
  // "cfg".
  return (!argument.empty() && argument[0] == '-') || optionRowOf(argument) != nullptr;
}

std::string optionFormLike(std::string_view argument) {
  for (const OptionRow& row : kOptionRows) {
    if (holds(row.spellings, argument) || holds(row.meantAs, argument)) {
      std::string form(row.spellings[0]);
      if (row.takesValue) {
        form += " " + std::string(row.suggestedValue);
      }
      return form;
    }
  }
  return {};
}
