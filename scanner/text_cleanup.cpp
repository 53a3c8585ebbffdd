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
