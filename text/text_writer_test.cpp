// Text writer: the block of every record type, the five files and their
// console lines, and files that cannot be created or written.
#include "text/text_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/output_file.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/console_blocks.h"
#include "tests/support/scan_text.h"
#include "tests/support/test_util.h"
#include "tests/support/text_blocks.h"

namespace {

// Joins `lines`, each ended by the platform's line end; "" is an empty line.
std::string lines(std::initializer_list<std::string_view> lines) {
  // Each element gets a line end, the last one included, so the result can be compared byte for
  // byte with written output. {"a", ""} gives "a" and two line ends, which is how a trailing "" in
  // the expected lists below stands for the empty line that closes a member or an empty section.
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append(kLineEnd);
  }
  return text;
}

// Writes the blocks of `list` to memory. The result is what reached the
// buffer before the stream was closed: nothing may wait for the close.
template <typename Entry>
std::string blocksOf(const EntryList<Entry>& list) {
  std::string sink;
  OutputFile out;
  out.openMemory(&sink);
  EXPECT_TRUE(writeTextEntry(*list.head(), out));
  std::string flushed = sink;
  out.close();
  EXPECT_EQ(sink, flushed) << "bytes were held back until the close";
  return flushed;
}

TEST(TextWriterBlocks, FunctionsFollowEachOtherWithSignedCounts) {
  EntryList<FunctionEntry> functions;
  functions.append(makeFunction("spin", "void", "\"spin(count,speed)\""));  // counts keep their default 2
  auto second = makeFunction("setRate", "const char* <&>", "");
  second->minArgs = -1;
  second->maxArgs = -2147483647 - 1;
  functions.append(std::move(second));

  EXPECT_EQ(blocksOf(functions),
            withPlatformLineEnds(functionBlock("spin", "void", "\"spin(count,speed)\"", "2", "2") +
                                 functionBlock("setRate", "const char* <&>", "", "-1", "-2147483648")));
}

TEST(TextWriterBlocks, ObjectsWithoutAndWithMembers) {
  EntryList<ObjectEntry> objects;
  objects.append(makeObject("SimSet", ObjectKind::CONOBJECT));
  auto widget = makeObject("Widget", ObjectKind::NETOBJECT);
  widget->appendField(makeField("speed", "TypeF32", "Offset(mSpeed,Widget)", "1", "none",
                                "ignored owner"));  // enumTable, elementCount default
  auto mode = makeField("mode", "TypeEnum", "mMode", "1", "none", "ignored owner");
  mode->enumTable = "gModeTable";
  mode->elementCount = "4";
  widget->appendField(std::move(mode));
  auto spin = makeMethod("spin", "void", 2, 2, "\"obj.spin()\"", "ignored owner");
  spin->minArgs = -3;
  spin->maxArgs = 12;
  widget->appendMethod(std::move(spin));
  widget->appendMethod(makeMethod("reset", "bool", 2, 2, "", "ignored owner"));
  objects.append(std::move(widget));

  EXPECT_EQ(
      blocksOf(objects),
      withPlatformLineEnds(objectBlock("SimSet", "CONOBJECT", "", "") +
                           objectBlock("Widget", "NETOBJECT",
                                       fieldBlock("speed", "TypeF32", "none", "1", "Offset(mSpeed,Widget)") +
                                           fieldBlock("mode", "TypeEnum", "gModeTable", "4", "mMode"),
                                       methodBlock("spin", "void", "-3", "12", "\"obj.spin()\"") +
                                           methodBlock("reset", "bool", "2", "2", ""))));
}

// The records of the newer forms join the classic blocks: a usage is the
// summary, a return type as written, a static class an object of kind
// STATIC; callbacks and descriptions have no place here.
TEST(TextWriterBlocks, RecordsOfTheNewerFormsAreWrittenLikeAnyOther) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanNewerFormsSample(catalogue, scan);
  scanText(catalogue, scan, "IMPLEMENT_STATIC_CLASS(Math, Utilities, \"Mathematics.\");\n");
  EXPECT_EQ(blocksOf(catalogue.functions),
            withPlatformLineEnds(functionBlock("echo", "void", "Echoes.", "2", "0")));
  EXPECT_EQ(blocksOf(catalogue.objects),
            withPlatformLineEnds(objectBlock("Widget", "CONOBJECT",
                                             fieldBlock("speed", "TypeF32", "none", "1", "mSpeed"),
                                             methodBlock("spin", "S32", "3", "4", "Spins it.") +
                                                 methodBlock("make", "Widget*", "1", "1", "")) +
                                 objectBlock("Math", "STATIC", "", "")));
}

