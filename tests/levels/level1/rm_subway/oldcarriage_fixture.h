// The old carriage's panel played in chapter 1 on a saved profile, hosted by a small stand-in
// of the subway module as the room hosts it, which enables the panel once fuel and engine part
// are in, as their parts do in the room.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/rm_subway/oldcarriage.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The car park's opening, then the old carriage made playable.
extern const Strings kPlayable;

class OldCarriageTest : public ModuleTest {
 public:
  OldCarriageTest()
      : ModuleTest("rm_subway", "assets/levels/level1/rm_subway/mod_subway",
                   level1::subway::kOldcarriageWin) {}
  // A fresh profile with `done` marked done, saved and played again from its save, in the
  // subway.
  void play(const Strings& done = kPlayable);
  // The profile kept in the folder, played again in the subway.
  void resume();
  void save();
  // A playable panel saved at the stage with the values, played again with its zone open.
  void playAt(const level1::subway::Values& values, int stage);
  // `play` without entering the subway.
  void startFresh(const Strings& done);

  // The zone opened; a panel solved already closes it again with the win.
  void openZone(bool staysOpen = true);
  void closeZone();
  std::string zone() const;
  // Ticks until nothing is pending and the lock is off ("" when so).
  std::string idle(double limit = 60);

  // A click on a control of the panel, through the pointer.
  void click(const std::string& object);
  void clickSwitch(int n) { click("anm_oldcarriage_switch" + std::to_string(n)); }
  void clickArrow(int n) { click("obj_oldcarriage_minigame_3_arrow_" + std::to_string(n)); }
  void pullLever() { click("obj_oldcarriage_minigame_4_1"); }
  // Slider n pressed where it stands, the pointer moved by each of `dx` in turn (y unmoved),
  // and let go; `during` runs after the last move, before the release.
  void dragSlider(int n, const std::vector<double>& dx, const std::function<void()>& during = {});

  // The saved panel: the current stage's values and the stage number.
  level1::subway::Values values() const;
  int stage() const;
  void setState(const level1::subway::Values& v, int stage);
  rt::TablePtr entry() const;
  bool done(const std::string& e) const { return isDone(e); }
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& path) const;
  int achievementChecks() const { return *achiev_; }

  // Every stage solved through the panel from the stage the game is at.
  void solveByPlay();
  void solveStage(int stage);

  std::shared_ptr<level1::subway::OldCarriage> puzzle;

 private:
  void start(bool fresh);
  void enterRoom();
  std::shared_ptr<int> achiev_ = std::make_shared<int>(0);
};

}  // namespace qv::test
