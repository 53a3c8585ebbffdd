// The text writer: five text files, one per kind, written into the current
// directory.
#pragma once

#include "catalogue/entries.h"

class Catalogue;
class OutputFile;

// Prints "---Creating Text Documentation---", then creates or truncates
// "functions.txt", "objects.txt", "datablocks.txt", "events.txt" and
// "vars.txt" in that order, each holding the blocks of its list (an empty
// list gives an empty file), and prints the closing line of hyphens. Each
// file that could be created is announced with "Writing " and its name; one
// that cannot be created is skipped without a console line. A file whose
// writing, flushing or closing failed is reported with
// "Outfile write failed: " and its name once it is closed. Returns false when
// any file could not be created or written, true otherwise.
bool writeText(const Catalogue& catalogue);

// Each writes the block of `first` and then the blocks of every entry that
// follows it along `next`, in list order, to `out`. Every group of lines is
// flushed as soon as it is complete, so nothing is held back across entries.
// Lists of any length are walked by a loop. Write failures are remembered by
// `out` and reported by its close; the result is always true.
bool writeTextEntry(const FunctionEntry& first, OutputFile& out);
// An object block holds its fields and its methods.
bool writeTextEntry(const ObjectEntry& first, OutputFile& out);
// A datablock block holds its fields; its methods are never written.
bool writeTextEntry(const DatablockEntry& first, OutputFile& out);
bool writeTextEntry(const EventEntry& first, OutputFile& out);
// A variable is shown by its `name`, colons included.
bool writeTextEntry(const VariableEntry& first, OutputFile& out);
