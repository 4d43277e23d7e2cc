// A person who walks away from a character's conversation: the gate or exit pressed at its
// centre while the talk runs must hold the room (no room change, the talk goes on), and once the
// talk is over the HUD's buttons take a press again.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/chapter_run.h"
#include "support/harness.h"

namespace qv::test {

struct TalkLeft {
  const char* name;
  // Where the chapter stands before the talk (run on the stretch's fresh profile).
  std::function<void(Harness&)> prepare;
  // The room the saved game resumes in; the hint-following player goes on from there until the
  // conversation is on screen.
  std::string room;
  // The gate or exit pressed at its centre while the conversation runs.
  std::string gate;
  // The gate takes a press there at all; false for one that waits inactive (the press lands on
  // whatever lies under it).
  bool live = true;
  // The edition the games are built as.
  const char* edition = "standard";
};

inline void PrintTo(const TalkLeft& c, std::ostream* os) {
  *os << c.name;
}

// A stretch's profile with the chapter's list done through `last`, resumed in `room`.
std::function<void(Harness&)> listedThroughIn(const char* last, const char* room);

// The HUD's hint, map and menu buttons that hit testing at their centres does not give to them.
std::vector<std::string> hudButtonsNotPressable(Harness& h);

// Plays `c` on `chapter` and checks it as a test does (failures are reported, nothing thrown).
void expectTalkHoldsTheRoom(const Chapter& chapter, const TalkLeft& c);

}  // namespace qv::test
