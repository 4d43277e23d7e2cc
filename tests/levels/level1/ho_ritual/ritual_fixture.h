// Ritual entered directly on a chapter 1 profile, its symbols clicked through their pointer
// handlers; a small subway room stands in for the scene's exit room, with the objects the
// win's parts delete there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

inline constexpr const char* kScene = "ho_ritual";
inline constexpr const char* kEvent = "win_ritual";

class RitualTest : public ModuleTest {
 protected:
  RitualTest() : ModuleTest(kScene, "assets/levels/level1/ho_ritual/mod_ritual", kEvent) {}
  void SetUp() override { launch(true); }

  // A new game on the profile of `dir` (a new profile when `fresh`), past the car park's
  // opening. The scene is not entered yet.
  void launch(bool fresh) override;
  // The collector's edition's extras room on a new profile that has won the scene in the story,
  // and a replay of it started there by its buttons.
  void startExtras();
  void replayFromExtras();
  // Saves, loads the profile in a fresh game and lets the level resume where it was saved.
  // The clock runs 3 s past a reload, as the game settles.
  void afterReload() override { h->tick(3); }

  // Clicks the symbols (numbers ij) at their finds' objects, as the hint shows them, a second
  // apart; what the last one starts is let run when `settle`, else the click is the last thing
  // done.
  void find(const std::vector<int>& symbols, bool settle = true);
  // The four symbols of each stage from 1 up to `last`.
  void finishStages(int last, bool settle = true);
  // Ticks in small steps until `sound` has been asked for, at most `limit` seconds; false when
  // it never was.
  bool tickUntilSound(const std::string& sound, double limit = 10);

  // Runs until idle; the inventory bar's own closing timer, which the scene's header mode keeps
  // restarting, is left out.
  std::string idle(double limit);

  std::vector<std::vector<int>> savedState();
  int stage();
  const pf::ObjectProps& props(const std::string& o) { return h->props(o); }
  bool inBar(const std::string& item);

 private:
  void registerSubway();
  bool chosen_ = false;
};

}  // namespace qv::test
