// Exhibits entered directly on a chapter 1 profile, or on one saved at a later stage of the
// scene, played through the real pointer: loose objects and pieces pressed, moved and released,
// exhibits reported by their handlers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

inline constexpr const char* kScene = "ho_exhibits";
inline constexpr const char* kEvent = "win_exhibits";

using Strings = std::vector<std::string>;

// The loose objects in the order of their numbers, and the exhibit each frees.
inline const Strings kLoose = {"weight", "hat", "spray", "diamond", "boxamulet", "knife"};
inline const Strings kFreed = {"glasses", "spear", "turtle", "beaker", "horn", "fish"};
inline const Strings kUnmarked = {"scroll", "bracers", "doll", "ritualknife", "glove", "flute"};

struct Point {
  double x, y;
};

class ExhibitsTest : public ModuleTest {
 protected:
  ExhibitsTest()
      : ModuleTest("ho_exhibits", "assets/levels/level1/ho_exhibits/mod_exhibits", "win_exhibits") {
  }
  void SetUp() override { launch(true); }

  // A new game on a new profile (when `fresh`) or the one of `dir`; not in the scene yet.
  void launch(bool fresh) override;
  // A profile saved inside the scene at `stage` (2, 3, or 4: every stage done and the win not
  // played), with the pieces `placed` in their slots, loaded in a fresh game and entered.
  void enterSavedAt(int stage, const std::vector<int>& placed = {});
  // The collector's edition's extras room on a profile that has won the scene in the story, and
  // a replay of it started there.
  void startExtras();
  void replayFromExtras();
  // The replay left through its exit gate, the question answered yes.
  void leaveReplay();
  // The clock runs 3 s past a reload, as the game settles.
  void afterReload() override { h->tick(3); }

  // Loose object n (1 to 6) pressed, dragged and released over `to` (its use area when none).
  void use(int n);
  void useAt(int n, Point to);
  void find(const std::string& task, int needpos = 0);
  // Every use, then every exhibit: the scene moves on to the picture.
  void playStage1();
  // Piece i pressed, dragged and released at `to`; the clock is not moved on.
  void dropPiece(int i, Point to);

  int stage();
  std::vector<int> pieces();
  bool unmarked(const std::string& task);
  const pf::ObjectProps& props(const std::string& o) { return h->props(o); }
  // Where the hint's rings landed, in the game field.
  std::vector<Point> hinted();
  void hint();

  // The next `start` gives the game a stand-in showroom to come back to.
  bool showroom = false;
  // The scene the extras room's replay page shows.
  int scenePage = 1;
};

}  // namespace qv::test
