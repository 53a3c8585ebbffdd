// Documentation texts and signatures on the reference site.
#include "html/site_doc.h"

#include <cstddef>

#include "html/site_text.h"

namespace {

// How a tag's text is shown.
enum class TagShape { Summary, Param, Labelled, SeeAlso, Group, Example, Badge };

// readDoc looks a tag up in the table of these rows to learn its shape, and appendDoc later writes
// the block by that shape. The views point at string literals, so they stay valid for the whole
// run.
struct TagRow {
  std::string_view tag;  // the word after "@"
  TagShape shape;
  std::string_view label;  // the labelled line's label, or the badge's word
};

// The tags with a reading of their own; any other is a labelled line named
// by its own word.
constexpr TagRow kTagRows[] = {
    {"brief", TagShape::Summary, ""},          {"param", TagShape::Param, ""},
    {"return", TagShape::Labelled, "Returns"}, {"returns", TagShape::Labelled, "Returns"},
    {"note", TagShape::Labelled, "Note"},      {"see", TagShape::SeeAlso, "See also"},
    {"ingroup", TagShape::Group, "Group"},     {"tsexample", TagShape::Example, ""},
    {"internal", TagShape::Badge, "internal"}, {"hide", TagShape::Badge, "hidden"},
};

// Matched as a prefix of the trimmed line, so it may be indented, and what follows it on its line
// is dropped. Outside an example the word is a tag without a row and reads as a labelled line.
constexpr std::string_view kExampleEnd = "@endtsexample";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The first blank-separated word of `text` and, in `rest`, what follows it.
std::string_view firstWord(std::string_view text, std::string_view& rest) {
  text = trimmed(text);
  std::size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) {
    ++end;
  }
  rest = trimmed(text.substr(end));
  return text.substr(0, end);
}

// One piece of a read doc, in the doc's order.
struct DocBlock {
  TagShape shape = TagShape::Labelled;  // Labelled for a plain paragraph with no label
  bool paragraph = false;               // text outside every tag
  std::string label;                    // a labelled line's label
  std::string name;                     // a parameter's or group's name
  std::vector<std::string_view> lines;  // the text, line by line
};

// Lines are views into the doc, so the doc's text must outlive this value. Badges are views of the
// tag table's labels; a block's label and name are copies.
struct ReadDoc {
  std::vector<std::string_view> badges;
  std::vector<DocBlock> blocks;
};

// One pass over the lines with two pieces of state: `inExample` sends lines to the code block
// untouched, and `open` is the block that a continuing line joins. A blank line or a badge without
// text clears `open`, so the next plain line starts a paragraph; a tag with a block of its own
// replaces it.
ReadDoc readDoc(std::string_view doc) {
  ReadDoc read;
  // Points into read.blocks, whose growth may move the elements, so it is set anew after each push
  // and must not be kept across one.
  DocBlock* open = nullptr;  // the block that the next non-blank line continues
  bool inExample = false;
  std::size_t start = 0;
  // On the last line `end` is doc.size() and `start` becomes one more, which ends the loop. "a\n"
  // gives the lines "a" and "", and an empty doc gives one empty line.
  while (start <= doc.size()) {
    std::size_t end = doc.find('\n', start);
    if (end == std::string_view::npos) {
      end = doc.size();
    }
    std::string_view raw = doc.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') {
      raw.remove_suffix(1);
    }
    start = end + 1;
    const std::string_view line = trimmed(raw);
    // Has to come before the tests for blank lines and tags, so that both stay part of the code.
    if (inExample) {
      if (line.substr(0, kExampleEnd.size()) == kExampleEnd) {
        inExample = false;
        open = nullptr;
      } else {
        // `raw` and not `line`, to keep the code's indentation. The example is still the last
        // block, since nothing else is pushed until it ends.
        read.blocks.back().lines.push_back(raw);
      }
      continue;
    }
    if (line.empty()) {
      open = nullptr;
      continue;
    }
    // `line` is not empty here, so line[0] may be read. For "@note x" tagEnd stops at 5 and the
    // tag is the 4 characters from 1; for "@ 1" or "@1x" it stays 1, which means no tag.
    std::size_t tagEnd = 1;
    while (line[0] == '@' && tagEnd < line.size() && isAsciiLetter(line[tagEnd])) {
      ++tagEnd;
    }
    if (line[0] != '@' || tagEnd == 1) {
      if (open == nullptr) {
        read.blocks.emplace_back();
        read.blocks.back().paragraph = true;
        open = &read.blocks.back();
      }
      open->lines.push_back(line);
      continue;
    }
    const std::string_view tag = line.substr(1, tagEnd - 1);
    std::string_view text = trimmed(line.substr(tagEnd));
    const TagRow* row = nullptr;
    // The comparison is exact: "@Note" finds no row and becomes a line labelled "Note" by its own
    // word.
    for (const TagRow& candidate : kTagRows) {
      if (candidate.tag == tag) {
        row = &candidate;
      }
    }
    DocBlock block;
    block.shape = row == nullptr ? TagShape::Labelled : row->shape;
    block.label = std::string(row == nullptr ? tag : row->label);
    if (block.shape == TagShape::Param || block.shape == TagShape::Group) {
      std::string_view rest;
      block.name = std::string(firstWord(text, rest));
      text = rest;
      if (block.name.empty()) {
        // Nothing to name: the tag reads as a line labelled by its word.
        block.shape = TagShape::Labelled;
        // Replaces the table's label, which is empty for "param" and "Group" for "ingroup".
        block.label = std::string(tag);
      }
    }
    // `row` is not null here, since a tag without a row has the shape Labelled. The badge makes no
    // block; only the text after it does, as a paragraph that the next lines continue.
    if (block.shape == TagShape::Badge) {
      read.badges.push_back(row->label);
      open = nullptr;
      if (!text.empty()) {
        read.blocks.emplace_back();
        read.blocks.back().paragraph = true;
        read.blocks.back().lines.push_back(text);
        open = &read.blocks.back();
      }
      continue;
    }
    if (!text.empty() || block.shape == TagShape::Example) {
      if (!text.empty()) {
        block.lines.push_back(text);
      }
    }
    // A tag without text is pushed too: its text may start on the next line, and a bare "@see"
    // still shows its label.
    read.blocks.push_back(std::move(block));
    open = &read.blocks.back();
    if (open->shape == TagShape::Example) {
      inExample = true;
    }
  }
  return read;
}

