// Figurines entered directly on a saved chapter 1 profile: the controls called as the layout's
// bindings call them, each hand's trip let end, the board read back from the saved entry. The
// near gallery, which the game returns to, is a small stand-in room holding what the game's
// parts change there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level1/mg_figurines/board.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

class FigurinesTest : public ModuleTest {
 public:
  FigurinesTest()
      : ModuleTest("mg_figurines", "assets/levels/level1/mg_figurines/mod_figurines",
                   "win_figurines") {}
  void SetUp() override { launch(true); }

  bool done(const std::string& event) { return isDone(event); }

  void launch(bool fresh) override;
  // Saves, and plays the same profile in a fresh game (in no room until `enter`).

  // "mg_figurines.<control>" and the hand's trip (or the refusal) let end.
  void play(const std::string& control);
  // The first `count` controls of the solution played (all of them when -1).
  void playSolution(int count = -1);
  // The board played to the turn into whole figurines (the solution's heads).
  static int headMoves();

  level1::figurines::Board board(const std::string& track = "");
  double opacity(const std::string& object) { return h->props(object).opacity; }
  bool input(const std::string& object) { return h->props(object).input; }
  std::string upHandler(const std::string& object);
  std::vector<std::string> sounds();
};

}  // namespace qv::test
