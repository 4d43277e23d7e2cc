// On the map entered directly on a saved chapter 1 profile: tiles clicked as the layout's
// pointer-down does, saved paths written into the entry before the game is entered, and replays
// started the way the extras room starts them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level1/mg_onmap/board.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

class OnmapTest : public ModuleTest {
 public:
  OnmapTest() : ModuleTest("mg_onmap", "assets/levels/level1/mg_onmap/mod_onmap", "win_onmap") {}
  void SetUp() override { launch(true); }

  bool done(const std::string& event) { return isDone(event); }

  void launch(bool fresh) override;
  // Saves, and plays the same profile in a fresh game (in no game room until `enter`).
  // A collector's-edition game in the menu level's extras room, On the map won in the story.
  void startExtras();
  // Out of the game to the car park, without saving the room.
  void leave();

  // The saved board as the console prints it, without spaces.
  std::string board(const std::string& track = "");
  // The saved board replaced, saved and the profile played again in a fresh game.
  void saveBoard(const level1::onmap::Model& m);
  // A step onto the tile, with its stroke's fade let end (0.4 s) and `settle` more seconds.
  void step(level1::onmap::Tile t, double settle = 0.4);
  std::vector<level1::onmap::Tile> offeredTiles();
  std::vector<std::string> strokesShown();
};

}  // namespace qv::test
