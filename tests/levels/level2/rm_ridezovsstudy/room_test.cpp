// The study's own frame on saved profiles: what each story state sets on entry (Zediza's
// phrase, the dialogue that refuses drops, the puzzles drawn and their music), the first entry
// and the return from the stained glass, the tree's and the statue's closes in either order, a
// reload with both solved, the dialogue let go while the player is elsewhere, and the touches on
// scenery that still waits for an item.
#include <algorithm>
#include <array>

#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"
#include "levels/level2/rm_ridezovsstudy/statue.h"
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"
#include "platform/headless/pointer.h"
#include "study_fixture.h"
#include "support/strings.h"

namespace qv::test {

namespace {

using namespace level2::ridezovsstudy;

constexpr const char* kZediza5 = "obj_ridezovsstudy_dialog_zediza5";
constexpr const char* kStainedGlass = "anm_ridezovsstudy_stainedglass";

class RoomTest : public StudyTest {
 public:
  RoomTest() { useTheRoom(); }
  // Empty when no dialogue is waiting. The name is kept in common_impl and not in the room's
  // module, so it can outlast the room unless it is cleared on leaving.
  std::string currentDialog() const {
    return rt::getPath(h->rt.global("common_impl"), {"current_dialog"}).toString();
  }
  // The fallback of -1 is none of the phrase numbers expected here, 0 to 3, so a missing value
  // fails the check and is not taken for "no phrase yet".
  double phraseNum() const { return h->rt.module("rm_ridezovsstudy")->get("phrase_num").num(-1); }
  // Looks through all the texts logged so far and not just the latest, so a false result means the
  // text was not shown at any point of that log.
  bool textShown(const std::string& id) const {
    const auto& t = h->texts();
    return std::find(t.begin(), t.end(), "bbt_" + id) != t.end();
  }
};

// Each list is the one before it plus the next step of the story. Objects at namespace scope in
// one file are initialised from top to bottom, so a list must stay below the one it is built from.
const Strings kOpened = {"opn_ridezovsstudy"};
const Strings kTalking = plus(kOpened, {"get_ancienttablet2", "opn_ridezovsstudyaftermg"});
const Strings kTabletGiven = plus(kTalking, {"use_ancienttablet2"});
const Strings kThrowing = plus(kTabletGiven, {"use_deactivatedglobe"});
const Strings kSentence = plus(kThrowing, {"win_zediza5"});
const Strings kHandedOver = plus(kSentence, {"win_ridezov2"});
const Strings kAllTaken = plus(kHandedOver, {"get_tabletphoto", "get_mosaicpart2"});

}  // namespace

TEST_F(RoomTest, EachStoryStateSetsZedizasPhraseTheWaitingDialogueAndItsPuzzleOnEntry) {
  struct Case {
    const char* name;
    Strings done;
    double phrase;
    std::string dialog;
    const char* music;  // "" none of the two loops
  };
  const Case cases[] = {
      {"opened", kOpened, 0, "", ""},
      {"Zediza's first entry over", kTalking, 1, kZediza5, ""},
      {"the tablet given", kTabletGiven, 2, kZediza5, ""},
      {"the throwing game", kThrowing, 3, kRidezov2Dialog, "aud_tension_vox_loop_mus"},
      {"Ridezov's puzzle", kSentence, 3, kRidezov2Dialog, "aud_tension_pluck_loop_mus"},
      {"the rewards waiting", kHandedOver, 3, kRidezov2Dialog, ""},
      {"both rewards taken", kAllTaken, 3, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both boards are saved in every case, also where their puzzle is not yet reached or is
    // already won; the expected music shows that the flags, and not the boards, decide which
    // puzzle is played.
    play(c.done, {{kThrowWin, {1, 0, 0}}, {kRidezov2Win, {1, 0, 1}}});
    EXPECT_EQ(phraseNum(), c.phrase);
    EXPECT_EQ(currentDialog(), c.dialog);
    EXPECT_FALSE(h->locked());
    // An empty music name equals neither loop, so those cases expect both counts to be 0.
    for (const char* m : {"aud_tension_vox_loop_mus", "aud_tension_pluck_loop_mus"})
      EXPECT_EQ(played(m), std::string(c.music) == m ? 1u : 0u) << m;
    // Zediza's group takes input as her first entry's end leaves it.
    if (c.dialog == kZediza5) {
      EXPECT_TRUE(props(kZediza5).input);
    }
    if (c.done == kThrowing) {
      // From the board {1, 0, 0}: the first item is already thrown and must be gone, the second
      // must still be there to throw.
      EXPECT_FALSE(exists(throwItem(1)));
      EXPECT_TRUE(exists(throwItem(2)));
    }
    if (c.done == kSentence) {
      EXPECT_EQ(props("obj_ridezovsstudy_dialog_ridezov2_stage").opacity, 1);
      // From the board {1, 0, 1}: stage 1 with picture 1 in frame 1, so the two share an x. The
      // opening line is not spoken again on the way into a puzzle already begun.
      EXPECT_EQ(props(ridezov2PictureGroup(1)).x, props(ridezov2Frame(1)).x);
      EXPECT_FALSE(textShown("dlg_ridezov2_phrase_1"));
    }
    EXPECT_FALSE(textShown("ridezovsstudy_open"));
  }
}

// The globe's end part deleted Zediza's dialogue and Rick: the throwing game's win, which puts
// both away in a layout that keeps them, names neither in the room as the replay rebuilds it.
TEST_F(RoomTest, TheThrowingGamesWinLeavesTheDeletedDialogueAndRickAlone) {
  // Two of the three items are thrown, so a single click on the third wins the game.
  play(kThrowing, {{kThrowWin, {1, 1, 0}}});
  // The case depends on the dialogue being gone before the win; if the entry kept it, the search
  // of the log below would prove nothing.
  ASSERT_FALSE(exists(kZediza5));
  // Marks the end of the log as the entry left it, so complaints are looked for just in what the
  // win adds.
  const std::size_t logged = h->log().size();
  click(throwItem(3));
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(props(kRidezov2Dialog).opacity, 1);
  for (std::size_t i = logged; i < h->log().size(); ++i)
    EXPECT_EQ(h->log()[i].find("no object"), std::string::npos) << h->log()[i];
}

// Ridezov holds his two rewards until his hand-over: a press where they are laid down takes
// nothing before it. Taken early, the tablet photo deleted his dialogue with the sentence puzzle
// still to play, and nothing was left to win it.
TEST_F(RoomTest, RidezovsRewardsTakeAPressOnlyOnceHandedOver) {
  struct Case {
    const char* name;
    Strings done;
    bool taken;
  };
  const Case cases[] = {
      {"opened", kOpened, false},
      {"the throwing game", kThrowing, false},
      {"Ridezov's puzzle", kSentence, false},
      {"handed over", kHandedOver, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.done, {{kThrowWin, {1, 0, 0}}, {kRidezov2Win, {1, 0, 1}}});
    for (const char* place :
         {"obj_ridezovsstudy_tabletphoto_2", "obj_ridezovsstudy_mosaicpart2_2"}) {
      // Pressed by coordinates and not by the reward's name, so whatever lies at that spot
      // receives the press, as with a real player. In the last case the first press takes both
      // rewards, and the second falls on an empty place without changing the flags.
      h->hp.pointer().press(props(place).x, props(place).y);
      h->hp.pointer().release();
      idle();
    }
    EXPECT_EQ(isDone("get_tabletphoto"), c.taken);
    EXPECT_EQ(isDone("get_mosaicpart2"), c.taken);
    // The dialogue goes with the rewards, so as long as nothing is taken it must still be there
    // for the puzzle.
    EXPECT_EQ(exists(kRidezov2Dialog), !c.taken);
  }
}

// The canvas's and the table's last two takes lie in the boxes their zones' last uses open: taken
// before, they closed the zone for good with its other takes and uses still waiting.
TEST_F(RoomTest, TheZonesLastTakesWaitInTheBoxesTheirLastUsesOpen) {
  struct Case {
    const char* zone;
    const char* gate;
    Strings opening;
    std::array<const char*, 2> takes;
  };
  const Case cases[] = {
      {"zz_canvas",
       "gzz_ridezovsstudy_canvas",
       {"use_brush"},
       {"spr_canvas_strangetorch", "spr_canvas_celticsign"}},
      {kTable,
       "gzz_ridezovsstudy_ridezovstable",
       {"use_infinitysign", "use_celticsign"},
       {"spr_ridezovstable_developer", "spr_ridezovstable_coloredglass"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    play(kOpened);
    openZone(c.zone);
    for (const char* take : c.takes) {
      // The click's result is left unread on purpose of this half: the box is still shut, so a
      // click that finds nothing is fine, and what counts is that the zone and its gate remain.
      h->hp.pointer().click(take);
      idle();
    }
    EXPECT_EQ(zone(), c.zone);
    EXPECT_TRUE(exists(c.gate));
    // A fresh profile with the box's last use made, so the same takes can now be reached.
    play(plus(kOpened, c.opening));
    openZone(c.zone);
    h->hp.pointer().click(c.takes[0]);
    idle();
    // The canvas needs both takes before it closes. At the table the developer brings the coloured
    // glass along and closes the zone at once, so there the second click must be skipped.
    if (zone() == c.zone) {
      h->hp.pointer().click(c.takes[1]);
      idle();
    }
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists(c.gate));
  }
}

// Starts from a profile with no flags at all: the entry itself has to set the opening flag, and
// must leave Zediza hidden and the later entry's flag unset.
TEST_F(RoomTest, TheFirstEntryOpensTheStudyAndNothingElse) {
  play({});
  EXPECT_TRUE(isDone("opn_ridezovsstudy"));
  EXPECT_FALSE(isDone("opn_ridezovsstudyaftermg"));
  EXPECT_TRUE(textShown("ridezovsstudy_open"));
  EXPECT_EQ(played("aud_tension_pluck_mus"), 1u);
  EXPECT_EQ(props(kZediza5).opacity, 0);
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(h->locked());
}

TEST_F(RoomTest, BackWithTheAncientTabletZedizaFadesInAndSpeaksHerFirstPhrase) {
  // The flag for this entry is not in the profile, so finding it set proves that the entry did it.
  // The tablet together with the opened study is enough to start the scene.
  play(plus(kOpened, {"get_ancienttablet2"}));
  EXPECT_TRUE(isDone("opn_ridezovsstudyaftermg"));
  EXPECT_EQ(props(kZediza5).opacity, 1);
  EXPECT_TRUE(textShown("dlg_zediza5_phrase_1"));
  EXPECT_EQ(phraseNum(), 1);
  EXPECT_EQ(currentDialog(), kZediza5);
  EXPECT_FALSE(textShown("ridezovsstudy_open"));
}

TEST_F(RoomTest, TheSecondOfTheTreeAndTheStatueLightsTheStainedGlassOnce) {
  // The three uses are already made, so both zones are at their puzzles with neither won; the
  // order of the wins can then be chosen by the loop.
  const Strings ready = plus(kOpened, {"use_coloredlamp", "use_wineglass", "use_antiquefan"});
  const auto winTree = [this] {
    openZone(kTree);
    // The saved board 1, 2, 3, 5, 4 has its last two entries out of order, and the clicks on lamps
    // 4 and 5 finish it.
    run("rm_ridezovsstudy.zz_tree.ClickLamp(4)");
    EXPECT_EQ(idle(), "");
    run("rm_ridezovsstudy.zz_tree.ClickLamp(5)");
    EXPECT_EQ(idle(), "");
  };
  const auto winStatue = [this] {
    openZone(kStatue);
    run("rm_ridezovsstudy.zz_statue.ClickFan()");
    EXPECT_EQ(idle(), "");
  };
  for (bool treeFirst : {true, false}) {
    SCOPED_TRACE(treeFirst ? "the tree first" : "the statue first");
    // Replayed for each order, since the first round leaves both puzzles won and both gates
    // deleted.
    play(ready, {{kTreeWin, {1, 2, 3, 5, 4}}, {kStatueWin, {1}}});
    treeFirst ? winTree() : winStatue();
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(exists(treeFirst ? kTreeGate : kStatueGate));
    EXPECT_EQ(played(treeFirst ? "anim_light_1" : "anim_light_last"), 1u);
    // One win is not enough: the glass stays on its first frame and its gate is off until the
    // other zone is won too.
    EXPECT_EQ(props(kStainedGlass).frame, 0);
    EXPECT_FALSE(props("gmg_ridezovsstudy_stainedglass").active);
    treeFirst ? winStatue() : winTree();
    EXPECT_FALSE(h->locked());
    // Still 1 after the second win, so the first zone's light is not played again when the glass
    // lights up.
    EXPECT_EQ(played("anim_light_1"), 1u);
    EXPECT_EQ(played("anim_light_last"), 1u);
    EXPECT_EQ(props("anm_ridezovsstudy_tree_light").opacity, 1);
    EXPECT_GE(props(kStainedGlass).frame, 9);
    EXPECT_TRUE(props("gmg_ridezovsstudy_stainedglass").active);
    EXPECT_TRUE(props("gmg_ridezovsstudy_stainedglass").input);
    EXPECT_FALSE(exists("obj_ridezovsstudy_stainedglass_bbt"));
  }
}

TEST_F(RoomTest, AReloadWithBothSolvedShowsTheLightsAndTheGateWithoutTheCloses) {
  play(plus(kOpened,
            {"use_coloredlamp", "use_wineglass", "use_antiquefan", "win_tree", "win_statue"}));
  // The end state is set directly: the lights stand at their final look and the gates are gone,
  // without the animations that lead there during play.
  EXPECT_EQ(played("anim_light"), 0u);
  EXPECT_EQ(props("anm_ridezovsstudy_tree_light").opacity, 1);
  EXPECT_GE(props("anm_ridezovsstudy_statue_ray").frame, 9);
  EXPECT_FALSE(exists(kTreeGate));
  EXPECT_FALSE(exists(kStatueGate));
  EXPECT_TRUE(props("gmg_ridezovsstudy_stainedglass").active);
  EXPECT_EQ(props("gmg_ridezovsstudy_stainedglass").opacity, 1);
}

TEST_F(RoomTest, TheWaitingDialogueIsLetGoElsewhereAndTakenAgainOnTheWayBack) {
  play(kTalking);
  ASSERT_EQ(currentDialog(), kZediza5);
  run("cmn.GotoRoom('rm_lounge')");
  EXPECT_EQ(idle(), "");
  // The dialogue still waits in the story, but its name must not stay set in another room, where
  // its object is not on screen. The entry back sets it again from the same flags.
  EXPECT_EQ(currentDialog(), "");
  run("cmn.GotoRoom('rm_ridezovsstudy')");
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(currentDialog(), kZediza5);
}

TEST_F(RoomTest, ATouchNamesTheItemItWaitsForAndHoldsTheLockThroughItsAnimation) {
  struct Case {
    const char* zone;
    const char* area;
    const char* object;
    const char* text;
    const char* idle;  // "" none
  };
  const Case cases[] = {
      {"zz_canvas", "obj_canvas_box_bbt", "anm_canvas_box", "obj_canvas_use_brush", ""},
      {kTable, "obj_ridezovstable_calendar_bbt", "anm_ridezovstable_calendar",
       "obj_ridezovstable_use_calendarpart", ""},
      {kTable, "obj_ridezovstable_tablebox_bbt", "anm_ridezovstable_tablebox",
       "obj_ridezovstable_use_infinitysign", ""},
      {kTree, "obj_tree_treewithlamps_bbt", "anm_tree_treewithlamps", "obj_tree_use_coloredlamp",
       "func_ckl"},
  };
  // One profile serves all the cases, since a touch changes no flag. The texts therefore pile up,
  // and each case has to name a different one to prove anything.
  play(kOpened);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    openZone(c.zone);
    // Cuts the 4 characters of "obj_" and the 4 of "_bbt": obj_canvas_box_bbt has 18, the 10 in
    // the middle are canvas_box, and the sound is aud_xx_zz_canvas_box.
    const std::string spot = std::string(c.area).substr(4, std::string(c.area).size() - 8);
    ASSERT_TRUE(h->hp.pointer().click(c.area));
    EXPECT_TRUE(h->locked());
    EXPECT_TRUE(props(c.object).playing);
    EXPECT_TRUE(textShown(c.text));
    EXPECT_EQ(played("aud_xx_zz_" + spot), 1u);
    // Just past the animation's end. The lock must be off by then; the tree's lamps go on in their
    // idle loop, while the other objects stand still.
    tick(1.1);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(props(c.object).playing, *c.idle != 0);
    if (*c.idle) {
      EXPECT_EQ(props(c.object).sequence, c.idle);
    }
    // The next case opens its zone from the room, so this one must be closed first.
    closeZone();
  }
}

TEST_F(RoomTest, TheStatuesHandsMoveOnlyWhileTheirItemsAreMissingAndTheLockHoldsHalfASecond) {
  struct Case {
    const char* name;
    Strings used;
    bool right, left;
  };
  const Case cases[] = {{"neither item placed", {}, true, true},
                        {"the wine glass placed", {"use_wineglass"}, false, true},
                        {"both placed", {"use_wineglass", "use_antiquefan"}, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(plus(kOpened, c.used));
    openZone(kStatue);
    ASSERT_TRUE(h->hp.pointer().click("obj_statue_hands_bbt"));
    // The same text is expected in all three cases, even with the glass placed; what depends on
    // the items is which hand moves, the right for the glass and the left for the fan.
    EXPECT_TRUE(textShown("obj_statue_use_wineglass"));
    EXPECT_EQ(played("aud_xx_zz_statue_hands"), 1u);
    EXPECT_EQ(props("anm_statue_righthand").playing, c.right);
    EXPECT_EQ(props("anm_statue_lefthand").playing, c.left);
    // The two ticks bracket the half second: at 0.45 the lock still holds, at 0.55 it is off,
    // whether or not a hand moved.
    tick(0.45);
    EXPECT_TRUE(h->locked());
    tick(0.1);
    EXPECT_FALSE(h->locked());
  }
}

}  // namespace qv::test
