// Declaration parsers.
#include "scanner/declaration_parser.h"

#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_form.h"
#include "scanner/text_cleanup.h"

namespace {

// Appends `entry`, read at `where`, to `list`; gives the record's name.
template <typename Entry>
const std::string* appendRecord(EntryList<Entry>& list, std::unique_ptr<Entry> entry, SourceLocation where) {
  entry->source = where;
  const std::string* name = &entry->name;
  list.append(std::move(entry));
  return name;
}

// A set of delimiter bytes, tested with one table look-up per byte.
class Delimiters {
 public:
  constexpr explicit Delimiters(std::string_view bytes) : bits_{} {
    for (char c : bytes) {
      unsigned char byte = static_cast<unsigned char>(c);
      bits_[byte >> 6] |= uint64_t{1} << (byte & 63);
    }
  }
  constexpr bool contains(char c) const {
    unsigned char byte = static_cast<unsigned char>(c);
    return (bits_[byte >> 6] >> (byte & 63)) & 1;
  }

 private:
  uint64_t bits_[4];
};

constexpr Delimiters kSeparator("^");
constexpr Delimiters kSeparatorOrSemicolon("^;");
constexpr Delimiters kFirstTokenDelimiters("(),;\n");
constexpr Delimiters kNameDelimiters(",()");

// Cuts the tokens of a classic form's prepared line the way strtok does:
// leading delimiters are skipped, a token runs to the next delimiter, which
// is consumed with it. Each call may use other delimiters. (The classic
// reading knows no literals or comments; declaration text is cut by
// DeclarationTokens.)
class SeparatedTokens {
 public:
  explicit SeparatedTokens(std::string_view text) : text_(text) {}

  bool next(const Delimiters& delimiters, std::string_view& token) {
    while (position_ < text_.size() && delimiters.contains(text_[position_])) {
      ++position_;
    }
    if (position_ == text_.size()) {
      return false;
    }
    std::size_t end = position_ + 1;
    while (end < text_.size() && !delimiters.contains(text_[end])) {
      ++end;
    }
    token = text_.substr(position_, end - position_);
    position_ = end == text_.size() ? end : end + 1;
    return true;
  }

  // Cuts up to `wanted` tokens into `tokens`; returns how many there were.
  std::size_t take(const Delimiters& delimiters, std::string_view* tokens, std::size_t wanted) {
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

std::string withoutQuotes(std::string_view token) {
  std::string text(token);
  stripQuotes(text);
  return text;
}

// The argument tokens of a separated form (the tokens after the keyword).
// Each setter fills its field only when the line had that token, so a
// missing token leaves the record's default in place.
class Arguments {
 public:
  // The most argument tokens a separated form is read from.
  static constexpr std::size_t kMost = 6;

  // Cuts the keyword, then up to `wanted` (at most kMost) argument tokens.
  Arguments(SeparatedTokens& tokens, std::size_t wanted = kMost) {
    std::string_view keyword;
    if (tokens.next(kSeparator, keyword)) {
      count_ = tokens.take(kSeparator, token_, wanted < kMost ? wanted : kMost);
    }
  }

  std::size_t count() const { return count_; }
  void text(std::size_t i, std::string& field) const {
    if (i < count_) {
      field = token_[i];
    }
  }
  void unquoted(std::size_t i, std::string& field) const {
    if (i < count_) {
      field = withoutQuotes(token_[i]);
    }
  }
  void number(std::size_t i, int32_t& field) const {
    if (i < count_) {
      field = parseCount(token_[i]);
    }
  }

 private:
  std::string_view token_[kMost];
  std::size_t count_ = 0;
};

// The name of a class registration form: the token after the keyword.
bool registeredName(std::string_view copy, std::string_view& name) {
  SeparatedTokens tokens(copy);
  std::string_view keyword;
  return tokens.next(kFirstTokenDelimiters, keyword) && tokens.next(kNameDelimiters, name);
}

// A class name as read: as the classic reading keeps it, blanks around it included,
// or without those blanks when the newer forms are read, so that members
// naming the class find it.
std::string_view soundName(const ScanState& scan, std::string_view name) {
  if (scan.settings.newerForms) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) {
      name.remove_prefix(1);
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
      name.remove_suffix(1);
    }
  }
  return name;
}

// The function or the method a separated form declares, each argument
// where `at` says: a method when `at` names a class, then appended to
// pendingMethods, else a function.
const std::string* appendFunctionOrMethod(Catalogue& catalogue, ScanState& scan, const Arguments& arguments,
                                          const ArgumentPositions& at, SourceLocation where) {
  auto fill = [&](auto& entry) {
    arguments.unquoted(at.name, entry.name);
    arguments.text(at.returnType, entry.returnType);
    arguments.text(at.doc, entry.usage);
    arguments.number(at.counts, entry.minArgs);
    arguments.number(at.counts + 1, entry.maxArgs);
  };
  if (at.owner != ArgumentPositions::kAbsent) {
    auto entry = std::make_unique<MethodEntry>();
    arguments.unquoted(at.owner, entry->owner);
    fill(*entry);
    return appendRecord(scan.pendingMethods, std::move(entry), where);
  }
  auto entry = std::make_unique<FunctionEntry>();
  fill(*entry);
  return appendRecord(catalogue.functions, std::move(entry), where);
}

}  // namespace

