// The lounge entered directly on a saved chapter 2 profile whose flags the test sets: the room
// rebuilt from them, its handlers played against it, drops made as real drags from the bar. The
// party room, which the lounge's opening changes and its gate leads to, is a small stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/room_fixture.h"
#include "support/room_play.h"
#include "support/room_probe.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The lounge's states as saved flags, each the one before with more done.
extern const Strings kOpened;     // Zediza has spoken
extern const Strings kCardHeld;   // Ridezov's card taken, the gum still on the slot
extern const Strings kCardOut;    // the oracle has dispensed the prediction card
extern const Strings kCardTaken;  // the prediction card taken and Ridezov's reaction seen
extern const Strings kGamepad;    // the gamepad offered and clicked, the video game not ended
extern const Strings kAfterGame;  // the video game and the conversation after it over

class LoungeTest : public RoomFixture {
 public:
  LoungeTest();
  // A fresh profile in a new data folder with the chapter's way to the lounge and `events` done,
  // saved and played again from its save; the lounge is not entered yet.
  void start(const Strings& events);
  void enter(const std::string& room = "rm_lounge");

  std::string sequence(const std::string& o) const { return h->props(o).sequence; }
  bool locked() const { return h->locked(); }
  std::string room() const;
  std::string currentDialog() const;
  std::string hint(const std::string& event, const char* field) const;
  // The room and its zones, the bar, the map and the saved progress as a fresh game would
  // rebuild them, without the gates' highlights.
  Strings steadyState() override;

 protected:
  void reenter() override { enter(); }
};

}  // namespace qv::test
