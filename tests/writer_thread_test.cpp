// The writer thread: its queue stays within its bound, and a run gives the
// same console, standard error, files and status with the writes queued as
// with every write performed inline.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "driver/program.h"
#include "platform/console.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/test_util.h"
#include "text/text_writer.h"

namespace fs = std::filesystem;

namespace {

TEST(WriterThread, QueueNeverHoldsMoreThanItsBoundOnAMillionEntries) {
  const int functions = 1000000;
  Catalogue catalogue;
  appendSpinFunctions(catalogue, functions);
  ScopedTempDir dir;
  CurrentDirectoryGuard guard;
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  std::string console;
  std::string errors;
  setConsoleSink(&console);
  setStandardErrorSink(&errors);
  const std::uint64_t firstFile = outputFilesOpened();
  startWriterThread();
  const bool written = writeText(catalogue);
  const bool failed = outputFilesFailedSince(firstFile);
  const WriteQueueFigures figures = writeQueueFigures();
  stopWriterThread();
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);

  std::cout << "writer queue: at most " << figures.mostHeld << " bytes held, bound " << figures.bound
            << ", over " << figures.writes << " writes\n";
  EXPECT_EQ(figures.bound, kWriteQueueBound);
  EXPECT_LE(figures.mostHeld, figures.bound);
  // The entries' writes went through the queue, in many hand-overs.
  EXPECT_GT(figures.writes, 1000u);
  EXPECT_TRUE(written);
  EXPECT_FALSE(failed);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(console,
            "---Creating Text Documentation---\nWriting functions.txt\nWriting objects.txt\n"
            "Writing datablocks.txt\nWriting events.txt\nWriting vars.txt\n"
            "---------------------------------\n");
  const std::string block = withPlatformLineEnds(
      "ConsoleFunction:\n  Name: spin\n  Return Type: void\n  Usage: \"u\"\n  Min Arguments: 1\n"
      "  Max Arguments: 1\n");
  const std::string text = readFile("functions.txt");
  ASSERT_EQ(text.size(), block.size() * functions);
  for (std::size_t at = 0; at < text.size(); at += block.size()) {
    ASSERT_EQ(text.compare(at, block.size(), block), 0) << "block at byte " << at;
  }
}

// Stopping the writer thread with a file still open is a programming
// error: debug builds stop at an assertion; otherwise the file is
// discarded, said once as not written, and its close says false, while the
// earlier file of its name stays as it was.
void openAndStopWithTheFileOpen(const std::string& path, std::string& errors, bool& closed) {
  setStandardErrorSink(&errors);
  startWriterThread();
  const std::uint64_t mark = outputFilesOpened();
  OutputFile out;
  out.open(path);
  out.write("new bytes");
  out.newline();
  stopWriterThread();
  out.close();
  closed = !outputFilesFailedSince(mark);
  setStandardErrorSink(nullptr);
}

TEST(WriterThread, StoppingWithAFileOpenLosesNothingSilently) {
  ScopedTempDir dir;
  const std::string path = dir / "page.html";
  writeFile(path, "earlier");
  std::string errors;
  bool closed = true;
#ifdef NDEBUG
  openAndStopWithTheFileOpen(path, errors, closed);
  clearOutputFailures();
  EXPECT_FALSE(closed);
  EXPECT_EQ(errors,
            "tomewright: error: cannot write " + path + ": the writer stopped before the file was closed\n");
  EXPECT_EQ(readFile(path), "earlier");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"page.html"});
#else
  EXPECT_DEATH(openAndStopWithTheFileOpen(path, errors, closed), "still open");
#endif
}

// What a run leaves: its status, console, standard error and every file
// below its output directory.
struct RunRecord {
  int status = -1;
  std::string console;
  std::string errors;
  std::map<std::string, std::string> files;
};

RunRecord runWith(const std::string& directory, Writes writes) {
  CurrentDirectoryGuard guard;
  EXPECT_EQ(chdir(directory.c_str()), 0);
  RunRecord record;
  const char* argv[] = {"tomewright"};
  setConsoleSink(&record.console);
  setStandardErrorSink(&record.errors);
  record.status = runProgram(1, argv, Teardown::Destroy, writes);
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(fs::path(directory) / "out", error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = it->path().lexically_relative(directory).generic_string();
    record.files[relative] =
        it->is_regular_file() ? readFile(it->path().string()) : std::string("(not a file)");
  }
  return record;
}

