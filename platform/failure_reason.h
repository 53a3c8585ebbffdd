// The operating system's reason for the last failed call of this layer, kept
// so that callers can name it ("No such file or directory").
#pragma once

#include <string>

// Remembers `errno`'s current value as the reason of the call that failed.
void rememberErrno();

// Remembers `reason` as the reason of the call that failed, where the system
// gave no error number (a file that is not a regular one).
void rememberReason(const char* reason);

// Remembers the reason of a Windows error code (what GetLastError gave),
// in the words the C library uses for the same failure where there are such.
void rememberWindowsError(unsigned long code);

// The reason remembered last, or "unknown error" when none was.
std::string lastFailureReason();
