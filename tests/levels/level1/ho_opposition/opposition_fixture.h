// Opposition entered directly on a chapter 1 profile whose alley is opened (the attack played),
// its finds clicked through the real pointer, so that a find outside the stage that takes input
// misses. The panels' shows and switches are recorded as the scene hands them its lists.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_opposition";
inline constexpr const char* kEvent = "win_opposition";
inline constexpr const char* kBack = "obj_opposition_back";
inline const Strings kFirstStage = {"brick", "pipe", "candlestick", "boot", "pan", "radio"};
inline const Strings kSecondStage = {"bottle", "lid",   "racket",    "scarf",
                                     "glove",  "wheel", "flashlight"};

class OppositionTest : public ModuleTest {
 protected:
  OppositionTest()
      : ModuleTest("ho_opposition", "assets/levels/level1/ho_opposition/mod_opposition",
                   "win_opposition") {}
  void SetUp() override { launch(true); }

  // A new game on a new profile (the car park's opening and, unless `attackToCome`, the alley's
  // attack done), or the saved profile again.
  void start(bool fresh, bool attackToCome = false);
  void launch(bool fresh) override { start(fresh); }
  // The collector's edition's extras room on a new profile that has won the scene in the story,
  // and a replay started there by its buttons (`browse` moves the list on to this scene).
  void startExtras();
  void replayFromExtras(bool browse);
  // Saves, loads the profile in a fresh game and lets the level resume where it was saved.
  void done(const Strings& events);
  void enter();
  void idle();

  // The finds by a click on their objects; false when the click reached no object.
  bool click(const std::string& object);
  void findFirst(const Strings& names);
  void findSecond(const Strings& names);
  // Plays stage 1 (and stage 2) out, with the stage change that follows.
  void toStage(int stage);

  int stage();
  int brickState();
  int finds();
  const pf::ObjectProps& props(const std::string& o) { return h->props(o); }
  // The ambiences playing, by file name.
  Strings ambiences();

  // "TaskPanelShow brick pipe … | 1,2,3 4,5,6", "ItemPanelShow itm_opposition_bottle …",
  // "ChangeTaskPanelToItemPanel …", "ChangeItemPanelToTaskPanel globe": what the panels were
  // handed since the last look.
  Strings panels();

 private:
  void watchPanels();
  Strings panels_;
};

}  // namespace qv::test
