// Text clean-ups.
#include "scanner/text_cleanup.h"

#include <algorithm>

void stripBlanks(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }),
             text.end());
}

void markSeparators(std::string& text) {
  bool outside = true;
  for (char& c : text) {
    if (outside && (c == ',' || c == ')' || c == '(' || c == ';')) {
      c = '^';
    }
    if (c == '"') {
      outside = !outside;
    }
  }
}

void stripQuotes(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '"'; }),
             text.end());
}

std::size_t copySeparated(std::string_view text, char* out) {
  // Blanks change nothing of the quote state, so leaving them out while
  // marking gives what the two passes give.
  std::size_t size = 0;
  bool outside = true;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      continue;
    }
    if (c == '"') {
      outside = !outside;
    } else if (outside && (c == ',' || c == ')' || c == '(' || c == ';')) {
      c = '^';
    }
    out[size++] = c;
  }
  return size;
}