TEST(TextWriterBlocks, DatablocksShowFieldsButNeverMethods) {
  EntryList<DatablockEntry> datablocks;
  auto bare = makeDatablock(" WidgetData ");
  bare->appendMethod(makeMethod("hiddenMethod", "void", 2, 2, "\"never shown\"", "ignored owner"));
  datablocks.append(std::move(bare));
  auto projectile = makeDatablock("ProjectileData");
  projectile->appendField(makeField("velocity", "TypeF32", "mVelocity", "1", "none", "ignored owner"));
  projectile->appendMethod(makeMethod("hiddenFire", "void", 2, 2, "\"never shown\"", "ignored owner"));
  datablocks.append(std::move(projectile));

  EXPECT_EQ(blocksOf(datablocks),
            withPlatformLineEnds(datablockBlock(" WidgetData ", "") +
                                 datablockBlock("ProjectileData", fieldBlock("velocity", "TypeF32", "none",
                                                                             "1", "mVelocity"))));
}

TEST(TextWriterBlocks, EventsOfTheThreeKinds) {
  EntryList<EventEntry> events;
  // The event type line prints the label from the kind's row, such as "Client Event" with a space,
  // whereas object blocks print the row's name, such as "CONOBJECT". Event blocks follow each
  // other without an empty line.
  events.append(makeEvent("PingEvent", EventKind::ClientEvent));
  events.append(makeEvent("GhostEvent", EventKind::NetEvent));
  events.append(makeEvent("ShutdownEvent", EventKind::ServerEvent));

  EXPECT_EQ(blocksOf(events), lines({
                                  "Console Event:",
                                  "  Event Name:PingEvent",
                                  "  Event Type:Client Event",
                                  "Console Event:",
                                  "  Event Name:GhostEvent",
                                  "  Event Type:Net Event",
                                  "Console Event:",
                                  "  Event Name:ShutdownEvent",
                                  "  Event Type:Server Event",
                              }));
}

TEST(TextWriterBlocks, VariablesAreWrittenWithTheirColonNames) {
  EntryList<VariableEntry> variables;
  // The second argument, the spelling with underscores, must not appear in the output, since the
  // writer prints `name`. The expected "Type:" and "Internal Name:" lines start at the left
  // margin, unlike the indented name line.
  variables.append(makeVariable("$pref::Net::port", "$pref__Net__port", "TypeS32", "&gNetPort"));
  variables.append(makeVariable("$rate", "$rate", "TypeF32", "&gRate"));

  EXPECT_EQ(blocksOf(variables), lines({
                                     "Console Variable:",
                                     "  Name: $pref::Net::port",
                                     "Type: TypeS32",
                                     "Internal Name: &gNetPort",
                                     "Console Variable:",
                                     "  Name: $rate",
                                     "Type: TypeF32",
                                     "Internal Name: &gRate",
                                 }));
}

// A list far longer than a call stack could follow entry by entry.
TEST(TextWriterBlocks, LongListIsWrittenWhole) {
  // Building and tearing down the list also happen at this length, so those steps have to manage
  // without one stack frame per entry as well.
  const int kCount = 200000;
  EntryList<EventEntry> events;
  for (int i = 0; i < kCount; ++i) {
    events.append(makeEvent("e", EventKind::NetEvent));
  }
  const std::string block = lines({"Console Event:", "  Event Name:e", "  Event Type:Net Event"});
  std::string expected;
  // The whole expected text is reserved at once to avoid repeated regrowth. With one-byte line
  // ends a block is 15 + 15 + 23 = 53 bytes, so 200000 of them make 10,600,000 bytes.
  expected.reserve(block.size() * kCount);
  for (int i = 0; i < kCount; ++i) {
    expected.append(block);
  }
  // Compared as a whole, so that a failure does not print megabytes.
  EXPECT_TRUE(blocksOf(events) == expected);
}

