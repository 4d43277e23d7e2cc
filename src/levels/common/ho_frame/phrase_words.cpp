/*
 * Finds words by phrase and place, both counted from 1, and reads or sets their found flags in a
 * table that the caller passes in and keeps. `lookUp` turns a name into a place, and `refusal`
 * joins that place with the flags and the current stage to judge a find. The word table itself is
 * only read here.
 */
#include "levels/common/ho_frame/phrase_words.h"

#include "levels/common/room_kit/room_kit.h"

namespace qv::hoframe {

// A phrase out of range has width 0, which lets `word` reject a bad phrase and a bad place with
// one test.
int PhraseWords::width(int phrase) const {
  return phrase >= 1 && phrase <= phrases()
             ? static_cast<int>(words_[static_cast<std::size_t>(phrase - 1)].size())
             : 0;
}

const std::string& PhraseWords::word(int phrase, int place) const {
  static const std::string none;
  if (place < 1 || place > width(phrase)) return none;
  return words_[static_cast<std::size_t>(phrase - 1)][static_cast<std::size_t>(place - 1)];
}

std::optional<WordAt> PhraseWords::lookUp(const std::string& w) const {
  for (int p = 1; p <= phrases(); ++p)
    for (int k = 1; k <= width(p); ++k)
      if (w == word(p, k)) return WordAt{p, k};
  return std::nullopt;
}

rt::TablePtr PhraseWords::fresh() const {
  auto flags = rt::newTable();
  for (int p = 1; p <= phrases(); ++p) flags->push(kit::zeros(width(p)));
  return flags;
}

rt::TablePtr PhraseWords::voiceTasks() const {
  auto tasks = rt::newTable();
  for (int p = 1; p <= phrases(); ++p) {
    auto row = rt::newList({});
    for (int k = 1; k <= width(p); ++k) row->push(word(p, k));
    tasks->push(row);
  }
  return tasks;
}

bool PhraseWords::found(const rt::TablePtr& flags, int phrase, int place) const {
  return flags && flags->get(phrase).get(place).num(0) == 1;
}

void PhraseWords::setFound(const rt::TablePtr& flags, WordAt at) const {
  if (!flags) return;
  auto row = flags->get(at.phrase).table();
  // A missing row is made at full width, so the phrase's other places read 0.
  if (!row) {
    row = kit::zeros(width(at.phrase));
    flags->set(at.phrase, row);
  }
  row->set(at.place, 1);
}

const char* PhraseWords::refusal(const rt::TablePtr& flags, const std::string& w,
                                 int current) const {
  const auto at = lookUp(w);
  if (!at) return "is in no phrase";
  if (at->phrase != current) return "is not of the current phrase";
  if (found(flags, at->phrase, at->place)) return "is found already";
  return nullptr;
}

}  // namespace qv::hoframe
