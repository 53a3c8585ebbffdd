// The tags file: one line per record, in the format vim, emacs and most
// editors read, so that an editor jumps from a console name to the line that
// declares it.
#pragma once

#include <string>
#include <vector>

#include "catalogue/diagnostics.h"

class Catalogue;
class OutputFile;

// The tags file's name in the output directory.
inline constexpr char kTagsFileName[] = "tags";

// A tag-skipped diagnostic for each record the tags file leaves out: one
// whose name is empty, or whose name, class name (for a field or method) or
// source file (its path relative to the scan root) holds a tab, a carriage
// return or a line feed. In catalogue order: functions, each object followed
// by its fields, its methods and its callbacks, each datablock likewise,
// events, variables, the global callbacks.
std::vector<Diagnostic> skippedTags(const Catalogue& catalogue);

// What stands before a record's relative path in the tags file when the file
// lies in the directory `tagsDirectory`: the relative path from there to the
// scan root and a "/" (nothing when the two are the same directory), or,
// where no relative path leads there (another drive) or `tagsDirectory` is
// empty (unknown), the scan root and the platform's separator.
std::string tagFilePrefix(const std::string& scanRoot, const std::string& tagsDirectory);

// Writes the tags file to `out`: the lines "!_TAG_FILE_FORMAT\t2\t//",
// "!_TAG_FILE_SORTED\t1\t//" and "!_TAG_PROGRAM_NAME\ttomewright\t//", then
// one line for every function, object, datablock, event, variable,
// attached field, method and callback, and global callback that skippedTags
// does not leave out: NAME\tFILE\tLINE;"\tkind:KIND, \tclass:OWNER after it
// for a field, method or callback of a class, and \tstatic: after that for a
// static method, where FILE is `filePrefix` followed by the record's
// relative path and KIND one of function, object, datablock, event,
// variable, field, method, callback. The entry lines are sorted by their
// bytes (unsigned; a line that is
// a prefix of another first). Every line ends with "\n" on every platform.
// Written in chunks; the lines are never all held at once.
void writeTagsDocument(const Catalogue& catalogue, const std::string& filePrefix, OutputFile& out);

// Prints "Writing tags", then creates or truncates "tags" in the current
// directory and writes the tags file into it, its paths relative to the
// current directory. A file that cannot be created prints "Outfile creation
// failed"; one whose writing, flushing or closing failed prints "Outfile
// write failed: tags". Returns false in either case, true otherwise.
bool writeTags(const Catalogue& catalogue);
