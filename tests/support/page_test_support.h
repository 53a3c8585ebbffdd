// Helpers shared by the HTML writer's tests: expected page text, console
// capture, scratch source trees run through the program, and link reading.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/output_file.h"
#include "tests/support/test_util.h"

namespace page_test {

// The text of `lines`, each ended by the platform's line end, as pages and
// standard output end their lines.
inline std::string pageLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append(kLineEnd);
  }
  return text;
}

// The bytes that `write` puts onto a memory stream.
inline std::string rendered(const std::function<void(OutputFile&)>& write) {
  std::string bytes;
  OutputFile out;
  out.openMemory(&bytes);
  write(out);
  out.close();
  return bytes;
}

// Sends console lines into `lines()` while it exists.
class ConsoleCapture {
 public:
  ConsoleCapture() { setConsoleSink(&lines_); }
  ~ConsoleCapture() { setConsoleSink(nullptr); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  const std::string& lines() const { return lines_; }

 private:
  std::string lines_;
};

// The pieces of `text` between the platform's line ends.
inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  const std::string end = kLineEnd;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t at = text.find(end, start);
    if (at == std::string::npos) {
      at = text.size();
    }
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  return lines;
}

// The console lines the HTML writer prints on standard output, from its
// first line to the end of the output.
inline std::string htmlConsolePart(const std::string& output) {
  std::size_t start = output.find(std::string("---Creating HTML Documentation---") + kLineEnd);
  return start == std::string::npos ? std::string() : output.substr(start);
}

// A scratch directory holding "tomewright.cfg" (SOURCEDIR=src, DOCDIR=out,
// HTML only) and the source files given, ready to run the program in.
class ScratchSite {
 public:
  ScratchSite() {
    writeFile(dir_ / "tomewright.cfg", "SOURCEDIR=src\nDOCDIR=out\nOutputHTML=1\nOutputText=0\n");
  }
  void addSource(const std::string& relative, const std::string& text) {
    writeFile(dir_ / ("src/" + relative), text);
  }
  RunResult run(const RunOptions& options = {}) const { return runTomewright({}, dir_.path(), options); }
  const ScopedTempDir& dir() const { return dir_; }
  std::string out(const std::string& relative = {}) const { return dir_ / ("src/out/" + relative); }

 private:
  ScopedTempDir dir_;
};

// Every href value of `page`, as written.
inline std::vector<std::string> hrefsOf(const std::string& page) {
  std::vector<std::string> hrefs;
  const std::string opening = "href=\"";
  for (std::size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at)) {
    at += opening.size();
    std::size_t end = page.find('"', at);
    if (end == std::string::npos) {
      break;
    }
    hrefs.push_back(page.substr(at, end - at));
  }
  return hrefs;
}

// `href` with every "%" and two hexadecimal digits made the byte they stand
// for. A "%" without two digits after it stays.
inline std::string percentDecoded(const std::string& href) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') {
      return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < href.size(); ++i) {
    if (href[i] == '%' && i + 2 < href.size() && digit(href[i + 1]) >= 0 && digit(href[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(digit(href[i + 1]) * 16 + digit(href[i + 2])));
      i += 2;
    } else {
      bytes.push_back(href[i]);
    }
  }
  return bytes;
}

// The names of the entries directly in `directory`, in no set order.
inline std::vector<std::string> filesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(directory)) {
    names.push_back(item.path().filename().string());
  }
  return names;
}

// One link line of a kind index page: `<a href="HREF">TEXT</a><BR>`.
struct IndexLink {
  std::string href;
  std::string text;
};

inline std::vector<IndexLink> indexLinksOf(const std::string& page) {
  std::vector<IndexLink> links;
  const std::string opening = "<a href=\"";
  const std::string closing = "</a><BR>";
  for (const std::string& line : splitLines(page)) {
    std::size_t middle = line.find("\">");
    if (line.compare(0, opening.size(), opening) == 0 && middle != std::string::npos &&
        line.size() >= closing.size() &&
        line.compare(line.size() - closing.size(), closing.size(), closing) == 0) {
      links.push_back({line.substr(opening.size(), middle - opening.size()),
                       line.substr(middle + 2, line.size() - closing.size() - middle - 2)});
    }
  }
  return links;
}

// The second line of a page: the heading line.
inline std::string headingLineOf(const std::string& page) {
  std::vector<std::string> lines = splitLines(page);
  return lines.size() < 2 ? std::string() : lines[1];
}

// Checks the site in `outDir`: every href of every page names a file there
// (after percent-decoding), every kind index has entry links, and each entry
// link reaches the page whose heading shows that entry, unless the target is
// one of the fixed pages or is linked by more than one index line of another
// text or another kind (the later page then replaced the earlier).
inline void expectLinksReachTheirPages(const std::string& outDir) {
  struct KindPage {
    const char* index;
    const char* headingLabel;
  };
  const KindPage kinds[] = {{"functions.html", "ConsoleFunction: "},
                            {"objects.html", "ConsoleObject: "},
                            {"datablocks.html", "Datablock: "},
                            {"events.html", "ConsoleEvent: "},
                            {"vars.html", "Console Variable: "}};
  const std::vector<std::string> fixedPages = {"index.html",      "functions.html", "objects.html",
                                               "datablocks.html", "events.html",    "vars.html"};
  for (const std::string& name : filesIn(outDir)) {
    for (const std::string& href : hrefsOf(readFile(outDir + "/" + name))) {
      EXPECT_TRUE(std::filesystem::is_regular_file(outDir + "/" + percentDecoded(href)))
          << name << " links " << href;
    }
  }
  struct Claim {
    std::string headingLabel;
    std::string text;
  };
  std::vector<std::pair<std::string, Claim>> claims;  // target file, who links it
  for (const KindPage& kind : kinds) {
    std::vector<IndexLink> links = indexLinksOf(readFile(outDir + "/" + kind.index));
    EXPECT_FALSE(links.empty()) << kind.index;
    for (const IndexLink& link : links) {
      claims.push_back({percentDecoded(link.href), {kind.headingLabel, link.text}});
    }
  }
  for (const auto& [target, claim] : claims) {
    bool shared = std::find(fixedPages.begin(), fixedPages.end(), target) != fixedPages.end();
    for (const auto& [otherTarget, other] : claims) {
      if (otherTarget == target && (other.headingLabel != claim.headingLabel || other.text != claim.text)) {
        shared = true;
      }
    }
    if (!shared) {
      EXPECT_EQ(headingLineOf(readFile(outDir + "/" + target)), "<B><FONT FACE=\"arial\" SIZE=+1><CENTER>" +
                                                                    claim.headingLabel + claim.text +
                                                                    "</CENTER></FONT></B>")
          << target;
    }
  }
}

}  // namespace page_test
