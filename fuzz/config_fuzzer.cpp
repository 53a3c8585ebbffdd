// Fuzzing harness for the configuration file: arbitrary bytes are read as a
// configuration in a scratch directory, compared line by line with a plain
// model of the settings, then the output directory they name is written.
//
// SOURCEDIR and DOCDIR stay inside the scratch directory: the harness turns
// every ".." into "._" and every "=/" or "=\" into "=_", so no value can be
// absolute or climb out, and the scratch tree holds no links.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "driver/config_reader.h"
#include "driver/program.h"
#include "fuzz/fuzz_support.h"
#include "platform/console.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "tests/support/console_blocks.h"

namespace {

// Changes bytes in place and keeps the length, so offsets and the odd or even size stay those of
// the input. Neither pass can undo the other: the first writes "_" over dots only, the second over
// slashes only.
std::string confined(const uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // The bound is written as i + 1 < size because size - 1 would wrap round for an empty input.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '.' && bytes[i + 1] == '.') {
      // Replacing the second dot breaks up longer runs too: "...." becomes "._._", since the scan
      // meets the "_" before the next pair.
      bytes[i + 1] = '_';
    }
  }
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '=' && (bytes[i + 1] == '/' || bytes[i + 1] == '\\')) {
      bytes[i + 1] = '_';
    }
  }
  return bytes;
}

// The slash is part of the comparison, so "/tmp/run2" is not within "/tmp/run". Both paths have to
// be absolute and free of links, as the test is on text alone.
bool isWithin(const std::string& path, const std::string& directory) {
  return path == directory || path.compare(0, directory.size() + 1, directory + "/") == 0;
}

// What reading the configuration should leave behind.
struct Settings {
  // Lines in the order they are printed, without their line feeds.
  std::vector<std::string> console;
  ConfigResult result = ConfigResult::Read;
  // Kept as spelled in the file, backslashes included; only the comparison with the file system
  // converts them.
  std::string docDir;
  // The values from here on are the expected defaults: an empty input sets nothing, so they are
  // then compared directly with those of a new Catalogue.
  bool doHTML = true;
  bool doTXT = false;
  bool doJSON = false;
  bool doTags = false;
  bool doSite = false;
  bool warnings = true;
  bool warningsAsErrors = false;
  bool newerForms = false;
  std::string sourceLink;
  std::string siteTitle;
  std::string directory;  // the current directory afterwards
};

bool startsWithFolded(const std::string& text, const std::string& start) {
  if (text.size() < start.size()) {
    return false;
  }
  for (std::size_t i = 0; i < start.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != start[i]) {
      return false;
    }
  }
  return true;
}

// A web address, or a relative one: nothing before a ":" that the first
// "/", "?" or "#" does not precede, and no blank first.
bool acceptedLink(const std::string& link) {
  if (startsWithFolded(link, "http://") || startsWithFolded(link, "https://")) {
    return true;
  }
  // Reads the first character without a size check; model() passes only values that are not empty.
  if (link[0] == ' ' || link[0] == '\t') {
    return false;
  }
  // The first of these characters to appear decides: "docs/a:b" is accepted at the "/", "a:b/c" is
  // refused at the ":", and "docs" runs to the end and is accepted.
  for (char c : link) {
    if (c == '/' || c == '?' || c == '#') {
      return true;
    }
    if (c == ':') {
      return false;
    }
  }
  return true;
}

// Leaves `flag` alone when it returns false. The words are matched exactly, so "TRUE" or "1 " is
// refused, the key's branch in model() is not taken, and the line has no effect.
bool booleanWord(const std::string& value, bool& flag) {
  if (value == "1" || value == "true" || value == "0" || value == "false") {
    flag = value == "1" || value == "true";
    return true;
  }
  return false;
}

