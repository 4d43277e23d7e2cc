// The exhibit on the bonus chapter's track and in the extras room's replays: the first entry's
// marks, each cover's opening and close-back, a re-entry, the door onto the ice spell, the locks
// of an opening and of the door while a cover closes back, leaving at the stage change and after
// the spell, refused calls, two replays in one visit, the scene against its rebuild, and the
// scene played by its hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "exhibit_fixture.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/ho_lvl4exhibit/ho_lvl4exhibit.h"
#include "levels/level4/level4_tables.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/hint_player.h"
#include "support/live_replay.h"
#include "support/room_play.h"
#include "support/scene_standin.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level4::lvl4exhibit::kCovers;
using level4::lvl4exhibit::kTasks;

const Strings kAllTasks(kTasks.begin(), kTasks.end());
// Together with the six marked tasks these make up the twelve. Both lists follow the order of
// kTasks, because findable and panelTasks return that order and the comparisons are exact.
const Strings kOpenTasks = {"medallion", "ball", "statuette", "flask", "skull", "rope"};
const Strings kMarkedTasks = {"ring", "scepter", "candle", "emerald", "cannon", "star"};

std::string sound(const std::string& name) {
  return level4::sfx(name);
}

bool holds(const Strings& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

TEST_F(ExhibitTest, TheFirstEntryListsTwelveTasksWithTheSixBehindCoversMarked) {
  enter();
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(panelTasks(), kAllTasks);
  EXPECT_EQ(panelTasks(true), kMarkedTasks);
  // A thing behind a closed cover may well exist, but a press must not reach it, so only the six
  // open ones are expected.
  EXPECT_EQ(findable(), kOpenTasks);
  EXPECT_FALSE(reachable(kSpell));
  EXPECT_FALSE(props(kDoor).input);
  EXPECT_EQ(stage(), 1);
  // One flag for each cover that can close back, hence five for six covers: the cloth has none.
  EXPECT_EQ(stateJson(), "[0,0,0,0,0]");
  for (const auto& t : kMarkedTasks) EXPECT_FALSE(unmarked(t)) << t;
  // A second entry marks nothing again and keeps what was lifted.
  open("cloth");
  leave();
  enter();
  // The ring is first among the marked tasks and lies behind the cloth, so dropping the first
  // element leaves the five marks that should survive the re-entry.
  EXPECT_EQ(panelTasks(true), Strings(kMarkedTasks.begin() + 1, kMarkedTasks.end()));
}

// Each cover: its opening sound and animation, its task unmarked and its thing findable; the
// find's close-back, where the cover has one, with its sound, sequence and saved flag.
TEST_F(ExhibitTest, EachCoverOpensOntoItsThingAndFiveCloseBackOnceItIsFound) {
  struct Case {
    const char* cover;
    const char* task;
    const char* closeBack;  // "" for none
    const char* backSound;
    const char* state;
  };
  // The rows stand in the order of the covers' numbers, which the loop counts from 1. The wall is
  // cover 2, so it opens with sound 2 and sequence func_ho_anm_2, yet its close-back has sound 1
  // and sets the first flag, because the cloth takes no place among the flags.
  const Case cases[] = {
      {"cloth", "ring", "", "", "[0,0,0,0,0]"},
      {"wall", "cannon", "func_ho_anm_22", "aud_ho_lvl4exhibits_1_back", "[1,0,0,0,0]"},
      {"roof", "star", "func_ho_anm_33", "aud_ho_lvl4exhibits_2_back", "[0,1,0,0,0]"},
      {"roof2", "emerald", "func_ho_anm_44", "aud_ho_lvl4exhibits_3_back", "[0,0,1,0,0]"},
      {"tower", "scepter", "func_ho_anm_55", "aud_ho_lvl4exhibits_4_back", "[0,0,0,1,0]"},
      {"platform", "candle", "func_ho_anm_66", "aud_ho_lvl4exhibits_5_back", "[0,0,0,0,1]"},
  };
  int number = 0;
  for (const Case& c : cases) {
    ++number;
    SCOPED_TRACE(c.cover);
    // A new profile for each cover, so that the saved flags show this cover's close-back alone.
    start();
    enter();
    SoundLog sounds;
    // Leaves out what was played on the way in, so the first check sees the sounds of the opening
    // and the later one those of the find.
    sounds.skip(*h);
    const std::string anim = std::string("anm_lvl4exhibit_") + c.cover;
    open(c.cover);
    EXPECT_TRUE(holds(sounds.fresh(*h), sound("aud_ho_lvl4exhibits_" + std::to_string(number))));
    EXPECT_TRUE(isDone(std::string("clk_holvl4") + c.cover));
    EXPECT_FALSE(exists(std::string("obj_lvl4exhibit_clk_") + c.cover));
    EXPECT_EQ(props(anim).sequence, "func_ho_anm_" + std::to_string(number));
    EXPECT_EQ(props(anim).frame, 400);
    EXPECT_TRUE(unmarked(c.task));
    EXPECT_TRUE(holds(findable(), c.task));
    EXPECT_FALSE(holds(panelTasks(true), c.task));
    find(c.task);
    EXPECT_FALSE(exists(picture(c.task)));
    EXPECT_EQ(stateJson(), c.state);
    // Taken after the find has settled, so it covers both the find and the close-back it sets off.
    const Strings after = sounds.fresh(*h);
    if (*c.closeBack) {
      EXPECT_TRUE(holds(after, sound(c.backSound)));
      EXPECT_EQ(props(anim).sequence, c.closeBack);
      EXPECT_GE(props(anim).frame, 9);
    } else {
      EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                               [](const std::string& s) { return s.find("_back") != s.npos; }));
      // The cloth stays on its opening sequence at the frame it had reached: finding the ring must
      // not move it.
      EXPECT_EQ(props(anim).sequence, "func_ho_anm_1");
      EXPECT_EQ(props(anim).frame, 400);
    }
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(ExhibitTest, AReEntryAfterTheWallAndTheCannonShowsTheWallClosedBackAndTheCannonDone) {
  // The state that play leaves after the wall is opened and the cannon found: the wall's event
  // done, its first flag set and the task in the found list.
  saveAt({.closedBack = {1, 0, 0, 0, 0}, .opened = {"wall"}, .found = {"cannon"}});
  enter();
  EXPECT_EQ(props("anm_lvl4exhibit_wall").sequence, "func_ho_anm_22");
  EXPECT_EQ(props("anm_lvl4exhibit_wall").frame, 400);
  EXPECT_FALSE(exists(picture("cannon")));
  EXPECT_FALSE(exists("obj_lvl4exhibit_clk_wall"));
  EXPECT_EQ(panelTasks(true), (Strings{"ring", "scepter", "candle", "emerald", "star"}));
  const rt::Value list = h->rt.call("int_taskpanel", "GetTaskList");
  for (const auto& task : list.table()->list())
    if (task.get("name") == rt::Value("cannon")) {
      EXPECT_EQ(task.get("completed").num(0), 1);
    }
  // The cannon is gone and the other covers are still shut, so the things within reach are the
  // same six as on a first entry.
  EXPECT_EQ(findable(), kOpenTasks);
}

TEST_F(ExhibitTest, TheHintPointsAtTheFirstClosedCoverOnceNothingElseCanBeFound) {
  enter();
  // With the six open things found, whatever is left lies behind a cover, so the hint has no thing
  // to point at.
  for (const auto& t : kOpenTasks) find(t);
  // The place is read shortly after the press, while the hint is on screen. The long run of the
  // clock follows, so that the next call does not meet the hint before it.
  const auto hinted = [this] {
    h->run("common_impl.ButtonHint_Click(true)");
    h->tick(1.2);
    const auto at = h->hp.scene().positionIn("fx_hint_place_ho_lvl4exhibit_2", "");
    h->tick(120);
    idle();
    return at;
  };
  // Read before the cover is opened, because opening removes its click object and the position
  // with it.
  const auto cloth = h->hp.scene().positionIn("obj_lvl4exhibit_clk_cloth", "");
  auto at = hinted();
  EXPECT_EQ(at.x, cloth.x);
  EXPECT_EQ(at.y, cloth.y);
  open("cloth");
  // Opening the cloth puts the ring within reach, so it has to be found before the hint can move
  // on to the next cover, the wall.
  find("ring");
  const auto wall = h->hp.scene().positionIn("obj_lvl4exhibit_clk_wall", "");
  at = hinted();
  EXPECT_EQ(at.x, wall.x);
  EXPECT_EQ(at.y, wall.y);
}

TEST_F(ExhibitTest, TheTwelfthFindOpensTheDoorOntoTheIceSpellWhichWinsTheScene) {
  enter();
  for (const auto& c : kCovers) open(c.name);
  // Stops one short: with twelve tasks it finds indexes 0 to 10 and leaves the last for the step
  // being tested.
  for (std::size_t i = 0; i + 1 < kTasks.size(); ++i) find(kTasks[i]);
  EXPECT_FALSE(reachable(kSpell));
  SoundLog sounds;
  // The sounds of the covers and of eleven finds are passed over, so the door's sound must come
  // from the twelfth.
  sounds.skip(*h);
  find(kTasks.back());
  EXPECT_EQ(stage(), 2);
  EXPECT_TRUE(holds(sounds.fresh(*h), sound("aud_ho_lvl4exhibit_door")));
  EXPECT_GE(props(kDoor).frame, 11);
  EXPECT_TRUE(props(kDoor).input);
  // The twelve tasks give way to a single new one, which shows that the panel has been listed
  // again for the second stage.
  EXPECT_EQ(panelTasks(), Strings{"icespell"});
  EXPECT_TRUE(reachable(kSpell));
  click(kSpell);
  EXPECT_EQ(stage(), 3);
  EXPECT_TRUE(isDone(kEvent));
  closeCompletion();
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"playedhops", kEvent}).num(0), 1);
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"nohintho", kEvent}).num(0), 1);
}

