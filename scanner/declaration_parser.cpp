// Declaration parsers.
#include "scanner/declaration_parser.h"

#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "scanner/text_cleanup.h"

namespace {

constexpr std::string_view kSeparator = "^";
constexpr std::string_view kSeparatorOrSemicolon = "^;";
constexpr std::string_view kFirstTokenDelimiters = "(),;\n";
constexpr std::string_view kNameDelimiters = ",()";

// Cuts tokens from a text the way strtok does: leading delimiters are
// skipped, a token runs to the next delimiter, which is consumed with it.
// Each call may use other delimiters.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  bool next(std::string_view delimiters, std::string_view& token) {
    while (position_ < text_.size() && delimiters.find(text_[position_]) != std::string_view::npos) {
      ++position_;
    }
    if (position_ == text_.size()) {
      return false;
    }
    std::size_t end = text_.find_first_of(delimiters, position_);
    if (end == std::string_view::npos) {
      end = text_.size();
    }
    token = text_.substr(position_, end - position_);
    position_ = end == text_.size() ? end : end + 1;
    return true;
  }

  // Cuts up to `wanted` tokens into `tokens`; returns how many there were.
  std::size_t take(std::string_view delimiters, std::string_view* tokens, std::size_t wanted) {
    std::size_t count = 0;
    while (count < wanted && next(delimiters, tokens[count])) {
      ++count;
    }
    return count;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// The copy of a separated form: every blank gone, then the separators
// outside quotes turned into carets.
std::string separatedCopy(std::string_view line) {
  std::string copy(line);
  stripBlanks(copy);
  markSeparators(copy);
  return copy;
}

std::string withoutQuotes(std::string_view token) {
  std::string text(token);
  stripQuotes(text);
  return text;
}

// Cuts the keyword and then up to `wanted` argument tokens of a separated
// form; returns how many argument tokens there were.
std::size_t separatedArguments(Tokenizer& tokens, std::string_view* arguments, std::size_t wanted) {
  std::string_view keyword;
  if (!tokens.next(kSeparator, keyword)) {
    return 0;
  }
  return tokens.take(kSeparator, arguments, wanted);
}

// The name of a class registration form: the token after the keyword.
bool registeredName(std::string_view copy, std::string_view& name) {
  Tokenizer tokens(copy);
  std::string_view keyword;
  return tokens.next(kFirstTokenDelimiters, keyword) && tokens.next(kNameDelimiters, name);
}

}  // namespace

int32_t parseCount(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = value * 10 + (token[i] - '0');
    if (value > limit) {
      value = limit;
    }
  }
  return static_cast<int32_t>(negative ? -value : value);
}

void parseFunction(Catalogue& catalogue, std::string_view line) {
  std::string copy = separatedCopy(line);
  Tokenizer tokens(copy);
  std::string_view argument[5];
  std::size_t count = separatedArguments(tokens, argument, 5);
  if (count < 1) {
    return;
  }
  auto entry = std::make_unique<FunctionEntry>();
  entry->name = withoutQuotes(argument[0]);
  if (count > 1) entry->returnType = argument[1];
  if (count > 2) entry->minArgs = parseCount(argument[2]);
  if (count > 3) entry->maxArgs = parseCount(argument[3]);
  if (count > 4) entry->usage = argument[4];
  catalogue.functions.append(std::move(entry));
}

void parseObject(Catalogue& catalogue, std::string_view line, ObjectKind kind) {
  std::string copy(line);
  stripBlanks(copy);
  std::string_view name;
  if (!registeredName(copy, name)) {
    return;
  }
  auto entry = std::make_unique<ObjectEntry>(kind);
  entry->name = name;
  catalogue.objects.append(std::move(entry));
}

void parseDatablock(Catalogue& catalogue, std::string_view line) {
  std::string_view name;
  if (!registeredName(line, name)) {
    return;
  }
  auto entry = std::make_unique<DatablockEntry>();
  entry->name = name;
  catalogue.datablocks.append(std::move(entry));
}

