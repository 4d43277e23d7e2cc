// The showroom entered directly on saved profiles: the sand man's attack and guard, the
// necklace, the way into Exhibits, Zediza waiting for the notebook and handing over both of
// her items with one click, and live play against what a fresh game rebuilds from the profile.
#include <algorithm>
#include <functional>

#include "levels/level1/rm_showroom/rm_showroom.h"
#include "shared/saved_state.h"
#include "showroom_fixture.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {
namespace {

constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";
constexpr const char* kSand = "assets/levels/level1/audio/sfx/aud_rm_showroom_anim_sand";
constexpr const char* kRoomEnv = "assets/levels/level1/audio/env/aud_rm_showroom_env";
constexpr const char* kEnemyEnv = "assets/levels/level1/audio/env/aud_rm_guardsroom_enemy_env";
constexpr const char* kGate = "gho_showroom_exhibits";

// The level's state without the room gate's highlight, which glows on a loop of its own on
// touch screens whenever the room is entered.
Strings steadyState(Harness& h) {
  Strings out = levelState(h, level1::showroom::kRoom, {});
  std::erase_if(out, [](const std::string& line) { return line.find("_focus ") != line.npos; });
  return out;
}

bool has(const Strings& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

TEST_F(ShowroomTest, TheFirstEntryIsLockedThroughTheAttackAndAGameClosedDuringItResumesOnGuard) {
  start({"win_monitors"});
  h->run("cmn.GotoRoom('rm_showroom')");
  for (int i = 0; i < 40 && !done("opn_showroom"); ++i) h->tick(0.1);
  h->tick(0.5);
  // The attack plays with input locked, and its flag is already saved.
  EXPECT_TRUE(done("opn_showroom"));
  EXPECT_TRUE(locked());
  EXPECT_EQ(count(h->soundsPlayed(), kSand), 1);
  EXPECT_FALSE(shownText("showroom_open"));
  reload();
  enter();
  EXPECT_EQ(count(h->soundsPlayed(), kSand), 0) << "the attack is not played again";
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("anm_showroom_sandman_1"));
  EXPECT_DOUBLE_EQ(h->props(level1::showroom::kSandman).opacity, 1);
  const Strings map = mapState(*h);
  EXPECT_TRUE(has(map, "map rm_showroom [1,0,2,0,2]"));
}

TEST_F(ShowroomTest, TheAttackEndsWithTheSandManOnGuardAndInputBack) {
  start({"win_monitors"});
  enter();
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("opn_showroom"));
  EXPECT_TRUE(shownText("showroom_open"));
  EXPECT_FALSE(exists("anm_showroom_sandman_1"));
  EXPECT_DOUBLE_EQ(h->props(level1::showroom::kSandman).opacity, 1);
  EXPECT_EQ(h->props(level1::showroom::kSandman).sequence, "func_sandman_cycle");
  const Strings sounds = h->soundsPlayed();
  EXPECT_TRUE(has(sounds, kEnemyEnv));
  EXPECT_TRUE(has(sounds, "assets/levels/common/audio/aud_tension_2_mus"));
  EXPECT_TRUE(has(miniatureState(*h), "miniature rm_showroom 2"));
}

