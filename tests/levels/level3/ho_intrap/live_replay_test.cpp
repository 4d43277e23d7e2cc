// Played live, saved and loaded in a fresh game: the scene halfway through its finds with the
// note screen used, and halfway through a stone stage, are what the progress replay and the
// scene's rebuild make of the profile.
#include <algorithm>

#include "intrap_fixture.h"
#include "levels/level3/ho_intrap/ho_intrap.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using namespace level3::intrap;

// Left out: the gate highlights, which glow on a loop of their own on touch screens whenever a
// room is entered.
Strings steady(Harness& h) {
  Strings out = levelState(h, kModule, {});
  std::erase_if(out, [](const std::string& line) { return line.find("_focus ") != line.npos; });
  return out;
}

TEST_F(IntrapTest, TheFindsHalfwayAreTheSceneAsRebuilt) {
  openScene();
  for (const char* item : {"chocolate", "pen", "key"}) find(item);
  click(kSmallNote);
  find("snake");
  click("obj_intrap_note_close");
  EXPECT_EQ(rebuiltDifferences(
                h, steady,
                [this] {
                  reload();
                  enter();
                },
                "obj_intrap_cactus"),
            Strings{});
}

TEST_F(IntrapTest, AStoneStageHalfwayIsTheSceneAsRebuilt) {
  saveProgress(2, {});
  enter();
  idle();
  for (int p : {2, 4}) {
    stone(p, 1);
    stone(p, 2);
  }
  EXPECT_EQ(rebuiltDifferences(
                h, steady,
                [this] {
                  reload();
                  enter();
                },
                pairStone(3, 1)),
            Strings{});
}

}  // namespace
}  // namespace qv::test