std::string variableFileName(std::string_view name) {
  std::string fileName(name);
  for (char& c : fileName) {
    if (c == ':') {
      c = '_';
    }
  }
  return fileName;
}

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

const std::string* parseCountedFunction(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                        const DeclarationForm& form, SourceLocation where) {
  SeparatedTokens tokens(text);
  Arguments arguments(tokens);
  if (arguments.count() <= form.at.name) {
    return nullptr;
  }
  return appendFunctionOrMethod(catalogue, scan, arguments, form.at, where);
}

const std::string* parseObject(Catalogue& catalogue, ScanState&, std::string_view text,
                               const DeclarationForm& form, SourceLocation where) {
  std::string_view name;
  if (!registeredName(text, name)) {
    return nullptr;
  }
  auto entry = std::make_unique<ObjectEntry>(form.objectKind);
  entry->name = name;
  return appendRecord(catalogue.objects, std::move(entry), where);
}

const std::string* parseDatablock(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                  const DeclarationForm&, SourceLocation where) {
  std::string_view name;
  if (!registeredName(text, name)) {
    return nullptr;
  }
  auto entry = std::make_unique<DatablockEntry>();
  entry->name = soundName(scan, name);
  return appendRecord(catalogue.datablocks, std::move(entry), where);
}

const std::string* parseEvent(Catalogue& catalogue, ScanState& scan, std::string_view text,
                              const DeclarationForm& form, SourceLocation where) {
  std::string_view name;
  if (!registeredName(text, name)) {
    return nullptr;
  }
  auto entry = std::make_unique<EventEntry>(form.eventKind);
  entry->name = soundName(scan, name);
  return appendRecord(catalogue.events, std::move(entry), where);
}

const std::string* parseField(Catalogue&, ScanState& scan, std::string_view text, const DeclarationForm& form,
                              SourceLocation where) {
  const ArgumentPositions& at = form.at;
  SeparatedTokens tokens(text);
  Arguments arguments(tokens, at.offset + kOffsetTokens);
  if (arguments.count() <= at.name) {
    return nullptr;
  }
  auto entry = std::make_unique<FieldEntry>();
  arguments.unquoted(at.name, entry->name);
  arguments.text(at.type, entry->type);
  // Of the offset's tokens, the macro's name is read and discarded.
  arguments.text(at.offset + 1, entry->internalName);
  if (arguments.count() == at.offset + kOffsetTokens) {
    arguments.unquoted(at.offset + 2, entry->owner);
    std::string_view optional;
    if (tokens.next(kSeparatorOrSemicolon, optional)) {
      entry->elementCount = optional;
      if (tokens.next(kSeparatorOrSemicolon, optional)) {
        entry->enumTable = optional;
      }
    }
  }
  return appendRecord(scan.pendingFields, std::move(entry), where);
}

const std::string* parseCommand(Catalogue& catalogue, ScanState& scan, std::string_view text,
                                const DeclarationForm& form, SourceLocation where) {
  SeparatedTokens tokens(text);
  Arguments arguments(tokens);
  if (arguments.count() <= form.at.name) {
    return nullptr;
  }
  // With a class first, the form takes every token there is room for.
  const ArgumentPositions at = arguments.count() == Arguments::kMost ? form.at.withClassFirst() : form.at;
  return appendFunctionOrMethod(catalogue, scan, arguments, at, where);
}

const std::string* parseVariable(Catalogue& catalogue, ScanState&, std::string_view text,
                                 const DeclarationForm& form, SourceLocation where) {
  SeparatedTokens tokens(text);
  Arguments arguments(tokens);
  if (arguments.count() <= form.at.name) {
    return nullptr;
  }
  auto entry = std::make_unique<VariableEntry>();
  arguments.unquoted(form.at.name, entry->name);
  entry->fileName = variableFileName(entry->name);
  arguments.text(form.at.type, entry->type);
  arguments.text(form.at.internalName, entry->internalName);
  return appendRecord(catalogue.variables, std::move(entry), where);
}
