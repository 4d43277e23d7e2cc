// The chapter's playthrough from the guards' room's opening to the vending machine's hook: the
// hint-following player takes the thumb, the eye of Horus and the matches, opens the alley's
// casket, makes the mechanic arm and the power necklace, plays Figurines for the soccer figurine,
// the table soccer, the monitors' disk, printout and cameras, the showroom's sand man, Exhibits
// and Zediza's third conversation, the alley's sand for the dollar and the vending machine's code.
// It ends where the hint offers the hook for the stick that the subway gives. At every room change
// on the way the guards' room, the showroom, the scene and the minigame must look as a fresh game
// rebuilds them from the saved profile, and the transcript run by the game binary on the same
// profile ends the same way. A second run takes up the stretch past the steps that need the
// subway, from the pigeon's feather through the folder to the ancient tablet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "playthrough_fixture.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// The old carriage's departure opens the way to the guards' room. It leaves from the subway,
// whose room is not built yet, so the profile resumes in the guards' room itself: the person
// walks from the carriage straight through its gate, and nothing of the subway lies on the way.
constexpr const char* kCarriageGone = "win_oldcarriage";
constexpr const char* kStart = "rm_guardsroom";
// The hook goes onto the stick that the subway gives, and the subway's room is not built yet: the
// stretch ends where the hint offers it.
constexpr const char* kFirstInTheSubway = "use_hook";
constexpr const char* kTalkStrip = "obj_character_dialog_buttons";
constexpr int kSettleSteps = 300;
constexpr const char* kEndQuery = "state progress.std.get_hook";

bool done(Harness& h, const std::string& event) {
  return h.rt.call("cmn", "IsEventDone", {event}).truthy();
}

// The chapter's list done up to `last`, the game resumed in the guards' room.
std::function<void(Harness&)> resumedInTheGuardsRoom(const char* last) {
  return [last](Harness& h) {
    markListedThrough(h, last);
    if (auto common = trackCommon(currentTrack(h.pf.profiles.record())))
      common->set("currentroom", kStart);
  };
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

// The first listed step not done that has a hint record: what the hint search offers next.
std::string nextHinted(Harness& h) {
  if (auto names = h.rt.global("game").get("progress_names").table())
    for (const rt::Value& n : names->list())
      if (n.isString() && rt::getPath(h.rt.global("game"), {"hint", n.str()}).table() &&
          !done(h, n.str()))
        return n.str();
  return "";
}

// A character's conversation shows its button strip while it runs.
bool talking(Harness& h) {
  return h.pf.scene.exists(kTalkStrip) && h.pf.scene.isShown(kTalkStrip);
}

TEST(GuardsPlaythrough, FromTheGuardsRoomsOpeningThroughTheShowroomToTheVendingMachinesHook) {
  StretchStart s(resumedInTheGuardsRoom(kCarriageGone));
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  for (int i = 0;
       i < kSettleSteps && !(roomOnScreen(h.game.ctx()) == kStart && idleButHudVideos(h)); ++i)
    s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStart);
  ASSERT_TRUE(done(h, "opn_guardsroom"));

  ReplayCheck check{s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  check.see(h, kStart);
  // The replay comes back to a conversation's end: a room where one runs is held against it once
  // it is over.
  std::string held;
  s.player->onRoomChange([&check, &held](Harness& live, const std::string& room) {
    if (talking(live))
      held = room;
    else
      check.see(live, room);
  });
  const auto untilTheSubway = [&check, &held](Harness& live) {
    if (!held.empty() && !talking(live)) {
      if (roomOnScreen(live.game.ctx()) == held) check.see(live, held);
      held.clear();
    }
    return nextHinted(live) == kFirstInTheSubway;
  };
  ASSERT_TRUE(s.player->play(900, untilTheSubway)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  EXPECT_EQ(faults(h), Strings{});

  for (const char* e :
       {"use_eyeofhorus", "get_mechanicarm", "get_powernecklace", "win_figurines",
        "get_soccerfigurine", "get_notebook", "win_monitors", "use_powernecklace", "win_exhibits",
        "opn_showroomafterho", "use_notebook", "get_clues3", "get_handkerchief", "get_dollar",
        "win_vendingmachine", "get_seeds", "get_hook"})
    EXPECT_TRUE(done(h, e)) << e;
  const auto& lines = s.player->transcript();
  for (const char* drag : {"drag inv_soccerfigurine obj_tablesoccer_use_soccerfigurine",
                           "drag inv_disk obj_monitors_use_disk",
                           "drag inv_powernecklace obj_showroom_use_powernecklace",
                           "drag inv_notebook obj_showroom_use_notebook",
                           "drag inv_dollar obj_vendingmachine_use_dollar"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), drag), lines.end()) << drag;
  for (const char* room : {"rm_guardsroom", "mg_figurines", "rm_showroom", "ho_exhibits"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

// Past the steps the subway's stick is needed for (the fishing rod, the shell, the pigeon's
// feather), the clues go into the folder, whose puzzle gives the hints that solve the tablet.
TEST(GuardsPlaythrough, FromThePigeonsFeatherThroughTheFolderToTheAncientTablet) {
  StretchStart s(resumedInTheGuardsRoom("get_pigeonfeather"));
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  for (int i = 0; i < kSettleSteps && !idleButHudVideos(h); ++i) s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStart);
  const auto tabletSolved = [](Harness& live) { return done(live, "win_ancienttablet"); };
  ASSERT_TRUE(s.player->play(100, tabletSolved)) << s.player->stop().text();
  EXPECT_EQ(faults(h), Strings{});
  for (const char* e : {"use_clues", "win_folder", "get_hints", "use_hints"})
    EXPECT_TRUE(done(h, e)) << e;
  const std::string live = expectBinaryEndsAlike(s, "state progress.std.win_ancienttablet");
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