// A close-back takes no lock and so releases none: a cover opened while another closes back, and
// the door opened by a twelfth find that closes a cover back, keep input locked to their ends.
TEST_F(ExhibitTest, ACloseBackLeavesTheLockOfAnOpeningAndOfTheDoorAlone) {
  enter();
  open("wall");
  // Pressed directly and not through find, which would settle the game and let the wall finish
  // closing before the roof is pressed.
  ASSERT_TRUE(h->hp.pointer().click(picture("cannon")));
  h->tick(0.3);
  ASSERT_TRUE(h->hp.pointer().click("obj_lvl4exhibit_clk_roof"));
  ASSERT_TRUE(h->locked());
  // The wall's close-back ends within the roof's opening.
  for (int i = 0; i < 15; ++i) {
    // Fifteen steps of 0.05 s look at the first 0.75 s of the opening, the stretch in which the
    // wall comes to rest.
    h->tick(0.05);
    EXPECT_TRUE(h->locked()) << "at " << 0.05 * (i + 1) << " s of the roof's opening";
    // A press on the roof again while it opens reaches nothing, and a call is refused.
    if (exists("obj_lvl4exhibit_clk_roof")) {
      ASSERT_TRUE(h->hp.pointer().click("obj_lvl4exhibit_clk_roof"));
    }
    // Cover 3 is the roof, called here 0.30 s into its own opening. The sound count after the loop
    // would be 2 or more if this call or one of the presses had started it again.
    if (i == 5) h->run("ho_lvl4exhibit.clk_anim(3)");
  }
  idle();
  EXPECT_EQ(played("aud_ho_lvl4exhibits_3"), 1u);
  EXPECT_TRUE(isDone("clk_holvl4roof"));
  EXPECT_TRUE(unmarked("star"));
  EXPECT_FALSE(h->locked());

  // The door: the last find is the candle, whose platform closes back while the door opens.
  saveAt({.closedBack = {1, 1, 1, 1, 0},
          .opened = {"cloth", "wall", "roof", "roof2", "tower", "platform"},
          .found = {"ring", "medallion", "scepter", "ball", "statuette", "flask", "skull",
                    "emerald", "cannon", "star", "rope"}});
  enter();
  ASSERT_TRUE(h->hp.pointer().click(picture("candle")));
  bool doorStarted = false;
  // Runs for at most 200 steps of 0.05 s, 10 s in all, and stops early once the door has moved and
  // the panel lists the spell alone.
  for (int i = 0; i < 200 && !(doorStarted && panelTasks() == Strings{"icespell"}); ++i) {
    h->tick(0.05);
    if (!doorStarted && props(kDoor).frame > 0) doorStarted = true;
    // The lock is asked for only while the door stands at frames 1 to 10. Before it starts and
    // from frame 11 on, nothing is claimed about it.
    if (doorStarted && props(kDoor).frame < 11) {
      EXPECT_TRUE(h->locked()) << "door at frame " << props(kDoor).frame;
    }
  }
  // Without this the test could pass with the door never moving and no lock checked.
  EXPECT_TRUE(doorStarted);
  idle();
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(stateJson(), "[1,1,1,1,1]");
  EXPECT_FALSE(h->locked());
}

