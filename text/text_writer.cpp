// The text writer: one block of labelled lines per entry, one file per kind.
#include "text/text_writer.h"

#include "catalogue/catalogue.h"
#include "catalogue/kind_lists.h"
#include "platform/console.h"
#include "platform/output_file.h"

namespace {

// Writes `label` and `value` as one line, without flushing.
void writeLine(OutputFile& out, std::string_view label, std::string_view value) {
  out.write(label);
  out.write(value);
  out.endLine();
}

void writeLine(OutputFile& out, std::string_view label, int32_t value) {
  out.write(label);
  out.writeInt(value);
  out.endLine();
}

void writeMemberEntry(OutputFile& out, const FieldEntry& field) {
  writeLine(out, "    Name: ", field.name);
  writeLine(out, "    Return Type: ", field.type);
  writeLine(out, "    EnumTable: ", field.enumTable);
  writeLine(out, "    # of Elements: ", field.elementCount);
  writeLine(out, "    Internal Variable Name: ", field.internalName);
  out.endLine();
}

void writeMemberEntry(OutputFile& out, const MethodEntry& method) {
  writeLine(out, "    Name: ", method.name);
  writeLine(out, "    Return Type: ", method.returnType);
  writeLine(out, "    Min Args: ", method.minArgs);
  writeLine(out, "    Max Args: ", method.maxArgs);
  writeLine(out, "    Usage: ", method.usage);
  out.endLine();
}

// Writes a section's heading line and its members, or "    None" and an empty
// line for an empty list. The heading goes out with whatever header lines are
// still pending; an empty section joins that same group, so an object block
// without members takes two writes and no group exceeds six lines.
template <typename Member>
void writeSection(OutputFile& out, std::string_view heading, const EntryList<Member>& members) {
  out.write(heading);
  out.endLine();
  if (members.empty()) {
    out.write("    None");
    out.endLine();
    out.endLine();
    out.flush();
    return;
  }
  out.flush();
  for (const Member* member = members.head(); member != nullptr; member = member->next) {
    writeMemberEntry(out, *member);
    out.flush();
  }
}

// A text file that cannot be created is passed over silently.
const FileReport kTextFileReport = {"Writing ", nullptr, "Outfile write failed: "};

// Creates `fileName`, announces it and writes the blocks of `list` into it.
// Returns false when the file could not be created or written.

template <typename Entry>
void writeTextFile(OutputFile& out, std::string_view fileName, const EntryList<Entry>& list) {
  out.open(std::string(fileName), kTextFileReport);
  if (!list.empty()) {
    writeTextEntry(*list.head(), out);
  }
  out.close();
}

}  // namespace

bool writeTextEntry(const FunctionEntry& first, OutputFile& out) {
  for (const FunctionEntry* entry = &first; entry != nullptr; entry = entry->next) {
    out.write("ConsoleFunction:");
    out.endLine();
    writeLine(out, "  Name: ", entry->name);
    writeLine(out, "  Return Type: ", entry->returnType);
    writeLine(out, "  Usage: ", entry->usage);
    writeLine(out, "  Min Arguments: ", entry->minArgs);
    writeLine(out, "  Max Arguments: ", entry->maxArgs);
    out.flush();
  }
  return true;
}

bool writeTextEntry(const ObjectEntry& first, OutputFile& out) {
  for (const ObjectEntry* entry = &first; entry != nullptr; entry = entry->next) {
    out.write("Console Object:");
    out.endLine();
    writeLine(out, "  Object Name:", entry->name);
    writeLine(out, "  Object Type:", kindRow(entry->kind).name);
    writeSection(out, "  Fields: ", entry->fields);
    writeSection(out, "  Methods: ", entry->methods);
  }
  return true;
}

bool writeTextEntry(const DatablockEntry& first, OutputFile& out) {
  for (const DatablockEntry* entry = &first; entry != nullptr; entry = entry->next) {
    out.write("Datablock:");
    out.endLine();
    writeLine(out, "  Name: ", entry->name);
    writeSection(out, "  Fields: ", entry->fields);
  }
  return true;
}

bool writeTextEntry(const EventEntry& first, OutputFile& out) {
  for (const EventEntry* entry = &first; entry != nullptr; entry = entry->next) {
    out.write("Console Event:");
    out.endLine();
    writeLine(out, "  Event Name:", entry->name);
    writeLine(out, "  Event Type:", kindRow(entry->kind).label);
    out.flush();
  }
  return true;
}

bool writeTextEntry(const VariableEntry& first, OutputFile& out) {
  for (const VariableEntry* entry = &first; entry != nullptr; entry = entry->next) {
    out.write("Console Variable:");
    out.endLine();
    writeLine(out, "  Name: ", entry->name);
    writeLine(out, "Type: ", entry->type);
    writeLine(out, "Internal Name: ", entry->internalName);
    out.flush();
  }
  return true;
}

bool writeText(const Catalogue& catalogue) {
  consoleLine("---Creating Text Documentation---");
  OutputFile out;
  const std::uint64_t firstFile = outputFilesOpened();
  // Every file is attempted, whatever became of the ones before it.
  forEachKindList(catalogue, [&](const auto& list, const RecordKindRow& row) {
    writeTextFile(out, row.textFileName, list);
  });
  consoleLine("---------------------------------");
  return !outputFilesFailedSince(firstFile);
}
