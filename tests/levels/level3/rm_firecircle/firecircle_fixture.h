// The fire circle entered from a profile whose flags the test sets (the chapter resumes there):
// its phase played at the entry, the guardian's click and the dialogues played against it, the
// real card game behind its gate and the real credits after the end; the ruins and the sanctuary
// stand in as rooms holding only what the fire circle takes out of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The fire circle's events done before phase `phase` (1 to 5).
Strings firecirclePhase(int phase);

class FirecircleTest : public RoomFixture {
 public:
  FirecircleTest();

  // A profile resumed in the fire circle with `events` done, its entry let run until the room
  // waits for the player (or the story has ended).
  void resume(const Strings& events);
  // The same profile saved and played again in a fresh game, let run as `resume` does.
  void replay();
  // The clock until nothing is pending, the credits' roll included.
  void settle();
  void enterRoom(const std::string& room);
  // The dialogue strip's buttons, pressed where a person presses them.
  void continueDialogue();
  void skipDialogue();
  // Times the sound (by file name) was played since the game's launch.
  int played(const std::string& sound) const;
  bool tracked(const std::string& file) const;
  std::string currentDialog() const;
  bool storyWon() const;
  bool inProgress() const;
  std::string resumeRoom() const;

 protected:
  Strings steadyState() override;
};

}  // namespace qv::test
