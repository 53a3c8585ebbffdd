// The usage block the program prints, as tests and harnesses expect it.
#pragma once

inline constexpr char kUsage[] =
    "Usage: tomewright <flags>\n"
    "tomewright.cfg is the default configuration file\n"
    "Flags:\n"
    "  -cfg FileName  Reads Configuration from FileName\n"
    "  -help\t\tDisplay this help message\n";
