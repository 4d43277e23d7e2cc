// The tablet photo's vision as a room of the chapter resumes it: owed while the photo is won and
// the ruins were never opened, it locks the room's opening, plays the video, records the room as
// the one the vision darkened and takes the player to the ruins.
#include <gtest/gtest.h>

#include <string>

#include "levels/level2/tablet_vision.h"
#include "support/harness.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

struct VisionCase {
  const char* name;
  bool ruinsOpened;
};

struct TabletVision : ::testing::TestWithParam<VisionCase> {};

TEST_P(TabletVision, AnOwedVisionIsPlayedFromTheRoomEnteredAndLeadsToTheRuins) {
  const bool owed = !GetParam().ruinsOpened;
  Harness h;
  h.startLevel("level2");
  settle(h);
  h.run("cmn.GotoRoom('rm_lounge')");
  settle(h);
  h.run("cmn.SetEventDone('win_tabletphoto')");
  if (!owed) h.run("cmn.SetEventDone('opn_ruins')");
  Context& ctx = h.game.ctx();
  EXPECT_EQ(level2::tabletVisionPreOpen(ctx), owed);
  EXPECT_EQ(h.locked(), owed);
  EXPECT_EQ(level2::tabletVisionOpen(ctx), owed);
  EXPECT_FALSE(h.locked());
  // The room left is dark as the ruins come up; their arrival gives it its colour back.
  for (double t = 0;
       owed && t < 30 && h.rt.call("common", "GetCurrentRoom").toString() != "rm_ruins"; t += 0.05)
    h.tick(0.05);
  EXPECT_EQ(h.props("rm_lounge").tint, owed ? (pf::Color{0, 0, 0}) : (pf::Color{1, 1, 1}));
  settle(h);
  EXPECT_EQ(countOf(h.soundsPlayed(), "assets/levels/level2/audio/mus/aud_vid_mind_mus"),
            owed ? 1 : 0);
  EXPECT_EQ(h.rt.call("common", "GetCurrentRoom").toString(), owed ? "rm_ruins" : "rm_lounge");
  EXPECT_EQ(h.rt.module("inventory2")->get("room_from_tablet").toString(),
            owed ? "rm_lounge" : "rm_isaacsroom");
  EXPECT_EQ(h.props("rm_lounge").tint, (pf::Color{1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Level2, TabletVision,
                         ::testing::Values(VisionCase{"Owed", false},
                                           VisionCase{"RuinsAlreadyOpened", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
