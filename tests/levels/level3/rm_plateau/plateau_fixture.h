// The plateau entered from a profile whose flags the test sets (the chapter resumes there): the
// room rebuilt from them, its story step played at the entry, the live handlers played against
// it; the trap scene, the minigame and the catacombs stand in as empty rooms, the eagle's pauses
// are scripted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The plateau's events up to each phase of its story, the desert's way there included.
Strings plateauPhase(int phase);

class PlateauTest : public RoomFixture {
 public:
  PlateauTest();

  // A profile resumed on the plateau with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  void enterRoom(const std::string& room);
  // Whether a sound of that file is still playing (an ambience, a loop).
  bool tracked(const char* file) const;
  double miniature(const std::string& room) const;
  std::string currentDialog() const;
  // Times the sound was played since the last count, added up over the test.
  int count(const std::string& sound);
  // The dialogue strip's continue, pressed where a person presses it.
  void continueDialogue();
  void skipDialogue();

  std::shared_ptr<rt::ScriptedRandom> random = std::make_shared<rt::ScriptedRandom>();

 protected:
  Strings steadyState() override;

 private:
  Strings heard_;
};

}  // namespace qv::test
