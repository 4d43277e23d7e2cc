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

namespace qv::test {

class ConnectionsTest : public ::testing::Test {
 public:
  void SetUp() override { start(true); }

  void start(bool fresh);
  // Saves, and plays the same profile in a fresh game (in no room until `enter`).
  void reload();
  void enter();
  // A fresh profile, the game entered with its first note closed and the boards before `board`
  // solved.
  void freshAtBoard(int board);
  // The player's way in from the extras room: the "secret" track, the module loaded afresh with
  // its Init and Load, the entry cleared, and the game entered without saving the room.
  void startReplay();

  std::string console(const std::string& line);
  rt::Value run(const std::string& code) { return h->run(code); }
  void tick(double s) { h->tick(s); }
  bool done(const std::string& event);
  std::string onScreen();
  std::string note();
  // In the track being played ("" for the saved current one).
  rt::TablePtr entry(const std::string& track = "");
  level1::connections::Model model(const std::string& track = "");
  std::string stateJson(const std::string& track = "");

  // Card p of the current board let go at the point, and its flight let end.
  void dropAt(int card, pf::Vec2 at);
  void dropInSlot(int card, int column, int slot);
  // The board solved with its solution's columns, each column's cards in the slots `order`
  // gives (1-based positions within the column; the solution's order when empty), and the
  // slide to the next board (or the win) let end.
  void solve(int s, const std::vector<std::vector<int>>& order = {});

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<Harness> h;
};

}  // namespace qv::test
