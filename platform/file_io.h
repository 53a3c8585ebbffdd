// The operating system's file calls: opening, reading, creating and writing
// files by descriptor. The build chooses the platform's implementation.
#pragma once

#include <cstddef>

// Opens an existing regular file for reading without ever blocking (a FIFO
// or a device is refused). Returns a descriptor, or -1 when the file does not
// exist, cannot be opened or is not a regular file. When `size` is given, it
// receives the file's size at the opening (0 where the file system gives
// none).
int openForReading(const char* name, unsigned long long* size = nullptr);

// Reads up to `size` bytes. Returns the count read, 0 at end of file, -1 on
// an error.
long readSome(int fd, char* buffer, std::size_t size);

// Creates `name` for writing, truncating an existing file. Returns a
// descriptor, or -1 when it cannot be created.
int createForWriting(const char* name);

// Writes all `size` bytes. Returns false when any of them could not be
// written.
bool writeAll(int fd, const char* data, std::size_t size);

// Closes a descriptor. Returns false when the close reported an error.
bool closeFile(int fd);

// Gives every closed standard stream (input, output, error) a null device,
// so that no file the program opens later takes its place. A standard
// output found missing is remembered for the rest of the process: nothing
// written there reaches anyone.
void reserveStandardStreams();

// Writes all `size` bytes to standard output, retrying short writes and
// waiting while a non-blocking output is full. Returns false when they did
// not all reach it: standard output was missing when reserveStandardStreams
// ran, or a write failed (a pipe without a reader, a full device).
bool writeStandardOutput(const char* data, std::size_t size);

// Called first on the writer thread, which then alone opens, writes and
// closes the output files: on Linux it takes a descriptor table of its own
// (a copy), since a table that two threads share makes every write of either
// lock and count its file.
void prepareWriterThread();

// The platform's text line end: "\n" on POSIX, "\r\n" on Windows.
extern const char kLineEnd[];
