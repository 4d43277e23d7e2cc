// The map's rules as plain functions: the tiles offered, when a path must be wiped, the strokes'
// geometry, the skipped path, and a damaged saved board read as far as it makes sense.
#include <gtest/gtest.h>

#include "levels/level1/mg_onmap/board.h"
#include "runtime/json.h"

namespace qv::level1::onmap {
namespace {

using Tiles = std::vector<Tile>;

// The 21 tiles are the start and 20 steps, four rounds of a five-symbol cycle. The start's own
// symbol is not checked, so the expected symbol begins at 1 with the first step.
TEST(OnmapBoardTest, TheSkippedPathStepsOnTheCycleFourTimesAndEndsAtTheGoal) {
  const auto path = skippedPath();
  ASSERT_EQ(path.size(), 21u);
  EXPECT_EQ(path.front(), kStart);
  EXPECT_EQ(path.back(), kGoal);
  int expected = 1;
  for (std::size_t i = 1; i < path.size(); ++i) {
    EXPECT_TRUE(neighbours(path[i - 1], path[i])) << i;
    EXPECT_EQ(symbolAt(path[i]), expected) << i;
    expected = following(expected);
  }
}

TEST(OnmapBoardTest, OfferedTilesAndWipes) {
  struct Case {
    const char* what;
    Model m;
    Tiles offered;
    bool wipe;
  };
  // A model is the expected symbol and the path so far. Offered tiles are the last tile's
  // neighbours not yet on the path: from {2, 1} in the corner case, {1, 1}, {3, 1} and {2, 2} are
  // taken and {2, 0} is off the board, which leaves none and forces a wipe. The goal offers none
  // either but is not wiped.
  const Case cases[] = {
      {"the start", startingModel(), {{3, 3}, {4, 2}, {4, 4}, {5, 3}}, false},
      {"a right step", {2, {{4, 3}, {5, 3}}}, {{5, 2}, {5, 4}, {6, 3}}, false},
      {"a wrong last step", {1, {{4, 3}, {3, 3}}}, {{2, 3}, {3, 2}, {3, 4}}, true},
      {"a corner with every neighbour taken",
       {1, {{4, 3}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 1}, {2, 1}}},
       {},
       true},
      {"the goal", {5, {skippedPath().begin(), skippedPath().end()}}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(offered(c.m), c.offered);
    EXPECT_EQ(mustWipe(c.m), c.wipe);
  }
}

TEST(OnmapBoardTest, AStrokeLiesHalfWayRoundedUpAndStandsUprightBetweenRows) {
  struct Case {
    Tile a, b;
    pf::Vec2 at;
    double angle;
  };
  // The middle of 190 and 269 is 229.5, rounded up to 230, and swapping the two tiles changes
  // nothing. Tiles in one column get a quarter turn, 1.57.
  const Case cases[] = {
      {{2, 7}, {3, 7}, {230, 548}, 0},  // 190 and 269
      {{3, 7}, {2, 7}, {230, 548}, 0},
      {{4, 3}, {5, 3}, {385, 235}, 0},
      {{8, 5}, {8, 4}, {657, 352}, 1.57},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strokePlace(c.a, c.b), c.at);
    EXPECT_EQ(strokeAngle(c.a, c.b), c.angle);
  }
}

TEST(OnmapBoardTest, ADamagedSavedBoardIsReadAsFarAsItMakesSense) {
  struct Case {
    const char* what;
    const char* saved;
    const char* read;  // the model written back
    bool problem;
  };
  // The path is kept up to its first bad tile, and a path that fails at once becomes the start {4,
  // 3} alone. An expected symbol in range survives even when the path is cut, while the 9 is
  // replaced by 2, which fits one right step.
  const Case cases[] = {
      {"a sound path", "[3,[[4,3],[5,3],[6,3]]]", "[3,[[4,3],[5,3],[6,3]]]", false},
      {"a wrong symbol kept for the wipe", "[1,[[4,3],[3,3]]]", "[1,[[4,3],[3,3]]]", false},
      {"a jump", "[3,[[4,3],[5,3],[7,3],[8,3]]]", "[3,[[4,3],[5,3]]]", true},
      {"a tile twice", "[4,[[4,3],[5,3],[4,3]]]", "[4,[[4,3],[5,3]]]", true},
      {"off the board", "[2,[[4,3],[4,2],[4,1],[4,0]]]", "[2,[[4,3],[4,2],[4,1]]]", true},
      {"a broken entry", "[2,[[4,3],\"far\",[4,5]]]", "[2,[[4,3]]]", true},
      {"a half tile", "[2,[[4,3],[4.5,3]]]", "[2,[[4,3]]]", true},
      {"another start", "[2,[[5,3],[6,3]]]", "[2,[[4,3]]]", true},
      {"no path", "[2]", "[2,[[4,3]]]", true},
      {"the expected symbol out of range", "[9,[[4,3],[5,3]]]", "[2,[[4,3],[5,3]]]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Value saved;
    std::string err;
    ASSERT_TRUE(rt::parseJsonText(c.saved, saved, err)) << err;
    // Stays empty for a sound board, so its text doubles as the sign of damage.
    std::string problem;
    const Model m = readState(*saved.table(), problem);
    EXPECT_EQ(rt::dumpJson(rt::Value(newState(m))), c.read);
    EXPECT_EQ(!problem.empty(), c.problem) << problem;
  }
}

}  // namespace
}  // namespace qv::level1::onmap
