// Rick's bag from the plateau's gate and from the extras room: a re-entry with three batteries
// found, the fifth battery's door on the clock, the pair hint with both doors open and each tool
// used, the tools dropped off their locks, the waiting tasks kept off lines 1 and 8, the stage
// change live and on a re-entry, the panel given back on leaving, the win's bell, two replays in
// one visit, the hint-following player through the whole scene and the stand-in.
#include <string>
#include <vector>

#include "levels/level4/ho_ricksbag/ho_ricksbag.h"
#include "levels/level4/level4_tables.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "ricksbag_fixture.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/hint_player.h"
#include "support/live_replay.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

using level4::ricksbag::counted;
using level4::ricksbag::kBell;
using level4::ricksbag::kBox;
using level4::ricksbag::kDoors;
using level4::ricksbag::kKey;
using level4::ricksbag::kKeyPlace;
using level4::ricksbag::kKnife;
using level4::ricksbag::kKnifePlace;
using level4::ricksbag::kTaskList;

const std::string kKnifePair = std::string(kKnife) + " " + kKnifePlace;
const std::string kKeyPair = std::string(kKey) + " " + kKeyPlace;
const Strings kAllSingles = {"sock",    "tincan", "belt",  "scissors", "totem", "ship",
                             "unicorn", "watch",  "skull", "lighter",  "flask", "crystal"};

std::string line(int i) {
  return "obj_int_taskpanel_task_" + std::to_string(i);
}

TEST_F(RicksbagTest, ThreeBatteriesFoundStayFoundAcrossAReentryBehindAClosedDoor) {
  enterScene();
  EXPECT_EQ(h->props(kTaskList).y, -45);
  findCounted("battery", 1, 3);
  EXPECT_EQ(text("txt_ricksbag_battery_task_img_count"), "x 2");
  leave();
  ASSERT_EQ(onScreen(), kPlateau);
  enterScene();
  EXPECT_EQ(text("txt_ricksbag_battery_task_img_count"), "x 2");
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(reachable(counted("battery", i))) << i;
  EXPECT_TRUE(reachable(counted("battery", 4)));
  EXPECT_FALSE(input("obj_ricksbag_door_1"));
  EXPECT_EQ(h->props("anm_ricksbag_door_1").frame, 0);
  EXPECT_EQ(opacity("spr_ricksbag_battery_task_img"), 1);
  EXPECT_FALSE(reachable(kKnife));
  EXPECT_EQ(pairs(), Strings{});
  EXPECT_EQ(stateJson(), R"({"use_knife":0,"use_key":0})");
}

// The fifth battery locks at once; 2.5 s on the door breaks open and the knife is the hint.
TEST_F(RicksbagTest, TheFifthBatteryOpensTheKnifeDoorAfterItsDelay) {
  saveAt(1, 4, 0, false, false);
  enterScene();
  ASSERT_TRUE(h->hp.pointer().click(counted("battery", 5)));
  EXPECT_TRUE(h->locked());
  tick(2.4);
  EXPECT_EQ(played("aud_ho_ricksbag_break"), 0);
  EXPECT_FALSE(h->props("anm_ricksbag_door_1").playing);
  tick(0.2);
  EXPECT_EQ(played("aud_ho_ricksbag_break"), 1);
  EXPECT_TRUE(h->props("anm_ricksbag_door_1").playing);
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists("spr_ricksbag_battery_task_img"));
  EXPECT_TRUE(reachable(kKnife));
  EXPECT_EQ(pairs(), Strings{kKnifePair});
  EXPECT_EQ(pairHinted(), (Strings{kKnife, kKnifePlace}));
  // The candies open only their own door.
  EXPECT_FALSE(input("obj_ricksbag_door_4"));
}

