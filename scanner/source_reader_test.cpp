// Tests of the source reader: pieces of memory buffers and real files.
#include "scanner/source_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scanner/line_classifier.h"
#include "tests/support/source_buffers.h"
#include "tests/support/test_util.h"

namespace {

// What `next` (nextPiece or nextCandidate) delivers until it has no more.
using NextPiece = bool (SourceReader::*)(std::string_view&);

std::vector<std::string> piecesOf(SourceReader& reader, NextPiece next = &SourceReader::nextPiece) {
  std::vector<std::string> pieces;
  std::string_view piece;
  while ((reader.*next)(piece)) {
    pieces.emplace_back(piece);
  }
  return pieces;
}

std::vector<std::string> piecesOfMemory(std::string_view bytes, NextPiece next = &SourceReader::nextPiece) {
  SourceReader reader;
  reader.openMemory(bytes);
  return piecesOf(reader, next);
}

std::vector<std::string> piecesOfFile(const std::string& path) {
  SourceReader reader;
  EXPECT_TRUE(reader.open(path.c_str())) << path;
  return piecesOf(reader);
}

std::string x(std::size_t count) { return std::string(count, 'x'); }

// The pieces nextCandidate must give: every piece, filtered.
std::vector<std::string> filtered(const std::vector<std::string>& pieces) {
  std::vector<std::string> kept;
  for (const std::string& piece : pieces) {
    if (mayHoldDeclaration(piece)) {
      kept.push_back(piece);
    }
  }
  return kept;
}

std::vector<std::string> candidatesOf(SourceReader& reader) {
  return piecesOf(reader, &SourceReader::nextCandidate);
}

std::vector<std::string> candidatesOfMemory(std::string_view bytes) {
  return piecesOfMemory(bytes, &SourceReader::nextCandidate);
}

std::vector<NumberedPiece> numberedPiecesOfFile(const std::string& path, NextPiece next) {
  SourceReader reader;
  EXPECT_TRUE(reader.open(path.c_str())) << path;
  return numberedPiecesOf(reader, next);
}

// The pieces of the file at `path` and of its candidate search, with their
// line numbers, are those the line rules give.
void expectNumberedByTheLineRules(const std::string& path) {
  std::vector<NumberedPiece> expected = piecesByTheLineRules(readFile(path));
  EXPECT_EQ(numberedPiecesOfFile(path, &SourceReader::nextPiece), expected);
  EXPECT_EQ(numberedPiecesOfFile(path, &SourceReader::nextCandidate), candidatesAmong(expected));
}

struct PieceCase {
  std::string bytes;
  std::vector<std::string> pieces;
};

TEST(SourceReader, PiecesOfMemoryBuffers) {
  const std::vector<PieceCase> cases = {
      {"", {""}},
      {"abc", {"abc"}},
      {"abc\n", {"abc", ""}},
      {"\n\n", {"", "", ""}},
      {"a\nb", {"a", "b"}},
      // A carriage return is dropped before a line feed only.
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\rb\n", {"a\rb", ""}},
      {"a\r", {"a\r"}},
      {"a\r\r\n", {"a\r", ""}},
      {"\r\n", {"", ""}},
      // Long lines arrive in pieces of 255; a line of exactly 255 is
      // followed by an empty piece.
      {x(254) + "\n", {x(254), ""}},
      {x(255) + "\n", {x(255), "", ""}},
      {x(256) + "\n", {x(255), "x", ""}},
      {x(510) + "\n", {x(255), x(255), "", ""}},
      {x(511) + "\n", {x(255), x(255), "x", ""}},
      {x(255), {x(255), ""}},
      {x(300), {x(255), x(45)}},
      // Carriage returns at the end of a piece.
      {x(255) + "\r\n", {x(255), "", ""}},
      {x(254) + "\r\n", {x(254), ""}},
      {x(254) + "\ry\n", {x(254) + "\r", "y", ""}},
      {x(254) + "\r\r\n", {x(254) + "\r", "", ""}},
      {x(510) + "\r\n", {x(255), x(255), "", ""}},
      // A NUL byte ends the text of its piece, not the piece.
      {std::string("ab\0cd\nef", 8), {"ab", "ef"}},
      {std::string("\0abc\n", 5), {"", ""}},
      {x(200) + std::string(1, '\0') + std::string(100, 'y') + "\n", {x(200), std::string(46, 'y'), ""}},
      // 0x1A is an ordinary byte.
      {"a\x1A"
       "b\n\x1A",
       {"a\x1A"
        "b",
        "\x1A"}},
  };
  for (const PieceCase& c : cases) {
    EXPECT_EQ(piecesOfMemory(c.bytes), c.pieces) << "input of " << c.bytes.size() << " bytes";
  }
}

TEST(SourceReader, LineNumbersOfPieces) {
  const std::string f = "ConsoleFunction(f, void, 1, 1, \"u\")";
  const std::vector<std::pair<std::string, std::vector<NumberedPiece>>> cases = {
      {"", {{"", 1}}},
      {"a\nb", {{"a", 1}, {"b", 2}}},
      {"\n\n\n", {{"", 1}, {"", 2}, {"", 3}, {"", 4}}},
      {"a\r\n\r\nb\r\n", {{"a", 1}, {"", 2}, {"b", 3}, {"", 4}}},
      // A carriage return alone ends no line.
      {"a\rb\r\rc\nd\r", {{"a\rb\r\rc", 1}, {"d\r", 2}}},
      // The pieces of a long line share its number, the empty piece after a
      // line of 255 included.
      {x(600) + "\nz", {{x(255), 1}, {x(255), 1}, {x(90), 1}, {"z", 2}}},
      {x(255) + "\r\n" + f, {{x(255), 1}, {"", 1}, {f, 2}}},
      {"\n" + x(255) + f + "\n", {{"", 1}, {x(255), 2}, {f, 2}, {"", 3}}},
      // A NUL byte ends a piece's text, not its line.
      {std::string("a\0\nb\0c\n\0", 8), {{"a", 1}, {"b", 2}, {"", 3}}},
      {std::string(300, '\0') + "\n" + f, {{"", 1}, {"", 1}, {f, 2}}},
  };
  for (const auto& [bytes, expected] : cases) {
    SourceReader reader;
    reader.openMemory(bytes);
    EXPECT_EQ(numberedPiecesOf(reader, &SourceReader::nextPiece), expected) << bytes;
    reader.openMemory(bytes);
    EXPECT_EQ(numberedPiecesOf(reader, &SourceReader::nextCandidate), candidatesAmong(expected)) << bytes;
  }
}

TEST(SourceReader, CandidatesAreTheFilteredPieces) {
  const std::string a = "addField(\"n\", T, O, x);";
  const std::string f = "Con::addCommand(\"f\")";
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {a, {a}},
      {"int x;\n  " + a + "\r\n}\n", {"  " + a}},
      // Delimiters are passed over before blanks, not after them.
      {"( ConsoleFunction\n (ConsoleFunction\n\t;ConsoleMethod\n", {"( ConsoleFunction"}},
      // The first eight characters of the token, its blanks left out, must
      // begin a keyword.
      {"Con::errorf(x);\nConsoleObject *o;\nauto a;\nC on :: add\n\tIMPLEMEN\nIMPLEME\n",
       {"C on :: add", "\tIMPLEMEN"}},
      {"x = Con::addVariable;\naddFiel(d\n", {}},
      // The 255-character pieces of a long line are judged one by one.
      {x(255) + f + "\n" + x(300) + "\n", {f}},
      {std::string(255, ' ') + f + "\n" + std::string(253 - f.size(), ' ') + f + "\r\n",
       {f, std::string(253 - f.size(), ' ') + f}},
      // A NUL ends the text the filter sees.
      {std::string("  \0addField\naddField\0\n", 21), {"addField"}},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(candidatesOfMemory(bytes), expected) << bytes;
    EXPECT_EQ(filtered(piecesOfMemory(bytes)), expected) << bytes;
  }
}

