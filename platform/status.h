// The outcome of a call of this layer: success, or the operating system's
// reason for the failure, which travels with the result so that callers can
// name it ("No such file or directory"). A result may not be dropped
// unseen: a caller that has no use for it says so.
#pragma once

#include <string>

class [[nodiscard]] Status {
 public:
  // Success.
  Status() = default;

  // A failure whose reason is the C library's wording of `error` (an errno
  // value).
  static Status fromErrno(int error);
  // A failure whose reason the system gave no error number for (a file that
  // is not a regular one).
  static Status failure(std::string reason);
  // A failure of a Windows error code (what GetLastError gave), in the words
  // the C library uses for the same failure where there are such.
  static Status fromWindowsError(unsigned long code);

  bool ok() const { return !failed_; }
  // The reason of a failure; empty for success.
  const std::string& reason() const { return reason_; }

 private:
  bool failed_ = false;
  std::string reason_;
};
