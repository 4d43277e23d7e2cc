// What a player or the bus was asked, in order, for tests and the console to read. The record is
// kept whole unless its owner is told otherwise: a driver that reads none of it over a whole game
// (autoplay) keeps only a recent window, so the record stops growing with the game.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qv::pf::headless {

template <typename T>
class Record {
 public:
  // The latest entries kept while the record is not whole: from kWindow to twice as many.
  static constexpr std::size_t kWindow = 256;

  void keepWhole(bool on) { whole_ = on; }
  bool whole() const { return whole_; }

  void push(T entry) {
    if (!whole_ && entries_.size() >= 2 * kWindow)
      entries_.erase(entries_.begin(), entries_.end() - kWindow);
    // A whole record only grows, by tens of thousands of entries over a whole game: grown by half
    // rather than doubled, it holds less room it never fills and moves into less at each growth.
    if (entries_.size() == entries_.capacity())
      entries_.reserve(entries_.size() + entries_.size() / 2 + 64);
    entries_.push_back(std::move(entry));
  }
  const std::vector<T>& entries() const { return entries_; }

 private:
  std::vector<T> entries_;
  bool whole_ = true;
};

}  // namespace qv::pf::headless