TEST(SourceReader, CandidateSearchReadsNothingPastTheBuffer) {
  // Lines whose first letter stands within eight bytes of the end, in a
  // buffer of exactly their size (the sanitizer build sees any byte read
  // past it).
  for (std::size_t tail = 1; tail <= 9; ++tail) {
    std::string text = x(127 - tail) + "\n" + std::string("Con::addCommand").substr(0, tail);
    std::unique_ptr<char[]> exact(new char[text.size()]);
    std::memcpy(exact.get(), text.data(), text.size());
    SourceReader reader;
    reader.openMemory(std::string_view(exact.get(), text.size()));
    EXPECT_EQ(candidatesOf(reader), std::vector<std::string>(tail >= 8 ? 1 : 0, text.substr(128 - tail)))
        << tail;
  }
}

// The pieces follow the line rules, line numbers included, and the
// candidates are the pieces filtered, with the same line numbers.
TEST(SourceReader, CandidatesAreTheFilteredPiecesOfEveryBuffer) {
  // One reader for them all: its block of storage is made once.
  SourceReader reader;
  forEachSearchBuffer([&reader](const std::string& what, std::string_view bytes) {
    if (testing::Test::HasFailure()) {
      return;
    }
    reader.openMemory(bytes);
    std::vector<NumberedPiece> pieces = numberedPiecesOf(reader, &SourceReader::nextPiece);
    EXPECT_EQ(pieces, piecesByTheLineRules(bytes)) << what;
    reader.openMemory(bytes);
    EXPECT_EQ(numberedPiecesOf(reader, &SourceReader::nextCandidate), candidatesAmong(pieces)) << what;
    reader.lookForNewerForms(true);
    reader.openMemory(bytes);
    EXPECT_EQ(numberedPiecesOf(reader, &SourceReader::nextCandidate), candidatesAmong(pieces, true))
        << what << ", with the newer forms";
    reader.lookForNewerForms(false);
  });
}

