// The video game entered directly on a saved chapter 2 profile, with the opponent's draws
// scripted. The lounge, which the game returns to, is a small stand-in room holding the gate
// into the game. The stand-in's sequences run at 25 frames a second: the robots' intro 1 s, a
// punch, a shield's raise and lowering and a power strike 0.4 s each, a charge 0.6 s, a death
// and each result window 1 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

class VideogameTest : public ModuleTest {
 public:
  VideogameTest()
      : ModuleTest("mg_videogame", "assets/levels/level2/mg_videogame/mod_videogame",
                   "win_videogame") {}
  // From the end of the robots' intro, when the duel is live, to the opponent's first decision.
  static constexpr double kFirstDecision = 2;

  void SetUp() override { launch(true); }

  // Chapter 2 on the profile of a new folder (`fresh`) or the kept one, with the lounge's stand-in.
  void launch(bool fresh) override;
  // Into the game, until it takes input.
  void enter();
  void leave();
  // The start window's control, then the fighter's: on to the moment the duel is live.
  void toChoice();
  void toDuel(int fighter = 1);
  // Queues the opponent's next draws (the 1-2 and 1-3 draws of its decisions and continuations).
  void draws(const std::vector<int>& values);

  // A press and a release at a button's centre, as a hand does it.
  void press(int button);
  void release();
  // The saved result record, as JSON.
  std::string result(const std::string& track = "");
  // The pips of a fighter that stand lit.
  int pips(int fighter);
  bool buttonsTakeInput();
  int sounds(const std::string& stem);
  // The hums the sound player has playing now.
  int humsPlaying();
  bool mark(const char* set);

  std::shared_ptr<rt::ScriptedRandom> random;
};

}  // namespace qv::test
