// What a room's tests read from a running game beside the harness's own readings: event flags,
// the dialogue marker, the black-bar texts, the sounds since the last look and the wrong-use
// reactions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/room_play.h"  // inBar

namespace qv::test {

bool eventDone(Harness& h, const std::string& event);
// `current_dialog` of `common_impl`: the character's group that refuses item drops.
std::string currentDialog(Harness& h);
// The black-bar text `id` was asked for, by its id or its string id.
bool shownText(const Harness& h, const std::string& id);

// The sounds played since the previous call, by path.
class SoundCursor {
 public:
  std::vector<std::string> fresh(const Harness& h);
  void reset() { seen_ = 0; }

 private:
  std::size_t seen_ = 0;
};

// Counts the wrong-use reactions of the game it watches (a new game is watched anew).
class WrongUses {
 public:
  void watch(Harness& h);
  // The reactions since the previous call.
  int take();

 private:
  int count_ = 0;
};

}  // namespace qv::test
