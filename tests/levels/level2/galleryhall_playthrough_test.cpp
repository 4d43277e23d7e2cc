// The chapter's playthrough through the gallery hall: from the party with the keypad won, the
// person resumes the saved game through the main menu's Play, goes through the service door into
// the hall and plays it with the steps that criss-cross it: the figurines and the prediction card
// into the box and its levers, the lounge's booths for the skull and the framed pictures, the
// party's bar with the dessert knife and the snacks scene, the shark, the cloakroom's handle, the
// steps, the exhibit's hands, the broken plane's finds, assembly and battery, the plane placed
// and flown, and the gondola that rides into Ridezov's study. At every room change on the way the
// rooms must look as a fresh game rebuilds them from the saved profile, and the transcript run by
// the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter2.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kKeypadWon = "win_servicedoor";
constexpr const char* kEnd = "clk_ongondola";
constexpr const char* kEndRoom = "rm_ridezovsstudy";
constexpr const char* kEndQuery = "state progress.std.clk_ongondola";

// The profile this stretch starts from: the chapter's list done from its first event up to the
// keypad's win, which opens the party's way into the hall, and the level load's replay left to
// rebuild the party from it. Every step before it lies in the subway, the party and the lounge,
// which the chapter's run plays.
void keypadWon(Harness& h) {
  markListedThrough(h, kKeypadWon);
}

// The gondola has been taken and the room change into the study asked for.
bool onTheGondolasRide(Harness& h) {
  return eventDone(h, kEnd) &&
         h.rt.call("common", "GetCurrentRoom").toString() == std::string(kEndRoom);
}

TEST(GalleryHallPlaythrough, FromTheKeypadsWinThroughTheHallToTheGondolasRide) {
  const Chapter& chapter = kChapter2;
  StretchStart s(chapter, keypadWon);
  Harness& h = *s.h;
  resumeIn(s, "rm_party");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "rm_party");
  ASSERT_TRUE(eventDone(h, kKeypadWon));
  ASSERT_FALSE(eventDone(h, "opn_galleryhall"));

  ReplayCheck check{chapter, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(3000, onTheGondolasRide)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"opn_galleryhall", "win_boxwithsecret", "use_silverskull", "win_snacks",
                        "use_sharkeye", "use_intricatehandle", "use_donkeystatuette",
                        "win_brokenplane", "use_plane", "win_plane", kEnd})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The box's levers and the plane's assembly are played by their solvers, through the screen.
  const auto& lines = s.player->transcript();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("click obj_complex_boxwithsecret");
  }));
  for (const char* room : {"rm_party", "rm_lounge", "rm_galleryhall"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