void parseEvent(Catalogue& catalogue, std::string_view line, EventKind kind) {
  std::string_view name;
  if (!registeredName(line, name)) {
    return;
  }
  auto entry = std::make_unique<EventEntry>(kind);
  entry->name = name;
  catalogue.events.append(std::move(entry));
}

void parseField(Catalogue& catalogue, std::string_view line) {
  std::string copy = separatedCopy(line);
  Tokenizer tokens(copy);
  std::string_view argument[5];
  std::size_t count = separatedArguments(tokens, argument, 5);
  if (count < 1) {
    return;
  }
  auto entry = std::make_unique<FieldEntry>();
  entry->name = withoutQuotes(argument[0]);
  if (count > 1) entry->type = argument[1];
  // argument[2], the offset macro, is read and discarded.
  if (count > 3) entry->internalName = argument[3];
  if (count > 4) {
    entry->owner = withoutQuotes(argument[4]);
    std::string_view optional;
    if (tokens.next(kSeparatorOrSemicolon, optional)) {
      entry->elementCount = optional;
      if (tokens.next(kSeparatorOrSemicolon, optional)) {
        entry->enumTable = optional;
      }
    }
  }
  catalogue.pendingFields.append(std::move(entry));
}

void parseCommand(Catalogue& catalogue, std::string_view line) {
  std::string copy = separatedCopy(line);
  Tokenizer tokens(copy);
  std::string_view argument[6];
  std::size_t count = separatedArguments(tokens, argument, 6);
  if (count < 1) {
    return;
  }
  if (count == 6) {
    auto entry = std::make_unique<MethodEntry>();
    entry->owner = withoutQuotes(argument[0]);
    entry->name = withoutQuotes(argument[1]);
    entry->returnType = argument[2];
    entry->usage = argument[3];
    entry->minArgs = parseCount(argument[4]);
    entry->maxArgs = parseCount(argument[5]);
    catalogue.pendingMethods.append(std::move(entry));
    return;
  }
  auto entry = std::make_unique<FunctionEntry>();
  entry->name = withoutQuotes(argument[0]);
  if (count > 1) entry->returnType = argument[1];
  if (count > 2) entry->usage = argument[2];
  if (count > 3) entry->minArgs = parseCount(argument[3]);
  if (count > 4) entry->maxArgs = parseCount(argument[4]);
  catalogue.functions.append(std::move(entry));
}

void parseMethod(Catalogue& catalogue, std::string_view line) {
  std::string copy = separatedCopy(line);
  Tokenizer tokens(copy);
  std::string_view argument[6];
  std::size_t count = separatedArguments(tokens, argument, 6);
  if (count < 2) {
    return;
  }
  auto entry = std::make_unique<MethodEntry>();
  entry->owner = withoutQuotes(argument[0]);
  entry->name = withoutQuotes(argument[1]);
  if (count > 2) entry->returnType = argument[2];
  if (count > 3) entry->minArgs = parseCount(argument[3]);
  if (count > 4) entry->maxArgs = parseCount(argument[4]);
  if (count > 5) entry->usage = argument[5];
  catalogue.pendingMethods.append(std::move(entry));
}

void parseVariable(Catalogue& catalogue, std::string_view line) {
  std::string copy = separatedCopy(line);
  Tokenizer tokens(copy);
  std::string_view argument[3];
  std::size_t count = separatedArguments(tokens, argument, 3);
  if (count < 1) {
    return;
  }
  auto entry = std::make_unique<VariableEntry>();
  entry->name = withoutQuotes(argument[0]);
  entry->fileName = entry->name;
  for (char& c : entry->fileName) {
    if (c == ':') {
      c = '_';
    }
  }
  if (count > 1) entry->type = argument[1];
  if (count > 2) entry->internalName = argument[2];
  catalogue.variables.append(std::move(entry));
}
