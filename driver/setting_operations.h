// The run's setting operations: each stores a setting of the configuration
// file in the RunSettings and prints its row's console line; the source
// directory is entered at once.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/run_settings.h"
#include "driver/settings_table.h"
#include "platform/status.h"

// Prints the flag row's line for `value`, if it has one, then stores it.
void setFlag(RunSettings& settings, const SettingRow& row, bool value);

// Stores the directory row's `path`. A row entered at once normalises it
// first (a trailing separator added when it has none, "/" and "\" made the
// platform's separator), enters it and prints its line with the path; the
// status then says why it could not be entered, and the current directory
// stays where it was. Any other row stores `path` unchanged and enters
// nothing.
Status setDirectory(RunSettings& settings, const SettingRow& row, std::string_view path);

// Stores the text row's `value` as it is; prints nothing.
void setText(RunSettings& settings, const SettingRow& row, std::string_view value);

// Gives `path` with both "/" and "\" made the platform's separator.
std::string withPlatformSeparators(std::string_view path);
