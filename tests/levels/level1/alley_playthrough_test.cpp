// The chapter's playthrough through the alley: the game resumes there after the study's outside
// cut scene, the attack throws the hint-following player into Opposition, whose three stages it
// plays to the win; back in the alley it talks to Zediza through both conversations on the
// dialogue strip, hands her the artifact list, takes the gallery address and the bracelet from
// the sand, and takes the address to the car park, where the set-off video carries it to the
// near gallery; there it plays on through the guard's first conversation. At every room change
// on the way the alley and the scene must look as a fresh game rebuilds them from the saved
// profile, and the transcript run by the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter1.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kStudyEnd = "opn_arthursdeskmedallion";
constexpr const char* kAlley = "rm_alley";
constexpr const char* kScene = "ho_opposition";
constexpr const char* kEnd = "use_galleryaddress";
constexpr const char* kEndRoom = "rm_neargallery";
constexpr const char* kGuardTalked = "clk_neargalleryfirst";
constexpr int kSettleSteps = 300;
constexpr const char* kEndQuery = "state progress.std.common.currentroom";

// The profile this stretch starts from: the chapter's list done from its first event up to the
// study's last, and the alley as the room to resume in, where the study's cut scene left the
// player. The hint search offers the first listed step not done, so this is what the study's
// stretch has completed when it ends; the level load's replay rebuilds the rooms from it.
void leftTheStudy(Harness& h) {
  markListedThrough(h, kStudyEnd);
  if (auto common = trackCommon(currentTrack(savedState(h.game.ctx()))))
    common->set("currentroom", kAlley);
}

// Past the set-off video: the address used and the near gallery on screen, nothing under way.
bool setOff(Harness& h) {
  return eventDone(h, kEnd) && roomOnScreen(h.game.ctx()) == kEndRoom && !h.locked();
}

TEST(AlleyPlaythrough, FromTheAttackThroughOppositionAndZedizaToTheSetOff) {
  StretchStart s(kChapter1, leftTheStudy);
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  WrongUses wrong;
  wrong.watch(h);
  ASSERT_FALSE(eventDone(h, "opn_alley"));

  ReplayCheck check{kChapter1, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  // The attack plays as the alley is entered and ends in Opposition.
  for (int i = 0;
       i < kSettleSteps && !(roomOnScreen(h.game.ctx()) == kScene && idleButHudVideos(h)); ++i)
    s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kScene);
  EXPECT_TRUE(eventDone(h, "opn_alley"));
  EXPECT_TRUE(eventDone(h, "opn_opposition"));
  check.see(h, kScene);
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(400, setOff)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  EXPECT_NE(s.player->stop().hint.find(kEndRoom), std::string::npos) << s.player->stop().hint;

  for (const char* e : {"opn_opposition", "win_opposition", "tutor_17", "clk_alleyfirst",
                        "use_artifactlist", "get_galleryaddress", "get_zedizasbracelet"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  EXPECT_EQ(wrong.take(), 0);
  for (const char* line : {"has no entry", "script error"}) EXPECT_FALSE(h.logged(line)) << line;
  // Zediza's phrases went on by the strip's continue, and the address went to the car park.
  const auto& lines = s.player->transcript();
  EXPECT_GE(std::count(lines.begin(), lines.end(), "click obj_character_dialog_continue"), 4);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "drag inv_galleryaddress obj_parkinglot_use_galleryaddress"),
            lines.end());
  const auto sounds = h.soundsPlayed();
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
    return s.find("aud_vid_setoff_mus") != std::string::npos;
  }));
  for (const char* room : {kAlley, kScene})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;

  // The same lines through the game binary on the same saved profile reach the same room.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find(kEndRoom), std::string::npos) << live;

  // On in the near gallery as far as the hint alone leads: the guard's first conversation.
  ASSERT_TRUE(s.player->play(50, [](Harness& live) { return eventDone(live, kGuardTalked); }))
      << s.player->stop().text();
  EXPECT_EQ(roomOnScreen(h.game.ctx()), kEndRoom);
}

}  // namespace
}  // namespace qv::test
