// Documentation texts and signatures on the reference site.
#include "site/site_doc.h"

#include <cstddef>
#include <utility>

#include "site/site_text.h"

namespace {

// How a block is shown.
enum class TagShape { Summary, Param, Labelled, SeeAlso, Group, Example, Badge, Titled };

struct ShapeRow {
  DocCommandRole role;
  TagShape shape;
  std::string_view label;  // the labelled line's label, or the badge's word
};

// The shape of each block command; an "@word" that is no command is a line
// labelled by its own word.
constexpr ShapeRow kShapeRows[] = {
    {DocCommandRole::Brief, TagShape::Summary, ""},
    {DocCommandRole::Param, TagShape::Param, ""},
    {DocCommandRole::Returns, TagShape::Labelled, "Returns"},
    {DocCommandRole::Note, TagShape::Labelled, "Note"},
    {DocCommandRole::SeeAlso, TagShape::SeeAlso, "See also"},
    {DocCommandRole::Group, TagShape::Group, "Group"},
    {DocCommandRole::Paragraph, TagShape::Titled, ""},
    {DocCommandRole::Deprecated, TagShape::Labelled, "deprecated"},
    {DocCommandRole::Internal, TagShape::Badge, "internal"},
    {DocCommandRole::Hide, TagShape::Badge, "hidden"},
    {DocCommandRole::Example, TagShape::Example, ""},
};

const ShapeRow* shapeRowOf(DocCommandRole role) {
  for (const ShapeRow& row : kShapeRows) {
    if (row.role == role) {
      return &row;
    }
  }
  return nullptr;
}

// What parts the words of a "@see", with commas: a blank, a tab or a line feed.
bool isWordGap(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// One block as the page shows it.
struct ShownBlock {
  TagShape shape = TagShape::Labelled;
  bool paragraph = false;  // text outside every block command, or a badge's text
  std::string label;       // a labelled line's label
  const DocBlock* block = nullptr;
};

struct ShownDoc {
  std::vector<DocBlock> blocks;
  std::vector<std::string_view> badges;
  std::vector<ShownBlock> shown;
};

ShownDoc readDoc(std::string_view doc) {
  ShownDoc read;
  read.blocks = readDocBlocks(doc);
  for (const DocBlock& block : read.blocks) {
    ShownBlock shown;
    shown.block = &block;
    const ShapeRow* row = block.command == nullptr ? nullptr : shapeRowOf(block.command->role);
    if (row == nullptr) {
      shown.paragraph = block.label.empty();
      shown.label = block.label;
    } else {
      shown.shape = row->shape;
      shown.label = std::string(row->label);
    }
    if ((shown.shape == TagShape::Param || shown.shape == TagShape::Group) && block.argument.empty()) {
      // Nothing to name: the command reads as a line labelled by its word.
      shown.shape = TagShape::Labelled;
      shown.label = std::string(block.command->word);
    }
    if (shown.shape == TagShape::Badge) {
      read.badges.push_back(row->label);
      if (block.pieces.empty()) {
        continue;
      }
      shown.paragraph = true;
    }
    read.shown.push_back(std::move(shown));
  }
  return read;
}

using TextWriter = std::function<void(std::string& out, std::string_view text)>;

// Appends `text` escaped, its line feeds kept as line feeds.
void plainText(std::string& out, std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    appendHtml(out, text.substr(start, end - start));
    if (end < text.size()) {
      out.push_back('\n');
    }
    start = end + 1;
  }
}

// Writes a block's pieces with its elements balanced and in places where
// HTML allows them: an element that cannot stand where it is opened closes
// the open ones that cannot hold it, or is left out when no open one can
// (a list item outside a list, a list directly in a list, phrasing directly
// in a list); an end tag closes its element and those opened inside it, or
// is left out when that element is not open; `finish` closes what is left.
class PieceWriter {
 public:
  PieceWriter(std::string& out, TextWriter text) : out_(out), text_(std::move(text)) {}

  void write(const std::vector<DocPiece>& pieces) {
    for (const DocPiece& piece : pieces) {
      switch (piece.kind) {
        case DocPiece::Kind::Text:
          text_(out_, piece.text);
          break;
        case DocPiece::Kind::Inline:
          writeInline(piece);
          break;
        case DocPiece::Kind::Open:
          open(*piece.element);
          break;
        case DocPiece::Kind::Close:
          close(*piece.element);
          break;
      }
    }
  }

