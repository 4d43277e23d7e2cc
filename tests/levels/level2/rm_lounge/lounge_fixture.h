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
#include "support/room_play.h"
#include "support/room_probe.h"

namespace qv::test {

using Strings = std::vector<std::string>;

Strings with(const Strings& base, const Strings& extra);

// The lounge's states as saved flags, each the one before with more done.
extern const Strings kOpened;     // Zediza has spoken
extern const Strings kCardHeld;   // Ridezov's card taken, the gum still on the slot
extern const Strings kCardOut;    // the oracle has dispensed the prediction card
extern const Strings kCardTaken;  // the prediction card taken and Ridezov's reaction seen
extern const Strings kGamepad;    // the gamepad offered and clicked, the video game not ended
extern const Strings kAfterGame;  // the video game and the conversation after it over

class LoungeTest : public ::testing::Test {
 public:
  // A fresh profile in a new data folder with the chapter's way to the lounge and `events` done,
  // saved and played again from its save; the lounge is not entered yet.
  void start(const Strings& events);
  // Saves and plays the same profile in a fresh game.
  void reload();
  void enter(const std::string& room = "rm_lounge");
  void openZone(const std::string& zone);
  void closeZone();
  std::string zone();
  // The item into the bar as the room that holds it would put it there.
  void give(const std::string& item);
  void drop(const std::string& item, const std::string& target);
  // A press and a release at the object's centre, then the clock until idle.
  void click(const std::string& object);
  void idle();
  void tick(double s) { h->tick(s); }

  bool exists(const std::string& o) const { return h->hp.scene().exists(o); }
  bool input(const std::string& o) const { return exists(o) && h->props(o).input; }
  double opacity(const std::string& o) const { return exists(o) ? h->props(o).opacity : -1; }
  std::string sequence(const std::string& o) const { return h->props(o).sequence; }
  bool done(const std::string& e) const { return isDone(*h, e); }
  bool inBar(const std::string& item) const { return test::inBar(*h, item); }
  bool locked() const { return h->locked(); }
  std::string room() const;
  std::string currentDialog() const;
  std::string hint(const std::string& event, const char* field) const;
  bool shown(const std::string& id) const { return textShown(*h, id); }
  int textCount(const std::string& id) const;
  // Sounds played since the last call, by file name.
  Strings newSounds();
  int wrongUses();
  // The room and its zones, the bar, the map and the saved progress as a fresh game would
  // rebuild them, without the gates' highlights.
  Strings steadyState();
  // The live state, then the same profile reloaded and the lounge entered: both must match.
  void expectReplaySame();

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<Harness> h;

 private:
  void launch(bool fresh, const Strings& events);
  SoundLog sounds_;
  WrongUses wrong_;
};

}  // namespace qv::test