// Each phase rebuilt on entry from its flags: what stands in the room, the guard's ambience, the
// dialogue marker that refuses drops, Zediza's second body playing.
TEST_F(ShowroomTest, EachPhaseIsRebuiltFromItsFlagsOnEntry) {
  struct Case {
    const char* name;
    Strings flags;
    bool sandman;        // the sand man stands on guard
    bool gateOpen;       // the scene's gate takes input
    bool enemyEnv;       // the guard's ambience starts on entry
    bool marker;         // Zediza's group refuses drops
    bool notebookPlace;  // her notebook's place takes input
    bool body2;          // her second body (after the notebook) is shown and playing
    bool group;          // her dialogue group is in the room
  };
  const Case cases[] = {
      {"on guard", kOnGuard, true, false, true, false, false, false, true},
      {"scene open", kSceneOpen, false, true, false, false, false, false, true},
      {"zediza waits", kWaits, false, false, false, true, true, false, true},
      {"notebook given", kWritten, false, false, false, true, false, true, true},
      {"both taken", plus(kWritten, {"get_clues3", "get_handkerchief"}), false, false, false, false,
       false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.flags);
    enter();
    EXPECT_EQ(exists(level1::showroom::kSandman), c.sandman);
    EXPECT_EQ(exists(kGate) && h->props(kGate).input, c.gateOpen);
    EXPECT_EQ(has(h->soundsPlayed(), kEnemyEnv), c.enemyEnv);
    EXPECT_TRUE(has(h->soundsPlayed(), kRoomEnv));
    EXPECT_EQ(currentDialog(), c.marker ? level1::showroom::kDialog : "");
    EXPECT_EQ(exists(level1::showroom::kNotebookPlace) &&
                  h->props(level1::showroom::kNotebookPlace).input,
              c.notebookPlace);
    const char* body2 = "anm_showroom_dialog_zediza3_body_2";
    // Played on entry: it has left its first frame.
    EXPECT_EQ(exists(body2) && h->props(body2).opacity == 1 && h->props(body2).frame > 0, c.body2);
    EXPECT_EQ(exists(level1::showroom::kDialog), c.group);
    EXPECT_FALSE(locked());
  }
}

TEST_F(ShowroomTest, LeavingWhileZedizaWaitsClearsTheMarkerAndComingBackRestoresIt) {
  start(kWritten);
  enter();
  ASSERT_EQ(currentDialog(), level1::showroom::kDialog);
  h->run("cmn.GotoRoom('rm_parkinglot')");
  idle();
  EXPECT_EQ(currentDialog(), "");
  enter();
  EXPECT_EQ(currentDialog(), level1::showroom::kDialog);
  EXPECT_GT(h->props("anm_showroom_dialog_zediza3_body_2").frame, 0) << "played again";
}

// The gate is faded in only where the game mode shows the scene gates' effect; either way the
// necklace's end leaves it opaque, active and taking input.
TEST_F(ShowroomTest, TheNecklaceDrivesTheSandManAwayAndOpensTheScene) {
  struct Case {
    const char* name;
    double mode, fxHo;
    bool fades;
  };
  const Case cases[] = {
      {"casual", 0, 1, true},          {"advanced", 1, 1, false},
      {"hardcore", 2, 1, false},       {"custom with effect", 3, 1, true},
      {"custom without", 3, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    collectors = true;
    start(kOnGuard, c.mode, c.fxHo);
    enter();
    give("inv_powernecklace");
    h->run("int_blackbartext.Hide()");
    idle();
    ASSERT_TRUE(h->hp.pointer().drag("inv_powernecklace", level1::showroom::kNecklacePlace));
    EXPECT_FALSE(inBar("inv_powernecklace"));
    EXPECT_FALSE(exists(level1::showroom::kNecklacePlace));
    EXPECT_TRUE(locked());
    // Through the necklace's animation into the fades.
    for (int i = 0; i < 60 && !h->props(kGate).active; ++i) h->tick(0.05);
    ASSERT_TRUE(h->props(kGate).active);
    h->tick(0.2);
    const double gate = h->props(kGate).opacity;
    if (c.fades)
      EXPECT_GT(gate, 0);
    else
      EXPECT_EQ(gate, 0);
    EXPECT_TRUE(locked()) << "held to the end of the light's fade";
    EXPECT_FALSE(done("use_powernecklace"));
    idle();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("use_powernecklace"));
    EXPECT_FALSE(exists(level1::showroom::kSandman));
    EXPECT_DOUBLE_EQ(h->props(kGate).opacity, 1);
    EXPECT_TRUE(h->props(kGate).input);
    EXPECT_DOUBLE_EQ(h->props("spr_showroom_ho_light").opacity, 1);
    EXPECT_DOUBLE_EQ(h->props("anm_showroom_light").opacity, 1);
    EXPECT_TRUE(h->props("spr_col_eye_7").input);
    EXPECT_TRUE(h->props("obj_bonus_7").input);
    EXPECT_TRUE(shownText("showroom_after_use_powernecklace"));
    EXPECT_TRUE(has(miniatureState(*h), "miniature rm_showroom 3"));
  }
}

