// A failure at every file-changing call of a run: a small tree with every
// output on is written into a directory that holds an earlier run, once for
// each call a clean run makes, with that call failing. Each run must say so
// once with the call's reason, end with status 1, and leave every file with
// either its earlier bytes or its new ones, and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver/program.h"
#include "platform/console.h"
#include "platform/fault_plan.h"
#include "platform/standard_error.h"
#include "tests/support/test_util.h"

namespace fs = std::filesystem;

namespace {

// Every output on; the documentation beside the source tree.
const char kConfig[] =
    "SOURCEDIR=src\n"
    "DOCDIR=../doc\n"
    "OutputHTML=1\n"
    "OutputText=1\n"
    "OutputJSON=1\n"
    "OutputTags=1\n"
    "OutputSite=1\n";

// The earlier run's tree has entries the new one has lost (their pages go
// stale, and the site removes its own) and other usages (their pages
// differ).
const char kEarlierSource[] =
    "ConsoleFunction(spin, void, 2, 3, \"spin(count)\")\n"
    "ConsoleFunction(gone, void, 1, 1, \"gone()\")\n"
    "IMPLEMENT_CONOBJECT(OldThing);\n"
    "IMPLEMENT_CONOBJECT(Widget);\n"
    "addField(\"speed\", TypeF32, Offset(mSpeed, Widget));\n"
    "Con::addVariable(\"$pref::rate\", TypeF32, &gRate);\n";

const char kNewSource[] =
    "ConsoleFunction(spin, void, 2, 3, \"spin(count, speed)\")\n"
    "IMPLEMENT_CONOBJECT(Widget);\n"
    "addField(\"speed\", TypeF32, Offset(mSpeed, Widget));\n"
    "ConsoleMethod(Widget, stop, void, 2, 2, \"widget.stop()\")\n"
    "IMPLEMENT_CO_DATABLOCK_V1(WidgetData);\n"
    "IMPLEMENT_CO_NETEVENT_V1(SyncEvent);\n"
    "Con::addVariable(\"$pref::rate\", TypeF32, &gRate);\n";

// The files under a directory, by their path relative to it, with their
// bytes.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshotOf(const std::string& directory) {
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_directory()) {
      files[fs::relative(entry.path(), directory).generic_string()] = readFile(entry.path().string());
    }
  }
  return files;
}

void restore(const std::string& directory, const Snapshot& files) {
  fs::remove_all(directory);
  fs::create_directories(directory);
  for (const auto& [name, bytes] : files) {
    writeFile(directory + "/" + name, bytes);
  }
}

struct Outcome {
  std::string errors;
  int status = -1;
};

Outcome runIn(const std::string& root) {
  CurrentDirectoryGuard guard;
  EXPECT_EQ(chdir(root.c_str()), 0);
  const char* argv[] = {"tomewright"};
  Outcome outcome;
  std::string console;
  setConsoleSink(&console);
  setStandardErrorSink(&outcome.errors);
  outcome.status = runProgram(1, argv, Teardown::Destroy, writesUnderTest());
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);
  return outcome;
}

// The "tomewright: error: " lines of `errors`.
std::vector<std::string> errorLines(const std::string& errors) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < errors.size()) {
    std::size_t end = errors.find('\n', start);
    if (end == std::string::npos) {
      end = errors.size();
    }
    const std::string line = errors.substr(start, end - start);
    if (line.rfind("tomewright: error: ", 0) == 0) {
      lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

const char* callName(FileCall call) {
  switch (call) {
    case FileCall::Create:
      return "create";
    case FileCall::Write:
      return "write";
    case FileCall::Close:
      return "close";
    case FileCall::Rename:
      return "rename";
    case FileCall::MakeDirectory:
      return "mkdir";
    case FileCall::Remove:
      return "remove";
  }
  return "?";
}

TEST(FaultSuiteEveryCall, LeavesEachFileEarlierOrNewAndSaysWhy) {
  ScopedTempDir scratch;
  const std::string doc = scratch / "doc";
  writeFile(scratch / "tomewright.cfg", kConfig);

  writeFile(scratch / "src/engine.cc", kEarlierSource);
  ASSERT_EQ(runIn(scratch.path()).status, 0);
  const Snapshot earlier = snapshotOf(doc);

  // The clean run over the earlier one: its files and how many calls it
  // makes.
  writeFile(scratch / "src/engine.cc", kNewSource);
  planFault(0, 0);
  const Outcome clean = runIn(scratch.path());
  const std::uint64_t calls = fileCallsMade();
  ASSERT_EQ(clean.status, 0) << clean.errors;
  ASSERT_EQ(clean.errors, "");
  const Snapshot fresh = snapshotOf(doc);
  ASSERT_NE(fresh, earlier);
  // Names a failure may mention: the files and the site's directory.
  std::set<std::string> names = {"site"};
  for (const Snapshot* files : {&earlier, &fresh}) {
    for (const auto& file : *files) {
      names.insert(file.first);
    }
  }
  // Every kind of call is among them.
  ASSERT_GT(calls, 100u);

  std::set<FileCall> failedKinds;
  for (std::uint64_t failing = 1; failing <= calls; ++failing) {
    const int error = failing % 2 == 0 ? EIO : ENOSPC;
    SCOPED_TRACE("call " + std::to_string(failing) + " of " + std::to_string(calls) + " failing with " +
                 std::strerror(error));
    restore(doc, earlier);
    planFault(failing, error);
    const Outcome outcome = runIn(scratch.path());
    FileCall kind = FileCall::Create;
    ASSERT_TRUE(plannedFaultHappened(&kind));
    failedKinds.insert(kind);
    SCOPED_TRACE(std::string("a failing ") + callName(kind));

    EXPECT_EQ(outcome.status, 1);
    const std::vector<std::string> lines = errorLines(outcome.errors);
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    const std::string reason = std::string(": ") + std::strerror(error);
    ASSERT_GT(lines[0].size(), reason.size()) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - reason.size()), reason) << lines[0];
    std::string named = lines[0].substr(0, lines[0].size() - reason.size());
    named = named.substr(named.rfind(' ') + 1);
#ifdef _WIN32
    std::replace(named.begin(), named.end(), '\\', '/');
#endif
    EXPECT_EQ(names.count(named), 1u) << lines[0];

    const Snapshot after = snapshotOf(doc);
    for (const auto& [name, bytes] : after) {
      const auto before = earlier.find(name);
      const auto now = fresh.find(name);
      EXPECT_TRUE((before != earlier.end() && before->second == bytes) ||
                  (now != fresh.end() && now->second == bytes))
          << name << " holds neither its earlier nor its new bytes";
    }
    for (const auto& file : earlier) {
      if (fresh.count(file.first) != 0) {
        EXPECT_EQ(after.count(file.first), 1u) << file.first << " of the earlier run is gone";
      }
    }
    if (testing::Test::HasFailure()) {
      break;
    }
  }
  planFault(0, 0);
  EXPECT_EQ(failedKinds.size(), 6u) << "some kind of call was never failed";
}

}  // namespace