TEST(SourceReader, CandidatesMatchTheFilteredPiecesOnRandomText) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = randomSourceText(random, random() % 1500);
    ASSERT_EQ(candidatesOfMemory(bytes), filtered(piecesOfMemory(bytes))) << "round " << round;
  }
}

TEST(SourceReader, CandidatesOfAFileAcrossBlocks) {
  ScopedTempDir dir;
  std::mt19937 random(7);
  std::string bytes = randomSourceText(random, 3 * SourceReader::kBlockSize + 1000);
  writeFile(dir / "random.cpp", bytes);
  SourceReader reader;
  ASSERT_TRUE(reader.open((dir / "random.cpp").c_str()));
  std::vector<std::string> candidates = candidatesOf(reader);
  EXPECT_FALSE(candidates.empty());
  EXPECT_EQ(candidates, filtered(piecesOfFile(dir / "random.cpp")));
  expectNumberedByTheLineRules(dir / "random.cpp");
}

TEST(SourceReader, EmptyBufferWithoutStorageGivesOneEmptyPiece) {
  EXPECT_EQ(piecesOfMemory(std::string_view()), std::vector<std::string>{""});
}

TEST(SourceReader, NothingIsDeliveredOnceClosedOrBeforeOpening) {
  SourceReader reader;
  std::string_view piece;
  EXPECT_FALSE(reader.nextPiece(piece));
  EXPECT_EQ(reader.lineNumber(), 0u);
  reader.openMemory("a\nb");
  ASSERT_TRUE(reader.nextPiece(piece));
  EXPECT_EQ(piece, "a");
  EXPECT_EQ(reader.lineNumber(), 1u);
  reader.close();
  EXPECT_FALSE(reader.nextPiece(piece));
  EXPECT_EQ(reader.lineNumber(), 0u);
}

// A file of lines under 255 characters in which a line of `lineLength`
// characters has its terminator begin at byte `terminatorAt`; returns its
// lines, the pieces the file must give apart from the final empty one.
std::vector<std::string> writeLinesAround(const std::string& path, std::size_t lineLength,
                                          std::size_t terminatorAt, const std::string& terminator) {
  std::vector<std::string> lines;
  std::string bytes;
  const std::size_t lineStart = terminatorAt - lineLength;
  while (bytes.size() + 200 < lineStart) {
    lines.push_back(x(99));
    bytes += lines.back() + "\n";
  }
  lines.push_back(x(lineStart - bytes.size() - 1));
  bytes += lines.back() + "\n";
  lines.push_back(std::string(lineLength, 'y'));
  bytes += lines.back() + terminator;
  lines.push_back("after");
  bytes += "after\n";
  writeFile(path, bytes);
  return lines;
}

TEST(SourceReader, TerminatorsAcrossTheBlockBoundary) {
  ScopedTempDir dir;
  const std::size_t block = SourceReader::kBlockSize;
  struct BoundaryCase {
    std::size_t lineLength;
    std::size_t terminatorAt;
    std::string terminator;
  };
  const BoundaryCase cases[] = {
      {150, block - 1, "\n"},    // the line feed is the last byte of the block
      {150, block, "\n"},        // the line feed is the first byte of the next block
      {150, block - 1, "\r\n"},  // the pair is split by the boundary
      {150, block - 2, "\r\n"},  // the pair ends the block
      {150, block, "\r\n"},      // the pair begins the next block
      // The block ends with a full piece's worth of the line, the carriage
      // return last: it belongs to the line end, not to the piece.
      {254, block - 1, "\r\n"},
  };
  for (const BoundaryCase& c : cases) {
    std::string path = dir / "boundary.cpp";
    std::vector<std::string> expected = writeLinesAround(path, c.lineLength, c.terminatorAt, c.terminator);
    expected.push_back("");
    EXPECT_EQ(piecesOfFile(path), expected) << "line of " << c.lineLength << ", terminator of "
                                            << c.terminator.size() << " bytes at " << c.terminatorAt;
    expectNumberedByTheLineRules(path);
  }
}

