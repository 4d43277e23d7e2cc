// What a room's test does and reads while it plays the room through the harness: the open zone,
// drops as real drags from the inventory bar, the bar's items, flags, black-bar texts and the
// sounds asked for since the last look.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {

// The clock until nothing but background work is left; a lock that nothing releases fails the
// test. The hidden skip button's charge video stands still off the live tree and is left out.
void settle(Harness& h);
std::string currentZone(Harness& h);
void openZone(Harness& h, const std::string& zone);
void closeZone(Harness& h);
// A real drag of the item from the bar onto the target, then the clock until idle. A black-bar
// text left from before lies over the bar: the player clicks it away first.
void dropFromBar(Harness& h, const std::string& item, const std::string& target);
bool inBar(Harness& h, const std::string& item);
bool isDone(Harness& h, const std::string& event);
// How many sounds played so far have `sound` in their path.
std::size_t timesPlayed(const Harness& h, const std::string& sound);
// The black-bar text with this id was shown ("<id>", "bbt_<id>" or "str_bbt_<id>").
bool textShown(const Harness& h, const std::string& id);
int countOf(const std::vector<std::string>& list, const std::string& s);

// The tracks (not the effects) playing now that were last started before `since`, as "<channel>
// <path>": what the level or room left before then left behind.
std::vector<std::string> tracksLeftFrom(const Harness& h, double since);

// The sounds played since the last call of `fresh`.
class SoundLog {
 public:
  std::vector<std::string> fresh(const Harness& h);
  void skip(const Harness& h) { fresh(h); }
  void reset() { seen_ = 0; }

 private:
  std::size_t seen_ = 0;
};

}  // namespace qv::test
