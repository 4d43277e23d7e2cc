// The plateau entered from a profile on the bonus track whose flags the test sets (the chapter
// resumes there): the room rebuilt from them, its four zones, the fallen tree and the order exit
// played against it through the real pointer, with Zediza's room as a stand-in to go on to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/live_replay.h"
#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The plateau's events up to each step of its story, the way there included: 0 the way onto the
// plateau, 1 the first entry with what lies free, 2 the hatchet used at the order exit with the
// liana and the horns taken, 3 the pit's branches and liana in with the sand held, 4 the cave's
// items back (the beast parts, the potion, the vessel whole), 5 the fallen tree won.
Strings plateauAt(int step);

class PlateauTest : public RoomFixture {
 public:
  PlateauTest();

  // A profile resumed on the plateau with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  // The saved `state` of a puzzle's entry, as JSON ("null" without one).
  std::string board(const std::string& event) const;
  std::string hintOf(const std::string& event, const char* field) const;
  bool locked() const { return h->locked(); }
  // The item into the bar unless the replay has put it there.
  void hold(const std::string& item);
  // The cave's drop of the whole vessel on the tree, as its handler plays it: the use's parts,
  // then the third soul taken.
  void vesselOnTheTree();

 protected:
  using RoomFixture::steadyState;
  // The items the desert and the cave hand over are given to the bar by the tests, and no
  // replay brings them back while those rooms are not built.
  Strings steadyState() override;
};

}  // namespace qv::test