// A small tree with two functions of one name in different files (the later
// page replaces the earlier), members before and after their class, and a
// member of no class.
void writeTree(const std::string& root) {
  writeFile(root + "/src/a.cc",
            "ConsoleFunction(spin, void, 1, 1, \"first spin\")\n"
            "   addField(\"speed\", TypeF32, Offset(mSpeed, Widget));\n"
            "IMPLEMENT_CONOBJECT(Widget);\n"
            "ConsoleMethod(Widget, stop, void, 2, 2, \"widget.stop()\")\n");
  writeFile(root + "/src/b.cc",
            "ConsoleFunction(spin, void, 2, 2, \"second spin\")\n"
            "IMPLEMENT_CO_DATABLOCK_V1(WidgetData);\n"
            "   addField(\"colors\", TypeColorF, Offset(colors, WidgetData), 4);\n"
            "   addField(\"lost\", TypeF32, Offset(lost, Nobody));\n"
            "IMPLEMENT_CO_NETEVENT_V1(PingEvent);\n"
            "Con::addVariable(\"$pref::spin\", TypeS32, &spin);\n");
}

struct RunSetup {
  const char* name;
  const char* config;
  // What stands in the way of some outputs before the run.
  void (*prepare)(const std::string& root);
  int status;             // the run's exit status, either way
  bool removesStalePage;  // the site's list named a page this run does not write
};

const RunSetup kSetups[] = {
    {"every output", "SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\nOutputJSON=1\nOutputTags=1\nOutputSite=1\n",
     [](const std::string&) {}, 0, false},
    {"pages, a text file and the site blocked",
     "SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\nOutputJSON=1\nOutputSite=1\n",
     [](const std::string& root) {
       fs::create_directories(root + "/out/spin.html");
       fs::create_directories(root + "/out/objects.html");
       fs::create_directories(root + "/out/vars.txt");
       writeFile(root + "/out/site", "a file where the site's directory goes");
     },
     1, false},
    {"a site written before, with a page it no longer writes", "SOURCEDIR=src\nDOCDIR=../out\nOutputSite=1\n",
     [](const std::string& root) {
       writeFile(root + "/out/site/.files", "index.html\nold.html\n");
       writeFile(root + "/out/site/old.html", "a page of a class renamed since");
     },
     0, true},
#ifndef _WIN32
    {"a FIFO where a page goes, with no reader", "SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\n",
     [](const std::string& root) {
       fs::create_directories(root + "/out");
       ASSERT_EQ(mkfifo((root + "/out/Widget.html").c_str(), 0644), 0);
     },
     1, false},
#endif
    {"a documentation directory that cannot be made", "SOURCEDIR=src\nDOCDIR=../out/deeper\nOutputText=1\n",
     [](const std::string& root) { writeFile(root + "/out", "a file where the directory goes"); }, 1, false},
};

TEST(WriterThread, RunsGiveTheSameReportAndFilesInlineAndThreaded) {
  for (const RunSetup& setup : kSetups) {
    SCOPED_TRACE(setup.name);
    RunRecord records[2];
    const Writes ways[2] = {Writes::Inline, Writes::Threaded};
    // Both runs in the same directory, whose path the report and the exports name.
    ScopedTempDir dir;
    for (int way = 0; way < 2; ++way) {
      fs::remove_all(dir / "out");
      writeTree(dir.path());
      writeFile(dir / "tomewright.cfg", setup.config);
      setup.prepare(dir.path());
      records[way] = runWith(dir.path(), ways[way]);
      if (ways[way] == Writes::Threaded) {
        // The run's writes did go through the queue.
        EXPECT_GT(writeQueueFigures().writes, 0u);
      }
    }
    EXPECT_EQ(records[1].status, records[0].status);
    EXPECT_EQ(records[1].console, records[0].console);
    EXPECT_EQ(records[1].errors, records[0].errors);
    EXPECT_EQ(records[1].files, records[0].files);
    if (setup.removesStalePage) {
      // The page the earlier run listed and this one did not write is gone.
      EXPECT_EQ(records[0].files.count("out/site/old.html"), 0u);
      EXPECT_EQ(records[0].files.count("out/site/index.html"), 1u);
    }
    // Only the setups with nothing in the way succeed.
    EXPECT_EQ(records[0].status, setup.status);
  }
}

}  // namespace