// Captures console lines for the life of the object.
class ConsoleCapture {
 public:
  ConsoleCapture() { setConsoleSink(&text_); }
  // The sink is detached before `text_` is destroyed, so later console lines cannot go to a dead
  // string. It is set to nullptr and not to an earlier sink, so captures should not be nested.
  ~ConsoleCapture() { setConsoleSink(nullptr); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Runs writeText with a scratch directory as the current directory.
class TextWriterFiles : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so the guard already exists when the
  // directory changes. writeText opens bare file names, which is why the current directory
  // matters. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a
  // constructor.
  TextWriterFiles() { EXPECT_EQ(chdir(dir_.path().c_str()), 0); }

  // Puts one entry in every list.
  static void fill(Catalogue& catalogue) {
    // The values here and the texts in filledFiles() belong together: a change to one needs the
    // same change in the other. Each call appends, so filling the same catalogue twice would
    // double every block.
    catalogue.functions.append(makeFunction("quit", "void", "\"quit()\""));
    catalogue.objects.append(makeObject("SimSet", ObjectKind::CONOBJECT));
    catalogue.datablocks.append(makeDatablock("WidgetData"));
    catalogue.events.append(makeEvent("PingEvent", EventKind::ServerEvent));
    catalogue.variables.append(makeVariable("$a::b", "$a__b", "TypeBool", "&gB"));
  }

  // The order is the one in which writeText creates the files. Tests use an index into this list
  // to pick the matching text from filledFiles(), and build the expected console lines by walking
  // it.
  static const std::vector<std::string>& fileNames() {
    static const std::vector<std::string> names = {"functions.txt", "objects.txt", "datablocks.txt",
                                                   "events.txt", "vars.txt"};
    return names;
  }

  // The bytes each file of the filled catalogue must hold, in file order.
  static const std::vector<std::string>& filledFiles() {
    static const std::vector<std::string> files = {
        withPlatformLineEnds(functionBlock("quit", "void", "\"quit()\"", "2", "2")),
        withPlatformLineEnds(objectBlock("SimSet", "CONOBJECT", "", "")),
        withPlatformLineEnds(datablockBlock("WidgetData", "")),
        lines({"Console Event:", "  Event Name:PingEvent", "  Event Type:Server Event"}),
        lines({"Console Variable:", "  Name: $a::b", "Type: TypeBool", "Internal Name: &gB"}),
    };
    return files;
  }

  // Members go in reverse order: the guard leaves the directory before it is removed.
  ScopedTempDir dir_;
  CurrentDirectoryGuard guard_;
  Catalogue catalogue_;
};

TEST_F(TextWriterFiles, EmptyListsGiveFiveEmptyFiles) {
  ConsoleCapture console;
  EXPECT_TRUE(writeText(catalogue_));
  // The same constant is expected for the filled catalogue in the next test: a file is announced
  // when it is opened, whether or not its list has entries.
  EXPECT_EQ(console.text(), kTextRun);
  for (const std::string& name : fileNames()) {
    // Existence is checked on its own, so the test does not depend on what readFile gives for a
    // missing file.
    EXPECT_TRUE(fileExists(dir_ / name)) << name;
    EXPECT_EQ(readFile(dir_ / name), "") << name;
  }
}

TEST_F(TextWriterFiles, EachListGoesToItsFileAndOldContentIsTruncated) {
  // The old content is 4001 bytes, far longer than the new block, which is 106 bytes with one-byte
  // line ends. If the file were overwritten without being truncated, a tail of x characters would
  // remain and the comparison would fail.
  writeFile(dir_ / "functions.txt", std::string(4000, 'x') + "\n");
  writeFile(dir_ / "vars.txt", "older variables\n");
  fill(catalogue_);
  ConsoleCapture console;
  EXPECT_TRUE(writeText(catalogue_));
  EXPECT_EQ(console.text(), kTextRun);
  for (std::size_t i = 0; i < fileNames().size(); ++i) {
    EXPECT_EQ(readFile(dir_ / fileNames()[i]), filledFiles()[i]) << fileNames()[i];
  }
}

// The two cases reach different failures. A directory under the file's name makes the opening
// itself fail; a full device can be opened but refuses the data, so the error only appears while
// writing.
enum class Breakage { DirectoryOfThatName, FullDevice };

// Breaking one file leaves the other four written; a file that cannot be
// created is silent, one that cannot be written is reported at its close.
TEST_F(TextWriterFiles, BrokenFileFailsAloneAndMakesTheResultFalse) {
  for (Breakage breakage : {Breakage::DirectoryOfThatName, Breakage::FullDevice}) {
    if (breakage == Breakage::FullDevice && !fileExists("/dev/full")) {
      continue;  // no device that refuses every write on this system
    }
    for (std::size_t broken = 0; broken < fileNames().size(); ++broken) {
      // Each combination of breakage and file gets its own directory, for example "full-vars.txt",
      // so files left by an earlier round cannot satisfy the checks of a later one.
      const std::string here =
          dir_ / ((breakage == Breakage::FullDevice ? "full-" : "directory-") + fileNames()[broken]);
      // Writing this placeholder is what brings the directory into being; the chdir below needs it
      // to exist. The same means is used further down to put a directory where an output file
      // should go.
      writeFile(here + "/.keep", "");
      ASSERT_EQ(chdir(here.c_str()), 0);
      // A fresh catalogue is filled in each round. Using the fixture's own would add another entry
      // to every list each time, and the files would no longer match filledFiles().
      Catalogue catalogue;
      fill(catalogue);
      const std::string& brokenName = fileNames()[broken];
      if (breakage == Breakage::DirectoryOfThatName) {
        writeFile(here + "/" + brokenName + "/keep", "");
      } else {
#ifndef _WIN32  // no /dev/full on Windows: the loop skipped this breakage above
        // Opening the output file follows the link, so the open succeeds and the device then
        // refuses the bytes with a "no space" error.
        ASSERT_EQ(symlink("/dev/full", (here + "/" + brokenName).c_str()), 0);
#endif
      }
      // The expected console text is built in file order. If datablocks.txt is broken, a directory
      // leaves no line between "Writing objects.txt" and "Writing events.txt"; a full device
      // leaves "Writing datablocks.txt" and then its failure line, because each file is closed
      // before the next is opened.
      std::string expectedConsole = "---Creating Text Documentation---\n";
      for (const std::string& name : fileNames()) {
        if (name != brokenName) {
          expectedConsole += "Writing " + name + "\n";
        } else if (breakage == Breakage::FullDevice) {
          expectedConsole += "Writing " + name + "\nOutfile write failed: " + name + "\n";
        }
      }
      expectedConsole += "---------------------------------\n";

      ConsoleCapture console;
      // One failure must survive later successes. With functions.txt broken, the four files after
      // it succeed, yet the result stays false because each outcome is combined with the previous
      // value. The file is written before that value is looked at, so no file is skipped.
      EXPECT_FALSE(writeText(catalogue)) << brokenName;
      EXPECT_EQ(console.text(), expectedConsole);
      for (std::size_t i = 0; i < fileNames().size(); ++i) {
        // The broken file is not read back: in one case its name is a directory, and in the other
        // it leads to /dev/full, which yields zero bytes without end when read.
        if (i != broken) {
          EXPECT_EQ(readFile(here + "/" + fileNames()[i]), filledFiles()[i]) << "broken: " << brokenName;
        }
      }
    }
  }
}

// A scratch tree for the program: one source file below src/, output in
// src/out/ (the output directory is resolved from the source root).
class TextWriterRun : public ::testing::Test {
 protected:
  TextWriterRun() {
    // The configuration goes into the directory that the runs below are started in, and they pass
    // no arguments, so the program has to pick it up from there.
    writeFile(dir_ / "tomewright.cfg", "SOURCEDIR=src\nDOCDIR=out\nOutputHTML=0\nOutputText=1\n");
  }
  std::string outPath(const std::string& name) const { return dir_ / ("src/out/" + name); }

