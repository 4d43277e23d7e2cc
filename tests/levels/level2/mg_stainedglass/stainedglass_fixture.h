// The stained glass entered directly on a saved chapter 2 profile. Ridezov's study, which the
// game returns to, is a small stand-in room holding the gate into the game and what the game's
// parts change there. Stars are pressed at their centres, so a constellation is panned under the
// magnifier before its stars are drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

class StainedglassTest : public ModuleTest {
 public:
  StainedglassTest()
      : ModuleTest("mg_stainedglass", "assets/levels/level2/mg_stainedglass/mod_stainedglass",
                   "win_stainedglass") {}
  void SetUp() override { launch(true); }

  // Chapter 2 on the profile of a new folder (`fresh`) or the kept one, with the study's stand-in.
  void launch(bool fresh) override;
  // Into the game, until it takes input.
  void enter();
  void leave();

  // Arrow k held for `steps` pan steps (one pointer move each), then released.
  void holdArrow(int k, int steps);
  // The pan that brings the stage's constellation under the magnifier, from where it stands.
  void panTo(double x, double y);
  void panUnder(int stage);
  // A press and a release at the star's centre, and the 0.3 s its animation holds the lock.
  void clickStar(int n);
  // Draws the path of stars, from a star selected or not.
  void path(const std::vector<int>& stars);
  // Every target line of the stage, panned under the magnifier, with the check's end.
  void solveStage(int stage);
  // The solver's moves said at the console, with a second's look after each batch, until the
  // game is won.
  void playSolversPlan();
  // The saved board, stored as a new profile's and played from its save.
  void savedBoard(const std::string& json);

  // The saved board as JSON.
  std::string board(const std::string& track = "");
  // The lights and the line pictures standing in the scene.
  int lights();
  int linePictures();
  bool takesInput(const std::string& object);
  // The log's lines about objects of the game that the scene does not hold.
  std::vector<std::string> missingObjects();
  int sounds(const std::string& path);
  bool mark(const char* set);
};

}  // namespace qv::test
