// Held lines: kept in their order, out of the way of the lines made
// between, and written where their group is released, with the writer
// thread and without.
#include "platform/held_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "tests/support/test_util.h"

namespace {

struct Captured {
  std::string console;
  std::string errors;
};

// Runs `make` with the console and standard error captured, with the
// writer thread or without, and gives what reached them.
template <typename Make>
Captured capture(bool threaded, Make make) {
  Captured captured;
  setConsoleSink(&captured.console);
  setStandardErrorSink(&captured.errors);
  if (threaded) {
    startWriterThread();
  }
  make();
  stopWriterThread();
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);
  return captured;
}

TEST(HeldLines, WrittenWhereTheirGroupIsReleased) {
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "with the writer thread" : "without it");
    const Captured captured = capture(threaded, [] {
      consoleLine("first");
      beginHeldLines(1);
      consoleLine("held ", "one");
      errorLine("held two");
      endHeldLines();
      consoleLine("second");
      beginHeldLines(0);
      consoleLine("held in the other group");
      endHeldLines();
      // A group held again takes more lines after its first ones.
      beginHeldLines(1);
      consoleLine("held three");
      endHeldLines();
      consoleLine("third");
      releaseHeldLines(0);
      consoleLine("fourth");
      releaseHeldLines(1);
      // A group released is empty.
      releaseHeldLines(1);
      consoleLine("last");
    });
    EXPECT_EQ(captured.console,
              "first\nsecond\nthird\nheld in the other group\nfourth\nheld one\nheld three\nlast\n");
    EXPECT_EQ(captured.errors, "tomewright: error: held two\n");
  }
}

TEST(HeldLines, HoldTheReportsOfFileStepsMadeMeanwhile) {
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "with the writer thread" : "without it");
    ScopedTempDir dir;
    const FileReport report = {"Writing: ", "Outfile creation failed", "Outfile write failed: "};
    const std::string written = dir / "written.html";
    // A directory's name cannot be created as a file.
    const std::string refused = dir.path();
    const Captured captured = capture(threaded, [&] {
      beginHeldLines(0);
      OutputFile out;
      out.open(written, report);
      out.write("text");
      out.newline();
      out.close();
      out.open(refused, report);
      out.close();
      endHeldLines();
      consoleLine("between");
      standardErrorLine("between");
      releaseHeldLines(0);
    });
    EXPECT_EQ(captured.console, "between\nWriting: " + written + "\nOutfile creation failed\n");
    ASSERT_EQ(captured.errors.rfind("between\ntomewright: error: cannot create " + refused + ": ", 0), 0u)
        << captured.errors;
    EXPECT_EQ(readFile(written), std::string("text") + kLineEnd);
  }
}

TEST(HeldLines, DiscardedLinesAreNeverWritten) {
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "with the writer thread" : "without it");
    const Captured captured = capture(threaded, [] {
      beginHeldLines(0);
      consoleLine("dropped");
      // Discarding ends the hold too.
      discardHeldLines();
      consoleLine("kept");
      releaseHeldLines(0);
    });
    EXPECT_EQ(captured.console, "kept\n");
    EXPECT_EQ(captured.errors, "");
  }
}

}  // namespace
