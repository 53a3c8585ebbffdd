// Line classification and dispatch to the declaration parsers.
#include "scanner/line_classifier.h"

#include "catalogue/catalogue.h"
#include "scanner/declaration_parser.h"

namespace {

struct Keyword {
  std::string_view text;
  DeclarationKind kind;
};

constexpr Keyword kKeywords[] = {
    {"ConsoleFunction", kConsoleFunction},
    {"IMPLEMENT_CONOBJECT", kImplementConObject},
    {"IMPLEMENT_CO_NETOBJECT_V1", kImplementNetObject},
    {"IMPLEMENT_CO_DATABLOCK_V1", kImplementDatablock},
    {"IMPLEMENT_CO_CLIENTEVENT_V1", kImplementClientEvent},
    {"IMPLEMENT_CO_NETEVENT_V1", kImplementNetEvent},
    {"IMPLEMENT_CO_SERVEREVENT_V1", kImplementServerEvent},
    {"Con::addCommand", kAddCommand},
    {"addField", kAddField},
    {"ConsoleMethod", kConsoleMethod},
    {"Con::addVariable", kAddVariable},
};

// Compares `token` with its blanks left out against `keyword`, without
// copying the token.
bool equalsWithoutBlanks(std::string_view token, std::string_view keyword) {
  std::size_t k = 0;
  for (char c : token) {
    if (isBlank(c)) {
      continue;
    }
    if (k == keyword.size() || keyword[k] != c) {
      return false;
    }
    ++k;
  }
  return k == keyword.size();
}

}  // namespace

DeclarationKind classifyDeclaration(std::string_view token) {
  // Every keyword starts with 'C', 'I' or 'a': most tokens stop here.
  std::size_t first = 0;
  while (first < token.size() && isBlank(token[first])) {
    ++first;
  }
  if (first == token.size()) {
    return kNoDeclaration;
  }
  char lead = token[first];
  if (!isKeywordInitial(lead)) {
    return kNoDeclaration;
  }
  // Most tokens hold no blank, and then only a keyword of their length can
  // match.
  token.remove_prefix(first);
  bool blanks = false;
  for (char c : token) {
    blanks = blanks || isBlank(c);
  }
  for (const Keyword& keyword : kKeywords) {
    if (blanks ? keyword.text[0] == lead && equalsWithoutBlanks(token, keyword.text) : token == keyword.text) {
      return keyword.kind;
    }
  }
  return kNoDeclaration;
}

DeclarationKind classifyLine(std::string_view line) {
  if (!mayHoldDeclaration(line)) {
    return kNoDeclaration;
  }
  std::size_t first = firstTokenLead(line);
  std::size_t end = first;
  while (end < line.size() && !isFirstTokenDelimiter(line[end])) {
    ++end;
  }
  return classifyDeclaration(line.substr(first, end - first));
}

bool scanLine(Catalogue& catalogue, std::string_view line) {
  if (line.empty()) {
    return false;
  }
  char first = line[0];
  char second = line.size() > 1 ? line[1] : '\0';
  if (first == '}' || first == '{' || first == '*' || first == '#' ||
      (first == '/' && (second == '/' || second == '*'))) {
    return false;
  }
  switch (classifyLine(line)) {
    case kNoDeclaration:
      break;
    case kConsoleFunction:
      parseFunction(catalogue, line);
      break;
    case kImplementConObject:
      parseObject(catalogue, line, ObjectKind::CONOBJECT);
      break;
    case kImplementNetObject:
      parseObject(catalogue, line, ObjectKind::NETOBJECT);
      break;
    case kImplementDatablock:
      parseDatablock(catalogue, line);
      break;
    case kImplementClientEvent:
      parseEvent(catalogue, line, EventKind::ClientEvent);
      break;
    case kImplementNetEvent:
      parseEvent(catalogue, line, EventKind::NetEvent);
      break;
    case kImplementServerEvent:
      parseEvent(catalogue, line, EventKind::ServerEvent);
      break;
    case kAddCommand:
      parseCommand(catalogue, line);
      break;
    case kAddField:
      parseField(catalogue, line);
      break;
    case kConsoleMethod:
      parseMethod(catalogue, line);
      break;
    case kAddVariable:
      parseVariable(catalogue, line);
      break;
  }
  return true;
}
