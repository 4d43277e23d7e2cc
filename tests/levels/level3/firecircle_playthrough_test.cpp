// The chapter's playthrough over the fire circle, where the story ends: from a profile saved with
// every step before it done and resumed there through the main menu's Play, the person clicks
// the guardian, continues his line, wins the card game by the chapter's rule, continues his
// second line through the crossing and the last dialogue, watches the outro and the credits and
// is back in the main menu. The transcript run by the game binary on the same profile ends the
// same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter3.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kFirecircle = "rm_firecircle";
constexpr const char* kEndQuery = "state progress.std.opn_firecircleaftermg";

// The profile as the ruins leave it once the two amulets are in, resumed in the fire circle.
void beforeTheFireCircle(Harness& h) {
  markListedThrough(h, "opn_lvl3ruinsafteramulets");
  trackCommon(currentTrack(h.pf.profiles.record()))->set("currentroom", kFirecircle);
}

bool inTheMainMenu(Harness& h) {
  return roomOnScreen(h.game.ctx()) == "rm_menu";
}

// In either edition; the collector's has the fire circle's morph and eye too.
class FirecirclePlaythrough : public ::testing::TestWithParam<const char*> {};

TEST_P(FirecirclePlaythrough, FromTheGuardiansClickThroughTheCardGameAndTheCreditsToTheMenu) {
  StretchStart s(kChapter3, beforeTheFireCircle, GetParam());
  Harness& h = *s.h;
  resumeIn(s, kFirecircle);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kFirecircle);
  // The fire circle, held against its rebuild at every room change of the stretch.
  ReplayCheck check{kChapter3,           s.dir.path(), StretchStart::kProfile,
                    StretchStart::kSeed, {},           s.edition};
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(4000, inTheMainMenu)) << s.player->stop().text();
  EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), kFirecircle),
            check.checked.end());

  // The menu level reads the story's progress from the record.
  auto record = h.pf.profiles.record();
  for (const char* e :
       {"opn_firecircle", "clk_onguardian", "win_cardgame", "opn_firecircleaftermg"})
    EXPECT_EQ(rt::getPath(rt::Value(record), {"progress", "std", e, "done"}).integer(0), 1) << e;
  auto story = trackCommon(progressTrack(record, "std"));
  ASSERT_TRUE(story);
  EXPECT_TRUE(story->get("gamewin").truthy());
  EXPECT_EQ(story->get("currentroom").toString(), kFirecircle);
  EXPECT_TRUE(record->get("global_gamewin").truthy());
  // The collector's edition's morph object 19 and eye 19 are picked up on the way.
  if (s.edition == "collectors") {
    for (int kind : {1, 2}) {
      const rt::TablePtr finds = bonusFinds(record, kind);
      EXPECT_TRUE(finds && finds->get(19).num(0) == 1) << "kind " << kind;
    }
  }
  // The dialogues are continued on their strip, their voiced lines heard, not skipped.
  const auto& lines = s.player->transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click spr_character_dialog_skip"), 0);
  for (const char* voice : {"aud_3lvl_guardian_5_voc", "aud_3lvl_zediza_7_voc",
                            "aud_3lvl_guardian_7_voc", "aud_vid_lvl3outro_voc"})
    EXPECT_TRUE(soundPlayed(h, voice)) << voice;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

INSTANTIATE_TEST_SUITE_P(Editions, FirecirclePlaythrough,
                         ::testing::Values("standard", "collectors"));

}  // namespace
}  // namespace qv::test