TEST_F(ShowroomTest, TheNecklaceAnywhereElseIsAWrongUseAndChangesNothing) {
  start(kOnGuard);
  enter();
  give("inv_powernecklace");
  drop("inv_powernecklace", "spr_showroom_back");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar("inv_powernecklace"));
  EXPECT_TRUE(exists(level1::showroom::kSandman));
  EXPECT_FALSE(done("use_powernecklace"));
}

TEST_F(ShowroomTest, TouchingTheSandManAttacksAgainUnderTheLock) {
  start(kOnGuard);
  enter();
  h->hp.pointer().click(level1::showroom::kNecklacePlace);
  EXPECT_TRUE(locked());
  EXPECT_EQ(h->props(level1::showroom::kSandman).sequence, "func_sandman_attack");
  EXPECT_TRUE(shownText("obj_showroom_use_powernecklace"));
  EXPECT_TRUE(has(newSounds(), "assets/levels/level1/audio/sfx/aud_xx_rm_showroom_anim_sand"));
  idle();
  EXPECT_FALSE(locked());
  EXPECT_EQ(h->props(level1::showroom::kSandman).sequence, "func_sandman_cycle");
  EXPECT_GT(h->props(level1::showroom::kSandman).frame, 0);
}

TEST_F(ShowroomTest, TheOpenSceneGateLeadsIntoExhibits) {
  start(kSceneOpen);
  enter();
  h->hp.pointer().click(kGate);
  idle();
  EXPECT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "ho_exhibits");
  EXPECT_TRUE(done("opn_exhibits"));
}

