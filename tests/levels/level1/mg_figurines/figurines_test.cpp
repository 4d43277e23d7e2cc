// Figurines played on a chapter 1 profile: the hands' selection, a hand's trip with its sounds,
// parents and inputs, the three refusals and their locks, the turn into whole figurines on the
// completing put, the reset from either phase, the skip with a load in a hand, the won board and
// its reward, a saved phase after a level load, the replay, and the stand-in.
#include <algorithm>

#include "figurines_fixture.h"
#include "levels/level1/mg_figurines/mg_figurines.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level1::figurines::Board;
using level1::figurines::group;
using level1::figurines::hand;
using level1::figurines::legs;
using level1::figurines::outline;
using level1::figurines::piece;
using level1::figurines::stand;
using Strings = std::vector<std::string>;

constexpr const char* kSfx = "assets/levels/level1/audio/sfx/aud_mg_figurines_";
constexpr const char* kOutlines = "assets/levels/level1/mg_figurines/";

// The numbers as the tests below use them: 1 a refusal, 2 a head taken from a stand, 3 a head put
// on one, 4 a put into the bowl, 5 a take out of it.
std::string sfx(int n) {
  return kSfx + std::to_string(n);
}

pf::Vec2 at(FigurinesTest& t, const std::string& object) {
  const auto& p = t.h->props(object);
  return {p.x, p.y};
}

// The arguments follow the order of the saved state: stands 1 to 3, left hand, right hand, bowl.
// An empty load is written as [0], so phaseTwo({3, 4}, {1, 5}, {2, 6}, {}, {}, {}) is saved as
// [[3,4],[1,5],[2,6],[0],[0],[0],true].
Board phaseTwo(level1::figurines::Load s1, level1::figurines::Load s2, level1::figurines::Load s3,
               level1::figurines::Load h1, level1::figurines::Load h2,
               level1::figurines::Load bowl) {
  Board b;
  b.at(1) = std::move(s1);
  b.at(2) = std::move(s2);
  b.at(3) = std::move(s3);
  b.at(level1::figurines::kHand1) = std::move(h1);
  b.at(level1::figurines::kHand2) = std::move(h2);
  b.at(level1::figurines::kBowl) = std::move(bowl);
  b.phase2 = true;
  return b;
}

// The board saved into the story's entry and the game played from it after a level load.
void playFrom(FigurinesTest& t, const Board& b) {
  // The state has to be set before the reload, which makes the next game read it, and the room
  // entered after it, since a reloaded game stands in no room.
  t.entry()->set("state", level1::figurines::newBoard(b));
  t.reload();
  t.enter();
}

TEST_F(FigurinesTest, AHandIsSelectedAtOnceAndTheOtherGivesWayIn03s) {
  enter();
  ASSERT_FALSE(h->locked());
  run("mg_figurines.ClickHand(1)");
  EXPECT_EQ(opacity(outline(1)), 1);
  EXPECT_FALSE(h->locked());
  // Changing hands locks input while the first outline fades for 0.3 s, though the new outline is
  // already full. The 0.35 s tick below passes the end of that fade.
  run("mg_figurines.ClickHand(2)");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(opacity(outline(2)), 1);
  tick(0.35);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(opacity(outline(1)), 0);
  // Clicked again, the hand is let go; its outline waits for the hover's leave.
  run("mg_figurines.ClickHand(2)");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(opacity(outline(2)), 1);
  run("mg_figurines.FocusPart(0,2,0)");
  tick(0.35);
  EXPECT_EQ(opacity(outline(2)), 0);
  // With no hand selected a click is refused and both hands shake.
  run("mg_figurines.ClickPart(1)");
  tick(0.1);
  // The shake is caught 0.1 s in, when it has moved each hand 15 to the left of its rest point. By
  // 0.7 s both are back exactly, so a refusal leaves no drift behind.
  EXPECT_NEAR(at(*this, hand(1)).x, 273 - 15, 0.5);
  EXPECT_NEAR(at(*this, hand(2)).x, 967 - 15, 0.5);
  tick(0.6);
  EXPECT_EQ(at(*this, hand(1)).x, 273);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(board(), level1::figurines::startingBoard());
}

