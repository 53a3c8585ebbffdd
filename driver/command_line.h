// The command line: its options as rows, the words each accepts and the
// usage block made from them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What an argument asks for.
enum class ArgumentKind {
  Unrecognised,  // the spelling of no option
  Help,          // print the usage block and stop
  ConfigFile,    // read the configuration file that the next argument names
};

// One option of the command line.
struct OptionRow {
  ArgumentKind kind;
  // The whole words that ask for it, exact and case-sensitive; the first is
  // the one the usage block and suggestions show.
  std::string_view spellings[2];
  // Further words that, standing as the never-examined first argument, were
  // surely meant as this option ("" for none).
  std::string_view meantAs[2];
  // Whether the argument after it is its value.
  bool takesValue;
  // The value as the usage block names it, and as a suggestion writes it.
  std::string_view usageValue;
  std::string_view suggestedValue;
  // What stands between the option and its description in the usage block.
  std::string_view usageGap;
  // What it does, as the usage block says it.
  std::string_view description;
};

// The options, in the order the usage block lists them.
inline constexpr OptionRow kOptionRows[] = {
    {ArgumentKind::ConfigFile,
     {"-cfg", "cfg"},
     {"--cfg", ""},
     true,
     "FileName",
     "FILE",
     "  ",
     "Reads Configuration from FileName"},
    {ArgumentKind::Help,
     {"-help", "help"},
     {"--help", "-h"},
     false,
     "",
     "",
     "\t\t",
     "Display this help message"},
};

// The row whose spellings hold `argument` (whole, exact and case-sensitive),
// or nullptr.
const OptionRow* optionRowOf(std::string_view argument);

// Classifies one whole argument by the row that spells it: "-help" and
// "help" ask for the usage, "-cfg" and "cfg" name a configuration file.
ArgumentKind classifyArgument(std::string_view argument);

// Whether the first argument, which is never examined, looks like one meant
// to be: it begins with "-", or is an option's spelling ("help", "cfg").
bool looksLikeAnOption(std::string_view argument);

// The form that works for a first argument meant as an option: the row's
// first spelling, with its suggested value when it takes one ("-help" for
// "-help", "help", "--help" and "-h"; "-cfg FILE" for "-cfg", "cfg" and
// "--cfg"); empty for any other argument.
std::string optionFormLike(std::string_view argument);

// The usage block's line of `row`: two blanks, its first spelling (and its
// value), its gap and its description.
std::string usageLine(const OptionRow& row);

// Prints the usage block: three lines, then each option's line.
void printUsage();
