// The source file reader: cuts a file (or a memory buffer) into the pieces
// the scanner examines, reading in large blocks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "scanner/source_pieces.h"

// Pieces follow the text-mode line rules: a carriage return directly before a
// line feed is dropped; a line is delivered in pieces of at most 255
// characters (a longer line as several, a line of exactly 255 followed by an
// empty piece); the remainder after the last line feed is delivered too,
// empty or not. A NUL byte ends the text of its piece.
class SourceReader {
 public:
  static constexpr std::size_t kPieceLength = kSourcePieceLength;
  // Files are read in blocks of this many bytes.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;
  // While the newer forms are looked for, at least this many bytes before
  // the piece last delivered stay held (fewer only at the file's start), so
  // that a declaration's reader can look at the lines above it.
  static constexpr std::size_t kLookBehind = std::size_t{1} << 17;

  SourceReader();
  ~SourceReader();
  SourceReader(const SourceReader&) = delete;
  SourceReader& operator=(const SourceReader&) = delete;

  // Opens `name` (relative to the current directory) for reading and reads
  // its first block. Returns false, with nothing open, when it is missing, is
  // not a regular file, cannot be opened or its first read fails; it never
  // blocks.
  bool open(const char* name);

  // Reads from `bytes`, which must outlive the reading, instead of a file.
  void openMemory(std::string_view bytes);

  // Delivers the next piece, valid until the next call. Returns false once
  // the last piece has been delivered. A read error ends the pieces there.
  bool nextPiece(std::string_view& piece);

  // Delivers the next piece that the run's quick test (mayHoldCandidate)
  // accepts and passes over the others: the same pieces as nextPiece
  // filtered by that test, found by the candidate search without visiting
  // each line. Returns false once no piece is left.
  bool nextCandidate(std::string_view& piece);

  // Whether nextCandidate looks for the lines of a run that reads the newer
  // forms; off until set, and kept over close and open.
  void lookForNewerForms(bool newerForms) { newerForms_ = newerForms; }

  // Whether the piece last delivered is the first piece of its line.
  bool pieceStartsLine() const { return pieceStartsLine_; }

  // The bytes from the start of the piece last delivered on, as they stand
  // in the file (carriage returns and NUL bytes included): `limit` of them,
  // or fewer at the end of the file. Valid until the next call; earlier
  // pieces become invalid.
  std::string_view lineAndFollowing(std::size_t limit);

  // The bytes before the piece last delivered, as they stand in the file:
  // the kLookBehind bytes before it (fewer at the file's start), whether the
  // file is read in blocks or held whole in memory, so that what a
  // declaration's reader finds above it never depends on where a block
  // ended. Whether they begin at the file's start (else their first line
  // may be cut). Valid until the next call.
  std::string_view heldBefore() const {
    const std::size_t from = pieceAt_ > kLookBehind ? pieceAt_ - kLookBehind : 0;
    return std::string_view(data_ + from, pieceAt_ - from);
  }
  bool heldFromFileStart() const { return discarded_ == 0 && pieceAt_ <= kLookBehind; }
  // The offset in the file of the piece last delivered.
  unsigned long long pieceOffset() const { return discarded_ + pieceAt_; }

  // Passes over `length` bytes from the start of the piece last delivered
  // and then over the rest of the line they end in, its line feed included:
  // the next piece starts on the line after it, numbered as it stands.
  void passOver(std::size_t length);

  // The number of the line the piece last delivered by nextPiece or
  // nextCandidate belongs to: one plus the line feeds before that line. All
  // pieces of a long line share its number; a carriage return alone ends no
  // line, and a NUL byte changes nothing. 0 before the first piece of a file
  // or buffer.
  std::size_t lineNumber() const { return lineNumber_; }

  // Whether the line of the piece last delivered goes on in a later piece:
  // the piece is a full one and more of its line than a line end follows.
  bool lineGoesOn() const { return lineGoesOn_; }

  // Why the last open failed, or why a read failed since the file was
  // opened; success otherwise.
  const Status& failure() const { return failure_; }
  // Whether a read failed after the file was opened, ending its pieces
  // early.
  bool readFailed() const { return readFailed_; }

  void close();

 private:
  // Reads more bytes behind the unread ones, keeping those from `keepFrom`
  // (start_ or pieceAt_, whichever is smaller) on. Returns false, with
  // exhausted_ set, at the end of the file or on a read error (readFailed_
  // set too).
  bool refill(std::size_t keepFrom);

  // The text of a piece: its bytes up to the first NUL byte.
  std::string_view textOf(const char* begin, std::size_t length) const;

  int fd_ = -1;
  unsigned long long sizeAtOpen_ = 0;  // 0 when unknown
  unsigned long long bytesRead_ = 0;
  bool open_ = false;
  bool exhausted_ = false;            // no more bytes will arrive
  bool finished_ = false;             // the last piece has been delivered
  bool readFailed_ = false;           // a read reported an error
  Status failure_;                    // of the failed open or read
  bool holdsNul_ = false;             // the unread bytes may hold a NUL byte
  bool atLineStart_ = true;           // start_ is where a line begins
  unsigned long long discarded_ = 0;  // bytes of the file no longer held
  std::unique_ptr<char[]> buffer_;
  const char* data_ = nullptr;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::size_t lineNumber_ = 0;      // of the piece last delivered
  std::size_t nextLineNumber_ = 1;  // of the line start_ is in
  bool lineGoesOn_ = false;         // of the piece last delivered
  std::size_t pieceAt_ = 0;         // where the piece last delivered starts
  bool pieceStartsLine_ = false;    // of the piece last delivered
  bool lineStartsNext_ = true;      // start_ is where a line begins
  bool newerForms_ = false;
};
