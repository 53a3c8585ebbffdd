// EntryList: an owning singly linked list of records that keeps the order
// of appending.
#pragma once

#include <cstddef>
#include <memory>

// Entries are linked through their own `next` member. Appending takes
// constant time (the list keeps its tail), and destruction walks the list
// instead of recursing, so lists of any length are safe.
template <typename Entry>
class EntryList {
 public:
  EntryList() = default;
  ~EntryList() { clear(); }
  EntryList(const EntryList&) = delete;
  EntryList& operator=(const EntryList&) = delete;

  Entry* head() const { return head_; }
  Entry* tail() const { return tail_; }
  bool empty() const { return head_ == nullptr; }
  std::size_t size() const { return size_; }

  // Links `entry` behind the last entry; its `next` is cleared first.
  void append(std::unique_ptr<Entry> entry) {
    Entry* raw = entry.release();
    raw->next = nullptr;
    if (tail_ == nullptr) {
      head_ = raw;
    } else {
      tail_->next = raw;
    }
    tail_ = raw;
    ++size_;
  }

  // Unlinks and returns the first entry, or nullptr when the list is empty.
  std::unique_ptr<Entry> popFront() {
    Entry* raw = head_;
    if (raw == nullptr) {
      return nullptr;
    }
    head_ = raw->next;
    if (head_ == nullptr) {
      tail_ = nullptr;
    }
    raw->next = nullptr;
    --size_;
    return std::unique_ptr<Entry>(raw);
  }

  // Destroys every entry, from head to tail.
  void clear() {
    while (head_ != nullptr) {
      Entry* following = head_->next;
      delete head_;
      head_ = following;
    }
    tail_ = nullptr;
    size_ = 0;
  }

 private:
  Entry* head_ = nullptr;
  Entry* tail_ = nullptr;
  std::size_t size_ = 0;
};
