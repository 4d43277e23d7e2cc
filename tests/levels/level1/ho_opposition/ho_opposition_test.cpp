// Opposition in the story: the opening before any panel or input, the two stage changes with
// their panel switches, the item finds' shift, the globe only from stage 3, the win into the
// alley, a visit resumed in each stage, and the replays from the extras room.
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/level1/ho_opposition/ho_opposition.h"
#include "opposition_fixture.h"
#include "shared/saved_state.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

// File names without their folder, the form ambiences() gives. It also sorts them, so kEnv1 stands
// before kEnv2 in an expected list.
constexpr const char* kEnv1 = "aud_ho_opposition_1_env";
constexpr const char* kEnv2 = "aud_ho_opposition_2_env";
// The line the panel recorder writes for stage 1: the call, the task names, then after the bar the
// rows of tasks_line_pos, here two rows of three.
const std::string kAllFirst = "TaskPanelShow brick pipe candlestick boot pan radio | 1,2,3 4,5,6";

bool has(const Strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Builds the recorder's line for an item panel: items({"lid"}) gives "ItemPanelShow
// itm_opposition_lid". It has no bar part, so it matches a call made while tasks_line_pos is
// unset.
std::string items(const Strings& names, const char* op = "ItemPanelShow") {
  std::string line = op;
  for (const auto& n : names) line += " itm_opposition_" + n;
  return line;
}

void expectAt(const pf::ObjectProps& p, double x, double y, double scale) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
  EXPECT_DOUBLE_EQ(p.scale_x, scale);
  EXPECT_DOUBLE_EQ(p.scale_y, scale);
}

TEST_F(OppositionTest, TheFirstEntryShowsNoPanelAndTakesNoInputUntilTheOpeningHasPlayed) {
  // enter() would idle until the opening is over, so the room is entered by hand and the wait
  // stops as soon as the scene is on screen.
  h->run("cmn.GotoRoom('ho_opposition')");
  for (int i = 0; i < 40 && onScreen() != kScene; ++i) h->tick(0.05);
  ASSERT_EQ(onScreen(), kScene);
  expectAt(props(kBack), 512, 384, 0.9);
  EXPECT_TRUE(h->locked());
  EXPECT_DOUBLE_EQ(props("obj_opposition_stage_1").opacity, 0);
  // Half way through the slide: still nothing to click.
  for (int i = 0; i < 40 && !isDone("opn_opposition"); ++i) h->tick(0.05);
  ASSERT_TRUE(isDone("opn_opposition"));
  // The opening's event is marked done before the input comes back, so the lock is checked again
  // half a second later.
  h->tick(0.5);
  EXPECT_TRUE(h->locked());
  click("spr_opposition_brick");
  // panels() also empties the record, so the check after idle() sees just what was shown since
  // this point.
  EXPECT_EQ(panels(), Strings{});
  idle();
  EXPECT_EQ(finds(), 0);
  expectAt(props(kBack), 150, 80, 0.9);
  EXPECT_DOUBLE_EQ(props("obj_opposition_stage_1").opacity, 1);
  EXPECT_TRUE(props("obj_opposition_stage_1").input);
  EXPECT_EQ(panels(), Strings{kAllFirst});
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(ambiences(), Strings{kEnv1});
  bool fight = false;
  // Looks through all the sounds played so far, not those playing now, for the fight track started
  // as a loop on the music channel.
  for (const auto& e : h->pf.sound.history())
    fight = fight || (e.op == "play" && e.channel == "mus" && e.loop &&
                      e.path == "assets/levels/common/audio/aud_fight_1_mus");
  EXPECT_TRUE(fight);

  // The globe lies in the part of the picture that takes input from stage 3 on.
  click("spr_opposition_globe_2");
  // One find after two clicks: the pipe counted and the globe's click did not.
  findFirst({"pipe"});
  EXPECT_EQ(finds(), 1);
  EXPECT_FALSE(exists("spr_opposition_pipe_shadow"));
  EXPECT_EQ(stage(), 1);
}

