// Look into the past entered directly on a chapter 1 profile (the study opened, the first two
// tutorial pages passed unless a test wants them), played through the real pointer: clues
// clicked by their handlers, cards and events pressed, moved and released.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

inline constexpr const char* kScene = "ho_lookintopast";
inline constexpr const char* kEvent = "win_lookintopast";

// The clue order the story's own example uses: its pairs complete as 2, 1, 4, 5, 3.
inline const std::vector<int> kExampleClues = {3, 4, 1, 7, 2, 8, 9, 10, 5, 6};

struct Point {
  double x, y;
};
// Slot i of the evidence column and of the timeline, i = 1 to 5.
Point cardSlot(int i);
Point timelineSlot(int i);

class PastTest : public ModuleTest {
 protected:
  PastTest()
      : ModuleTest("ho_lookintopast", "assets/levels/level1/ho_lookintopast/mod_lookintopast",
                   "win_lookintopast") {}
  void SetUp() override { launch(true); }

  // A new game on the profile of `dir` (a new profile when `fresh`, with the first two tutorial
  // pages passed unless `pages`). The study is not opened yet.
  void start(bool fresh, bool pages = false);
  void launch(bool fresh) override { start(fresh); }
  // The collector's edition's extras room on a new profile that has won the scene in the story,
  // and a replay started there by its buttons.
  void startExtras();
  void replayFromExtras();
  // Saves, loads the profile in a fresh game and lets the level resume where it was saved.
  // The clock runs 3 s past a reload, as the game settles.
  void afterReload() override { h->tick(3); }
  void done(const std::vector<std::string>& events);
  // The first entry goes through the study, whose opening sends the player in; later ones go
  // straight in.
  void enter();
  void enterThroughTheStudy();

  // Clicks the clues in order; the last one's stage change is let run when `settle`.
  void findClues(const std::vector<int>& clues, bool settle = true);
  // Presses card (kind 1) or event (kind 2) k, moves it to `to` and releases it there.
  void drag(int kind, int k, Point to);
  // The picture the pointer holds after a swap, moved to `to` and put down there.
  void dropHeld(Point to);
  std::string held();
  void click(const std::string& object);
  // The five right cards, then (when `events`) the five right events, for the example order.
  void placeAllCards();
  void placeAllEvents();

  // Saved fields of the entry: its lists as numbers, its stage, and its finds of one task.
  std::vector<int> savedList(const std::string& field, int index = 0);
  int stage();
  int finds(const std::string& task);
  const pf::ObjectProps& props(const std::string& o) { return h->props(o); }
};

}  // namespace qv::test