  void finish() {
    while (!open_.empty()) {
      pop();
    }
  }

 private:
  bool inList() const { return !open_.empty() && open_.back()->model == DocElementModel::List; }

  void writeInline(const DocPiece& piece) {
    std::string_view element = "code";
    if (piece.command->role == DocCommandRole::Emphasis) {
      element = "em";
    } else if (piece.command->role == DocCommandRole::Bold) {
      element = "b";
    }
    if (inList()) {
      text_(out_, piece.text);
      return;
    }
    out_.append("<").append(element).append(">");
    text_(out_, piece.text);
    out_.append("</").append(element).append(">");
  }

  void open(const DocElementRow& element) {
    const DocElementModel model = element.model;
    if (model == DocElementModel::Phrasing || model == DocElementModel::Break) {
      if (inList()) {
        return;
      }
      if (model == DocElementModel::Break) {
        out_.append("<br>");
        return;
      }
    } else {
      // Down to the innermost open element that may hold it.
      std::size_t keep = open_.size();
      for (;;) {
        const DocElementModel holder = keep == 0 ? DocElementModel::ListItem : open_[keep - 1]->model;
        if (model == DocElementModel::ListItem) {
          if (holder == DocElementModel::List) {
            break;
          }
          if (keep == 0) {
            return;
          }
        } else {
          if (holder == DocElementModel::ListItem) {
            break;
          }
          if (holder == DocElementModel::List) {
            return;
          }
        }
        --keep;
      }
      while (open_.size() > keep) {
        pop();
      }
    }
    out_.append("<").append(element.writtenAs).append(">");
    open_.push_back(&element);
  }

  void close(const DocElementRow& element) {
    for (std::size_t i = open_.size(); i > 0; --i) {
      if (open_[i - 1]->writtenAs == element.writtenAs) {
        while (open_.size() >= i) {
          pop();
        }
        return;
      }
    }
  }

  void pop() {
    out_.append("</").append(open_.back()->writtenAs).append(">");
    open_.pop_back();
  }

  std::string& out_;
  TextWriter text_;
  std::vector<const DocElementRow*> open_;
};

void appendPieces(std::string& out, const std::vector<DocPiece>& pieces, TextWriter text = plainText) {
  PieceWriter writer(out, std::move(text));
  writer.write(pieces);
  writer.finish();
}

// True when `pieces` open an element that a paragraph may not hold.
bool holdsBlocks(const std::vector<DocPiece>& pieces) {
  for (const DocPiece& piece : pieces) {
    if (piece.kind == DocPiece::Kind::Open && piece.element->model != DocElementModel::Phrasing &&
        piece.element->model != DocElementModel::Break) {
      return true;
    }
  }
  return false;
}

// Appends `pieces` as a paragraph of class `cls` (none when empty), or as a
// division of that class (of "doc-text" when none) when they hold lists,
// paragraphs or preformatted text of their own.
void appendParagraph(std::string& out, const std::vector<DocPiece>& pieces, std::string_view cls) {
  const bool division = holdsBlocks(pieces);
  if (division) {
    out.append("<div class=\"").append(cls.empty() ? "doc-text" : cls).append("\">");
  } else if (cls.empty()) {
    out.append("<p>");
  } else {
    out.append("<p class=\"").append(cls).append("\">");
  }
  appendPieces(out, pieces);
  out.append(division ? "</div>\n" : "</p>\n");
}

// Appends the words of a "@see" text with those that name an entry linked:
// a word is what stands between blanks, line feeds and commas, looked up
// without the ".", ";" or ":" after it and then without a closing "()".
void appendSeeAlso(std::string& out, std::string_view text, const DocContext& context) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && !isWordGap(text[end]) && text[end] != ',') {
      ++end;
    }
    if (end == i) {
      plainText(out, text.substr(i, 1));
      ++i;
      continue;
    }
    const std::string_view word = text.substr(i, end - i);
    std::string_view key = word;
    while (!key.empty() && (key.back() == '.' || key.back() == ';' || key.back() == ':')) {
      key.remove_suffix(1);
    }
    if (key.size() > 2 && key.substr(key.size() - 2) == "()") {
      key.remove_suffix(2);
    }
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
    appendHtml(out, row->argument);
    out.append("</code>");
    if (context.parameters != nullptr && !namesAParameter(*context.parameters, row->argument)) {
      out.append(" <span class=\"badge\">not in the signature</span>");
    }
    out.append("</th><td>");
    appendPieces(out, row->pieces);
    out.append("</td></tr>\n");
  }
  out.append("</tbody>\n</table>\n");
}

}  // namespace

