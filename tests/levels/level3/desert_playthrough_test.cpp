// The chapter's playthrough through the desert's second half: from the sharpening stone's take,
// the person resumes the saved game through the main menu's Play in the desert and plays the
// blade's card and the machete, the thicket's search, the totem's part, branch and berries, the
// jerboa and the waggon, the well's three uses and its rings, the skeleton's hands, the staff and
// the brain, the two stones and the dagger's video, which opens the gate to the plateau. At every
// room change on the way the desert must look as a fresh game rebuilds it from the saved profile,
// and the transcript run by the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter3.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kStone = "get_sharpeningstone";
constexpr const char* kDesert = "rm_desert";
constexpr const char* kEndQuery = "state progress.std.clk_ritualdagger";

// The profile as the sharpening stone's take leaves it: every listed step before it lies in the
// desert's first half, which the chapter's own run plays from the opening.
void withTheStone(Harness& h) {
  markListedThrough(h, kStone);
}

TEST(DesertPlaythrough, FromTheSharpeningStoneThroughTheZonesToTheOpenPlateauGate) {
  StretchStart s(kChapter3, withTheStone);
  Harness& h = *s.h;
  resumeIn(s, kDesert);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kDesert);
  ASSERT_TRUE(eventDone(h, kStone));
  ASSERT_FALSE(eventDone(h, "use_sharpeningstone"));

  ReplayCheck check{kChapter3, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  check.see(h, kDesert);
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(4000, kPlateauGateOpen.reached)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e :
       {"use_sharpeningstone", "use_clothpiece", "use_cordreel", "get_machete", "win_thicket",
        "win_ancienttotem", "get_berries", "get_jeroba", "win_oldwell", "clk_unclasphands",
        "get_unusualstaff", "get_stonebrain", "use_stoneheartbrain", "clk_ritualdagger"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The well's rings are turned by hand: pressed on their bands and dragged round.
  const auto& lines = s.player->transcript();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("press ", 0) == 0; }));
  EXPECT_EQ(h.props("grm_desert_plateau").opacity, 1);
  EXPECT_TRUE(h.props("grm_desert_plateau").input);
  EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), kDesert), check.checked.end());
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