// Both doors open: the hint shows a pair whose tool is still there; each tool used leaves the
// other pair, and both used give the hint back to the panel's tasks.
TEST_F(RicksbagTest, ThePairHintFollowsTheToolsLeftToUse) {
  saveAt(1, 5, 5, false, false);
  enterScene();
  EXPECT_EQ(pairs(), (Strings{kKnifePair, kKeyPair}));
  const Strings first = pairHinted();
  EXPECT_TRUE(first == (Strings{kKnife, kKnifePlace}) || first == (Strings{kKey, kKeyPlace}));
  for (const char* s : {"sock", "belt", "totem"})
    EXPECT_FALSE(reachable("spr_ricksbag_" + std::string(s)));
  dragToolOnto("knife", kKnifePlace);
  EXPECT_EQ(played("aud_ho_ricksbag_insert_1"), 1);
  EXPECT_EQ(stateJson(), R"({"use_knife":1,"use_key":0})");
  EXPECT_EQ(pairs(), (Strings{kKnifePair, kKeyPair}));
  EXPECT_FALSE(input(kKnife));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pairHinted(), (Strings{kKey, kKeyPlace}));
  for (int l : {2, 4, 6}) EXPECT_EQ(opacity(line(l)), 1) << l;
  for (const char* s : {"sock", "belt", "totem"})
    EXPECT_TRUE(reachable("spr_ricksbag_" + std::string(s)));
  dragToolOnto("key", kKeyPlace);
  EXPECT_EQ(pairs(), Strings{});
  for (int l : {3, 5, 7}) EXPECT_EQ(opacity(line(l)), 1) << l;
  EXPECT_TRUE(reachable("spr_ricksbag_tincan"));
  EXPECT_EQ(wrongUses(), 0);
  // A re-entry draws the doors as the tools left them.
  leave();
  enterScene();
  EXPECT_EQ(pairs(), Strings{});
  EXPECT_EQ(h->props("anm_ricksbag_door_2").frame, 300);
  EXPECT_EQ(opacity(kKey), 0);
  EXPECT_TRUE(reachable("spr_ricksbag_ship"));
}

// A tool dropped off its lock: the wrong-use reaction, the tool back in its holder where it
// lay, nothing saved, and it can be dragged again. The key counts only by its hit part.
struct OffLock {
  const char* name;
  const char* tool;
  const char* place;
  double dx;  // from the place's centre
};

class RicksbagOffLock : public RicksbagTest, public ::testing::WithParamInterface<OffLock> {};

TEST_P(RicksbagOffLock, IsAWrongUseAndLeavesTheToolWhereItLay) {
  const OffLock& c = GetParam();
  saveAt(1, 5, 5, false, false);
  enterScene();
  const std::string tool = std::string("spr_ricksbag_") + c.tool;
  const auto before = h->hp.pointer().centreOf(tool);
  const auto place = h->hp.pointer().centreOf(c.place);
  ASSERT_TRUE(before && place);
  dragTool(c.tool, place->x + c.dx, place->y);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(parent(tool), std::string("obj_ricksbag_") + c.tool);
  const auto after = h->hp.pointer().centreOf(tool);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->x, before->x);
  EXPECT_EQ(after->y, before->y);
  EXPECT_EQ(stateJson(), R"({"use_knife":0,"use_key":0})");
  EXPECT_TRUE(reachable(tool));
  dragToolOnto(c.tool, c.tool == std::string("knife") ? kKnifePlace : kKeyPlace);
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_FALSE(input(tool));
}