// The story's way in: the alley's attack sends the player into the scene, whose opening plays
// there; leaving for the alley before the win only comes straight back.
TEST_F(OppositionTest, TheAlleysAttackSendsThePlayerInAndTheOpeningPlaysOnce) {
  // Leaves opn_alley undone, so that entering the alley below still sets off the attack.
  start(true, true);
  h->run("cmn.GotoRoom('rm_alley')");
  idle();
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_TRUE(isDone("opn_alley"));
  EXPECT_TRUE(isDone("opn_opposition"));
  EXPECT_EQ(panels(), Strings{kAllFirst});
  expectAt(props(kBack), 150, 80, 0.9);
  findFirst({"boot"});
  h->run("cmn.GotoRoom('rm_alley')");
  // Two waits are needed. The scene is still on screen right after GotoRoom, so the second loop
  // alone would end at once, before the alley had been shown.
  for (int i = 0; i < 40 && onScreen() != "rm_alley"; ++i) h->tick(0.05);
  for (int i = 0; i < 200 && onScreen() != kScene; ++i) h->tick(0.05);
  ASSERT_EQ(onScreen(), kScene);
  // No second opening: the picture is in place and the panel out as the scene is shown.
  expectAt(props(kBack), 150, 80, 0.9);
  // Read before idle(), so the panel has to be handed over by the time the scene shows. The list
  // still names all six tasks although the boot is found.
  EXPECT_EQ(panels(), Strings{kAllFirst});
  idle();
  EXPECT_EQ(finds(), 1);
  EXPECT_FALSE(exists("spr_opposition_boot"));
}

TEST_F(OppositionTest, TheSixthFindBringsTheAttackAndTheItemPanel) {
  enter();
  // Drops the opening's TaskPanelShow, so that the check below sees the switch alone.
  panels();
  findFirst({"brick", "pipe", "candlestick", "boot", "pan"});
  EXPECT_DOUBLE_EQ(props("spr_opposition_brick_stage_2").opacity, 0) << "at once";
  // The sixth item is clicked directly because findFirst() ends in idle(), which would run through
  // the attack before it could be looked at.
  click("spr_opposition_radio");
  h->tick(3);
  // The new stage is already in the saved record while the attack plays and input is locked.
  EXPECT_EQ(stage(), 2);
  EXPECT_TRUE(h->locked()) << "during the attack";
  idle();
  EXPECT_EQ(panels(), Strings{items(kSecondStage, "ChangeTaskPanelToItemPanel")});
  // The line positions belong to the task panel. They are gone once the item panel is up, which is
  // also why the recorded line has no bar part.
  EXPECT_TRUE(rt::getPath(h->rt.global(kScene), {"tasks_line_pos"}).isNil());
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(parent("obj_opposition_stage_2"), kBack);
  EXPECT_DOUBLE_EQ(props("obj_opposition_stage_2").opacity, 1);
  EXPECT_TRUE(props("obj_opposition_stage_2").input);
  EXPECT_FALSE(props("obj_opposition_stage_1").input);
  EXPECT_DOUBLE_EQ(props("anm_opposition_sandman_1").opacity, 0);
  EXPECT_DOUBLE_EQ(props("anm_opposition_sandman_2").opacity, 1);
  EXPECT_DOUBLE_EQ(props("spr_opposition_lid_stage_2").opacity, 0);
  // Played live, the picture comes to rest at y 280. A visit resumed in stage 2 has it at 321, as
  // the cases further down expect.
  expectAt(props(kBack), 512, 280, 0.9);
  EXPECT_EQ(ambiences(), (Strings{kEnv1, kEnv2}));
  // The profile keeps a number for each room here. It follows the stage: 2 now, 3 after the next
  // change.
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"rooms_minibacks", kScene}),
            rt::Value(2));
}