std::vector<std::string> docGroups(std::string_view doc) {
  std::vector<std::string> groups;
  const ShownDoc read = readDoc(doc);
  for (const ShownBlock& shown : read.shown) {
    if (shown.shape == TagShape::Group && !shown.paragraph) {
      groups.push_back(shown.block->argument);
    }
  }
  return groups;
}

std::vector<std::string> appendDoc(std::string& out, std::string_view doc, const DocContext& context) {
  const ShownDoc read = readDoc(doc);
  std::vector<std::string> groups;
  if (read.badges.empty() && read.shown.empty()) {
    return groups;
  }
  out.append("<div class=\"doc\">\n");
  if (!read.badges.empty()) {
    out.append("<p class=\"badges\">");
    for (std::size_t i = 0; i < read.badges.size(); ++i) {
      out.append(i > 0 ? " <span class=\"badge\">" : "<span class=\"badge\">");
      out.append(read.badges[i]);
      out.append("</span>");
    }
    out.append("</p>\n");
  }
  std::vector<const DocBlock*> params;
  for (const ShownBlock& shown : read.shown) {
    if (shown.shape == TagShape::Param && !shown.paragraph) {
      params.push_back(shown.block);
    }
  }
  bool paramsShown = false;
  bool inList = false;
  for (const ShownBlock& shown : read.shown) {
    const DocBlock& block = *shown.block;
    const bool labelled =
        !shown.paragraph && (shown.shape == TagShape::Labelled || shown.shape == TagShape::SeeAlso ||
                             shown.shape == TagShape::Group);
    if (inList && !labelled) {
      out.append("</dl>\n");
      inList = false;
    }
    if (shown.paragraph) {
      appendParagraph(out, block.pieces, "");
      continue;
    }
    switch (shown.shape) {
      case TagShape::Summary:
        appendParagraph(out, block.pieces, "doc-summary");
        break;
      case TagShape::Titled:
        if (!block.title.empty()) {
          appendParagraph(out, block.title, "doc-par-title");
        }
        if (!block.pieces.empty()) {
          appendParagraph(out, block.pieces, "");
        }
        break;
      case TagShape::Param:
        if (!paramsShown) {
          appendParamTable(out, params, context);
          paramsShown = true;
        }
        break;
      case TagShape::Example:
        out.append("<pre class=\"doc-example\"><code>");
        for (const DocPiece& piece : block.pieces) {
          plainText(out, piece.text);
        }
        out.append("</code></pre>\n");
        break;
      case TagShape::Labelled:
      case TagShape::SeeAlso:
      case TagShape::Group:
        if (!inList) {
          out.append("<dl class=\"doc-tags\">\n");
          inList = true;
        }
        out.append("<div><dt>");
        appendHtml(out, shown.label);
        out.append("</dt><dd>");
        if (shown.shape == TagShape::SeeAlso) {
          appendPieces(out, block.pieces, [&context](std::string& into, std::string_view text) {
            appendSeeAlso(into, text, context);
          });
        } else if (shown.shape == TagShape::Group) {
          groups.push_back(block.argument);
          const std::string href = context.groupLinkOf ? context.groupLinkOf(block.argument) : std::string();
          if (!href.empty()) {
            out.append("<a href=\"");
            appendHtml(out, href);
            out.append("\">");
          }
          appendHtml(out, block.argument);
          if (!href.empty()) {
            out.append("</a>");
          }
          if (!block.pieces.empty()) {
            out.push_back(' ');
            appendPieces(out, block.pieces);
          }
        } else {
          appendPieces(out, block.pieces);
        }
        out.append("</dd></div>\n");
        break;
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

std::string signatureText(std::string_view returnType, std::string_view name, const EntryDetails& details) {
  std::string text = details.isStatic ? "static " : "";
  if (!returnType.empty()) {
    text.append(returnType);
    text.push_back(' ');
  }
  text.append(name);
  text.push_back('(');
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
    if (parameter.hasDefault) {
      text.append(" = ");
      text.append(parameter.defaultValue);
    }
  }
  text.push_back(')');
  return text;
}