TEST_F(FigurinesTest, TheHoverFadesFromWhereItStandsButLeavesTheSelectedOutline) {
  enter();
  run("mg_figurines.FocusPart(2,0,1)");
  // FocusPart's last argument is 1 when the pointer comes and 0 when it leaves. The leading 2
  // means the bowl here, and a leading 0 with a hand's number means that hand.
  tick(0.15);
  const double half = opacity("spr_figurines_bowl_focus");
  EXPECT_GT(half, 0.5) << "eased out";
  EXPECT_LT(half, 1);
  run("mg_figurines.FocusPart(2,0,0)");
  // The way back takes a share of 0.3 s equal to the opacity reached: from 0.75 it would last
  // 0.225 s. A fade that restarted from 1 would still be visible at this check.
  tick(half * 0.3 + 0.01);
  EXPECT_EQ(opacity("spr_figurines_bowl_focus"), 0);
  run("mg_figurines.ClickHand(1)");
  run("mg_figurines.FocusPart(0,1,0)");
  tick(0.35);
  EXPECT_EQ(opacity(outline(1)), 1);
}

TEST_F(FigurinesTest, ATakeAndAPutAreTheHandsTripWithTheBoardSavedAtOnce) {
  enter();
  run("mg_figurines.ClickHand(1)");
  run("mg_figurines.ClickPart(1)");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(sounds(), Strings{sfx(2)});
  // Head 1 is already in the left hand's place of the saved state while the hand has yet to
  // arrive, so leaving in the middle of a trip loses nothing.
  EXPECT_EQ(stateJson(), "[[4],[2,5],[3,6],[1],[0],[0],false]");
  // Just past the 0.5 s way out: the hand is at its reach point and the head has changed parents,
  // but the grab is still running and the bowl takes no click yet.
  tick(0.55);
  EXPECT_EQ(at(*this, hand(1)), (pf::Vec2{219, 295}));
  EXPECT_EQ(parent(piece(1)), "obj_figurines_hand1_inhand");
  EXPECT_EQ(h->props("anm_figurines_hand1").sequence, "func_left_hand_grab");
  EXPECT_EQ(h->props("anm_figurines_hand1_1").sequence, "func_left_hand_thumb");
  EXPECT_FALSE(input("spr_figurines_bowl"));
  tick(0.45);
  // The grab has ended: the lone body and the bowl take clicks, the outline holds.
  EXPECT_TRUE(input(piece(4)));
  EXPECT_TRUE(input("spr_figurines_bowl"));
  EXPECT_EQ(h->props(outline(1)).resource, std::string(kOutlines) + "left_hand_select");
  EXPECT_EQ(h->props(outline(1)).scale_x, 0.99);
  EXPECT_TRUE(h->locked());
  // Brings the total to 1.5 s, past the 1.4 s trip. Input stays locked until the hand is home.
  tick(0.5);
  EXPECT_EQ(at(*this, hand(1)), (pf::Vec2{273, 127}));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(opacity(outline(1)), 1) << "the selection stays";

  struct Step {
    const char* control;
    int sound;
    const char* state;
    const char* parentOf1;
  };
  // The steps build on each other: head 1 goes from the hand to the bowl, back to the hand and
  // onto body 4, which leaves the starting board again.
  const Step steps[] = {
      {"ClickBowl()", 4, "[[4],[2,5],[3,6],[0],[0],[1],false]", "obj_figurines_inbowl"},
      {"ClickBowl()", 5, "[[4],[2,5],[3,6],[1],[0],[0],false]", "obj_figurines_hand1_inhand"},
      {"ClickPart(4)", 3, "[[1,4],[2,5],[3,6],[0],[0],[0],false]",
       "obj_figurines_figurine_parts_1"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.control);
    play(s.control);
    EXPECT_EQ(sounds().back(), sfx(s.sound));
    EXPECT_EQ(stateJson(), s.state);
    EXPECT_EQ(parent(piece(1)), s.parentOf1);
    EXPECT_FALSE(h->locked());
  }
  EXPECT_EQ(at(*this, piece(1)), (pf::Vec2{-11, -133})) << "at its group's head offset";
  // A body under a head takes no clicks, and the bowl takes none while both it and the hands are
  // empty. The outline returns to the open hand's picture.
  EXPECT_FALSE(input(piece(4)));
  EXPECT_FALSE(input("spr_figurines_bowl"));
  EXPECT_EQ(h->props(outline(1)).resource, std::string(kOutlines) + "left_hand_2_select");
}

