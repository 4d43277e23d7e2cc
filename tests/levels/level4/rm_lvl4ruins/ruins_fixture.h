// The ruins entered from a profile whose flags the test sets (the chapter resumes there): the
// room rebuilt from them, its live handlers, the vision and the guardian's conversation played
// against it; the desert stands in as an empty room.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The chapter's events up to the ruins' first entry (the observation won).
Strings toTheRuins();
// Entered once: the first entry's map and task are in.
Strings inTheRuins();
// The trap floor's game won and the eye taken: the guardian waits for it.
Strings atTheGuardian();

class RuinsTest : public RoomFixture {
 public:
  RuinsTest();

  // A profile resumed in the ruins with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  void enterRoom(const std::string& room);
  std::string currentDialog() const;
  // An ambience of that file name is playing.
  bool ambience(const std::string& file) const;
  // A press at the object's centre with the clock moved on a little, so that what it starts is
  // seen under way.
  void click(const std::string& object);

 protected:
  void reenter() override;
};

}  // namespace qv::test