TEST(SourceReader, LongLineAcrossTheBlockBoundary) {
  ScopedTempDir dir;
  // Lines of 200 bytes up to less than 200 bytes before the boundary, then a
  // line of 300 characters, ending in a carriage return and a line feed,
  // whose first piece straddles the boundary.
  const std::size_t fillerLines = SourceReader::kBlockSize / 200;
  std::string bytes;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < fillerLines; ++i) {
    expected.push_back(std::string(199, static_cast<char>('a' + i % 26)));
    bytes += expected.back() + "\n";
  }
  ASSERT_LT(bytes.size(), SourceReader::kBlockSize);
  ASSERT_GT(bytes.size() + 255, SourceReader::kBlockSize);
  bytes += std::string(300, 'y') + "\r\n";
  writeFile(dir / "long.cc", bytes);
  expected.push_back(std::string(255, 'y'));
  expected.push_back(std::string(45, 'y'));
  expected.push_back("");

  EXPECT_EQ(piecesOfFile(dir / "long.cc"), expected);
  expectNumberedByTheLineRules(dir / "long.cc");
}

// Each piece as "text-length/goes-on" ("255+" for a full piece whose line
// goes on), read with `next` from the reader as it stands.
std::vector<std::string> pieceEnds(SourceReader& reader, bool (SourceReader::*next)(std::string_view&)) {
  std::vector<std::string> out;
  std::string_view piece;
  while ((reader.*next)(piece)) {
    out.push_back(std::to_string(piece.size()) + (reader.lineGoesOn() ? "+" : ""));
  }
  return out;
}

TEST(SourceReader, AFullPieceSaysWhetherItsLineGoesOn) {
  const std::string x255(255, 'x');
  struct Case {
    std::string line;  // one line, its end included
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {std::string(254, 'x') + "\n", {"254"}},
      {x255 + "\n", {"255", "0"}},
      {x255 + "\r\n", {"255", "0"}},
      {x255 + "y\n", {"255+", "1"}},
      {x255 + "\ry\n", {"255+", "2"}},  // a carriage return alone is text
      {x255 + "\r", {"255+", "1"}},     // ... also at the very end
      {x255 + x255 + "\n", {"255+", "255", "0"}},
      {x255 + std::string(45, 'y'), {"255+", "45"}},
      {x255, {"255", "0"}},
  };
  for (const Case& c : cases) {
    // A line before and after, so that the line is neither first nor last.
    std::string bytes = "int a;\n" + c.line + (c.line.back() == '\n' ? "int b;\n" : "");
    SourceReader reader;
    reader.openMemory(bytes);
    std::vector<std::string> ends = pieceEnds(reader, &SourceReader::nextPiece);
    std::vector<std::string> expected = {"6"};
    expected.insert(expected.end(), c.ends.begin(), c.ends.end());
    if (c.line.back() == '\n') {
      expected.push_back("6");
      expected.push_back("0");
    }
    EXPECT_EQ(ends, expected) << "line of " << c.line.size() << " bytes";
  }
}

TEST(SourceReader, CandidatesAndFileBlocksTellALongLineTheSameWay) {
  ScopedTempDir dir;
  const std::string declaration = "ConsoleFunction(spin, void, 2, 2, \"" + std::string(250, 'u');
  // The candidate search hands long lines to the piece cutter.
  SourceReader reader;
  std::string bytes = "int a;\n" + declaration + "\"\nint b;\n" + declaration.substr(0, 255) + "\r\n";
  reader.openMemory(bytes);
  EXPECT_EQ(pieceEnds(reader, &SourceReader::nextCandidate), (std::vector<std::string>{"255+", "255"}));
  // A full piece ends the first block with a carriage return: whether a line
  // feed follows shows only in the next block.
  for (const char* rest : {"\n", "z\n"}) {
    std::string filler;
    while (filler.size() + 128 <= SourceReader::kBlockSize - 256) {
      filler += std::string(63, 'f') + "\n";
    }
    filler += std::string(SourceReader::kBlockSize - 256 - filler.size() - 1, 'g') + "\n";
    ASSERT_EQ(filler.size(), SourceReader::kBlockSize - 256);
    writeFile(dir / "edge.cc", filler + declaration.substr(0, 255) + "\r" + rest);
    ASSERT_TRUE(reader.open((dir / "edge.cc").c_str()));
    EXPECT_EQ(pieceEnds(reader, &SourceReader::nextCandidate),
              std::vector<std::string>{std::string(rest) == "\n" ? "255" : "255+"})
        << "after the carriage return: " << (std::string(rest) == "\n" ? "a line feed" : "more text");
    reader.close();
  }
}

