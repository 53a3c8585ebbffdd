// The blocks the text writer puts into its files, as tests expect them, each
// line ended by a line feed: a function's, an object's and a datablock's,
// built of the blocks of their fields and methods.
#pragma once

#include <string>

inline std::string functionBlock(const std::string& name, const std::string& returnType,
                                 const std::string& usage, const std::string& minArgs,
                                 const std::string& maxArgs) {
  return "ConsoleFunction:\n  Name: " + name + "\n  Return Type: " + returnType + "\n  Usage: " + usage +
         "\n  Min Arguments: " + minArgs + "\n  Max Arguments: " + maxArgs + "\n";
}

inline std::string fieldBlock(const std::string& name, const std::string& type, const std::string& enumTable,
                              const std::string& count, const std::string& internalName) {
  return "    Name: " + name + "\n    Return Type: " + type + "\n    EnumTable: " + enumTable +
         "\n    # of Elements: " + count + "\n    Internal Variable Name: " + internalName + "\n\n";
}

inline std::string methodBlock(const std::string& name, const std::string& returnType,
                               const std::string& minArgs, const std::string& maxArgs,
                               const std::string& usage) {
  return "    Name: " + name + "\n    Return Type: " + returnType + "\n    Min Args: " + minArgs +
         "\n    Max Args: " + maxArgs + "\n    Usage: " + usage + "\n\n";
}

// A list of members under its heading: the members' blocks, or None when
// there are none.
inline std::string memberListBlock(const std::string& heading, const std::string& members) {
  return "  " + heading + ": \n" + (members.empty() ? std::string("    None\n\n") : members);
}

inline std::string objectBlock(const std::string& name, const std::string& type, const std::string& fields,
                               const std::string& methods) {
  return "Console Object:\n  Object Name:" + name + "\n  Object Type:" + type + "\n" +
         memberListBlock("Fields", fields) + memberListBlock("Methods", methods);
}

// A datablock's block lists its fields only: methods never appear in it.
inline std::string datablockBlock(const std::string& name, const std::string& fields) {
  return "Datablock:\n  Name: " + name + "\n" + memberListBlock("Fields", fields);
}