TEST_F(ExhibitTest, LeavingBeforeTheStageMessageOrAfterTheSpellResumesWhereTheSceneStood) {
  // All five covers are closed back and the rope alone is left. It lies behind no cover, so its
  // find sets off the change of stage with no close-back beside it.
  const Saved elevenFound{.closedBack = {1, 1, 1, 1, 1},
                          .opened = {"cloth", "wall", "roof", "roof2", "tower", "platform"},
                          .found = {"ring", "medallion", "scepter", "ball", "statuette", "flask",
                                    "skull", "candle", "emerald", "cannon", "star"}};
  saveAt(elevenFound);
  enter();
  // The rope, and out before the panel's end brings the stage's message.
  ASSERT_TRUE(h->hp.pointer().click(picture("rope")));
  // No time passes between the press and the leaving, so the panel cannot finish first.
  h->run("cmn.GotoRoom('rm_cave')");
  idle();
  ASSERT_EQ(onScreen(), kCave);
  // The stage is saved by the find itself, although the door has not been heard. That is why the
  // next entry can go on from it.
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(played("aud_ho_lvl4exhibit_door"), 0u);
  reload();
  enter();
  // The re-entry shows the door already open instead of playing it, and the spell can be taken at
  // once.
  EXPECT_EQ(props(kDoor).frame, 400);
  EXPECT_TRUE(props(kDoor).input);
  EXPECT_EQ(panelTasks(), Strings{"icespell"});
  EXPECT_TRUE(reachable(kSpell));
  EXPECT_FALSE(h->locked());

  // The spell, and out before its completion message.
  ASSERT_TRUE(h->hp.pointer().click(kSpell));
  h->run("cmn.GotoRoom('rm_cave')");
  idle();
  // Stage 3 is saved but the event is not yet done and no spell is given. The next entry has to
  // complete the scene from that stage alone.
  EXPECT_EQ(stage(), 3);
  EXPECT_FALSE(isDone(kEvent));
  EXPECT_FALSE(holds(inventoryItems(*h), "inv_icespell"));
  reload();
  enter();
  EXPECT_TRUE(isDone(kEvent));
  closeCompletion();
}

