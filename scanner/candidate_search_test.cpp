// Tests of the candidate search: what it passes over and finds follows the
// lines of the buffer, and the SSE2 search and its portable twin give the
// same results on the same buffers.
#include "scanner/candidate_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scanner/line_classifier.h"
#include "scanner/source_reader.h"
#include "tests/support/source_buffers.h"

namespace {

using Search = CandidateLine (*)(std::string_view, bool);

// A copy of some bytes in storage of exactly their size, so that the
// sanitizer build sees any read past them.
class ExactCopy {
 public:
  explicit ExactCopy(std::string_view bytes) : storage_(new char[bytes.size()]), size_(bytes.size()) {
    if (size_ > 0) {
      std::memcpy(storage_.get(), bytes.data(), size_);
    }
  }
  std::string_view bytes() const { return std::string_view(storage_.get(), size_); }

 private:
  std::unique_ptr<char[]> storage_;
  std::size_t size_;
};

// One search's result, its offsets counted from the buffer's first byte.
struct Step {
  bool found;
  std::size_t lineAt;
  std::size_t lineLength;
  std::size_t resume;
  std::size_t feeds;
  bool operator==(const Step& other) const {
    return found == other.found && lineAt == other.lineAt && lineLength == other.lineLength &&
           resume == other.resume && feeds == other.feeds;
  }
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
  out << "{resume " << step.resume << " after " << step.feeds << " line feeds";
  if (step.found) {
    out << ", line at " << step.lineAt << " of " << step.lineLength;
  }
  return out << "}";
}

// Whether a result of a search that started at `from` in `bytes` follows
// the lines: every line it passed over is whole, shorter than a piece and
// declares nothing, the line found is the next one, ends with its line feed
// before `resume` and may declare something, and the line feeds before
// `resume` are counted.
testing::AssertionResult followsTheLines(std::string_view bytes, std::size_t from, bool newerForms,
                                         const CandidateLine& result) {
  std::size_t resume = from + result.resume;
  if (resume > bytes.size() || (resume > from && bytes[resume - 1] != '\n')) {
    return testing::AssertionFailure() << "resumes at " << resume << ", not after a line feed";
  }
  std::size_t feeds = 0;
  for (std::size_t i = from; i < resume; ++i) {
    feeds += bytes[i] == '\n' ? 1 : 0;
  }
  if (result.feeds != feeds) {
    return testing::AssertionFailure()
           << "counted " << result.feeds << " line feeds before " << resume << " where there are " << feeds;
  }
  std::size_t lineAt = result.found ? static_cast<std::size_t>(result.line.data() - bytes.data()) : resume;
  std::size_t at = from;
  while (at < lineAt) {
    std::size_t feed = bytes.find('\n', at);
    if (feed == std::string_view::npos || feed >= lineAt) {
      return testing::AssertionFailure() << "passed over a line at " << at << " without its line feed";
    }
    std::string_view line = bytes.substr(at, feed - at);
    if (line.size() >= SourceReader::kPieceLength) {
      return testing::AssertionFailure() << "passed over the long line at " << at;
    }
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (mayHoldCandidate(line, newerForms)) {
      return testing::AssertionFailure() << "passed over the candidate at " << at;
    }
    at = feed + 1;
  }
  if (at != lineAt) {
    return testing::AssertionFailure() << "stopped at " << lineAt << ", inside a line";
  }
  if (!result.found) {
    return testing::AssertionSuccess();
  }
  std::size_t feed = bytes.find('\n', lineAt);
  if (feed == std::string_view::npos || feed + 1 != resume || feed - lineAt >= SourceReader::kPieceLength) {
    return testing::AssertionFailure() << "found a line at " << lineAt << " that is not whole and short";
  }
  std::string_view line = bytes.substr(lineAt, feed - lineAt);
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  if (result.line.size() != line.size() || !mayHoldCandidate(result.line, newerForms)) {
    return testing::AssertionFailure() << "found the line at " << lineAt << " of " << result.line.size()
                                       << " bytes, which is no candidate line of " << line.size();
  }
  return testing::AssertionSuccess();
}

// The results of `search`, for a run that reads the newer forms or not, run
// over `bytes` as the reader runs it: again
// after each line found, and after the next line feed where it stopped
// without one (the reader cuts that line into pieces itself). Each result
// is checked against the lines.
std::vector<Step> searchThrough(Search search, std::string_view bytes, bool newerForms) {
  std::vector<Step> steps;
  std::size_t from = 0;
  for (;;) {
    CandidateLine result = search(bytes.substr(from), newerForms);
    EXPECT_TRUE(followsTheLines(bytes, from, newerForms, result)) << "searching from " << from;
    Step step{result.found, 0, 0, from + result.resume, result.feeds};
    if (result.found) {
      step.lineAt = static_cast<std::size_t>(result.line.data() - bytes.data());
      step.lineLength = result.line.size();
    }
    steps.push_back(step);
    from = step.resume;
    if (!result.found) {
      std::size_t feed = bytes.find('\n', from);
      if (feed == std::string_view::npos) {
        return steps;
      }
      from = feed + 1;
    }
  }
}

TEST(CandidateSearch, PortableSearchFollowsTheLinesOfEveryBuffer) {
  forEachSearchBuffer([](const std::string& what, std::string_view bytes) {
    if (testing::Test::HasFailure()) {
      return;
    }
    ExactCopy copy(bytes);
    SCOPED_TRACE(what);
    searchThrough(findCandidateLinePortable, copy.bytes(), false);
    searchThrough(findCandidateLinePortable, copy.bytes(), true);
  });
}

#if defined(__SSE2__)
TEST(CandidateSearch, Sse2SearchGivesThePortableResultsOnEveryBuffer) {
  forEachSearchBuffer([](const std::string& what, std::string_view bytes) {
    if (testing::Test::HasFailure()) {
      return;
    }
    ExactCopy copy(bytes);
    SCOPED_TRACE(what);
    for (bool newerForms : {false, true}) {
      EXPECT_EQ(searchThrough(findCandidateLineSse2, copy.bytes(), newerForms),
                searchThrough(findCandidateLinePortable, copy.bytes(), newerForms))
          << (newerForms ? "with" : "without") << " the newer forms";
    }
  });
}
#endif

TEST(CandidateSearch, FindsTheFirstCandidateAmongShortLines) {
  // Enough lines after the candidate for the search to decide it in whole
  // 64-byte chunks.
  const std::string after = "\n" + std::string(40, 'x') + "\n" + std::string(40, 'y') + "\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"int x;\n  addField(a);\r" + after, "  addField(a);"},
      {"int x;\r\n\tConsoleFunction(f)\r" + after, "\tConsoleFunction(f)"},
      {"Console::x();\n( C on :: add" + after, "( C on :: add"},
      {"\n\n\nIMPLEMENT_CONOBJECT(A);" + after, "IMPLEMENT_CONOBJECT(A);"},
  };
  for (const auto& [bytes, line] : cases) {
    CandidateLine result = findCandidateLine(bytes);
    ASSERT_TRUE(result.found) << bytes;
    EXPECT_EQ(result.line, line);
    EXPECT_EQ(result.line.data(), bytes.data() + bytes.find(line));
    EXPECT_EQ(result.resume, bytes.find(line) + bytes.substr(bytes.find(line)).find('\n') + 1);
  }
}

