// The sanctuary entered from a profile whose flags the test sets (the chapter resumes there): the
// room rebuilt from them, its entry played, the live handlers played against it; the ruins and
// the ritual stand in as empty rooms.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class SanctuaryTest : public RoomFixture {
 public:
  SanctuaryTest();

  // A profile resumed in the sanctuary with `events` done; with `settle` its entry runs until
  // idle, else the clock stands at the entry's start.
  void resume(const Strings& events, bool settle = true);
  void enterRoom(const std::string& room);
  // Whether a sound of that file is still playing (an ambience, a loop).
  bool tracked(const char* file) const;

 protected:
  Strings steadyState() override;
};

}  // namespace qv::test
