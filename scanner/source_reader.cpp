// Source file reader.
#include "scanner/source_reader.h"

#include <cstring>

#include "platform/file_io.h"
#include "scanner/candidate_search.h"
#include "scanner/line_classifier.h"

namespace {

bool holdsNul(const char* begin, std::size_t length) {
  return length > 0 && std::memchr(begin, '\0', length) != nullptr;
}

// Whether, after a full piece at `begin` of a line whose line feed was not
// seen, more of the line follows than its line end: any byte, unless it is a
// carriage return directly before a line feed.
bool moreOfTheLineFollows(const char* begin, std::size_t available) {
  constexpr std::size_t kPiece = SourceReader::kPieceLength;
  if (available <= kPiece) {
    return false;
  }
  return !(begin[kPiece] == '\r' && available > kPiece + 1 && begin[kPiece + 1] == '\n');
}

}  // namespace

std::string_view SourceReader::textOf(const char* begin, std::size_t length) const {
  if (length == 0) {
    return std::string_view();
  }
  // Most buffers hold no NUL byte at all, which one search per block tells.
  if (holdsNul_) {
    const void* nul = std::memchr(begin, '\0', length);
    if (nul != nullptr) {
      length = static_cast<std::size_t>(static_cast<const char*>(nul) - begin);
    }
  }
  return std::string_view(begin, length);
}

namespace {

// The buffer holds a block behind the look-behind bytes.
constexpr std::size_t kCapacity = SourceReader::kBlockSize + SourceReader::kLookBehind;

}  // namespace

SourceReader::SourceReader() : buffer_(new char[kCapacity]) {}

SourceReader::~SourceReader() { close(); }

bool SourceReader::open(const char* name) {
  close();
  failure_ = openForReading(name, fd_, &sizeAtOpen_);
  if (!failure_.ok()) {
    return false;
  }
  open_ = true;
  data_ = buffer_.get();
  // A file that cannot be read at all counts as one that cannot be opened;
  // a read error later only ends its pieces.
  refill(0);
  if (readFailed_) {
    Status failure = failure_;
    close();
    failure_ = failure;
    return false;
  }
  return true;
}

void SourceReader::openMemory(std::string_view bytes) {
  close();
  open_ = true;
  exhausted_ = true;
  data_ = bytes.data();
  end_ = bytes.size();
  holdsNul_ = holdsNul(data_, end_);
}

void SourceReader::close() {
  if (fd_ >= 0) {
    closeReadFile(fd_);
  }
  fd_ = -1;
  sizeAtOpen_ = 0;
  bytesRead_ = 0;
  discarded_ = 0;
  open_ = false;
  exhausted_ = false;
  finished_ = false;
  readFailed_ = false;
  failure_ = Status();
  holdsNul_ = false;
  atLineStart_ = true;
  pieceAt_ = 0;
  pieceStartsLine_ = false;
  lineStartsNext_ = true;
  data_ = nullptr;
  start_ = 0;
  end_ = 0;
  lineNumber_ = 0;
  nextLineNumber_ = 1;
}

bool SourceReader::refill(std::size_t keepFrom) {
  if (fd_ < 0) {
    exhausted_ = true;
    return false;
  }
  // The look-behind bytes are kept only where a reader may look at them.
  std::size_t behind = newerForms_ ? kLookBehind : 0;
  const std::size_t capacity = newerForms_ ? kCapacity : kBlockSize;
  if (end_ - (keepFrom > behind ? keepFrom - behind : 0) < capacity) {
    keepFrom = keepFrom > behind ? keepFrom - behind : 0;
  }
  if (keepFrom > 0) {
    std::memmove(buffer_.get(), buffer_.get() + keepFrom, end_ - keepFrom);
    end_ -= keepFrom;
    start_ -= keepFrom;
    pieceAt_ = pieceAt_ >= keepFrom ? pieceAt_ - keepFrom : 0;
    discarded_ += keepFrom;
  }
  std::size_t wanted = capacity - end_;
  std::size_t count = 0;
  Status read = readSome(fd_, buffer_.get() + end_, wanted, count);
  if (!read.ok() || count == 0) {
    exhausted_ = true;
    readFailed_ = !read.ok();
    if (readFailed_) {
      failure_ = read;
    }
    return false;
  }
  end_ += static_cast<std::size_t>(count);
  bytesRead_ += static_cast<unsigned long long>(count);
  // A read that stops short of what was asked for, once the file's size at
  // the opening has been read, has met the end of the file: the read that
  // would only say so is spared.
  if (count < wanted && sizeAtOpen_ > 0 && bytesRead_ >= sizeAtOpen_) {
    exhausted_ = true;
  }
  holdsNul_ = holdsNul(buffer_.get(), end_);
  return true;
}

