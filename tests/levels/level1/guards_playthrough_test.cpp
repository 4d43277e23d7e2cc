// The chapter's playthrough from the guards' room's opening to Exhibits: the hint-following
// player takes the thumb, the eye of Horus and the matches, opens the alley's casket, makes the
// mechanic arm and the power necklace, plays Figurines for the soccer figurine, the table soccer,
// the monitors' disk, printout and cameras, the showroom's sand man and Exhibits, and stops as
// Zediza's third conversation begins: its strip's continue button cannot be reached yet. At every
// room change on the way the guards' room, the showroom, the scene and the minigame must look as
// a fresh game rebuilds them from the saved profile, and the transcript run by the game binary on
// the same profile ends the same way. A second run takes up the stretch past the steps that need
// the subway, from the pigeon's feather through the folder to the ancient tablet.
#include <gtest/gtest.h>

#include <algorithm>

#include "playthrough_fixture.h"
#include "shared/common/common.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::uint64_t kSeed = 1;
constexpr const char* kProfile = "tester";
// The old carriage's departure opens the way to the guards' room. It leaves from the subway,
// whose room is not built yet, so the profile resumes in the guards' room itself: the person
// walks from the carriage straight through its gate, and nothing of the subway lies on the way.
constexpr const char* kCarriageGone = "win_oldcarriage";
constexpr const char* kStart = "rm_guardsroom";
constexpr const char* kTalkStrip = "obj_character_dialog_buttons";
constexpr int kSettleSteps = 300;
constexpr const char* kEndQuery = "state progress.std.win_exhibits";

bool done(Harness& h, const std::string& event) {
  return h.rt.call("cmn", "IsEventDone", {event}).truthy();
}

// What a playthrough must never show: an event the list lacks, a use the game refuses, a code
// string that fails.
Strings faults(Harness& h) {
  Strings out;
  for (const auto& line : h.log())
    if (line.find("has no entry in the") != std::string::npos ||
        line.find("script error") != std::string::npos)
      out.push_back(line);
  for (const auto& t : h.texts())
    if (t == "bbt_wrongapply") out.push_back(t);
  return out;
}

// A character's conversation shows its button strip while it runs.
bool talking(Harness& h) {
  return h.pf.scene.exists(kTalkStrip) && h.pf.scene.isShown(kTalkStrip);
}

TEST(GuardsPlaythrough, FromTheGuardsRoomsOpeningThroughTheShowroomToExhibits) {
  SavedStretch s(kProfile, kSeed, kCarriageGone, kStart);
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  for (int i = 0; i < kSettleSteps && !(roomOnScreen(h.game.ctx()) == kStart && stretchAtRest(h));
       ++i)
    s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStart);
  ASSERT_TRUE(done(h, "opn_guardsroom"));

  ReplayCheck check{s.dir.path(), kProfile, kSeed, {}};
  check.see(h, kStart);
  // The replay comes back to a conversation's end: a room is held against it only at rest.
  s.player->onRoomChange([&check](Harness& live, const std::string& room) {
    if (!talking(live)) check.see(live, room);
  });
  const auto untilTheTalk = [](Harness& live) {
    return done(live, "win_exhibits") && talking(live);
  };
  ASSERT_TRUE(s.player->play(900, untilTheTalk)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  EXPECT_EQ(faults(h), Strings{});

  for (const char* e : {"use_eyeofhorus", "get_mechanicarm", "get_powernecklace", "win_figurines",
                        "get_soccerfigurine", "get_notebook", "win_monitors", "use_powernecklace",
                        "win_exhibits", "opn_showroomafterho"})
    EXPECT_TRUE(done(h, e)) << e;
  const auto& lines = s.player->transcript();
  for (const char* drag : {"drag inv_soccerfigurine obj_tablesoccer_use_soccerfigurine",
                           "drag inv_disk obj_monitors_use_disk",
                           "drag inv_powernecklace obj_showroom_use_powernecklace"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), drag), lines.end()) << drag;
  for (const char* room : {"rm_guardsroom", "mg_figurines", "rm_showroom", "ho_exhibits"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;

  // The same lines through the game binary on the same saved profile reach the same end.
  expectTheBinaryEndsAlike(s, kSeed, kEndQuery);
}

// Past the steps the subway's stick is needed for (the fishing rod, the shell, the pigeon's
// feather), the clues go into the folder, whose puzzle gives the hints that solve the tablet.
TEST(GuardsPlaythrough, FromThePigeonsFeatherThroughTheFolderToTheAncientTablet) {
  SavedStretch s(kProfile, kSeed, "get_pigeonfeather", kStart);
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  for (int i = 0; i < kSettleSteps && !stretchAtRest(h); ++i) s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStart);
  const auto tabletSolved = [](Harness& live) { return done(live, "win_ancienttablet"); };
  ASSERT_TRUE(s.player->play(100, tabletSolved)) << s.player->stop().text();
  EXPECT_EQ(faults(h), Strings{});
  for (const char* e : {"use_clues", "win_folder", "get_hints", "use_hints"})
    EXPECT_TRUE(done(h, e)) << e;
  expectTheBinaryEndsAlike(s, kSeed, "state progress.std.win_ancienttablet");
}

}  // namespace
}  // namespace qv::test