TEST_F(FigurinesTest, EachRefusalLocksAsLongAsItsOwnStepAndChangesNothing) {
  struct Case {
    const char* what;
    Board board;
    int hand;
    const char* control;
    bool sound;
    bool lockedAfter035;
    const char* blinking;  // the refusal highlight that blinks, "" none
  };
  // Whole figurines with the hands and the bowl empty, so a bowl click has nothing to move. Stand
  // 3 holds {2, 6}, which is what ClickFigurine(2) aims at in the case below.
  const Board goal = phaseTwo({3, 4}, {1, 5}, {2, 6}, {}, {}, {});
  // In the fourth-place case, figurine {3, 4} is in the left hand and stand 1 is empty.
  // ClickFigurine(4) means the legs of stand 1 (4 - 3), where the empty right hand finds nothing
  // to take.
  const Case cases[] = {
      {"A: the left hand at stand 3", level1::figurines::startingBoard(), 1, "ClickPart(3)", true,
       true, "spr_figurines_figurinepart_3_wrong"},
      {"A: a body taken", level1::figurines::startingBoard(), 2, "ClickPart(5)", true, true,
       "spr_figurines_figurinepart_5_wrong"},
      {"B: an empty hand at an empty place", phaseTwo({}, {1, 5}, {2, 6}, {3, 4}, {}, {}), 2,
       "ClickFigurine(4)", true, false, ""},
      {"B: the left hand at stand 3", goal, 1, "ClickFigurine(2)", true, false, ""},
      {"C: the bowl with nothing to move, heads", level1::figurines::startingBoard(), 1,
       "ClickBowl()", false, true, ""},
      {"C: the bowl with nothing to move, figurines", goal, 2, "ClickBowl()", true, true, ""},
  };
  // Each case gets its own profile, so neither a selected hand nor a sound from an earlier case
  // carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    playFrom(*this, c.board);
    run("mg_figurines.ClickHand(" + std::to_string(c.hand) + ")");
    const std::string before = stateJson();
    // Counted after the hand is selected, so that only sounds caused by the refused control make
    // up the difference.
    const std::size_t heard = sounds().size();
    run("mg_figurines." + std::string(c.control));
    EXPECT_EQ(sounds().size() - heard, c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(sounds().back(), sfx(1));
    }
    EXPECT_EQ(h->locked(), c.lockedAfter035) << "at once";
    tick(0.1);
    EXPECT_NEAR(at(*this, hand(c.hand)).x, level1::figurines::restPoint(c.hand).x - 15, 0.5);
    EXPECT_EQ(at(*this, hand(3 - c.hand)).x, level1::figurines::restPoint(3 - c.hand).x)
        << "only the selected hand shakes";
    if (*c.blinking) {
      tick(0.05);
      EXPECT_EQ(opacity(c.blinking), 1);
    }
    // With a blink this ends 0.35 s after the click, without one 0.3 s. The next tick leads to 0.7
    // s or 0.65 s, by which time every lock must be gone.
    tick(0.2);
    EXPECT_EQ(h->locked(), c.lockedAfter035);
    tick(0.35);
    EXPECT_FALSE(h->locked());
    if (*c.blinking) {
      EXPECT_EQ(opacity(c.blinking), 0);
    }
    // Compared as saved text, so a change in any place or in the phase would show.
    EXPECT_EQ(stateJson(), before);
  }
}

