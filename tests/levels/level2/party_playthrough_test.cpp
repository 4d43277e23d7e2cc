// The chapter's playthrough through the party: from the subway with the poster read, the person
// resumes the saved game through the main menu's Play, whose entry into the subway plays the
// poster's video into the getting-ready scene, plays the scene to the video to the party and
// plays the party: the guard, the invitations, the bar's
// champagne and glass, the cloakroom's notes and the badge, the stage's box, the service door's
// amulet, the flash drive, the stage platform and the crowd's walk, to the lounge's gate. At
// every room change on the way the scene and the party must look as a fresh game rebuilds them
// from the saved profile, and the transcript run by the game binary on the same profile ends the
// same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter2.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kPosterRead = "clk_readposter";
constexpr const char* kEnd = "opn_partyafterplatform";
constexpr const char* kEndQuery = "state progress.std.opn_partyafterplatform";

// The crowd has walked to the stage and the gate to the lounge takes input.
bool atTheLoungesGate(Harness& h) {
  return roomOnScreen(h.game.ctx()) == "rm_party" && eventDone(h, kEnd) &&
         h.hp.scene().exists("grm_party_lounge") && h.props("grm_party_lounge").input;
}

// The profile this stretch starts from: the chapter's list done from its first event up to the
// poster's read, and the level load's replay left to rebuild the subway from it. Every step up
// to the poster lies in the subway and its minigame, which the subway's own playthrough plays.
void posterRead(Harness& h) {
  markListedThrough(h, kPosterRead);
}

TEST(PartyPlaythrough, FromThePostersReadThroughTheSceneAndThePartyToTheLoungesGate) {
  StretchStart s(kChapter2, posterRead);
  Harness& h = *s.h;
  // The subway's entry with the poster read plays its video into the scene.
  resumeIn(s, "ho_gettingready");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "ho_gettingready");
  ASSERT_TRUE(eventDone(h, kPosterRead));

  ReplayCheck check{kChapter2, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(3000, atTheLoungesGate)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"win_gettingready", "opn_party", "use_invitations", "get_backstagebadge",
                        "use_flashdrive", "win_stageplatform", kEnd})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The badge is taken from the open note, which the hint keeps open for it.
  const auto& lines = s.player->transcript();
  const auto at = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line);
  };
  EXPECT_NE(at("click spr_cloakroom_backstagebadge"), lines.end());
  EXPECT_LT(at("click obj_cloakroom_clk_readnote1"), at("click spr_cloakroom_backstagebadge"));
  // The crowd walks with its sound once the platform's zone closes.
  EXPECT_TRUE(soundPlayed(h, "aud_rm_party_anim_peoples"));
  EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), "rm_party"), check.checked.end());

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