TEST_F(ExhibitTest, CallsThatNameNothingOrComeOutOfTurnChangeNothing) {
  enter();
  open("cloth");
  const std::string before = entryOn("ext");
  // Numbers outside 1 to 6, a number that is not whole, the cloth already opened, a name that is
  // no task, the cannon still behind its wall, and the spell before the door is open.
  const char* calls[] = {
      "ho_lvl4exhibit.clk_anim(0)",       "ho_lvl4exhibit.clk_anim(7)",
      "ho_lvl4exhibit.clk_anim(2.5)",     "ho_lvl4exhibit.clk_anim(1)",
      "ho_lvl4exhibit.ItemFound('wand')", "ho_lvl4exhibit.ItemFound('cannon')",
      "ho_lvl4exhibit.SpellFound()",
  };
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    const std::size_t lines = h->pf.log.lines().size();
    h->run(call);
    idle();
    // A refused call has to say so in the log; an unchanged entry alone would not tell a refusal
    // from a call that was never received.
    EXPECT_GT(h->pf.log.lines().size(), lines);
    EXPECT_EQ(entryOn("ext"), before);
  }
  // The one play belongs to the opening at the top of the test, so clk_anim(1) did not start the
  // cloth again.
  EXPECT_EQ(played("aud_ho_lvl4exhibits_1"), 1u);
  find("ring");
  // A second report of the same find must not add to the list, which would bring the twelfth find
  // forward.
  h->run("ho_lvl4exhibit.ItemFound('ring')");
  idle();
  EXPECT_EQ(rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {kEvent, "found"})
                .table()
                ->length(),
            1u);
}