TEST_F(FigurinesTest, TheCompletingPutTurnsToWholeFigurinesWithoutAnotherClick) {
  enter();
  // Plays 10 controls and runs the eleventh by hand below, because play would let 1.6 s pass and
  // the test wants to look at 1.45 s, right after the 1.4 s trip.
  playSolution(headMoves() - 1);
  ASSERT_FALSE(board().phase2);
  run("mg_figurines." +
      level1::figurines::solution()[static_cast<std::size_t>(headMoves()) - 1].code());
  tick(1.45);
  EXPECT_TRUE(board().phase2);
  EXPECT_EQ(stateJson(), "[[3,4],[1,5],[2,6],[0],[0],[0],true]");
  tick(0.4);
  EXPECT_FALSE(h->locked());
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    // The highlights change sides with the phase: heads 1 to 3 carry them while heads are moved,
    // bodies 4 to 6 once whole figurines are.
    EXPECT_EQ(opacity(piece(n) + "_focus"), n <= 3 ? 0 : 1);
  }
  // A figurine's control is numbered by its head and its group by its body. Head 3 on body 4 is
  // therefore ClickFigurine(3) but group(1), and head 1 on body 5 is ClickFigurine(1) but
  // group(2).
  EXPECT_EQ(upHandler(piece(4)), "mg_figurines.ClickFigurine(3)");
  EXPECT_EQ(upHandler(piece(3)), "mg_figurines.ClickFigurine(3)");
  EXPECT_EQ(upHandler(piece(5)), "mg_figurines.ClickFigurine(1)");
  EXPECT_EQ(upHandler(piece(6)), "mg_figurines.ClickFigurine(2)");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(input(legs(i)));
  // The next take goes by the phase-2 reach points.
  run("mg_figurines.ClickFigurine(3)");
  tick(0.55);
  EXPECT_EQ(at(*this, hand(1)), (pf::Vec2{229, 427}));
  // The whole group now hangs in the hand, where in the first phase it was the head alone.
  EXPECT_EQ(parent(group(1)), "obj_figurines_hand1_inhand");
  tick(1.05);
  EXPECT_EQ(stateJson(), "[[0],[1,5],[2,6],[3,4],[0],[0],true]");
}

TEST_F(FigurinesTest, AResetGoesBackToTheStartOfTheHeadsFromEitherPhase) {
  struct Case {
    const char* what;
    int moves;   // solution controls played first
    bool locks;  // the reset takes input for a while
  };
  // The solution's first control selects the left hand and its second takes head 1, so 1 and 2
  // moves give the second and third case. With no hand selected the starting board has nothing to
  // undo, and the reset does not lock.
  const Case cases[] = {
      {"the start, no hand", 0, false},
      {"the start, a hand selected", 1, true},
      {"a head in the left hand", 2, true},
      {"whole figurines, one in the bowl", headMoves() + 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    playSolution(c.moves);
    run("mg_figurines.Reset()");
    EXPECT_EQ(h->locked(), c.locks);
    // Checked before any time passes: the saved board and the skip mark are reset at once, and
    // only the picture takes time to follow.
    EXPECT_EQ(board(), level1::figurines::startingBoard()) << "written at once";
    EXPECT_EQ(entry()->get("skip"), rt::Value(0));
    tick(0.7);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(opacity(outline(1)), 0);
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(opacity(piece(n)), 1);
      EXPECT_EQ(opacity(piece(n) + "_focus"), n <= 3 ? 1 : 0);
      EXPECT_EQ(upHandler(piece(n)), "mg_figurines.ClickPart(" + std::to_string(n) + ")");
    }
    for (int i = 1; i <= 3; ++i) {
      // Heads may have been on other bodies and groups on other stands, so both links are checked:
      // head i in group i, group i on stand i.
      EXPECT_EQ(parent(piece(i)), group(i));
      EXPECT_EQ(parent(group(i)), stand(i));
      EXPECT_FALSE(input(legs(i)));
      EXPECT_FALSE(input(piece(i + 3)));
    }
    EXPECT_FALSE(input("spr_figurines_bowl"));
    for (int hd = 1; hd <= 2; ++hd) {
      EXPECT_EQ(opacity(hand(hd)), 1);
      EXPECT_EQ(h->props("anm_figurines_hand" + std::to_string(hd)).frame, 0);
    }
    EXPECT_EQ(h->props("anm_figurines_hand1").sequence, "func_left_hand_grab");
    // No hand is left selected: a click is refused; a move after the reset is saved.
    run("mg_figurines.ClickPart(1)");
    tick(0.7);
    EXPECT_EQ(board(), level1::figurines::startingBoard());
    // Works only if the reset let the hand go. With the left hand still selected, the first
    // control would deselect it and the take after it would be refused.
    playSolution(2);
    EXPECT_EQ(stateJson(), "[[4],[2,5],[3,6],[1],[0],[0],false]");
    reload();
    EXPECT_EQ(stateJson(), "[[4],[2,5],[3,6],[1],[0],[0],false]");
  }
}

