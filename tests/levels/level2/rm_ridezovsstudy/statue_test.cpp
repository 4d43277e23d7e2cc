// The statue's fan on saved profiles with its two items placed and the tree lit: the two
// clicks, the ray and the zone's close, the stained glass opened with the tree lit, and the
// count kept across a reopening.
#include <cmath>

#include "levels/level2/rm_ridezovsstudy/statue.h"
#include "platform/headless/pointer.h"
#include "study_fixture.h"

namespace qv::test {

namespace {

using namespace level2::ridezovsstudy;

constexpr const char* kFanClick = "obj_statue_lefthand_fan_click";
constexpr const char* kRay = "spr_statue_lefthand_ray2";

}  // namespace

TEST_F(StudyTest, TheFansSecondClickReleasesTheLightAndClosesTheZoneAfterTheRay) {
  play(kStatueLive);
  openZone(kStatue);
  click(kFanClick);
  EXPECT_NEAR(props(kFan).angle, 0.15, 1e-9);
  EXPECT_EQ(board(kStatueWin), Numbers{1});
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(isDone(kStatueWin));
  ASSERT_TRUE(h->hp.pointer().click(kFanClick));
  tick(0.35);
  EXPECT_NEAR(props(kFan).angle, 0.3, 1e-9);
  EXPECT_TRUE(isDone(kStatueWin));
  tick(0.35);
  EXPECT_EQ(props(kRay).scale_x, 1);
  EXPECT_EQ(props(kRay).scale_y, 1);
  // 1.3 s from the win the zone closes.
  tick(0.5);
  EXPECT_EQ(zone(), kStatue);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists(kStatueGate));
  EXPECT_GE(props("anm_ridezovsstudy_statue_ray").frame, 9);
  EXPECT_FALSE(exists("obj_ridezovsstudy_stainedglass_bbt"));
  const auto& gate = props("gmg_ridezovsstudy_stainedglass");
  EXPECT_TRUE(gate.active);
  EXPECT_TRUE(gate.input);
  EXPECT_EQ(gate.opacity, 1);
  EXPECT_EQ(played("aud_zz_statue_light"), 1u);
}

TEST_F(StudyTest, AReopeningAfterOneClickShowsTheFanTurnedOnce) {
  play(kStatueLive);
  openZone(kStatue);
  click(kFanClick);
  closeZone();
  resume();
  openZone(kStatue);
  EXPECT_NEAR(props(kFan).angle, 0.15, 1e-9);
  click(kFanClick);
  EXPECT_TRUE(isDone(kStatueWin));
}

TEST_F(StudyTest, TheStatueWonBeforeTheTreeLeavesTheStainedGlassShut) {
  play({"use_wineglass", "use_antiquefan"}, {{kStatueWin, {1}}});
  openZone(kStatue);
  // The hand takes input only once the tree is lit; the fan is turned here as a code string
  // would turn it.
  run("rm_ridezovsstudy.zz_statue.ClickFan()");
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(isDone(kStatueWin));
  EXPECT_FALSE(exists(kStatueGate));
  EXPECT_TRUE(exists("obj_ridezovsstudy_stainedglass_bbt"));
  EXPECT_FALSE(props("gmg_ridezovsstudy_stainedglass").active);
}

}  // namespace qv::test
