// The console lines of an output file that could not be created or written,
// worded as the documentation has always printed them; every writer's
// report of its files takes them from here.
#pragma once

// Alone on its line.
inline constexpr char kCreationFailedLine[] = "Outfile creation failed";
// The file's name follows it.
inline constexpr char kWriteFailedLine[] = "Outfile write failed: ";