// A stage 2 item is moved by (168, 20) from where it lies in the field before it flies, and its
// caption shows where it was.
TEST_F(OppositionTest, AnItemIsShiftedBeforeItsFindAndItsCaptionStaysWhereItWas) {
  enter();
  toStage(2);
  // Where the object stood, and the fifth argument handed over, at the moment HoItemFind was
  // called.
  struct Seen {
    double x, y, angle;
    rt::Value caption;
  };
  std::vector<Seen> seen;
  const rt::Value original = h->rt.module("cmn")->get("HoItemFind");
  // The wrapper notes the object's place before it passes the call on, since the original starts
  // the find. It holds `seen` by reference and stays in place for the rest of the loop, so each
  // round clears the list first.
  h->rt.module("cmn")->set("HoItemFind", rt::fn("test.HoItemFind", [&](const rt::Args& a) {
                             const auto& p = h->props(rt::arg(a, 0).toString());
                             seen.push_back({p.x, p.y, p.angle, rt::arg(a, 4)});
                             return h->rt.callHeld(original, a);
                           }));
  for (const char* o : {"spr_opposition_bottle", "obj_opposition_scarf"}) {
    SCOPED_TRACE(o);
    seen.clear();
    // Taken before the click, because the scene has moved the object by the time the wrapper sees
    // it.
    const pf::Vec2 at = h->hp.scene().positionIn(o, "");
    const double angle = h->hp.scene().angleIn(o, "");
    ASSERT_TRUE(click(o));
    // Exactly one call for one click. It must be an ASSERT, as the lines below read seen[0].
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0].x, at.x + 168);
    EXPECT_DOUBLE_EQ(seen[0].y, at.y + 20);
    EXPECT_DOUBLE_EQ(seen[0].angle, angle);
    // The caption gets the place from before the shift: for an object at x 300 the find starts at
    // 468 and the caption stays at 300.
    EXPECT_EQ(seen[0].caption.get("x"), rt::Value(at.x));
    EXPECT_EQ(seen[0].caption.get("y"), rt::Value(at.y));
    idle();
  }
  EXPECT_FALSE(exists("spr_opposition_bottle"));
  EXPECT_FALSE(exists("obj_opposition_scarf"));
  // A second call for a found item counts nothing.
  h->run("ho_opposition.ItemFound2('bottle')");
  // Six finds from stage 1 plus the bottle and the scarf.
  EXPECT_EQ(finds(), 8);
  // The spoon is no item of this scene, so the count stays at 8.
  h->run("ho_opposition.ItemFound2('spoon')");
  EXPECT_EQ(finds(), 8);
}

TEST_F(OppositionTest, TheSeventhItemBringsTheHandsAndTheGlobeTask) {
  enter();
  toStage(2);
  panels();
  // Six of the seven items. The last one is clicked on its own, so that the change can be seen
  // under way with input still locked.
  findSecond({"bottle", "lid", "racket", "scarf", "glove", "wheel"});
  click("spr_opposition_flashlight");
  h->tick(2);
  EXPECT_EQ(stage(), 3);
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_EQ(panels(), Strings{"ChangeItemPanelToTaskPanel globe"});
  EXPECT_FALSE(h->locked());
  // The place is the same as in stage 2, but the scale goes from 0.9 to 1.
  expectAt(props(kBack), 512, 280, 1);
  EXPECT_EQ(ambiences(), Strings{kEnv1});
  EXPECT_DOUBLE_EQ(props("obj_opposition_stage_2").opacity, 0);
  EXPECT_FALSE(props("obj_opposition_stage_2").input);
  EXPECT_DOUBLE_EQ(props("anm_opposition_zediza_2").opacity, 1);
  EXPECT_TRUE(props("anm_opposition_zediza_2").input);
  EXPECT_DOUBLE_EQ(props("anm_opposition_zediza_1").opacity, 0);
  EXPECT_DOUBLE_EQ(props("anm_opposition_sandman_2").opacity, 0);
  // Both hands end hidden and on their first frame. A replay has to show the scarf's hand again,
  // which the replay test checks.
  for (const char* hand : {"anm_opposition_hand_scarf", "anm_opposition_hand_shield"}) {
    EXPECT_EQ(props(hand).frame, 0) << hand;
    EXPECT_DOUBLE_EQ(props(hand).opacity, 0) << hand;
  }
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"rooms_minibacks", kScene}),
            rt::Value(3));
}