TEST(SourceReader, FileWithoutLineFeedArrivesInFullPieces) {
  ScopedTempDir dir;
  std::string bytes;
  for (std::size_t i = 0; i < 600000; ++i) {
    bytes.push_back(static_cast<char>('a' + i % 26));
  }
  writeFile(dir / "flat.h", bytes);

  std::vector<std::string> pieces = piecesOfFile(dir / "flat.h");
  // 2352 pieces of 255 characters hold 599760; the rest is 240.
  ASSERT_EQ(pieces.size(), 2353u);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].size(), i + 1 < pieces.size() ? 255u : 240u) << "piece " << i;
    joined += pieces[i];
  }
  EXPECT_TRUE(joined == bytes);
}

TEST(SourceReader, EmptyFileGivesOneEmptyPiece) {
  ScopedTempDir dir;
  writeFile(dir / "empty.c", "");
  EXPECT_EQ(piecesOfFile(dir / "empty.c"), std::vector<std::string>{""});
}

// FIFOs and dangling links are POSIX's.
#ifndef _WIN32
TEST(SourceReader, RefusesWhatIsNotAReadableRegularFile) {
  ScopedTempDir dir;
  std::string fifo = dir / "pipe.cpp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string dangling = dir / "gone.h";
  ASSERT_EQ(symlink("nowhere.h", dangling.c_str()), 0);
  const std::string refused[] = {fifo, dangling, dir / "missing.c", dir.path()};
  for (const std::string& path : refused) {
    SourceReader reader;
    bool opened = true;
    EXPECT_TRUE(finishesWithoutWaitingOn(fifo, FifoEnd::Reading, [&] { opened = reader.open(path.c_str()); }))
        << path;
    EXPECT_FALSE(opened) << path;
    std::string_view piece;
    EXPECT_FALSE(reader.nextPiece(piece)) << path;
  }
}
#endif

TEST(SourceReader, RefusesAFileWhoseFirstReadFails) {
  // The process's own memory file opens as a regular file, but reading at
  // offset 0 fails: nothing is mapped there.
  const char* memory = "/proc/self/mem";
  struct stat info;
  if (stat(memory, &info) != 0 || !S_ISREG(info.st_mode)) {
    GTEST_SKIP() << "no /proc/self/mem here";
  }
  SourceReader reader;
  EXPECT_FALSE(reader.open(memory));
  std::string_view piece;
  EXPECT_FALSE(reader.nextPiece(piece));
}

}  // namespace

// A file held whole in memory gives a declaration's reader what the file
// gives it: the same pieces at the same offsets, and the same bytes before
// each piece, the kLookBehind bytes before it wherever the file's blocks
// ended, all of them from the file's start only near that start.
TEST(SourceReader, MemoryHoldsWhatTheFileHoldsBeforeEachPiece) {
  ScopedTempDir dir;
  std::mt19937 random(11);
  const std::string bytes =
      randomSourceText(random, 2 * SourceReader::kBlockSize + SourceReader::kLookBehind);
  writeFile(dir / "held.cpp", bytes);
  SourceReader file;
  SourceReader memory;
  file.lookForNewerForms(true);
  memory.lookForNewerForms(true);
  ASSERT_TRUE(file.open((dir / "held.cpp").c_str()));
  memory.openMemory(bytes);
  std::string_view fromFile;
  std::string_view fromMemory;
  std::size_t pieces = 0;
  bool cut = false;
  while (file.nextCandidate(fromFile)) {
    ASSERT_TRUE(memory.nextCandidate(fromMemory));
    ++pieces;
    ASSERT_EQ(fromFile, fromMemory);
    ASSERT_EQ(file.pieceOffset(), memory.pieceOffset());
    ASSERT_EQ(file.lineNumber(), memory.lineNumber());
    const std::size_t at = static_cast<std::size_t>(memory.pieceOffset());
    const std::size_t from = at > SourceReader::kLookBehind ? at - SourceReader::kLookBehind : 0;
    ASSERT_EQ(memory.heldBefore(), std::string_view(bytes).substr(from, at - from));
    ASSERT_EQ(file.heldBefore(), memory.heldBefore());
    ASSERT_EQ(file.heldFromFileStart(), from == 0);
    ASSERT_EQ(memory.heldFromFileStart(), from == 0);
    cut = cut || from > 0;
  }
  EXPECT_FALSE(memory.nextCandidate(fromMemory));
  EXPECT_GT(pieces, 100u);
  EXPECT_TRUE(cut);
}
