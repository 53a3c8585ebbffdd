// The page of each function, object, datablock, event and variable.
#pragma once

#include "catalogue/entries.h"
#include "platform/directory_handle.h"
#include "platform/output_file.h"

// Write one entry's whole page onto `out`, from the head line to the footer
// line. An object page shows its fields and methods, a datablock page only
// its fields.
void writePageContent(OutputFile& out, const FunctionEntry& entry);
void writePageContent(OutputFile& out, const ObjectEntry& entry);
void writePageContent(OutputFile& out, const DatablockEntry& entry);
void writePageContent(OutputFile& out, const EventEntry& entry);
void writePageContent(OutputFile& out, const VariableEntry& entry);

// Write the page of `first` and of every entry linked after it, in list
// order, each into its own file in the current directory (see
// pageFileNameOf), one file open at a time. Each page prints "Writing: " and
// its file name; a file that cannot be created prints "Outfile creation
// failed" and is skipped, a failed write prints "Outfile write failed: " and
// the file name (outputFilesFailedSince tells whether any page failed). The
// list is walked by a loop, so its length needs no stack.
void writePage(const FunctionEntry& first);
void writePage(const ObjectEntry& first);
void writePage(const DatablockEntry& first);
void writePage(const EventEntry& first);
void writePage(const VariableEntry& first);

// As writePage, but only the pages of `first` and the `count` - 1 functions
// after it (count at least 1), each in the directory `in`; the `next` of the
// last is not read. Returns the last.
const FunctionEntry& writePagesIn(const DirectoryHandle& in, const FunctionEntry& first, std::size_t count);