bool SourceReader::nextPiece(std::string_view& piece) {
  if (!open_ || finished_) {
    return false;
  }
  lineNumber_ = nextLineNumber_;
  lineGoesOn_ = false;
  pieceStartsLine_ = lineStartsNext_;
  for (;;) {
    pieceAt_ = start_;
    const char* begin = data_ + start_;
    std::size_t available = end_ - start_;
    // Whether a piece ends at a line feed shows within its 255 characters and
    // the byte after them; looking further would rescan a long line for
    // every piece cut from it.
    std::size_t window = available < kPieceLength + 1 ? available : kPieceLength + 1;
    const char* feed = window == 0 ? nullptr : static_cast<const char*>(std::memchr(begin, '\n', window));
    if (feed != nullptr) {
      std::size_t length = static_cast<std::size_t>(feed - begin);
      if (length > 0 && begin[length - 1] == '\r') {
        --length;
      }
      if (length >= kPieceLength) {
        // A full piece; the line feed is left for a later piece.
        start_ += kPieceLength;
        lineGoesOn_ = length > kPieceLength;
        lineStartsNext_ = false;
        piece = textOf(begin, kPieceLength);
      } else {
        start_ = static_cast<std::size_t>(feed - data_) + 1;
        ++nextLineNumber_;
        lineStartsNext_ = true;
        piece = textOf(begin, length);
      }
      return true;
    }
    if (exhausted_) {
      if (available >= kPieceLength) {
        start_ += kPieceLength;
        lineGoesOn_ = moreOfTheLineFollows(begin, available);
        lineStartsNext_ = false;
        piece = textOf(begin, kPieceLength);
      } else {
        start_ = end_;
        finished_ = true;
        piece = textOf(begin, available);
      }
      return true;
    }
    // Without a line feed in sight, a full piece can be cut only when a byte
    // follows it, for a carriage return at its end may precede a line feed;
    // and when that byte is a carriage return, only once the byte after it
    // shows whether the line goes on.
    bool carriageReturnNext = available > kPieceLength && begin[kPieceLength] == '\r';
    if (available > kPieceLength + (carriageReturnNext ? 1 : 0)) {
      start_ += kPieceLength;
      lineGoesOn_ = moreOfTheLineFollows(begin, available);
      lineStartsNext_ = false;
      piece = textOf(begin, kPieceLength);
      return true;
    }
    refill(start_);
  }
}

bool SourceReader::nextCandidate(std::string_view& piece) {
  for (;;) {
    if (!open_ || finished_) {
      return false;
    }
    if (atLineStart_ && !holdsNul_) {
      CandidateLine found = findCandidateLine(std::string_view(data_ + start_, end_ - start_), newerForms_);
      start_ += found.resume;
      nextLineNumber_ += found.feeds;
      if (found.found) {
        // The line found is the one before the line feed last counted, and
        // shorter than a piece.
        lineNumber_ = nextLineNumber_ - 1;
        lineGoesOn_ = false;
        pieceAt_ = static_cast<std::size_t>(found.line.data() - data_);
        pieceStartsLine_ = true;
        lineStartsNext_ = true;
        piece = found.line;
        return true;
      }
      lineStartsNext_ = true;
      atLineStart_ = false;
    }
    // One piece the search left, the way nextPiece cuts it; the search may
    // go on once a piece has taken its line feed.
    if (!nextPiece(piece)) {
      return false;
    }
    atLineStart_ = start_ > 0 && data_[start_ - 1] == '\n';
    if (mayHoldCandidate(piece, newerForms_)) {
      return true;
    }
  }
}

std::string_view SourceReader::lineAndFollowing(std::size_t limit) {
  while (end_ - pieceAt_ < limit && !exhausted_) {
    refill(pieceAt_);
  }
  std::size_t available = end_ - pieceAt_;
  return std::string_view(data_ + pieceAt_, available < limit ? available : limit);
}

void SourceReader::passOver(std::size_t length) {
  std::size_t at = pieceAt_ + length;
  if (at > end_) {
    at = end_;
  }
  std::size_t feeds = 0;
  for (std::size_t i = pieceAt_; i < at; ++i) {
    feeds += data_[i] == '\n' ? 1 : 0;
  }
  for (;;) {
    const void* feed = at < end_ ? std::memchr(data_ + at, '\n', end_ - at) : nullptr;
    if (feed != nullptr) {
      at = static_cast<std::size_t>(static_cast<const char*>(feed) - data_) + 1;
      ++feeds;
      break;
    }
    if (exhausted_) {
      at = end_;
      break;
    }
    // The rest of the line is passed over: none of what was read needs
    // keeping.
    start_ = end_;
    pieceAt_ = end_;
    refill(end_);
    at = start_;
  }
  start_ = at;
  nextLineNumber_ = lineNumber_ + feeds;
  lineGoesOn_ = false;
  lineStartsNext_ = true;
  atLineStart_ = true;
}