TEST_F(FigurinesTest, ASkipWithAHeadInAHandShowsTheSolvedStandsAndAnOpenEmptyHand) {
  enter();
  playSolution(2);
  // The skip has to start with a loaded hand, or the checks on the emptied hand below would prove
  // nothing.
  ASSERT_EQ(board().at(level1::figurines::kHand1), (level1::figurines::Load{1}));
  run("mg_figurines.Skip()");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(entry()->get("skip"), rt::Value(1));
  // The solved board and the skip mark are saved at once, but the win event comes later: not yet
  // at 0.65 s, done by 1.75 s.
  EXPECT_EQ(board(), level1::figurines::solvedBoard());
  tick(0.35);
  // Head 1 is figurine 2's, which stands on stand 3 once solved.
  EXPECT_EQ(parent(piece(1)), group(2));
  EXPECT_EQ(parent(group(2)), stand(3));
  EXPECT_EQ(h->props("anm_figurines_hand1").sequence, "func_left_hand_grab");
  EXPECT_EQ(h->props("anm_figurines_hand1").frame, 0);
  EXPECT_EQ(h->props(outline(1)).resource, std::string(kOutlines) + "left_hand_2_select");
  EXPECT_EQ(opacity(outline(1)), 0);
  tick(0.3);
  EXPECT_FALSE(done("win_figurines"));
  tick(1.1);
  EXPECT_TRUE(done("win_figurines"));
  EXPECT_FALSE(h->locked());
  auto noSkip = noSkipGames(h->pf.profiles.record());
  // The record may have no such table at all, which also counts as no win without a skip.
  EXPECT_FALSE(noSkip && noSkip->has("win_figurines")) << "a skipped game is no win without skip";
}

TEST_F(FigurinesTest, TheWonBoardOffersOnlyTheSoccerFigurineWhichLeadsToTheNearGallery) {
  enter();
  playSolution();
  tick(1.2);
  ASSERT_TRUE(done("win_figurines"));
  // Run twice because the won board is reached in two ways: changed live by the last move, then
  // drawn from the saved entry after a level load.
  auto check = [this](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(h->props("gfx_figurines_soccerfigurine").active);
    EXPECT_TRUE(h->props("gfx_figurines_soccerfigurine").visible);
    // Group 1 is head 3 on body 4, solved on stand 2. That is why the legs taking clicks are those
    // of stand 2 and not legs(1).
    EXPECT_TRUE(input(group(1)));
    EXPECT_FALSE(input(group(2)));
    EXPECT_FALSE(input(group(3)));
    EXPECT_FALSE(input(legs(1)));
    EXPECT_TRUE(input(legs(2)));
    EXPECT_FALSE(input(legs(3)));
    EXPECT_FALSE(input("spr_figurines_bowl"));
    EXPECT_FALSE(input(hand(1)));
    EXPECT_FALSE(input(hand(2)));
    for (const std::string& o : {piece(3), piece(4), legs(2)})
      EXPECT_EQ(upHandler(o), "mg_figurines.get_soccerfigurine()") << o;
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(opacity(piece(n) + "_focus"), 0) << n;
    EXPECT_EQ(parent(group(1)), stand(2));
  };
  check("won");
  EXPECT_FALSE(h->locked());
  reload();
  enter();
  check("after a level load");
  auto played = playedGames(h->pf.profiles.record());
  if (played) {
    EXPECT_TRUE(played->has("win_figurines"));
  }
  // The hint's target is the middle stand; a click at its centre takes the figurine.
  console("click " + stand(2));
  tick(3);
  EXPECT_TRUE(done("get_soccerfigurine"));
  EXPECT_EQ(onScreen(), "rm_neargallery");
  const auto& scene = h->hp.scene();
  // The way into the game, the first installation picture and the loose figurine are gone from the
  // gallery, and the game's own objects have left with their room. The second installation picture
  // is shown instead.
  for (const char* gone : {"gmg_neargallery_figurines", "spr_neargallery_installation_figurine",
                           "spr_neargallery_installation_figurines1",
                           "gfx_figurines_soccerfigurine", "spr_figurines_figurine_2_legs_sh"})
    EXPECT_FALSE(scene.exists(gone)) << gone;
  EXPECT_EQ(opacity("spr_neargallery_installation_figurines2"), 1);
  const Strings bar = inventoryItems(*h);
  EXPECT_NE(std::find(bar.begin(), bar.end(), "inv_soccerfigurine"), bar.end());
}