// Before her talk the notebook's place refuses it; during Zediza's wait only the notebook is
// taken, and a missed notebook leaves the marker cleared until the room is entered again.
TEST_F(ShowroomTest, TheNotebookIsTakenOnlyOnItsPlaceOnceZedizaHasTalked) {
  start(kSceneOpen);
  enter();
  give("inv_notebook");
  drop("inv_notebook", level1::showroom::kNotebookPlace);
  EXPECT_EQ(wrongUses(), 1) << "before the talk";
  EXPECT_TRUE(inBar("inv_notebook"));

  start(kWaits);
  enter();
  give("inv_notebook");
  give("inv_handkerchief");
  drop("inv_handkerchief", level1::showroom::kNotebookPlace);
  EXPECT_EQ(wrongUses(), 1) << "the marker refuses every other item";
  drop("inv_notebook", "spr_showroom_back");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(currentDialog(), "") << "cleared by the missed drop";
  enter();
  EXPECT_EQ(currentDialog(), level1::showroom::kDialog) << "set again at the next entry";

  drop("inv_notebook", level1::showroom::kNotebookPlace);
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_TRUE(done("use_notebook"));
  EXPECT_FALSE(inBar("inv_notebook"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(currentDialog(), level1::showroom::kDialog) << "she still holds her items";
  EXPECT_TRUE(
      has(h->soundsPlayed(), "assets/levels/level1/audio/sfx/aud_rm_showroom_zediza_write"));
  EXPECT_FALSE(exists("anm_showroom_dialog_zediza3_body"));
  EXPECT_TRUE(h->props("anm_showroom_dialog_zediza3_body_2").input);
  EXPECT_EQ(h->hp.scene().parent("spr_showroom_clues3"), "obj_showroom_clues3");
  EXPECT_EQ(h->hp.scene().parent("spr_showroom_handkerchief"), "obj_showroom_handkerchief");
  EXPECT_EQ(h->hp.scene().parent("anm_showroom_dialog_zediza3_head"),
            "obj_showroom_dialog_zediza3_head_2");
}

// One click on either takes both, the clicked one first, with one take sound; Zediza leaves
// the room for the subway, where her parts wait.
TEST_F(ShowroomTest, EitherItemTakesBothWithOneTakeSound) {
  for (const char* first : {"spr_showroom_clues3", "spr_showroom_handkerchief"}) {
    SCOPED_TRACE(first);
    start(kWritten);
    enter();
    h->hp.pointer().click(first);
    EXPECT_TRUE(done("get_clues3"));
    EXPECT_TRUE(done("get_handkerchief"));
    EXPECT_TRUE(locked());
    EXPECT_EQ(currentDialog(), "");
    idle();
    EXPECT_FALSE(locked());
    EXPECT_EQ(count(newSounds(), kTake), 1);
    EXPECT_TRUE(inBar("inv_clues"));
    EXPECT_TRUE(inBar("inv_handkerchief"));
    for (const char* gone :
         {level1::showroom::kDialog, "obj_showroom_zediza_bbt", "anm_showroom_zediza",
          "gfx_showroom_clues3", "gfx_showroom_handkerchief"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_TRUE(has(mapState(*h), "map rm_showroom [1,1,0,0,2]"));
    EXPECT_TRUE(has(miniatureState(*h), "miniature rm_subway 5"));
    const Strings subway = waitingFor("rm_subway");
    EXPECT_EQ(count(subway, "get_clues3_loc2"), 1);
    EXPECT_EQ(count(subway, "get_handkerchief_loc2"), 1);
  }
}

// A take whose flags cannot be written (the current track is gone) still takes each
// item once and stops, and once the chapter has ended its handlers refuse at once.
TEST_F(ShowroomTest, TakingBothEndsWhenTheFlagsCannotBeWrittenOrTheChapterHasEnded) {
  start(kWritten);
  enter();
  auto prg = h->rt.global("prg").table();
  ASSERT_TRUE(prg);
  const rt::Value type = prg->get("current");
  prg->set("current", "gone");
  call("get_clues3");
  EXPECT_FALSE(h->logged("calls nest deeper"));
  EXPECT_GT(h->countLogged("has no progress track 'gone'"), 0u);
  EXPECT_LE(h->countLogged("has no progress track 'gone'"), 20u);

  prg->set("current", type);
  h->run("common.LevelSwitch('menu')");
  h->tick(1);
  const std::size_t before = h->log().size();
  h->run("rm_showroom.get_clues3()");
  ASSERT_EQ(h->log().size(), before + 1);
  EXPECT_EQ(h->log().back(), "rm_showroom.get_clues3: refused, its level is no longer running");
  EXPECT_FALSE(h->logged("calls nest deeper"));
}

// Played live, each stretch leaves what a fresh game rebuilds from the saved profile.
TEST_F(ShowroomTest, PlayedLiveTheShowroomIsWhatTheSavedProfileRebuilds) {
  struct Case {
    const char* name;
    Strings flags;
    std::function<void()> play;
  };
  const Case cases[] = {
      {"the attack", {"win_monitors"}, [this] { enter(); }},
      {"the attack and the necklace",
       {"win_monitors"},
       [this] {
         enter();
         give("inv_powernecklace");
         drop("inv_powernecklace", level1::showroom::kNecklacePlace);
       }},
      {"the talk, the notebook and the items", kSceneWon,
       [this] {
         enter();
         h->run("rm_showroom.dlg_zediza3_continue(1)");
         idle();
         give("inv_notebook");
         drop("inv_notebook", level1::showroom::kNotebookPlace);
         // The clue first: the bar then holds the items in the order the replay adds them.
         h->hp.pointer().click("spr_showroom_clues3");
         idle();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.flags);
    c.play();
    // Away from the gates, so that no highlight is left lit by the pointer.
    h->hp.pointer().move(512, 20);
    idle();
    const Strings live = steadyState(*h);
    reload();
    enter();
    EXPECT_EQ(differences(live, steadyState(*h)), Strings{});
  }
}

TEST_F(ShowroomTest, TheStandInHoldsEveryObjectTheRoomNames) {
  collectors = true;
  start({});
  const kit::RoomView view(level1::showroom::declaration());
  // Zediza in the subway lies in that room's layout; the folder's marker in the inventory's.
  const Strings elsewhere = {"obj_subway_zediza", "obj_subway_zediza_bbt_2"};
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, elsewhere), Strings{});
}

}  // namespace
}  // namespace qv::test
