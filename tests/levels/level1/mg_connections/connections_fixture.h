// Connections entered directly on a saved chapter 1 profile: cards dropped as the layout's
// release does (the pointer put where the player lets go, then `DropPicture`), or pressed,
// moved and released at the console; boards solved from the solution table.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level1/mg_connections/boards.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

class ConnectionsTest : public ModuleTest {
 public:
  ConnectionsTest()
      : ModuleTest("mg_connections", "assets/levels/level1/mg_connections/mod_connections",
                   "win_connections") {}
  void SetUp() override { launch(true); }

  bool done(const std::string& event) { return isDone(event); }

  void launch(bool fresh) override;
  // Saves, and plays the same profile in a fresh game (in no room until `enter`).
  // A fresh profile, the game entered with its first note closed and the boards before `board`
  // solved.
  void freshAtBoard(int board);

  std::string note();
  level1::connections::Model model(const std::string& track = "");

  // Card p of the current board let go at the point, and its flight let end.
  void dropAt(int card, pf::Vec2 at);
  void dropInSlot(int card, int column, int slot);
  // The board solved with its solution's columns, each column's cards in the slots `order`
  // gives (1-based positions within the column; the solution's order when empty), and the
  // slide to the next board (or the win) let end.
  void solve(int s, const std::vector<std::vector<int>>& order = {});
};

}  // namespace qv::test
