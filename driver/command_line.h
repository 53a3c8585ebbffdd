// The command line: the words it accepts and the usage block.
#pragma once

#include <string_view>

enum class ArgumentKind { Unrecognised = 0, Help = 1, ConfigFile = 5 };

// Classifies one whole argument, exact and case-sensitive: "-help" and
// "help" ask for the usage, "-cfg" and "cfg" name a configuration file.
ArgumentKind classifyArgument(std::string_view argument);

// Whether the first argument, which is never examined, looks like one meant
// to be: it begins with "-", or is "help" or "cfg".
bool looksLikeAnOption(std::string_view argument);

// The form that works for a first argument meant as an option: "-help" for
// "-help", "help", "--help" and "-h"; "-cfg FILE" for "-cfg", "cfg" and
// "--cfg"; empty for any other argument.
std::string_view optionFormLike(std::string_view argument);

// Prints the five lines of the usage block.
void printUsage();