TEST_F(ExhibitTest, TwoReplaysInOneVisitEachStartWithEveryCoverClosedAndLeaveTheStoryAlone) {
  startInExtras(h, *dir);
  // Recorded by hand, as the scene has not been won on this profile and the extras room replays
  // those that have.
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  const std::string story = entryOn("ext");
  auto press = [this](const std::string& o) { pressInReplay(*h, o); };
  int shown = 0;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("replay " + std::to_string(round));
    // The scene is the fifteenth of the list.
    playSceneReplay(*h, 14, shown);
    ASSERT_EQ(onScreen(), kScene);
    // These checks matter most in the second round, after the first has opened each cover, found
    // each thing and taken the spell in the same running game.
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(stateJson(), "[0,0,0,0,0]");
    EXPECT_EQ(findable(), kOpenTasks);
    for (const auto& c : kCovers) {
      const std::string anim = std::string("anm_lvl4exhibit_") + c.name;
      EXPECT_TRUE(exists(std::string("obj_lvl4exhibit_clk_") + c.name)) << c.name;
      EXPECT_EQ(props(anim).frame, 0) << c.name;
      EXPECT_FALSE(props(anim).input) << c.name;
      EXPECT_FALSE(isDone(std::string("clk_holvl4") + c.name)) << c.name;
    }
    for (const auto& t : kMarkedTasks) EXPECT_FALSE(unmarked(t)) << t;
    EXPECT_EQ(props(kDoor).frame, 0);
    EXPECT_FALSE(reachable(kSpell));
    // The covers come first because six of the things pressed next cannot be reached until they
    // are open.
    for (const auto& c : kCovers) press(std::string("obj_lvl4exhibit_clk_") + c.name);
    for (const auto& t : kAllTasks) press(picture(t));
    ASSERT_EQ(stage(), 2);
    press(kSpell);
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    EXPECT_FALSE(props(kExitGate).input);
    // A replay ends in the extras room's own dialog and gives no reward.
    EXPECT_FALSE(holds(inventoryItems(*h), "inv_icespell"));
    press("obj_int_dialog_secretroom_button");
    h->tick(3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  EXPECT_EQ(entryOn("ext"), story);
}

TEST_F(ExhibitTest, TheSceneAsPlayedIsTheSceneAsRebuilt) {
  enter();
  // Mixes the states a cover can be in: the wall closed back after its find, the cloth open with
  // its thing found, the tower open with the scepter still there, and the other three shut.
  for (const char* cover : {"wall", "cloth", "tower"}) open(cover);
  for (const char* task : {"cannon", "ring", "ball"}) find(task);
  EXPECT_EQ(rebuiltDifferences(
                h,
                [](Harness& g) {
                  Strings out = levelState(g, kScene, {});
                  // Lines for the focus objects are left out of the comparison on both sides.
                  std::erase_if(out,
                                [](const std::string& l) { return l.find("_focus ") != l.npos; });
                  return out;
                },
                [this] { reload(); }, "anm_lvl4exhibit_wall"),
            Strings{});
}

// Every event listed before the covers' saved done: the hint leads into the scene from the cave,
// through its things and covers to the spell, and the completion back to the cave.
TEST_F(ExhibitTest, TheHintFollowingPlayerPlaysTheSceneBackToTheCave) {
  for (const char* e : level4::tables().progressNames) {
    // Stops before the first cover's event, so the player has the scene's covers still to open.
    if (std::string(e) == "clk_holvl4cloth") break;
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  }
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", kCave);
  reload();
  ASSERT_EQ(onScreen(), kCave);
  HintPlayer player(*h);
  // Both halves are needed: the cave is on screen from the start, and the event is done while the
  // completion dialog is still open.
  const auto backWithTheSpell = [](Harness& g) {
    return g.rt.call("room", "GetCurrent").toString() == kCave &&
           g.rt.call("cmn", "IsEventDone", {kEvent}).truthy();
  };
  // Limits the play to 200, and a failure prints where the player stopped.
  EXPECT_TRUE(player.play(200, backWithTheSpell)) << player.stop().text();
  EXPECT_TRUE(holds(inventoryItems(*h), "inv_icespell"));
  EXPECT_EQ(player.offCentre(), Strings{});
}

TEST_F(ExhibitTest, ItsStandInHoldsWhatTheSceneNames) {
  Strings named = {kExitGate, "grm_lvl4exhibit_cave_focus", "tmr_lvl4exhibit_timer",
                   "spr_lvl4exhibit_win", kDoor};
  for (const auto& c : kCovers) {
    named.push_back(std::string("anm_lvl4exhibit_") + c.name);
    named.push_back(std::string("obj_lvl4exhibit_clk_") + c.name);
  }
  EXPECT_EQ(sceneStandInProblems(*h, level4::lvl4exhibit::config(), named), Strings{});
  // The covers' close-back sequences.
  for (const auto& c : kCovers)
    if (c.closeBack > 0) {
      const auto& seqs = props(std::string("anm_lvl4exhibit_") + c.name).sequences;
      const std::string wanted = level4::lvl4exhibit::closeBackSequence(c.closeBack);
      EXPECT_TRUE(std::any_of(seqs.begin(), seqs.end(), [&wanted](const auto& s) {
        return s.first == wanted;
      })) << c.name;
    }
}

}  // namespace
}  // namespace qv::test