// The object a player clicks for a control of the solution table.
std::string objectFor(const level1::figurines::Click& click) {
  const std::string control = click.control;
  if (control == "ClickBowl") return "spr_figurines_bowl";
  if (control == "ClickHand") return "anm_figurines_hand" + std::to_string(click.num);
  // Controls 4 to 6 of ClickFigurine are the legs of stands 1 to 3, so ClickFigurine(5) is clicked
  // on legs(2). Lower numbers are heads, which carry the figurine's control themselves.
  if (control == "ClickFigurine" && click.num > 3) return legs(click.num - 3);
  return piece(click.num);
}

TEST_F(FigurinesTest, TheSolutionClickedOnTheSceneWins) {
  enter();
  for (const level1::figurines::Click& click : level1::figurines::solution()) {
    SCOPED_TRACE(click.code());
    // A click on the scene also needs the object's input and handler to be right at that moment,
    // which calling the control directly does not test.
    console("click " + objectFor(click));
    tick(1.6);
    // The last put wins, which keeps input locked until the win end.
    ASSERT_EQ(h->locked(), &click == &level1::figurines::solution().back());
  }
  tick(1.2);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(done("win_figurines"));
  EXPECT_EQ(board(), level1::figurines::solvedBoard());
}

TEST_F(FigurinesTest, LeavingAndComingBackWithinALevelKeepsTheBoardAndTheSelectedHand) {
  enter();
  playSolution(4);  // head 1 in the left hand, head 3 in the right one, the right selected
  const std::string played = stateJson();
  run("cmn.GotoRoom('rm_neargallery')");
  tick(3);
  ASSERT_EQ(onScreen(), "rm_neargallery");
  // The same game goes on here, so the selected hand is kept. After a level load, as in the next
  // test, no hand is selected.
  enter();
  EXPECT_EQ(stateJson(), played);
  EXPECT_EQ(opacity(outline(2)), 1);
  EXPECT_EQ(parent(piece(3)), "obj_figurines_hand2_inhand");
  // ClickBowl names no hand, so it shows which one is selected: head 3 leaves the right hand while
  // head 1 stays in the left.
  play("ClickBowl()");
  EXPECT_EQ(stateJson(), "[[4],[2,5],[6],[1],[0],[3],false]") << "the right hand put it";
}

TEST_F(FigurinesTest, ASavedPhaseComesBackAfterALevelLoadWithNoHandSelected) {
  enter();
  // One control past the turn: the left hand, still selected, takes figurine {3, 4} from stand 1.
  playSolution(headMoves() + 1);
  const std::string played = stateJson();
  ASSERT_EQ(played, "[[0],[1,5],[2,6],[3,4],[0],[0],true]");
  reload();
  enter();
  EXPECT_EQ(stateJson(), played);
  EXPECT_EQ(parent(group(1)), "obj_figurines_hand1_inhand");
  // A hand holding something is drawn as the start of its opening, an empty one as the start of
  // its grab.
  EXPECT_EQ(h->props("anm_figurines_hand1").sequence, "func_left_hand_open") << "closed";
  EXPECT_EQ(h->props(outline(1)).resource, std::string(kOutlines) + "left_hand_select");
  EXPECT_EQ(opacity(outline(1)), 0);
  EXPECT_EQ(upHandler(piece(6)), "mg_figurines.ClickFigurine(2)");
  EXPECT_TRUE(input(legs(1)));
  // Needed after a level load: without a selected hand the bowl click would be refused.
  run("mg_figurines.ClickHand(1)");
  run("mg_figurines.ClickBowl()");
  tick(0.55);
  EXPECT_EQ(at(*this, hand(1)), (pf::Vec2{400, 187}));
  tick(1.05);
  EXPECT_EQ(stateJson(), "[[0],[1,5],[2,6],[0],[0],[3,4],true]");
  EXPECT_EQ(parent(group(1)), "obj_figurines_inbowl");
}

