// Directories opened once as handles: the files named relative to them stay
// where they were meant to go whatever the current directory does.
#include "platform/directory_handle.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/directory.h"
#include "platform/fault_plan.h"
#include "platform/file_removal.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "tests/support/test_util.h"

namespace {

// Writes `name` with `bytes` in `directory`, changing the current
// directory to `elsewhere` between the opening and the close.
void writeWhileMoving(const DirectoryHandle& directory, const std::string& name, const std::string& bytes,
                      const std::string& elsewhere) {
  OutputFile out;
  out.open(directory, name);
  out.write(bytes);
  EXPECT_TRUE(changeDirectory(elsewhere).ok());
  out.close();
}

TEST(DirectoryHandle, FilesStayInTheirDirectoryWhileTheCurrentOneChanges) {
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "writer thread" : "inline");
    ScopedTempDir scratch;
    makeDirectories(scratch / "doc");
    makeDirectories(scratch / "other");
    CurrentDirectoryGuard guard;
    ASSERT_TRUE(changeDirectory(scratch.path()).ok());
    DirectoryHandle doc;
    ASSERT_TRUE(doc.open("doc").ok());
    if (threaded) {
      startWriterThread();
    }
    writeWhileMoving(doc, "page.html", "first", scratch / "other");
    DirectoryHandle site;
    ASSERT_TRUE(site.openMade(doc, "site").ok());
    writeWhileMoving(site, "style.css", "second", scratch.path());
    const bool failed = outputFilesFailedSince(0);
    stopWriterThread();
    EXPECT_FALSE(failed);
    EXPECT_EQ(readFile(scratch / "doc/page.html"), "first");
    EXPECT_EQ(readFile(scratch / "doc/site/style.css"), "second");
    PathFacts facts;
    EXPECT_FALSE(examinePath(scratch / "other/page.html", facts));
    EXPECT_FALSE(examinePath(scratch / "other/site", facts));
    clearOutputFailures();
  }
}

TEST(DirectoryHandle, FailsWithTheReasonThatEnteringGives) {
  ScopedTempDir scratch;
  writeFile(scratch / "file.txt", "x");
  for (const std::string& path : {scratch / "missing", scratch / "file.txt", scratch / "missing/deeper"}) {
    SCOPED_TRACE(path);
    DirectoryHandle handle;
    const Status opened = handle.open(path);
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.reason(), changeDirectory(path).reason());
    // A handle that failed to open is the current directory still.
    EXPECT_EQ(handle.place(), nullptr);
  }
}

TEST(DirectoryHandle, NamesItsFilesAfterThePrefixOfItsParents) {
  ScopedTempDir scratch;
  DirectoryHandle doc;
  ASSERT_TRUE(doc.open(scratch.path()).ok());
  EXPECT_EQ(doc.shownPrefix(), "");
  DirectoryHandle site;
  ASSERT_TRUE(site.openMade(doc, "site").ok());
  EXPECT_EQ(site.shownPrefix(), std::string("site") + kPathSeparator);
  DirectoryHandle deeper;
  ASSERT_TRUE(deeper.openMade(site, "deeper").ok());
  EXPECT_EQ(deeper.shownPrefix(), std::string("site") + kPathSeparator + "deeper" + kPathSeparator);
  // Its absolute path is the one the current directory has inside it.
  CurrentDirectoryGuard guard;
  ASSERT_TRUE(changeDirectory(scratch / "site/deeper").ok());
  std::string current;
  ASSERT_TRUE(currentDirectory(current).ok());
  EXPECT_EQ(deeper.absolutePath(), current + kPathSeparator);
  EXPECT_EQ(DirectoryHandle().absolutePath(), current + kPathSeparator);

  // A file that cannot be created is named with that prefix.
  writeFile(scratch / "site/deeper/blocked", "x");
  std::string errors;
  setStandardErrorSink(&errors);
  OutputFile out;
  out.open(deeper, "blocked/page.html");
  out.close();
  setStandardErrorSink(nullptr);
  clearOutputFailures();
  const std::string named =
      std::string("site") + kPathSeparator + "deeper" + kPathSeparator + "blocked/page.html: ";
  EXPECT_NE(errors.find("cannot create " + named), std::string::npos) << errors;
}

TEST(DirectoryHandle, AMadeDirectoryFailsAsMakingItWould) {
  ScopedTempDir scratch;
  writeFile(scratch / "site", "a file where the directory should be");
  DirectoryHandle doc;
  ASSERT_TRUE(doc.open(scratch.path()).ok());
  DirectoryHandle site;
  const Status made = site.openMade(doc, "site");
  EXPECT_FALSE(made.ok());
  EXPECT_EQ(made.reason(), makeDirectories(scratch / "site").reason());
  EXPECT_EQ(site.place(), nullptr);

  // The making is a file-changing call of the fault plan.
  planFault(1, ENOSPC);
  const Status planned = site.openMade(doc, "other");
  planFault(0, 0);
  EXPECT_FALSE(planned.ok());
  PathFacts facts;
  EXPECT_FALSE(examinePath(scratch / "other", facts));
}

}  // namespace
