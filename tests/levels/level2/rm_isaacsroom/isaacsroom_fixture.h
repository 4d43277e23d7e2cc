// Isaac's room entered directly on a profile whose flags (and game mode) the test sets: the room
// rebuilt from them, its opening and handlers played against it, drops made as real drags from
// the bar.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"
#include "support/room_play.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class IsaacsRoomTest : public ModuleTest {
 protected:
  IsaacsRoomTest();

  // A fresh profile in a new data folder with `events` done in the game mode, saved, played
  // again from its save (in the collector's edition with `collectors`); the room is not entered
  // yet.
  void start(const Strings& events, int gameMode = 0, bool collectors = false);
  void enterRoom();
  // Back to the gallery hall, every step let end.
  void leaveRoom();
  void idle() { settle(*h); }
  void give(const std::string& item);
  void drop(const std::string& item, const std::string& target);
  void press(const std::string& object);
  // Cases of a table each start again: the sounds are counted from the start.
  Strings newSounds() { return sounds_.fresh(*h); }
  int wrongUses();
  bool input(const std::string& o) const { return exists(o) && h->props(o).input; }
  double opacity(const std::string& o) const { return exists(o) ? h->props(o).opacity : -1; }
  std::string currentDialog() const;
  // Live state, then the same profile rebuilt in a fresh game: both must match.
  void expectReplaySame();

 private:
  void launch(bool fresh) override;
  // The relaunched game let settle, its wrong uses counted, the bar kept open.
  void afterReload() override;
  SoundLog sounds_;
  int wrong_ = 0;
  bool collectors_ = false;
};

// The flags of each phase, in the story's order.
extern const Strings kProjected;  // the projector has shown the gate into Isaac's story
extern const Strings kLit;        // the story won and the room lit
extern const Strings kSandUsed;   // back from the ruins with the sand used on the shelf
extern const Strings kWaiting;    // Ridezov waits with the bag

}  // namespace qv::test
