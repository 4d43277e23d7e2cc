// The chapter's playthrough from the old carriage's departure to the end of Ritual: the
// hint-following player leaves the subway for the guards' room, takes the thumb, the eye of Horus
// and the matches, opens the alley's casket, makes the mechanic arm and the power necklace, plays
// Figurines for the soccer figurine, the table soccer, the monitors' disk, printout and cameras,
// the showroom's sand man, Exhibits and Zediza's third conversation, the alley's sand for the
// dollar and the vending machine's code; then the hook on the stick, the fishing rod at the pier,
// the seeds for the pigeon, the clues in the folder and its hints on the tablet; back in the
// subway Zediza's pentagram, the four offerings, the magic ball and Ritual, back to the subway
// with the activated magic ball that Arthur's study waits for. At every room change on the way the
// checked rooms must look as a fresh game rebuilds them from the saved profile, and the transcript
// run by the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "chapter1.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kCarriageGone = "win_oldcarriage";
constexpr const char* kStart = "rm_subway";
constexpr const char* kEndQuery = "state progress.std.win_ritual";

// The profile as the old carriage's departure leaves it: the chapter's list done up to the win,
// the person still in the subway, which the game itself records as the room to resume in.
void carriageGone(Harness& h) {
  markListedThrough(h, kCarriageGone);
  h.run("cmn.GotoRoom('" + std::string(kStart) + "')");
}

// Ritual won, the person back in the subway it was entered from.
bool backFromTheRitual(Harness& h) {
  return eventDone(h, "win_ritual") && roomOnScreen(h.game.ctx()) == kStart;
}

TEST(GuardsPlaythrough, FromTheOldCarriagesDepartureThroughTheGuardsRoomToRitualsEnd) {
  StretchStart s(kChapter1, carriageGone);
  Harness& h = *s.h;
  resumeIn(s, kStart);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStart);
  ASSERT_FALSE(eventDone(h, "opn_guardsroom"));

  ReplayCheck check{kChapter1, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  check.see(h, kStart);
  TalkAwareCheck talks(check, *s.player);
  const auto untilRitualsEnd = [&talks](Harness& live) {
    talks.step(live);
    return backFromTheRitual(live);
  };
  ASSERT_TRUE(s.player->play(1500, untilRitualsEnd)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  EXPECT_EQ(playthroughFaults(h), Strings{});

  for (const char* e :
       {"opn_guardsroom", "win_figurines", "win_monitors", "win_exhibits", "win_vendingmachine",
        "use_hook", "clk_castrod1", "get_pigeonfeather", "win_folder", "win_ancienttablet",
        "opn_subwayaftertablet", "use_feathersandshellmatches", "use_magicball", "win_ritual"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  const auto& lines = s.player->transcript();
  for (const char* drag : {"drag inv_soccerfigurine obj_tablesoccer_use_soccerfigurine",
                           "drag inv_disk obj_monitors_use_disk",
                           "drag inv_powernecklace obj_showroom_use_powernecklace",
                           "drag inv_notebook obj_showroom_use_notebook",
                           "drag inv_dollar obj_vendingmachine_use_dollar",
                           "drag inv_magicball obj_placeforritual_use_magicball"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), drag), lines.end()) << drag;
  for (const char* room :
       {"rm_subway", "rm_guardsroom", "mg_figurines", "rm_showroom", "ho_exhibits", "ho_ritual"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