// Appends `lines` escaped, one line feed between each two.
void appendLines(std::string& out, const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      out.push_back('\n');
    }
    appendHtml(out, lines[i]);
  }
}

// Appends the words of a "@see" with those that name an entry linked: a
// word is what stands between blanks and commas, looked up without the
// ".", ";" or ":" after it and then without a closing "()".
void appendSeeAlso(std::string& out, const std::vector<std::string_view>& lines, const DocContext& context) {
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) {
      out.push_back('\n');
    }
    const std::string_view line = lines[n];
    std::size_t i = 0;
    while (i < line.size()) {
      std::size_t end = i;
      while (end < line.size() && !isBlank(line[end]) && line[end] != ',') {
        ++end;
      }
      // A blank or a comma stands at `i`. Writing it and stepping over it keeps the separators and
      // makes sure that the loop advances.
      if (end == i) {
        appendHtml(out, line.substr(i, 1));
        ++i;
        continue;
      }
      const std::string_view word = line.substr(i, end - i);
      // `key` is looked up, `word` is shown. For "getId()." the dot goes first and then "()",
      // which leaves "getId"; in the other order "()" would not yet be at the end. A word like
      // "::" leaves an empty key and is not looked up.
      std::string_view key = word;
      while (!key.empty() && (key.back() == '.' || key.back() == ';' || key.back() == ':')) {
        key.remove_suffix(1);
      }
      if (key.size() > 2 && key.substr(key.size() - 2) == "()") {
        key.remove_suffix(2);
      }
      // Calling an unset std::function throws, so linkOf is tested first.
      const std::string href = context.linkOf && !key.empty() ? context.linkOf(key) : std::string();
      if (href.empty()) {
        appendHtml(out, word);
      } else {
        out.append("<a href=\"");
        appendHtml(out, href);
        out.append("\"><code>");
        appendHtml(out, word);
        out.append("</code></a>");
      }
      i = end;
    }
  }
}

bool namesAParameter(const std::vector<Parameter>& parameters, std::string_view name) {
  for (const Parameter& parameter : parameters) {
    if (parameter.name == name) {
      return true;
    }
  }
  return false;
}

void appendParamTable(std::string& out, const std::vector<const DocBlock*>& rows, const DocContext& context) {
  out.append(
      "<table class=\"doc-params\">\n<thead><tr><th scope=\"col\">Parameter</th>"
      "<th scope=\"col\">Description</th></tr></thead>\n<tbody>\n");
  for (const DocBlock* row : rows) {
    out.append("<tr><th scope=\"row\"><code>");
    appendHtml(out, row->name);
    out.append("</code>");
    // A null list means that the signature is not known, and no row is marked; a known but empty
    // list marks every row.
    if (context.parameters != nullptr && !namesAParameter(*context.parameters, row->name)) {
      out.append(" <span class=\"badge\">not in the signature</span>");
    }
    out.append("</th><td>");
    appendLines(out, row->lines);
    out.append("</td></tr>\n");
  }
  out.append("</tbody>\n</table>\n");
}

}  // namespace

// Uses the same readDoc as appendDoc, so the two agree. An "@ingroup" inside an example is code
// and does not count; a group named twice is returned twice.
std::vector<std::string> docGroups(std::string_view doc) {
  std::vector<std::string> groups;
  for (const DocBlock& block : readDoc(doc).blocks) {
    if (block.shape == TagShape::Group && !block.paragraph) {
      groups.push_back(block.name);
    }
  }
  return groups;
}

