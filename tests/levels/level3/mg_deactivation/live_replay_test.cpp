// Played live, saved and loaded in a fresh game: a board with stones moved and lines lit, and the
// game won before the globe's take, are what the progress replay and the drawing make of the
// profile.
#include <algorithm>
#include <regex>

#include "deactivation_fixture.h"
#include "levels/level3/mg_deactivation/mg_deactivation.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using namespace level3::deactivation;
using Strings = std::vector<std::string>;

// Left out: the gate highlights, which glow on a loop of their own on touch screens, and the skip
// button's charge, which runs on for as long as the game is open.
Strings steady(Harness& h) {
  Strings out = levelState(h, kModule, {});
  std::erase_if(out, [](const std::string& line) { return line.find("_focus ") != line.npos; });
  for (auto& line : out) line = std::regex_replace(line, std::regex("\"skiptimer\":[0-9.]+,"), "");
  return out;
}

TEST_F(DeactivationTest, AMovedBoardIsTheBoardAsRebuilt) {
  enter();
  for (int i = 0; i < 3; ++i) {
    const Plan p = plan(1, positions());
    ASSERT_NE(p.stone, 0);
    dragStone(p.stone, p.to);
  }
  EXPECT_EQ(rebuiltDifferences(
                h, steady,
                [this] {
                  reload();
                  enter();
                },
                stone(1, 1)),
            Strings{});
}

TEST_F(DeactivationTest, AWonGameBeforeTheTakeIsTheGameAsRebuilt) {
  enter();
  run("mg_deactivation.Skip()");
  h->runUntilIdle(60);
  ASSERT_TRUE(done("win_deactivation"));
  EXPECT_EQ(rebuiltDifferences(
                h, steady,
                [this] {
                  reload();
                  enter();
                },
                kGlobe),
            Strings{});
}

}  // namespace
}  // namespace qv::test