TEST_F(FigurinesTest, ABoardSavedAtAGoalIsTakenOnAtTheOpening) {
  struct Case {
    const char* what;
    const char* saved;
    const char* after;  // the board once the opening has run
    bool wins;
    bool logged;  // a damaged board is named in the log
  };
  // The first board only turns to the second phase, the second wins without a click and is saved
  // with its loads sorted ({6, 2} as [2,6]). The third has head 1 on two stands and no head 2, and
  // comes back as the starting board.
  const Case cases[] = {
      {"the heads' goal before the turn", "[[3,4],[1,5],[2,6],[0],[0],[0],false]",
       "[[3,4],[1,5],[2,6],[0],[0],[0],true]", false, false},
      {"the solution, unsorted", "[[6,2],[4,3],[5,1],[0],[0],[0],true]",
       "[[2,6],[3,4],[1,5],[0],[0],[0],true]", true, false},
      {"a head twice", "[[1,4],[1,5],[3,6],[0],[0],[0],false]",
       "[[1,4],[2,5],[3,6],[0],[0],[0],false]", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    rt::Value saved;
    std::string err;
    ASSERT_TRUE(rt::parseJsonText(c.saved, saved, err)) << err;
    entry()->set("state", saved);
    reload();
    enter();
    tick(1.5);
    EXPECT_EQ(stateJson(), c.after);
    EXPECT_EQ(done("win_figurines"), c.wins);
    EXPECT_EQ(h->logged("mg_figurines: the saved board is damaged"), c.logged);
    EXPECT_FALSE(h->locked());
    // Holds for the first case only: the won board shows no highlights, and the damaged one is
    // back in the heads' phase.
    if (!c.wins && board().phase2) {
      EXPECT_EQ(opacity(piece(4) + "_focus"), 1);
      EXPECT_EQ(upHandler(piece(4)), "mg_figurines.ClickFigurine(3)");
    }
  }
}

TEST_F(FigurinesTest, AReplayStartsFreshWinsIntoTheResultWindowAndLeavesTheStoryAlone) {
  enter();
  playSolution(3);
  // Taken from the "std" track by name, because after startReplay the game plays on the "secret"
  // track.
  const std::string story = stateJson("std");
  startReplay();
  EXPECT_EQ(board("secret"), level1::figurines::startingBoard());
  EXPECT_EQ(opacity(outline(1)), 0);
  EXPECT_EQ(upHandler("grm_figurines_neargallery"), "rm_extra.GoToSecretroom()");
  playSolution();
  tick(1.2);
  EXPECT_TRUE(done("win_figurines"));
  EXPECT_FALSE(input("mg_figurines"));
  EXPECT_FALSE(input("grm_figurines_neargallery"));
  EXPECT_FALSE(h->props("gfx_figurines_soccerfigurine").active) << "no reward in a replay";
  EXPECT_EQ(stateJson("std"), story);
  // A win in the replay must not mark the story's game as done, so the flag is read from the "std"
  // track itself.
  EXPECT_EQ(rt::getPath(rt::Value(progressTrack(h->pf.profiles.record(), "std")),
                        {"win_figurines", "done"}),
            rt::Value(0));
  // A second replay has to undo the first one's end: input comes back, and head 3 returns to group
  // 3 from group 1, where the solution had put it.
  startReplay();
  EXPECT_TRUE(input("mg_figurines"));
  EXPECT_EQ(board("secret"), level1::figurines::startingBoard());
  EXPECT_EQ(parent(piece(3)), group(3));
}

// The check yields a list of missing names, so comparing it with an empty list prints those names
// on failure.
TEST_F(FigurinesTest, TheStandInHoldsEveryObjectTheGameNames) {
  enter();
  kit::RoomDecl d = level1::figurines::declaration();
  d.room = level1::figurines::kModule;
  const kit::RoomView view(d);
  // The entry gate and the installation's pictures lie in the near gallery.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view,
                              {"gmg_neargallery_figurines", "spr_neargallery_installation_figurine",
                               "spr_neargallery_installation_figurines1",
                               "spr_neargallery_installation_figurines2"}),
            Strings{});
}

}  // namespace
}  // namespace qv::test