INSTANTIATE_TEST_SUITE_P(
    Drops, RicksbagOffLock,
    ::testing::Values(OffLock{"KnifeOnTheKeysLock", "knife", kKeyPlace, 0},
                      OffLock{"KnifeBesideItsLock", "knife", kKnifePlace, 60},
                      // The key's picture covers the lock, its hit part lies beyond it.
                      OffLock{"KeyCoveringItsLockWithoutItsHitPart", "key", kKeyPlace, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the layout could make that name nothing findable now are refused with a line in the log
// and count nothing: a battery counted twice would open its door with one still lying there.
TEST_F(RicksbagTest, CallsNamingNothingFindableCountNothing) {
  saveAt(1, 2, 0, false, false);
  enterScene();
  const auto saved = [this] {
    auto e = entry();
    return rt::dumpJson(e->get("complete")) + rt::dumpJson(e->get("complete_img")) +
           rt::dumpJson(e->get("found"));
  };
  const std::string before = saved();
  for (const char* call :
       {"ho_ricksbag.ItemFound2('battery',2)", "ho_ricksbag.ItemFound2('battery',6)",
        "ho_ricksbag.ItemFound2('spoon',1)", "ho_ricksbag.ItemFound('battery')",
        "ho_ricksbag.ItemFound('spoon')", "ho_ricksbag.BellFound()",
        "ho_ricksbag.ItemFound2('candy',0)", "ho_ricksbag.ClickItem('spoon')"}) {
    SCOPED_TRACE(call);
    const std::size_t lines = h->log().size();
    run(call);
    idle();
    EXPECT_EQ(saved(), before);
    EXPECT_FALSE(h->locked());
    EXPECT_GT(h->log().size(), lines);
  }
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_EQ(text("txt_ricksbag_battery_task_img_count"), "x 3");
}

// A waiting task takes a finished line but never line 1 or 8, the counted pictures' lines.
TEST_F(RicksbagTest, TheWaitingTasksTakeFinishedLinesButNeverTheFirstOrTheEighth) {
  saveAt(1, 5, 4, true, false);
  enterScene();
  EXPECT_EQ(lineTask(8), "tsk_ricksbag_candy");
  EXPECT_FALSE(reachable("spr_ricksbag_unicorn"));
  findCounted("candy", 5, 5);
  EXPECT_EQ(lineTask(8), "tsk_ricksbag_candy");
  EXPECT_EQ(lineTask(1), "tsk_ricksbag_battery");
  find("sock");
  EXPECT_EQ(lineTask(2), "tsk_ricksbag_unicorn");
  EXPECT_TRUE(reachable("spr_ricksbag_unicorn"));
  EXPECT_FALSE(reachable("spr_ricksbag_watch"));
}

// The last find of stage 1 opens the box, and the panel comes back in its standard layout with
// the bell; a re-entry in stage 2 draws the same.
TEST_F(RicksbagTest, TheStageChangeOpensTheBoxAndAReentryDrawsItOpen) {
  Strings found = kAllSingles;
  found.pop_back();
  saveAt(1, 5, 5, true, true, found);
  enterScene();
  find("crystal");
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(played("aud_ho_ricksbag_box"), 1);
  EXPECT_EQ(parent(kDoors), "");
  EXPECT_EQ(h->props(kTaskList).y, -8);
  EXPECT_EQ(opacity(line(1)), 1);
  EXPECT_EQ(lineTask(1), "tsk_ricksbag_bell");
  EXPECT_EQ(lineTask(2), "");
  EXPECT_TRUE(reachable(kBell));
  EXPECT_FALSE(h->locked());
  leave();
  enterScene();
  EXPECT_EQ(h->props(kBox).frame, 400);
  EXPECT_EQ(parent(kDoors), "");
  EXPECT_EQ(h->props(kTaskList).y, -8);
  EXPECT_EQ(lineTask(1), "tsk_ricksbag_bell");
  EXPECT_EQ(lineTask(2), "");
  EXPECT_TRUE(reachable(kBell));
}

TEST_F(RicksbagTest, LeavingInStageOneGivesTheSharedPanelBack) {
  saveAt(1, 2, 5, false, false);
  enterScene();
  EXPECT_EQ(parent(kDoors), "int_taskpanel_impl");
  leave();
  EXPECT_EQ(parent(kDoors), "");
  EXPECT_EQ(parent("spr_ricksbag_battery_task_img"), "");
  EXPECT_EQ(h->props(kTaskList).y, -22);
  for (int l = 2; l <= 7; ++l) EXPECT_EQ(opacity(line(l)), 1) << l;
}

// The bell's find ends the scene in the completion dialog; closing it flies the bell part in,
// the plateau's gate goes, and the game is back on the plateau.
TEST_F(RicksbagTest, TheBellWinsTheSceneAndHandsOverOnePartOfTheBell) {
  saveAt(2, 5, 5, true, true, kAllSingles);
  enterScene();
  click(kBell);
  EXPECT_TRUE(isDone("win_ricksbag"));
  EXPECT_TRUE(h->props("int_dialog_ho").visible);
  run("int_dialog_ho.MouseDown()");
  idle();
  EXPECT_EQ(onScreen(), kPlateau);
  EXPECT_FALSE(exists(kEntryGate));
  auto bar = h->rt.call("int_inventory", "GetInvObjects").table();
  ASSERT_TRUE(bar);
  bool bell = false;
  for (const auto& row : bar->list()) bell = bell || row.get("name") == rt::Value("inv_bell");
  EXPECT_TRUE(bell);
  EXPECT_EQ(h->pf.profiles.record()->get("playedhops").get("win_ricksbag").num(0), 1);
}

// Two replays in one visit of the extras room: the second finds everything as the layout gave
// it, whatever the first left, and neither touches the bonus track.
TEST_F(RicksbagTest, TwoReplaysInOneVisitEachStartFromTheLayout) {
  const std::string story = rt::dumpJson(rt::Value(entry("ext")));
  startReplay();
  ASSERT_EQ(onScreen(), kScene);
  findCounted("battery", 1, 5);
  findCounted("candy", 1, 5);
  dragToolOnto("knife", kKnifePlace);
  find("sock");
  ASSERT_EQ(stateJson("secret"), R"({"use_knife":1,"use_key":0})");
  replayAgain();
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(stage(), 1);
  EXPECT_EQ(stateJson("secret"), R"({"use_knife":0,"use_key":0})");
  for (const char* kind : {"battery", "candy"})
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(reachable(counted(kind, i))) << kind << i;
  EXPECT_TRUE(exists("spr_ricksbag_sock"));
  EXPECT_TRUE(exists("spr_ricksbag_sock_shadow"));
  EXPECT_EQ(opacity(kKnife), 1);
  EXPECT_EQ(parent(kKnife), "obj_ricksbag_knife");
  EXPECT_FALSE(input("obj_ricksbag_door_1"));
  EXPECT_EQ(h->props("anm_ricksbag_door_1").frame, 0);
  EXPECT_EQ(h->props("anm_ricksbag_door_2").frame, 0);
  EXPECT_EQ(opacity("spr_ricksbag_battery_task_img"), 1);
  EXPECT_EQ(text("txt_ricksbag_battery_task_img_count"), "x 5");
  EXPECT_EQ(pairs(), Strings{});
  EXPECT_EQ(h->props(kTaskList).y, -45);
  EXPECT_EQ(parent(line(1)), "obj_int_taskpanel_tasks_line_2");
  EXPECT_EQ(rt::dumpJson(rt::Value(entry("ext"))), story);
}

// Played part-way, and then into the box's stage, the scene with its doors and the panel's lines
// is what a fresh game rebuilds from the saved entry.
TEST_F(RicksbagTest, TheSceneAsPlayedIsTheSceneAsRebuilt) {
  enterScene();
  findCounted("battery", 1, 5);
  findCounted("candy", 1, 3);
  dragToolOnto("knife", kKnifePlace);
  find("sock");
  // Left out: the time achievements' timer of the visit; the strike of a line handed over to a
  // waiting task, which the panel leaves tinted as done and draws anew untinted; and the text an
  // unused line keeps hidden.
  const auto steady = [](Harness& g) {
    Strings out = levelState(g, kScene, {kDoors, kTaskList});
    std::erase_if(out, [](const std::string& l) {
      const bool panelLine =
          l.rfind("obj_int_taskpanel_task_", 0) == 0 || l.rfind("txt_int_taskpanel_task_", 0) == 0;
      return l.find("_focus ") != l.npos || l.rfind("tmr_ricksbag_object_achiev ", 0) == 0 ||
             (panelLine && l.find("_line parent=") != l.npos) ||
             (panelLine && l.rfind("txt_", 0) == 0 && l.find(" opacity=0 ") != l.npos);
    });
    return out;
  };
  EXPECT_EQ(rebuiltDifferences(
                h, steady, [this] { reload(); }, kKnife),
            Strings{});
  // On in the rebuilt game to the box's stage.
  findCounted("candy", 4, 5);
  dragToolOnto("key", kKeyPlace);
  for (int n = 0; n < 12 && stage() == 1; ++n)
    for (const auto& t : kAllSingles)
      if (reachable("spr_ricksbag_" + t)) {
        find(t);
        break;
      }
  ASSERT_EQ(stage(), 2);
  EXPECT_EQ(rebuiltDifferences(
                h, steady, [this] { reload(); }, kBell),
            Strings{});
}

// Every event listed before the scene's win saved done: the hint leads in by the plateau's gate,
// the counted things and the tools go by the scene's solver, the rest by the panel, and the
// completion back to the plateau.
TEST_F(RicksbagTest, TheHintFollowingPlayerPlaysTheSceneBackToThePlateau) {
  for (const char* e : level4::tables().progressNames) {
    if (std::string(e) == "win_ricksbag") break;
    run(std::string("cmn.SetEventDone('") + e + "')");
  }
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", kPlateau);
  reload();
  ASSERT_EQ(onScreen(), kPlateau);
  HintPlayer player(*h);
  const auto won = [](Harness& g) {
    return g.rt.call("cmn", "IsEventDone", {"win_ricksbag"}).truthy() &&
           g.rt.call("room", "GetCurrent").toString() == kPlateau;
  };
  EXPECT_TRUE(player.play(200, won)) << player.stop().text();
  EXPECT_TRUE(isDone("win_ricksbag"));
  EXPECT_EQ(player.offCentre(), Strings{});
  EXPECT_EQ(wrongUses(), 0);
}

TEST_F(RicksbagTest, ItsStandInHoldsWhatTheSceneNames) {
  Strings named = {kExitGate,
                   "grm_ricksbag_lvl4plateau_focus",
                   "tmr_ricksbag_timer",
                   kBox,
                   kDoors,
                   "spr_ricksbag_win",
                   "obj_ricksbag_key_2",
                   "spr_ricksbag_battery_task_img",
                   "txt_ricksbag_battery_task_img_count",
                   "spr_ricksbag_candy_task_img",
                   "txt_ricksbag_candy_task_img_count"};
  for (int d = 1; d <= 4; ++d)
    for (const char* p : {"obj_ricksbag_door_", "spr_ricksbag_door_", "anm_ricksbag_door_"})
      named.push_back(p + std::to_string(d) + (p[0] == 's' ? "_back" : ""));
  EXPECT_EQ(sceneStandInProblems(*h, level4::ricksbag::config(), named), Strings{});
}

}  // namespace
}  // namespace qv::test