TEST(CandidateSearch, EachRunFindsItsOwnLines) {
  const std::string after = "\n" + std::string(40, 'x') + "\n" + std::string(40, 'y') + "\n";
  struct RunCase {
    std::string line;
    bool withoutNewerForms;
    bool withNewerForms;
  };
  const RunCase cases[] = {
      {"DefineEngineMethod(A, b, void, (), (), \"\")", true, true},
      {"  ConsoleDocClass( A,", true, true},
      {"\taddGroup(\"Motion\");", false, true},
      {"endGroup(\"Motion\");", false, true},
      {"#define myOffset(field) Offset(field, A)", false, true},
      {"  #  undef myOffset", false, true},
      {"#include \"a.h\"", false, false},
      {"#define", false, false},
      {"#defined(x)", false, false},
      {"#if defined(A)", false, false},
      {"else if (a)", false, false},
      {"class Player : public ShapeBase {", false, true},
      {"   struct\tItem", false, true},
      {"typedef ShapeBase Parent;", false, true},
      {"  classic x;", false, false},
      {"class", false, false},
      {"static const char* x;", false, false},
  };
  for (const RunCase& c : cases) {
    const std::string bytes = "int x;\n" + c.line + after;
    EXPECT_EQ(findCandidateLine(bytes, false).found, c.withoutNewerForms) << c.line;
    EXPECT_EQ(findCandidateLine(bytes, true).found, c.withNewerForms) << c.line;
  }
}

TEST(CandidateSearch, StopsWhereItCannotDecide) {
  const std::string lines = "int x;\nint y;\n";
  struct StopCase {
    const char* name;
    std::string bytes;
    std::size_t resume;
  };
  const std::vector<StopCase> cases = {
      {"an empty buffer", "", 0},
      {"fewer than 64 bytes", lines + "addField(a)\n", 0},
      // A candidate whose line feed falls among the last bytes is left to
      // the reader.
      {"the last bytes", std::string(63, 'x') + "\n" + lines + "addField(a)\n", 64},
      {"a line of a piece's length", lines + std::string(255, ' ') + "addField(a)\n" + std::string(200, 'x'),
       lines.size()},
      {"a long line without a candidate", lines + std::string(300, 'x') + "\n" + std::string(200, 'x'),
       lines.size()},
  };
  for (const StopCase& c : cases) {
    CandidateLine result = findCandidateLine(c.bytes);
    EXPECT_FALSE(result.found) << c.name;
    EXPECT_EQ(result.resume, c.resume) << c.name;
  }
}

}  // namespace