// Applies the file the plain way: a UTF-8 byte order mark that opens the
// file is skipped, lines end at line feeds (a carriage return before one
// dropped), a NUL ends a line's text, "/" starts a
// comment, leading "=" are skipped, the key runs to the next "=", and an
// empty value is ignored. SOURCEDIR is entered here for real; after one
// that cannot be entered only the switches that print nothing are taken.
Settings model(const std::string& bytes) {
  Settings settings;
  // rfind with position 0 can match only at the very start, so this is a prefix test that does not
  // search the whole input.
  std::size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  bool stopped = false;
  // Each pass takes one line, and the exit stands at the bottom so that a last line without a line
  // feed is still applied. After a final line feed `start` equals the size, which substr accepts
  // and turns into an empty line.
  for (;;) {
    std::size_t feed = bytes.find('\n', start);
    std::string line = bytes.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
    // A carriage return counts as part of the line ending only when a line feed follows; at the
    // end of the file it stays in the value.
    if (feed != std::string::npos && !line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // Cutting at the NUL has to come after the carriage return is dropped. In "K=v", return, NUL,
    // line feed, the return is not the last character, so it stays in the value; the other order
    // would lose it.
    line = line.substr(0, line.find('\0'));
    // For "==DOCDIR=a=b" keyStart is 2 and equals is 8, giving the key "DOCDIR" and the value
    // "a=b": only the first "=" after the key separates. A line of nothing but "=" has no key and
    // is passed over.
    std::size_t keyStart = line.find_first_not_of('=');
    std::size_t equals = keyStart == std::string::npos ? std::string::npos : line.find('=', keyStart);
    // The last condition is what ignores empty values: in "DOCDIR=" equals is 6 and the size 7, so
    // an earlier setting stays. It also lets the branches below use the value's first and last
    // character.
    if (!line.empty() && line[0] != '/' && equals != std::string::npos && equals + 1 < line.size()) {
      std::string key = line.substr(keyStart, equals - keyStart);
      std::string value = line.substr(equals + 1);
      bool flag = false;
      // These three keys have to be tested ahead of `stopped`, whose empty branch swallows every
      // other key once a source directory has failed.
      if (key == "Warnings" && booleanWord(value, flag)) {
        settings.warnings = flag;
      } else if (key == "WarningsAsErrors" && booleanWord(value, flag)) {
        settings.warningsAsErrors = flag;
      } else if (key == "NewerForms" && booleanWord(value, flag)) {
        settings.newerForms = flag;
      } else if (stopped) {
      } else if (key == "SourceLink") {
        // A refused link prints nothing and leaves the link from an earlier line in force.
        if (acceptedLink(value)) {
          settings.sourceLink = value;
        }
      } else if (key == "SiteTitle") {
        settings.siteTitle = value;
      } else if (key == "DOCDIR") {
        settings.docDir = value;
      } else if (key == "SOURCEDIR") {
        std::string path = value;
        // The separator is checked before the backslashes are converted, so both kinds count:
        // "src" becomes "src/", while "src\" becomes "src/" and not "src//".
        if (path.back() != '/' && path.back() != '\\') {
          path.push_back('/');
        }
        for (char& c : path) {
          c = c == '\\' ? '/' : c;
        }
        std::error_code error;
        // Relative to wherever the previous SOURCEDIR led, so "src" followed by "sub" ends in
        // src/sub. On failure the process stays where it was.
        std::filesystem::current_path(path, error);
        // Recorded before the error is looked at: a directory that cannot be entered yields both
        // lines, in this order.
        settings.console.push_back("Setting Base Directory to " + path);
        if (error) {
          settings.console.push_back("Cannot open source directory: " + path);
          settings.result = ConfigResult::SourceDirUnusable;
          stopped = true;
        }
      } else if (key == "OutputHTML" && booleanWord(value, flag)) {
        // One line for each accepted setting, even a repeated one, while the last setting decides
        // the flag.
        settings.console.push_back(flag ? "doHTML set to true" : "doHTML set to false");
        settings.doHTML = flag;
      } else if (key == "OutputText" && booleanWord(value, flag)) {
        settings.console.push_back(flag ? "doTXT set to true" : "doTXT set to false");
        settings.doTXT = flag;
      } else if (key == "OutputJSON" && booleanWord(value, flag)) {
        settings.console.push_back(flag ? "doJSON set to true" : "doJSON set to false");
        settings.doJSON = flag;
      } else if (key == "OutputTags" && booleanWord(value, flag)) {
        settings.console.push_back(flag ? "doTags set to true" : "doTags set to false");
        settings.doTags = flag;
      } else if (key == "OutputSite" && booleanWord(value, flag)) {
        settings.console.push_back(flag ? "doSite set to true" : "doSite set to false");
        settings.doSite = flag;
      }
    }
    if (feed == std::string::npos) {
      break;
    }
    start = feed + 1;
  }
  // Asked of the system and not put together from the values, so "." parts and repeated slashes
  // compare equal.
  settings.directory = currentPath();
  return settings;
}

// The switch has no default, so a compiler can point out a new enumerator that lacks a name; the
// "?" after it is for values outside the enumeration.
const char* resultName(ConfigResult result) {
  switch (result) {
    case ConfigResult::Read:
      return "read";
    case ConfigResult::CannotOpen:
      return "cannot open";
    case ConfigResult::SourceDirUnusable:
      return "source directory unusable";
  }
  return "?";
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// Index pages are expected even though a configuration adds no entries to the catalogue.
const char* const kPages[] = {"index.html",      "functions.html", "objects.html",
                              "datablocks.html", "events.html",    "vars.html"};
const char* const kTextFiles[] = {"functions.txt", "objects.txt", "datablocks.txt", "events.txt", "vars.txt"};

// The console lines of the writers over an empty catalogue.
std::vector<std::string> writerLines(bool doHTML, bool doTXT, bool doJSON, bool doTags, bool doSite) {
  std::vector<std::string> lines;
  if (doHTML) {
    // Assigning is enough here, as nothing has been added yet; the later blocks have to append.
    lines = consoleLines(kEmptyHtmlRun);
  }
  if (doTXT) {
    const std::vector<std::string> text = consoleLines(kTextRun);
    lines.insert(lines.end(), text.begin(), text.end());
  }
  if (doJSON) {
    lines.push_back("Writing catalogue.json");
  }
  if (doTags) {
    lines.push_back("Writing tags");
  }
  if (doSite) {
    lines.push_back("Writing site");
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string run = scratchRoot() + "/run";
  removeTree(run);
  makeDirectory(run);
  makeDirectory(run + "/src");
  makeDirectory(run + "/src/sub");
  const std::string bytes = confined(data, size);
  writeBytes(run + "/cfg", bytes);

  enterDirectory(run);
  std::string console;
  setConsoleSink(&console);
  // The failures' reasons on standard error are the platform's business;
  // here they would only flood the log.
  std::string errors;
  setStandardErrorSink(&errors);
  Settings actual;
  {
    Catalogue catalogue;
    RunSettings settings;
    actual.result = readConfig(settings, catalogue.diagnostics, "cfg");
    actual.directory = currentPath();
    actual.console = consoleLines(console);
    actual.docDir = settings.docDir;
    actual.doHTML = settings.doHTML;
    actual.doTXT = settings.doTXT;
    actual.doJSON = settings.doJSON;
    actual.doTags = settings.doTags;
    actual.doSite = settings.doSite;
    actual.warnings = settings.warnings;
    actual.warningsAsErrors = settings.warningsAsErrors;
    actual.newerForms = settings.newerForms;
    actual.sourceLink = settings.sourceLink;
    actual.siteTitle = settings.siteTitle;
    FUZZ_CHECK(isWithin(actual.directory, run), "the configuration left the scratch directory",
               actual.directory);

    enterDirectory(run);
    Settings expected = model(bytes);
    FUZZ_CHECK(actual.result == expected.result, "reading ended otherwise than expected",
               std::string(resultName(actual.result)) + " instead of " + resultName(expected.result));
    FUZZ_CHECK(actual.console == expected.console, "console lines differ",
               "actual:\n" + joined(actual.console) + "expected:\n" + joined(expected.console));
    FUZZ_CHECK(actual.directory == expected.directory, "the current directory differs",
               actual.directory + " instead of " + expected.directory);
    FUZZ_CHECK(actual.docDir == expected.docDir, "the output directory setting differs", actual.docDir);
    FUZZ_CHECK(actual.doHTML == expected.doHTML && actual.doTXT == expected.doTXT &&
                   actual.doJSON == expected.doJSON && actual.doTags == expected.doTags &&
                   actual.doSite == expected.doSite,
               "the output switches differ", "");
    FUZZ_CHECK(actual.warnings == expected.warnings && actual.warningsAsErrors == expected.warningsAsErrors &&
                   actual.newerForms == expected.newerForms,
               "the silent switches differ", "");
    FUZZ_CHECK(actual.sourceLink == expected.sourceLink, "the source link differs", actual.sourceLink);
    FUZZ_CHECK(actual.siteTitle == expected.siteTitle, "the site title differs", actual.siteTitle);

    if (actual.result == ConfigResult::Read) {
      enterDirectory(actual.directory);
      std::string target = settings.docDir;
      for (char& c : target) {
        c = c == '\\' ? '/' : c;
      }
      console.clear();
      // Odd-sized inputs are written through the writer thread, the others
      // inline; both must meet the same checks.
      if (size % 2 == 1) {
        startWriterThread();
      }
      bool written = writeDocs(catalogue, settings);
      stopWriterThread();
      std::string after = currentPath();
      std::error_code error;
      std::string resolved =
          target.empty() ? actual.directory
                         : std::filesystem::canonical(actual.directory + "/" + target, error).string();
      std::vector<std::string> lines = consoleLines(console);
      FUZZ_CHECK(isWithin(after, run), "writing left the scratch directory", after);
      // Every output is named relative to the documentation directory's
      // handle: writing never changes the current directory.
      FUZZ_CHECK(after == actual.directory, "writing changed the current directory", after);
      const bool outputDirectoryThere =
          !error && !resolved.empty() && std::filesystem::is_directory(resolved, error);
      // A comparison that cannot be made fails the run, while every output
      // is still written where it belongs.
      const bool comparisonFailed = !settings.compareWith.empty() && catalogue.changes == nullptr;
      if (!written && !(comparisonFailed && outputDirectoryThere)) {
        FUZZ_CHECK(!settings.docDir.empty(), "writing failed without an output directory", joined(lines));
        FUZZ_CHECK(
            lines == std::vector<std::string>{"Cannot open documentation directory: " + settings.docDir},
            "a failed output directory is reported otherwise", joined(lines));
      } else {
        FUZZ_CHECK(outputDirectoryThere, "the output directory is not there", resolved);
        FUZZ_CHECK(isWithin(resolved, run), "the output went outside the scratch directory", resolved);
        std::vector<std::string> expectedLines =
            writerLines(settings.doHTML, settings.doTXT, settings.doJSON, settings.doTags, settings.doSite);
        FUZZ_CHECK(lines == expectedLines, "writer console lines differ",
                   "actual:\n" + joined(lines) + "expected:\n" + joined(expectedLines));
        if (settings.doHTML) {
          for (const char* page : kPages) {
            FUZZ_CHECK(isRegularFile(resolved + "/" + page), "a page is missing", page);
          }
        }
        if (settings.doTXT) {
          for (const char* file : kTextFiles) {
            FUZZ_CHECK(isRegularFile(resolved + "/" + file), "a text file is missing", file);
          }
        }
        FUZZ_CHECK(isRegularFile(resolved + "/catalogue.json") == settings.doJSON,
                   "catalogue.json is there although it was off, or missing", "");
        FUZZ_CHECK(isRegularFile(resolved + "/tags") == settings.doTags,
                   "the tags file is there although it was off, or missing", "");
        FUZZ_CHECK(isRegularFile(resolved + "/site/index.html") == settings.doSite,
                   "the reference site is there although it was off, or missing", "");
      }
    }
  }
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);
  enterDirectory(startDirectory());
  FUZZ_CHECK(directoryNames(scratchRoot()) == std::vector<std::string>{"run"},
             "something was created beside the scratch run directory", "");
  removeTree(run);
  return 0;
}
