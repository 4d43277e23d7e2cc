// The cave entered from a profile whose flags the test sets (the chapter resumes there): the room
// rebuilt from them, its live handlers and the lost souls' conversation played against it; the
// desert, the plateau and the exhibit scene stand in as empty rooms, the plateau with its fallen
// tree's gate and use place.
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

class CaveTest : public RoomFixture {
 public:
  CaveTest();

  // A profile resumed in the cave with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  void enterRoom(const std::string& room);
  std::string currentDialog() const;
  // The sounds since the last call, by file name.
  Strings heard() { return newSounds(); }
  // The parts of the multi-part item the bar shows ("inv_keypart" 2 of 3).
  int partsShown(const std::string& item, int of) const;
  bool locked() const;
  // Whether the gate still opens its zone on a click.
  bool gateLive(const std::string& gate) const;
  std::string hintField(const std::string& event, const char* field) const;
  // A press on the dialogue strip's continue or skip button.
  void pressContinue();
  void pressSkip();

  // The draws of every game the fixture starts.
  std::shared_ptr<rt::ScriptedRandom> random = std::make_shared<rt::ScriptedRandom>();

 protected:
  void reenter() override;
  // Left out of the comparison with the replay: the insects' loop, which runs on its own clock,
  // and the note's pointer handlers, which its first showing sets.
  Strings steadyState() override {
    return RoomFixture::steadyState({"anm_cave_bug_", "obj_prisoner_note "});
  }
};

}  // namespace qv::test