  ScopedTempDir dir_;
};

TEST_F(TextWriterRun, FileThatCannotBeCreatedGivesExitStatusOne) {
  writeFile(dir_ / "src/a.cc", "ConsoleFunction(quit, void, 1, 1, \"quit()\")\n");
  const std::string quitBlock = withPlatformLineEnds(functionBlock("quit", "void", "\"quit()\"", "1", "1"));

  RunResult clean = runTomewright({}, dir_.path());
  EXPECT_EQ(clean.exitStatus, 0) << clean.output;
  EXPECT_NE(clean.output.find(platformConsole("Writing objects.txt\n")), std::string::npos) << clean.output;
  EXPECT_EQ(readFile(outPath("functions.txt")), quitBlock);

  ASSERT_EQ(unlink(outPath("objects.txt").c_str()), 0);
  writeFile(outPath("objects.txt/keep"), "");
  RunResult blocked = runTomewright({}, dir_.path());
  EXPECT_EQ(blocked.exitStatus, 1) << blocked.output;
  EXPECT_NE(blocked.output.find(platformConsole("Writing functions.txt\nWriting datablocks.txt\n")),
            std::string::npos)
      << blocked.output;
  EXPECT_EQ(blocked.output.find("Writing objects.txt"), std::string::npos) << blocked.output;
  EXPECT_EQ(readFile(outPath("functions.txt")), quitBlock);
}

// The file-size limit is a POSIX resource limit.
#ifndef _WIN32
TEST_F(TextWriterRun, WriteFailureIsReportedAndGivesExitStatusOne) {
  // About 10 KB of function blocks against a 4 KB limit; the console output
  // stays well below the limit.
  std::string source;
  for (int i = 0; i < 100; ++i) {
    source += "ConsoleFunction(function" + std::to_string(i) + ", void, 1, 1, \"usage\")\n";
  }
  writeFile(dir_ / "src/a.cc", source);
  RunOptions options;
  options.fileSizeLimit = 4096;
  RunResult result = runTomewright({}, dir_.path(), options);
  EXPECT_EQ(result.exitStatus, 1) << result.output;
  EXPECT_NE(
      result.output.find("Writing functions.txt\nOutfile write failed: functions.txt\nWriting objects.txt\n"),
      std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("Writing vars.txt\n---------------------------------\n"), std::string::npos)
      << result.output;
}

#endif

}  // namespace
