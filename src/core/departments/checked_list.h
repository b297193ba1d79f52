// Lists that report a wrong position or an overflow with "Listenfehler!" instead of ending the
// program.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

namespace zep {

// Shows "Listenfehler!" with the caption "Fehler" and the question icon.
void ListErrorMessage();

// An ordered list of owned entries. A position outside the list, or an
// insertion beyond platform::kMaxListEntries entries, shows the list error
// and does nothing; a read then gives nullptr.
template <class T>
class TCheckedList {
 public:
  explicit TCheckedList(int limit = 10, int delta = 5) : delta_(delta) {
    items_.reserve(static_cast<size_t>(limit > 0 ? limit : 0));
  }

  int Count() const { return static_cast<int>(items_.size()); }
  int Delta() const { return delta_; }

  T* At(int index) const {
    if (index < 0 || index >= Count()) {
      ListErrorMessage();
      return nullptr;
    }
    return items_[static_cast<size_t>(index)].get();
  }
  // Appends the entry; returns it, or nullptr after the list error.
  T* Insert(std::unique_ptr<T> item) { return AtInsert(Count(), std::move(item)); }
  T* AtInsert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count() || Count() >= platform::kMaxListEntries) {
      ListErrorMessage();
      return nullptr;
    }
    T* raw = item.get();
    items_.insert(items_.begin() + index, std::move(item));
    return raw;
  }
  // Removes and frees the entry at index.
  void AtFree(int index) {
    if (index < 0 || index >= Count()) {
      ListErrorMessage();
      return;
    }
    items_.erase(items_.begin() + index);
  }
  // The position of the entry itself (not of an equal one), or -1.
  int IndexOf(const T* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].get() == item) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
  int delta_;
};

// Strings in the order in which they were added, duplicates allowed; an
// entry is found by identity, not by its text.
class TOrderedStringList : public TCheckedList<std::string> {
 public:
  explicit TOrderedStringList(int limit = 10, int delta = 5) : TCheckedList(limit, delta) {}
  std::string* Add(std::string text) {
    return Insert(std::make_unique<std::string>(std::move(text)));
  }
};

}  // namespace zep