// Writes the badges first and then the blocks in the doc's order. The parameters are gathered
// beforehand, because the table stands at the first "@param" and must already hold the later ones.
// Neighbouring labelled blocks share one list, and `inList` tells whether it is open.
std::vector<std::string> appendDoc(std::string& out, std::string_view doc, const DocContext& context) {
  const ReadDoc read = readDoc(doc);
  std::vector<std::string> groups;
  if (read.badges.empty() && read.blocks.empty()) {
    return groups;
  }
  out.append("<div class=\"doc\">\n");
  if (!read.badges.empty()) {
    out.append("<p class=\"badges\">");
    for (std::size_t i = 0; i < read.badges.size(); ++i) {
      out.append(i > 0 ? " <span class=\"badge\">" : "<span class=\"badge\">");
      // Not escaped, because the word comes from the tag table and not from the doc.
      out.append(read.badges[i]);
      out.append("</span>");
    }
    out.append("</p>\n");
  }
  std::vector<const DocBlock*> params;
  for (const DocBlock& block : read.blocks) {
    if (block.shape == TagShape::Param && !block.paragraph) {
      params.push_back(&block);
    }
  }
  bool paramsShown = false;
  bool inList = false;
  for (const DocBlock& block : read.blocks) {
    const bool labelled =
        !block.paragraph && (block.shape == TagShape::Labelled || block.shape == TagShape::SeeAlso ||
                             block.shape == TagShape::Group);
    // A later "@param" closes the list too, although it writes nothing itself, so a "@note" after
    // it opens a new list.
    if (inList && !labelled) {
      out.append("</dl>\n");
      inList = false;
    }
    if (block.paragraph) {
      out.append("<p>");
      appendLines(out, block.lines);
      out.append("</p>\n");
      continue;
    }
    switch (block.shape) {
      case TagShape::Summary:
        out.append("<p class=\"doc-summary\">");
        appendLines(out, block.lines);
        out.append("</p>\n");
        break;
      case TagShape::Param:
        if (!paramsShown) {
          appendParamTable(out, params, context);
          paramsShown = true;
        }
        break;
      case TagShape::Example: {
        // Blank lines around the code are the doc's layout, not the code's.
        std::vector<std::string_view> code = block.lines;
        while (!code.empty() && trimmed(code.back()).empty()) {
          code.pop_back();
        }
        std::size_t first = 0;
        while (first < code.size() && trimmed(code[first]).empty()) {
          ++first;
        }
        code.erase(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(first));
        out.append("<pre class=\"doc-example\"><code>");
        appendLines(out, code);
        out.append("</code></pre>\n");
        break;
      }
      case TagShape::Labelled:
      case TagShape::SeeAlso:
      case TagShape::Group:
        if (!inList) {
          out.append("<dl class=\"doc-tags\">\n");
          inList = true;
        }
        out.append("<div><dt>");
        appendHtml(out, block.label);
        out.append("</dt><dd>");
        if (block.shape == TagShape::SeeAlso) {
          appendSeeAlso(out, block.lines, context);
        } else if (block.shape == TagShape::Group) {
          groups.push_back(block.name);
          const std::string href = context.groupLinkOf ? context.groupLinkOf(block.name) : std::string();
          if (!href.empty()) {
            out.append("<a href=\"");
            appendHtml(out, href);
            out.append("\">");
          }
          appendHtml(out, block.name);
          if (!href.empty()) {
            out.append("</a>");
          }
          if (!block.lines.empty()) {
            out.push_back(' ');
            appendLines(out, block.lines);
          }
        } else {
          appendLines(out, block.lines);
        }
        out.append("</dd></div>\n");
        break;
      // readDoc keeps badges apart from the blocks, so no block has this shape; the case completes
      // the switch.
      case TagShape::Badge:
        break;
    }
  }
  if (inList) {
    out.append("</dl>\n");
  }
  out.append("</div>\n");
  return groups;
}

// Builds plain text, not HTML: types and default values go in as they are, so the result needs
// escaping before it goes into a page.
std::string signatureText(std::string_view returnType, std::string_view name, const EntryDetails& details) {
  std::string text = details.isStatic ? "static " : "";
  if (!returnType.empty()) {
    text.append(returnType);
    text.push_back(' ');
  }
  text.append(name);
  text.push_back('(');
  // A declared but empty parameter list gives "()", an undeclared one "(...)".
  if (!details.hasParameters) {
    text.append("...");
  }
  for (std::size_t i = 0; i < details.parameters.size(); ++i) {
    const Parameter& parameter = details.parameters[i];
    if (i > 0) {
      text.append(", ");
    }
    text.append(parameter.type);
    if (!parameter.name.empty()) {
      text.push_back(' ');
      text.append(parameter.name);
    }
    // The flag decides and not the text, so a default whose text is empty still shows its " = ".
    if (parameter.hasDefault) {
      text.append(" = ");
      text.append(parameter.defaultValue);
    }
  }
  text.push_back(')');
  return text;
}
