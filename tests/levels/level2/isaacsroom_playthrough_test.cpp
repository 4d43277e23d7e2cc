// The chapter's playthrough through Isaac's room: from the gallery hall with the locked door just
// opened by Isaac's key, the person resumes the saved game through the main menu's Play, follows
// the hint into the dark room, watches the projector, plays Isaac's story, and in the lit
// room plays the steps that criss-cross it with the study and the hall: the brush for the study's
// canvas, the signs for its table box, the developer and the strange photo, the photo in the
// exhibit and its hands, the sword for the knight, Isaac's notes with the moon metal, the strange
// torch, and the tablet photo's lights and notes, whose vision leads into the ruins. At every
// room change on the way the rooms must look as a fresh game rebuilds them from the saved
// profile, and the transcript run by the game binary on the same profile ends the same way; in
// both editions. And the way back: from the magic sand taken in the ruins, resumed in Isaac's
// room, the sand on the shelf, the on-the-map scene, Ridezov's talk and his bag, whose take ends
// the chapter with the switch to chapter 3 recorded.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter2.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kDoorOpened = "use_isaacskey";
constexpr const char* kEnd = "win_tabletphoto";
constexpr const char* kEndRoom = "rm_ruins";
constexpr const char* kEndQuery = "state progress.std.win_tabletphoto";
constexpr const char* kHall = "rm_galleryhall";

// The profile this stretch starts from: the chapter's list done from its first event up to the
// locked door's opening by Isaac's key, and the gallery hall as the room to resume in. Every step
// before it lies in the rooms the chapter's run and the earlier stretches play.
void doorOpened(Harness& h) {
  markListedThrough(h, kDoorOpened);
  if (auto common = trackCommon(currentTrack(savedState(h.game.ctx()))))
    common->set("currentroom", kHall);
}

// The tablet photo is won and its vision has asked for the room change into the ruins.
bool intoTheRuins(Harness& h) {
  return eventDone(h, kEnd) &&
         h.rt.call("common", "GetCurrentRoom").toString() == std::string(kEndRoom);
}

// In each edition: the collector's holds the room's collectables and morph object as well.
class IsaacsRoomPlaythrough : public ::testing::TestWithParam<const char*> {};

TEST_P(IsaacsRoomPlaythrough, FromTheOpenedDoorThroughIsaacsRoomToTheVisionIntoTheRuins) {
  const Chapter& chapter = kChapter2;
  StretchStart s(chapter, doorOpened, GetParam());
  Harness& h = *s.h;
  resumeIn(s, kHall);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kHall);
  ASSERT_TRUE(eventDone(h, kDoorOpened));
  ASSERT_FALSE(eventDone(h, "opn_isaacsroom"));

  ReplayCheck check{chapter, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  check.edition = GetParam();
  TalkAwareCheck talkAware(check, *s.player);
  ASSERT_TRUE(s.player->play(3000, [&talkAware](Harness& live) {
    talkAware.step(live);
    return intoTheRuins(live);
  })) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"opn_isaacsroom", "win_isaacsstory", "opn_isaacsroomafterho1", "use_brush",
                        "use_infinitysign", "use_celticsign", "use_developer", "get_strangephoto",
                        "win_lvl2exhibit", "use_swordfigurine", "get_moonmetal", "get_isaacsnotes",
                        "use_isaacsnotes", "use_strangetorch", kEnd})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The tablet photo is played by its solver through the screen, and the room change follows the
  // vision.
  EXPECT_FALSE(skippedPuzzle(h, kEnd));
  const auto& lines = s.player->transcript();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("click spr_complex_tabletphoto_button_");
  }));
  EXPECT_TRUE(soundPlayed(h, "aud_vid_mind_mus"));
  EXPECT_EQ(h.rt.module("inventory2")->get("room_from_tablet").toString(), "rm_isaacsroom");
  for (const char* room : {kHall, "rm_ridezovsstudy", "rm_isaacsroom", "ho_isaacsstory"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

// The profile of the way back: the list done up to the magic sand taken in the ruins, whose return
// brings the player into Isaac's room with Ridezov standing there.
void sandTaken(Harness& h) {
  markListedThrough(h, "get_magicsand");
  if (auto common = trackCommon(currentTrack(savedState(h.game.ctx()))))
    common->set("currentroom", "rm_isaacsroom");
}

// The bag is taken and the switch to chapter 3 recorded in the story track.
bool chapterEnded(Harness& h) {
  auto common = trackCommon(progressTrack(h.pf.profiles.record(), "std"));
  return common && common->get("chapter") == rt::Value("level3");
}

// Done in the story track as saved: once the chapter is switched no track of it is current.
bool doneInStory(Harness& h, const std::string& event) {
  auto track = progressTrack(h.pf.profiles.record(), "std");
  return track && track->get(event).get("done") == rt::Value(1);
}

TEST_P(IsaacsRoomPlaythrough, FromTheSandBackInIsaacsRoomThroughTheMapAndRidezovsTalkToTheEnd) {
  const Chapter& chapter = kChapter2;
  StretchStart s(chapter, sandTaken, GetParam());
  Harness& h = *s.h;
  resumeIn(s, "rm_isaacsroom");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "rm_isaacsroom");
  ASSERT_FALSE(eventDone(h, "use_magicsand"));

  ReplayCheck check{chapter, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  check.edition = GetParam();
  TalkAwareCheck talkAware(check, *s.player);
  ASSERT_TRUE(s.player->play(3000, [&talkAware](Harness& live) {
    talkAware.step(live);
    return chapterEnded(live);
  })) << s.player->stop().text();

  for (const char* e :
       {"use_magicsand", "win_lvl2onmap", "opn_isaacsroomafterho2", "get_ridezovsbag"})
    EXPECT_TRUE(doneInStory(h, e)) << e;
  EXPECT_TRUE(soundPlayed(h, "aud_vid_lvl2outro_mus"));
  for (const char* room : {"rm_isaacsroom", "ho_lvl2onmap"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  const std::string live = expectBinaryEndsAlike(s, "state progress.std.common");
  EXPECT_NE(live.find("\"currentroom\": \"rm_desert\""), std::string::npos) << live;
}

INSTANTIATE_TEST_SUITE_P(Editions, IsaacsRoomPlaythrough,
                         ::testing::Values("standard", "collectors"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qv::test
