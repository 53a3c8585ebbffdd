// Helpers shared by the fuzzing harnesses: a scratch directory per process,
// file access, captured console lines and checks that abort on failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Prints `what` (and `detail`, shown with its control bytes escaped) to
// standard error and aborts, so that libFuzzer keeps the input as a
// reproducer, when `condition` is false.
#define FUZZ_CHECK(condition, what, detail)                  \
  do {                                                       \
    if (!(condition)) {                                      \
      fuzzCheckFailed(__FILE__, __LINE__, (what), (detail)); \
    }                                                        \
  } while (false)

[[noreturn]] void fuzzCheckFailed(const char* file, int line, std::string_view what, std::string_view detail);

// A directory created once per process under $TMPDIR (or /tmp), with links
// resolved, removed with everything in it when the process exits normally.
const std::string& scratchRoot();

// Creates the directory `path`; aborts when it cannot be created.
void makeDirectory(const std::string& path);
// Removes `path` and everything below it; missing paths are fine.
void removeTree(const std::string& path);
// The names in directory `path` ("." and ".." left out), sorted.
std::vector<std::string> directoryNames(const std::string& path);
bool isDirectory(const std::string& path);
bool isRegularFile(const std::string& path);

std::string readBytes(const std::string& path);
// Writes `bytes` to `path`; aborts when it cannot.
void writeBytes(const std::string& path, std::string_view bytes);

// The absolute path of the current directory.
std::string currentPath();
// The current directory when the process started, where libFuzzer resolves
// its corpus and artifact paths; every input ends back there, and so does a
// failed check before it aborts.
const std::string& startDirectory();
// Enters `path`; aborts when it cannot.
void enterDirectory(const std::string& path);

// Cuts captured console output into its lines (each without its newline).
std::vector<std::string> consoleLines(const std::string& output);

// Shows `bytes` with every byte outside printable ASCII as \xNN.
std::string printable(std::string_view bytes);
