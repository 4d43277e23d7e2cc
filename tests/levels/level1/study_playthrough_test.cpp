// The chapter's playthrough through Arthur's study: from the car park's opened back door the
// hint-following player goes in, plays Look into the past, the zones, the trip back to the car
// park for the scissors' step and the amber rune the skeleton needs, Connections, the desk code,
// the scare and the medallion, and is taken by the outside cut scene into the alley. At every room
// change on the way the study, the scene and the minigame must look as a fresh game rebuilds them
// from the saved profile, and the transcript run by the game binary on the same profile ends the
// same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter1.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kDoorOpened = "use_bowlwithwater";
constexpr const char* kEnd = "opn_arthursdeskmedallion";
constexpr const char* kEndRoom = "rm_alley";
constexpr const char* kScene = "ho_lookintopast";
constexpr int kSettleSteps = 300;
constexpr const char* kEndQuery = "state progress.std.opn_arthursdeskmedallion";

// The back door has just opened and glows: the person goes through it at once.
constexpr const char* kThroughTheDoor = "click grm_parkinglot_arthursstudy";

// The profile this stretch starts from: the chapter's list done from its first event up to the
// opened back door, and the level load's replay left to rebuild the car park from it. The hint
// search offers the first listed step not done, and every step up to the door lies in the car
// park or its cards, so this is exactly what it has completed when the door opens; playing that
// stretch again here would only repeat the car park's own playthrough and tie this one to its
// path. The two car-park steps listed after the door (the scissors, the amber rune) stay undone:
// the person goes through the door at once and comes back for them.
void openedBackDoor(Harness& h) {
  markListedThrough(h, kDoorOpened);
}

bool reachedTheAlley(Harness& h) {
  return roomOnScreen(h.game.ctx()) == kEndRoom && eventDone(h, kEnd);
}

TEST(StudyPlaythrough, FromTheOpenedBackDoorThroughTheStudyIntoTheAlley) {
  StretchStart s(kChapter1, openedBackDoor);
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  s.player->act("tick 3");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "rm_parkinglot");
  ASSERT_TRUE(eventDone(h, kDoorOpened));
  ASSERT_FALSE(eventDone(h, "opn_arthursstudy"));
  s.player->act(kThroughTheDoor);

  ReplayCheck check{kChapter1, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  // The study's opening leads straight on into Look into the past.
  for (int i = 0;
       i < kSettleSteps && !(roomOnScreen(h.game.ctx()) == kScene && idleButHudVideos(h)); ++i)
    s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kScene);
  check.see(h, kScene);
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(400, reachedTheAlley)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  EXPECT_TRUE(eventDone(h, "win_lookintopast"));
  EXPECT_TRUE(eventDone(h, "win_connections"));
  EXPECT_TRUE(eventDone(h, "win_arthursdesk"));
  EXPECT_TRUE(eventDone(h, "opn_arthursdeskscare"));
  // The note goes onto the desk computer from the bar, as the console's acceptance has it.
  const auto& lines = s.player->transcript();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "drag inv_notewithpassword obj_arthursdesk_use_notewithpassword"),
            lines.end());
  // The cut scene is known by its music.
  const auto sounds = h.soundsPlayed();
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
    return s.find("aud_vid_outside_mus") != std::string::npos;
  }));
  // The skeleton's amber rune came from a trip back to the car park. The cane's trip is not part
  // of this stretch: the Maya mask it frees opens the casket only with the alley's African mask.
  for (const char* e : {"get_amberrune", "use_amberrune"}) EXPECT_TRUE(eventDone(h, e)) << e;
  for (const char* room : {"rm_arthursstudy", "ho_lookintopast", "mg_connections"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
