// Deactivation played in a stand-in chapter 3 that holds only it and the plateau it returns to (a
// room with the gate into the game), on a profile kept in a folder, through the real pointer:
// each stone dragged from its centre, as a hand does. The light's first wave runs 2 s, its second
// a little over 2 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level3/mg_deactivation/boards.h"
#include "support/module_fixture.h"

namespace qv::test {

class DeactivationTest : public ModuleTest {
 public:
  DeactivationTest()
      : ModuleTest("mg_deactivation", "assets/levels/level3/mg_deactivation/mod_deactivation",
                   "win_deactivation", "level3") {}
  void SetUp() override { launch(true); }

  // A fresh folder when `fresh`, the chapter started with its stand-ins.
  void launch(bool fresh) override;
  // Into the game from the plateau, its transition let end.
  void enter();
  // The saved board written before the game is entered, as the profile holds it.
  void saveBoard(int board, const level3::deactivation::Positions& at);

  // Stone n of the board on screen pressed at its centre, dragged to `to` and let go there.
  void dragStone(int n, pf::Vec2 to);
  // The same, the pointer held at `to` without letting go.
  void pickUp(int n, pf::Vec2 to);
  void letGo();
  bool done(const std::string& event);
  std::string onScreen();
  rt::TablePtr entry(const std::string& track = "");
  int board();
  level3::deactivation::Positions positions();
  int sounds(const std::string& stem);
  // The lines of the saved board whose glow is shown, as "b_n_k".
  std::vector<std::string> lit();
  // The calls to `cmn.EndTimePassing` for the game.
  int timePassingEnds = 0;
};

}  // namespace qv::test
