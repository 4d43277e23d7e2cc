// The words of a scene whose tasks are phrases (the task panel's "voice2" form): the words of
// each phrase in stage order, the saved flags of those found (one list per phrase, which the
// panel reads to colour the phrase), and the test a find passes before it counts.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace qv::hoframe {

struct WordAt {
  int phrase = 0;
  int place = 0;
};

class PhraseWords {
 public:
  explicit PhraseWords(std::vector<std::vector<std::string>> words) : words_(std::move(words)) {}
  // From a chapter's constant table: one row of words per phrase.
  template <class Rows>
  static PhraseWords of(const Rows& rows) {
    std::vector<std::vector<std::string>> w;
    for (const auto& row : rows) w.emplace_back(std::begin(row), std::end(row));
    return PhraseWords(std::move(w));
  }

  int phrases() const { return static_cast<int>(words_.size()); }
  int width(int phrase) const;
  // "" outside the table.
  const std::string& word(int phrase, int place) const;
  // The first match in stage order.
  std::optional<WordAt> lookUp(const std::string& w) const;
  // No word found: one list of 0 flags per phrase.
  rt::TablePtr fresh() const;
  // The panel's field `voice_tasks`: the words per phrase.
  rt::TablePtr voiceTasks() const;
  bool found(const rt::TablePtr& flags, int phrase, int place) const;
  void setFound(const rt::TablePtr& flags, WordAt at) const;
  // Why a find of `w` at stage `current` does not count (only the current phrase's words still
  // to find take clicks, and a call by name outside them would count a find the panel does not
  // show), or nullptr when it counts.
  const char* refusal(const rt::TablePtr& flags, const std::string& w, int current) const;

 private:
  std::vector<std::vector<std::string>> words_;
};

}  // namespace qv::hoframe