TEST_F(OppositionTest, TheGlobeWinsTheSceneAndTheDialogHandsTheBallOverInTheAlley) {
  enter();
  toStage(3);
  ASSERT_TRUE(click("spr_opposition_globe_2"));
  // Stage 4 is saved by the click itself, before the win has played. A game closed in between
  // relies on this to start the win at its next entry.
  EXPECT_EQ(stage(), 4);
  EXPECT_FALSE(exists("spr_opposition_globe_shadow"));
  EXPECT_EQ(parent("obj_opposition_globe_sh2"), "anm_opposition_zediza_2");
  idle();
  // The win is marked done while the scene is still on screen with the dialog open. The alley's
  // changes are checked after the dialog has closed.
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(onScreen(), kScene);
  EXPECT_TRUE(props("int_dialog_ho").visible);
  EXPECT_DOUBLE_EQ(props("anm_opposition_hand_ball").opacity, 1);
  // The saved room is the alley already, although the player still sees this scene.
  auto common = trackCommon(currentTrack(h->pf.profiles.record()));
  EXPECT_EQ(common->get("currentroom"), rt::Value("rm_alley"));

  h->run("int_dialog_ho.MouseDown()");
  idle();
  ASSERT_EQ(onScreen(), "rm_alley");
  auto bar = h->rt.call("int_inventory", "GetInvObjects").table();
  // Stops the test here if there is no list, since the loop below reads through it.
  ASSERT_TRUE(bar);
  bool ball = false;
  for (const auto& row : bar->list()) ball = ball || row.get("name") == rt::Value("inv_magicball");
  EXPECT_TRUE(ball);
  for (const char* gone : {"gho_alley_opposition", "obj_alley_hop", "anm_alley_attack"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_TRUE(props("obj_alley_clk_alleyfirst_2").input);
  EXPECT_DOUBLE_EQ(props("obj_alley_clk_alleyfirst_2").opacity, 1);
  EXPECT_DOUBLE_EQ(props("anm_alley_zediza").opacity, 1);
  EXPECT_TRUE(props("gzz_alley_sand").active);
  EXPECT_TRUE(props("gzz_alley_sand").input);
  for (const char* room : {"rm_parkinglot", "rm_arthursstudy"}) {
    // In a room's record the first entry is 1 when it is open and the fourth is 0 when it is not
    // blocked.
    const rt::Value record = rt::getPath(h->rt.global("game"), {"map_rooms", room});
    EXPECT_EQ(record.get(1), rt::Value(1)) << room << " open";
    EXPECT_EQ(record.get(4), rt::Value(0)) << room << " not blocked";
  }
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first"), rt::Value(4));
  EXPECT_TRUE(has(h->texts(), "bbt_alley_after_vid_fellapart"));
}

// A visit saved in each stage, resumed in a fresh game and entered once more: the start part has
// taken the finds away, the panel gets what is left and the picture stands where that stage is
// entered.
TEST_F(OppositionTest, AVisitResumedInEachStageShowsWhatIsLeft) {
  // `first` and `second` are the finds made before the save, the rest is what the second entry
  // after the load must show. `gone` and `kept` name objects that must be missing or present.
  struct Case {
    const char* what;
    int stage;
    Strings first, second;
    pf::Vec2 at;
    double scale;
    Strings ambiences;
    std::string panel;
    Strings gone, kept;
  };
  // The stage 1 panel is handed all six tasks even with two found, while the stage 2 panel gets
  // only the five items left of seven, in the order of kSecondStage.
  const Case cases[] = {
      {"stage 1, the brick found",
       1,
       {"brick", "pipe"},
       {},
       {150, 80},
       0.9,
       {kEnv1},
       kAllFirst,
       {"spr_opposition_brick", "spr_opposition_brick_shadow", "spr_opposition_pipe_shadow"},
       {"spr_opposition_boot_shadow", "spr_opposition_radio"}},
      {"stage 2",
       2,
       kFirstStage,
       {"bottle", "scarf"},
       {512, 321},
       0.9,
       {kEnv1, kEnv2},
       items({"lid", "racket", "glove", "wheel", "flashlight"}),
       {"spr_opposition_bottle", "itm_opposition_bottle", "obj_opposition_scarf",
        "itm_opposition_scarf"},
       {"spr_opposition_lid", "itm_opposition_lid"}},
      {"stage 3",
       3,
       kFirstStage,
       kSecondStage,
       {512, 321},
       1,
       {kEnv1},
       "TaskPanelShow globe",
       {"spr_opposition_flashlight", "itm_opposition_flashlight"},
       {"spr_opposition_globe_2", "spr_opposition_globe_shadow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new profile for each case, so no finds carry over from the one before.
    launch(true);
    enter();
    findFirst(c.first);
    findSecond(c.second);
    // The finds alone set the stage: all six of the first list give 2, the seven of the second on
    // top give 3. An empty list just waits.
    ASSERT_EQ(stage(), c.stage);
    reload();
    ASSERT_EQ(onScreen(), kScene);
    // And once more through the alley, which sends the player straight back in.
    h->run("cmn.GotoRoom('rm_alley')");
    idle();
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(stage(), c.stage);
    expectAt(props(kBack), c.at.x, c.at.y, c.scale);
    EXPECT_EQ(ambiences(), c.ambiences);
    EXPECT_EQ(panels(), Strings{c.panel});
    for (const auto& o : c.gone) EXPECT_FALSE(exists(o)) << o;
    for (const auto& o : c.kept) EXPECT_TRUE(exists(o)) << o;
    EXPECT_FALSE(h->locked());
    const int s = c.stage;
    // Just one of the three parts takes input in each stage. In stage 3 it is the picture with the
    // globe.
    EXPECT_EQ(props("obj_opposition_stage_1").input, s == 1);
    EXPECT_EQ(props("obj_opposition_stage_2").input, s == 2);
    EXPECT_EQ(props("anm_opposition_zediza_2").input, s == 3);
    EXPECT_DOUBLE_EQ(props("spr_opposition_brick_stage_2").opacity, 0);
    EXPECT_DOUBLE_EQ(props("spr_opposition_lid_stage_2").opacity, s == 1 ? 1 : 0);
    // The brick's picture and the finds' counts come from the saved entry.
    EXPECT_EQ(brickState(), 1);
  }
}

TEST_F(OppositionTest, TheBrickPictureStaysUntilTheBrickItselfIsFound) {
  struct Case {
    Strings found;
    double opacity;
  };
  // Two finds without the brick leave its picture up, so it is the brick that counts and not the
  // number of finds.
  const Case cases[] = {{{}, 1}, {{"pipe", "boot"}, 1}, {{"pipe", "brick"}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.found));
    launch(true);
    enter();
    findFirst(c.found);
    EXPECT_DOUBLE_EQ(props("spr_opposition_brick_stage_2").opacity, c.opacity);
    reload();
    // Checked live and again after the load, since the second value has to be rebuilt from the
    // saved entry.
    EXPECT_DOUBLE_EQ(props("spr_opposition_brick_stage_2").opacity, c.opacity);
    // brickState() gives -1 when nothing is saved, so the 0 expected here also shows that the
    // entry exists.
    EXPECT_EQ(brickState(), c.opacity == 0 ? 1 : 0);
  }
}

// Saved between the globe's find and the win: the next entry locks and wins after 0.1 s.
TEST_F(OppositionTest, AGameClosedBeforeTheWinPlayedWinsOnTheNextEntry) {
  enter();
  toStage(3);
  click("spr_opposition_globe_2");
  ASSERT_EQ(stage(), 4);
  // No idle() before the reload: it would play the win, and the case under test would be gone.
  ASSERT_FALSE(isDone(kEvent));
  reload();
  EXPECT_EQ(panels(), Strings{});
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_TRUE(props("int_dialog_ho").visible);
}

TEST_F(OppositionTest, TheStandInHoldsWhatTheSceneNamesAndEveryBindingReachesAHandler) {
  enter();
  // Names written out by hand; the loops below add the tasks' objects and shadows and the item
  // icons.
  Strings named = {kBack,
                   "obj_opposition_stage_1",
                   "obj_opposition_stage_2",
                   "obj_opposition_items",
                   "anm_opposition_sandman_1",
                   "anm_opposition_sandman_2",
                   "anm_opposition_zediza_1",
                   "anm_opposition_zediza_2",
                   "anm_opposition_hand_scarf",
                   "anm_opposition_hand_shield",
                   "anm_opposition_hand_ball",
                   "spr_opposition_brick_stage_2",
                   "spr_opposition_lid_stage_2",
                   "spr_opposition_lid_stage_3",
                   "spr_opposition_globe",
                   "spr_opposition_globe_2",
                   "spr_opposition_globe_shadow",
                   "obj_opposition_globe_sh2",
                   "spr_opposition_win",
                   "tmr_opposition_timer",
                   "grm_opposition_alley",
                   "grm_opposition_alley_focus"};
  // Read from the scene's own config, so a task added there is checked too. A task named pipe with
  // a shadow adds "spr_opposition_pipe_shadow".
  for (const auto& task : level1::opposition::config().tasks) {
    for (const auto& o : task.objects) named.push_back(o);
    if (task.shadow) named.push_back("spr_opposition_" + task.name + "_shadow");
  }
  for (const auto& n : kSecondStage) named.push_back("itm_opposition_" + n);
  // Compared with an empty list rather than counted, so a failure prints the problems themselves.
  EXPECT_EQ(sceneStandInProblems(*h, level1::opposition::config(), named), Strings{});
}

// Two replays in one stay of the menu level: each plays the opening again, starts at stage 1
// with every object and item icon in place, and ends in the result window.
TEST_F(OppositionTest, EveryReplayPlaysTheOpeningAgainWithEverythingInPlace) {
  startExtras();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("replay " + std::to_string(visit));
    replayFromExtras(visit == 1);
    ASSERT_EQ(onScreen(), kScene);
    // A replay runs on the "secret" track, apart from the story's "std" track read at the end.
    ASSERT_EQ(h->pf.profiles.record()->get("currentprogress"), rt::Value("secret"));
    expectAt(props(kBack), 512, 384, 0.9);
    EXPECT_TRUE(h->locked());
    idle();
    EXPECT_TRUE(isDone("opn_opposition"));
    expectAt(props(kBack), 150, 80, 0.9);
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(brickState(), 0);
    for (const char* o : {"spr_opposition_brick", "spr_opposition_brick_shadow",
                          "obj_opposition_scarf", "spr_opposition_globe_shadow"})
      EXPECT_TRUE(exists(o)) << o;
    // The first replay lends these icons to the item panel, so the second one shows that they come
    // back to their holder.
    for (const auto& n : kSecondStage) {
      EXPECT_TRUE(exists("itm_opposition_" + n)) << n;
      EXPECT_EQ(parent("itm_opposition_" + n), "obj_opposition_items") << n;
    }
    // Stage 3 of the first replay left these four at the opposite values, so the second visit
    // passes only if the scene was reset.
    EXPECT_DOUBLE_EQ(props("spr_opposition_brick_stage_2").opacity, 1);
    EXPECT_DOUBLE_EQ(props("anm_opposition_zediza_2").opacity, 0);
    EXPECT_DOUBLE_EQ(props("anm_opposition_zediza_1").opacity, 1);
    EXPECT_DOUBLE_EQ(props("anm_opposition_hand_scarf").opacity, 1);

    toStage(3);
    click("spr_opposition_globe_2");
    EXPECT_FALSE(props("grm_opposition_alley").input);
    idle();
    EXPECT_EQ(onScreen(), kScene);
    // A replay ends in this window in place of the story's int_dialog_ho, and its button leads
    // back to the extras room for the next visit.
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    click("obj_int_dialog_secretroom_button");
    h->tick(3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  auto story = progressTrack(h->pf.profiles.record(), "std");
  // Two won replays must not mark the win in the story. NE also holds when the story has no entry
  // for it at all.
  EXPECT_NE(rt::getPath(rt::Value(story), {kEvent, "done"}), rt::Value(1));
}

}  // namespace
}  // namespace qv::test
