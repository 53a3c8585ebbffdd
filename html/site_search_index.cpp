// The search index script, written in pieces as the pages are made.
#include "html/site_search_index.h"

#include "html/site_text.h"

namespace {

// A buffered index is handed to its file in pieces of about this size.
constexpr std::size_t kIndexChunk = 1 << 16;

}  // namespace

void SearchIndex::start() { buffer_ = "twSearchIndex({\"e\":[\n"; }

bool SearchIndex::open(const std::string& path) {
  opened_ = out_.open(path);
  start();
  return opened_;
}

void SearchIndex::openMemory(std::string* sink) {
  out_.openMemory(sink);
  opened_ = true;
  start();
}

uint32_t SearchIndex::addPage(const std::string& fileName) {
  pages_.push_back(fileName);
  return static_cast<uint32_t>(pages_.size() - 1);
}

void SearchIndex::add(std::string_view name, std::string_view qualified, RecordKind kind, uint32_t page,
                      std::string_view id, const SourceLocation& source, std::size_t fileCount) {
  if (!opened_) {
    return;
  }
  if (records_++ > 0) {
    buffer_.append(",\n");
  }
  buffer_.push_back('[');
  appendJsString(buffer_, name);
  buffer_.push_back(',');
  if (qualified.empty()) {
    buffer_.push_back('0');
  } else {
    appendJsString(buffer_, qualified);
  }
  buffer_.push_back(',');
  buffer_.append(std::to_string(static_cast<int>(kind)));
  buffer_.push_back(',');
  buffer_.append(std::to_string(page));
  buffer_.push_back(',');
  appendJsString(buffer_, id);
  buffer_.push_back(',');
  buffer_.append(source.file < fileCount ? std::to_string(source.file) : "-1");
  buffer_.push_back(',');
  buffer_.append(std::to_string(source.line));
  buffer_.push_back(']');
  flushIfLarge();
}

bool SearchIndex::finish(const Catalogue& catalogue) {
  if (!opened_) {
    return false;
  }
  buffer_.append("\n],\n\"p\":[");
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    buffer_.append(i == 0 ? "\n" : ",\n");
    appendJsString(buffer_, pages_[i]);
    flushIfLarge();
  }
  buffer_.append("\n],\n\"f\":[");
  for (std::size_t i = 0; i < catalogue.sourceFiles.size(); ++i) {
    buffer_.append(i == 0 ? "\n" : ",\n");
    appendJsString(buffer_, catalogue.sourceFiles[i]);
    flushIfLarge();
  }
  buffer_.append("\n]});\n");
  out_.write(buffer_);
  buffer_.clear();
  return out_.close();
}

void SearchIndex::flushIfLarge() {
  if (buffer_.size() >= kIndexChunk) {
    out_.write(buffer_);
    out_.flush();
    buffer_.clear();
  }
}
