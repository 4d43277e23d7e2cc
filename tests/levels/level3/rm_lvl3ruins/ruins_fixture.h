// The ruins entered from a profile whose flags the test sets (the chapter resumes there): the
// room rebuilt from them, its arrival played at the entry, the live handlers played against it;
// the catacombs, the sanctuary and the fire circle stand in as empty rooms.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The ruins' events up to each step of its story: 0 the arrival still to come, 1 arrived,
// 2 the guardian holding the first hint part out, 3 the part taken, 4 the pedestal lit,
// 5 the search won, 6 the statues' first gifts and the third hint part, 7 the cover playing,
// 8 the cover won, 9 back with the staff and the scroll to place, 10 the mage statue's gifts
// waiting, 11 both of its gifts taken.
Strings ruinsStep(int step);

class RuinsTest : public RoomFixture {
 public:
  RuinsTest();

  // A profile resumed in the ruins with `events` done, its entry let run until idle; `edit`
  // changes the saved record first.
  void resume(const Strings& events, const std::function<void(const rt::TablePtr&)>& edit = {});
  void enterRoom(const std::string& room);
  std::string currentDialog() const;
  double currentTask() const;
  std::string mapRecord() const;
  // Times the sound was played since the game's launch.
  int played(const std::string& sound) const;
  void continueDialogue();
  void skipDialogue();
  // The interface's input, as the HUD's widgets take it.
  bool interfaceInput();
  // The hint record's field for an event.
  std::string hintField(const std::string& event, const char* field) const;
  // The cover's saved places.
  std::vector<int> coverPlaces() const;
};

}  // namespace qv::test
