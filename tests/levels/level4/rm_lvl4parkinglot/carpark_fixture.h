// The car park entered from a profile on the bonus track whose flags the test sets (the chapter
// resumes there): the room rebuilt from them, its zones, keypad and sticker case played against
// it through the real pointer, with Arthur's study as the chapter builds it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "support/live_replay.h"
#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The car park's events up to each step of its story, the desk's way there included: 1 the first
// entry, 2 the door's code used, 3 the keypad solved and the truck's oil taken, 4 the hammer
// used on the truck, 5 the emblems in the case, 6 the case solved and the bag's knife found.
Strings carParkAt(int step);

class CarParkTest : public RoomFixture {
 public:
  CarParkTest();

  // A profile resumed in the car park with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  // The saved `state` of a puzzle's entry, as JSON ("null" without one).
  std::string board(const std::string& event) const;
  // The field of a hint record.
  std::string hintOf(const std::string& event, const char* field) const;
  // The room's map record as JSON.
  std::string mapRecord() const;
  bool locked() const { return h->locked(); }
  // The item into the bar unless the replay has put it there.
  void hold(const std::string& item);
};

}  // namespace qv::test
