// The wreckage and the circle of stones close for good only with the last of the six takes the
// story needs from each, whichever order they come in: the mirror, the statuette and the stone
// heart taken early leave the zone open for what still lies there (also after a reload), and the
// last take closes it, the handle's hatchet and the ladle's sand included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desert_fixture.h"
#include "platform/headless/pointer.h"

namespace qv::test {
namespace {

constexpr const char* kWreck = "zz_lvl4wreckage";
constexpr const char* kWreckGate = "gzz_lvl4desert_lvl4wreckage";
constexpr const char* kCircle = "zz_circleofstones";
constexpr const char* kCircleGate = "gzz_lvl4desert_circleofstones";

// A step a person takes in the zone: a press on a picture, or an item dropped on its place.
struct Action {
  const char* item;  // "" for a press
  const char* target;
};

struct EndCase {
  const char* name;
  Strings done;
  const char* zone;
  const char* gate;
  std::vector<Action> early;  // the zone stays open after each of these
  Action last;                // this one closes it
};

class DesertZoneEnds : public DesertTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  void act(const Action& a) {
    if (*a.item) {
      hold(a.item);
      drop(a.item, a.target);
    } else {
      press(a.target);
    }
  }
};

TEST_P(DesertZoneEnds, TheZoneClosesOnlyWithTheLastOfItsTakes) {
  const auto& c = GetParam();
  resume(plus(toTheDesert(), c.done));
  openZone(c.zone);
  for (const auto& a : c.early) {
    act(a);
    EXPECT_EQ(zone(), c.zone) << a.target;
    EXPECT_TRUE(exists(c.gate)) << a.target;
  }
  EXPECT_FALSE(locked());
  // Rebuilt from the flags, the zone is still there to open, as it was left.
  expectReplaySame(c.zone);
  act(c.last);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(c.gate));
  EXPECT_FALSE(locked());
  expectReplaySame();
}

const Strings kChestsOpen = {"use_chesspiece", "use_unusuallockpick"};
const Strings kRunesIn = {"get_earthrune", "use_earthrune", "get_airrune", "use_airrune"};

INSTANTIATE_TEST_SUITE_P(
    Orders, DesertZoneEnds,
    ::testing::Values(
        EndCase{"MirrorAndStatuetteBeforeTheBell",
                plus(kChestsOpen, {"get_lvl4chisel", "get_beastskull", "get_woodenhandle",
                                   "use_woodenhandle", "get_hatchet"}),
                kWreck,
                kWreckGate,
                {{"", "spr_lvl4wreckage_oldmirror"}, {"", "spr_lvl4wreckage_waterdragonstatuette"}},
                {"", "spr_lvl4wreckage_bell1"}},
        EndCase{"StatuetteAndMirrorBeforeTheHandle",
                plus(kChestsOpen,
                     {"get_bell1", "get_lvl4chisel", "get_beastskull", "get_woodenhandle"}),
                kWreck,
                kWreckGate,
                {{"", "spr_lvl4wreckage_waterdragonstatuette"}, {"", "spr_lvl4wreckage_oldmirror"}},
                {"inv_woodenhandle", "obj_lvl4wreckage_use_woodenhandle"}},
        EndCase{"MirrorLastAsThePartAsks",
                plus(kChestsOpen, {"get_bell1", "get_lvl4chisel", "get_beastskull",
                                   "use_woodenhandle", "get_hatchet"}),
                kWreck,
                kWreckGate,
                {{"", "spr_lvl4wreckage_waterdragonstatuette"}},
                {"", "spr_lvl4wreckage_oldmirror"}},
        EndCase{"StoneHeartBeforeTheLadle",
                plus(kRunesIn, {"get_levitationstone", "get_oldbackpack", "use_chesspiece",
                                "get_oldmirror", "use_oldmirror"}),
                kCircle,
                kCircleGate,
                {{"", "spr_circleofstones_lvl4stoneheart"}},
                {"inv_woodenladle", "obj_circleofstones_use_woodenladle"}},
        EndCase{"StopperThenStoneHeart",
                plus(kRunesIn,
                     {"get_levitationstone", "get_oldbackpack", "get_sandpaper", "use_woodenladle",
                      "get_lvl4sand", "use_chesspiece", "get_oldmirror", "use_oldmirror"}),
                kCircle,
                kCircleGate,
                {{"", "spr_circleofstones_glassstopper"}},
                {"", "spr_circleofstones_lvl4stoneheart"}},
        EndCase{
            "StoneHeartBeforeTheLevitationStone",
            plus(kRunesIn, {"get_oldbackpack", "use_woodenladle", "get_lvl4sand", "get_sandpaper",
                            "use_chesspiece", "get_oldmirror", "use_oldmirror"}),
            kCircle,
            kCircleGate,
            {{"", "spr_circleofstones_lvl4stoneheart"}},
            {"", "spr_circleofstones_levitationstone"}}),
    [](const auto& info) { return std::string(info.param.name); });

// At the console: with the chess mechanism and the chest open and the first bell still there,
// the mirror's and the statuette's pictures clicked leave the wreckage's gate in the room; the
// bell's take, the last, closes the zone and the gate is gone.
TEST_F(DesertTest, AtTheConsoleTheWreckageOutlivesTheMirrorAndTheStatuette) {
  resume(plus(toTheDesert(), {"use_chesspiece", "use_unusuallockpick", "get_lvl4chisel",
                              "get_beastskull", "use_woodenhandle", "get_hatchet"}));
  console("click " + std::string(kWreckGate));
  console("tick 2");
  EXPECT_EQ(zone(), kWreck);
  EXPECT_NE(console("click spr_lvl4wreckage_oldmirror").find("clicked spr_lvl4wreckage_oldmirror"),
            std::string::npos);
  console("tick 1");
  console("click spr_lvl4wreckage_waterdragonstatuette");
  console("tick 1");
  EXPECT_TRUE(isDone("get_oldmirror"));
  EXPECT_TRUE(isDone("get_waterdragonstatuette"));
  EXPECT_EQ(console("get " + std::string(kWreckGate)).find("error"), std::string::npos);
  EXPECT_EQ(zone(), kWreck);
  console("click spr_lvl4wreckage_bell1");
  console("tick 2");
  EXPECT_NE(console("get " + std::string(kWreckGate)).find("error: no object"), std::string::npos);
  EXPECT_EQ(zone(), "");
}

}  // namespace
}  // namespace qv::test
