// The operating system's file calls: opening, reading, creating and writing
// files by descriptor. The build chooses the platform's implementation.
#pragma once

#include <cstddef>
#include <string>

#include "platform/directory_handle.h"
#include "platform/status.h"

// Opens an existing regular file for reading without ever blocking (a FIFO
// or a device is refused) and gives its descriptor in `fd`. Fails, with `fd`
// -1, when the file does not exist, cannot be opened or is not a regular
// file. When `size` is given, it receives the file's size at the opening (0
// where the file system gives none). `name` is relative to `in`.
Status openForReading(const char* name, int& fd, unsigned long long* size = nullptr,
                      const DirectoryHandle& in = DirectoryHandle());

// Reads up to `size` bytes and gives their count in `count`, 0 at end of
// file. Fails, with `count` 0, on a read error.
Status readSome(int fd, char* buffer, std::size_t size, std::size_t& count);

// Creates `name` for writing, truncating an existing file, and gives its
// descriptor in `fd`. Fails, with `fd` -1, when it cannot be created; a
// FIFO with no reader fails at once, and its reason says so. `name` is
// relative to `in`.
Status createForWriting(const char* name, int& fd, const DirectoryHandle& in = DirectoryHandle());

// Creates the file that is to replace `name` whole, and gives its
// descriptor in `fd`. Where `name` is a regular file, the file is a new one
// under a temporary name in the same directory, given in `temporary`, with
// the permission bits of the file it replaces; it takes the place of `name`
// only in commitReplacement, so until then the earlier file stays as it was.
// Where `name` is missing, it is created itself and `temporary` is `name`:
// there is no earlier file to keep, and discardReplacement removes it. Where `name` is something else (a
// FIFO, a link, a directory, a device), or a writable file in a directory that takes no new names, it is
// created as createForWriting does, and `temporary` is empty. Fails, with `fd` -1, an empty `temporary` and
// nothing left behind, when the file cannot be created; an earlier file that cannot be written gives the
// reason its truncation would have. `name` and `temporary` are relative to `in`, as for the two calls below.
Status createReplacement(const char* name, int& fd, std::string& temporary,
                         const DirectoryHandle& in = DirectoryHandle());

// Renames the closed `temporary` over `name`. Fails, removing `temporary`,
// when it cannot. Nothing to do when `temporary` is empty.
Status commitReplacement(const std::string& temporary, const char* name,
                         const DirectoryHandle& in = DirectoryHandle());

// Removes `temporary`, the file of a replacement whose writing failed (after
// its descriptor is closed). Nothing to do when it is empty.
void discardReplacement(const std::string& temporary, const DirectoryHandle& in = DirectoryHandle());

// Writes all `size` bytes. Fails when any of them could not be written.
Status writeAll(int fd, const char* data, std::size_t size);

// Closes a descriptor. Fails when the close reported an error.
Status closeFile(int fd);

// Closes a descriptor opened for reading, whose close cannot lose data: its
// outcome is of no use to the caller.
inline void closeReadFile(int fd) { (void)closeFile(fd); }

// Closes the descriptor of a file created for writing, whose close can be
// the moment a write's failure shows (a full disk over the network). Fails
// when the close reported an error; the descriptor is closed all the same.
Status closeWrittenFile(int fd);

// Gives every closed standard stream (input, output, error) a null device,
// so that no file the program opens later takes its place. A standard
// output found missing is remembered for the rest of the process: nothing
// written there reaches anyone.
void reserveStandardStreams();

// Keeps the process running when a write fails for a reason that would
// otherwise end it (a pipe without a reader, a file-size limit): the write
// then fails and is reported like any other.
void keepRunningWhenWritesFail();

// Writes all `size` bytes to standard output, retrying short writes and
// waiting while a non-blocking output is full. Fails when they did not all
// reach it: standard output was missing when reserveStandardStreams ran
// ("Bad file descriptor"), or a write failed (a pipe without a reader, a
// full device).
Status writeStandardOutput(const char* data, std::size_t size);

// The platform's text line end: "\n" on POSIX, "\r\n" on Windows.
extern const char kLineEnd[];
