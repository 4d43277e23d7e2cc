// The altar of elements on saved profiles: its five actions dragged in order as the hint names
// them, drops that fail and fly home, the pointer held at the altar's border, and a board saved
// halfway drawn again in the zone and in the room.
#include "levels/level2/rm_ruins/rm_ruins.h"
#include "platform/headless/pointer.h"
#include "ruins_fixture.h"

namespace qv::test {

namespace {

using level2::ruins::altarAction;
using level2::ruins::altarObject;
using level2::ruins::altarPicture;
using level2::ruins::kAltar;
using level2::ruins::kAltarWin;

// The shadow is a picture of its own, named after its object's picture, so tests can check that it
// comes back separately from the object.
std::string shadow(int n) {
  return altarPicture(n) + "_sh";
}
// Mark k goes with action k + 1: action 2 shows mark 1 on both sides and action 5 shows mark 4.
std::string mark(int side, int k) {
  return "spr_altarofelements_game_cross_" + std::to_string(side) + "_" + std::to_string(k);
}
// The altar's saved board is a list of one number, the next action: "[3]" means actions 1 and 2
// are done, and "[6]" means all five are.
std::string next(int action) {
  return "[" + std::to_string(action) + "]";
}

}  // namespace

TEST_F(RuinsTest, TheAltarsStandInHoldsWhatThePuzzleAndItsWinName) {
  play(kAltarLive);
  Strings problems =
      kit::checkStandIn(h->game.ctx(), kit::RoomView(level2::ruins::altarWinDecl()), {});
  // Drops only those binding problems that do not name this zone; a problem of another kind stays
  // in the list and fails the test.
  std::erase_if(problems, [](const std::string& p) {
    return p.find(": binding ") != p.npos && p.find("zz_altarofelements.") == p.npos;
  });
  EXPECT_EQ(problems, Strings{});
}

TEST_F(RuinsTest, TheFiveActionsAsTheHintNamesThemMakeTheEye) {
  play(kAltarLive);
  openZone(kAltar);
  EXPECT_EQ(props(altarPicture(1)).opacity, 1);
  EXPECT_TRUE(props(altarPicture(1)).input);
  for (int action = 1; action <= 5; ++action) {
    SCOPED_TRACE(action);
    const int object = altarAction(action).object;
    // The hint is read before the drag, and a mismatch ends the test here, since a drag that
    // differs from the hint would make the later rounds meaningless.
    ASSERT_EQ(hintField(kAltarWin, "inv_obj"), altarPicture(object));
    ASSERT_EQ(hintField(kAltarWin, "use_place"), altarAction(action).target);
    dragOnto(altarPicture(object), altarAction(action).target);
    // The next action is saved at the drop, before any animation.
    EXPECT_EQ(board(kAltarWin), next(action + 1));
    // The lock is taken at the drop and held while the action plays; it must be gone once idle()
    // returns.
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(played("aud_mmg_zz_altarofelements_action_" + std::to_string(action)), 1u);
    EXPECT_EQ(idle(), "");
    EXPECT_FALSE(h->locked());
    if (action > 1) {
      EXPECT_EQ(props(mark(1, action - 1)).opacity, 1);
      EXPECT_EQ(props(mark(2, action - 1)).opacity, 1);
    }
    // Objects used in actions 2 to 4 go back to their home with their shadow. The metal of action
    // 1 is used up instead, and the state after action 5 is checked below the loop.
    if (action >= 2 && action <= 4) {
      EXPECT_EQ(parent(altarPicture(object)), "obj_altarofelements_game_elements");
      EXPECT_EQ(props(altarPicture(object)).x, altarObject(object).home.x);
      EXPECT_EQ(props(altarPicture(object)).opacity, 1);
      EXPECT_EQ(props(shadow(object)).opacity, 1);
    }
    // The pan's content follows the actions: metal after the first, liquid in its place after the
    // second, empty after the third.
    switch (action) {
      case 1:
        EXPECT_EQ(props("spr_altarofelements_metal_pan").opacity, 1);
        EXPECT_EQ(props(altarPicture(1)).opacity, 0);
        EXPECT_FALSE(props(altarPicture(1)).input);
        break;
      case 2:
        EXPECT_EQ(props("spr_altarofelements_metal_pan").opacity, 0);
        EXPECT_EQ(props("spr_altarofelements_liquid_pan").opacity, 1);
        break;
      case 3:
        EXPECT_EQ(props("spr_altarofelements_liquid_pan").opacity, 0);
        break;
      default:
        break;
    }
  }
  EXPECT_TRUE(isDone(kAltarWin));
  // The win part has run in the open zone: the cube and the metal gone, the eye on the altar.
  EXPECT_FALSE(exists(altarPicture(3)));
  EXPECT_FALSE(exists(altarPicture(1)));
  EXPECT_EQ(props(altarPicture(4)).x, altarObject(4).home.x);
  EXPECT_EQ(props(altarPicture(4)).opacity, 1);
  // Unlike the objects of the middle actions, picture 4 ends under the fly group, while the
  // elements group stops taking input.
  EXPECT_EQ(parent(altarPicture(4)), "obj_altarofelements_game_fly");
  EXPECT_EQ(props("anm_altarofelements_game_action").sequence, "func_eyemake_step5");
  EXPECT_TRUE(props("anm_altarofelements_game_action").input);
  EXPECT_FALSE(props("obj_altarofelements_game_elements").input);
  // The room's own picture of the altar has to change with the zone: the second cube replaces the
  // first.
  EXPECT_EQ(props("spr_ruins_altarofelements_cube_2").opacity, 1);
  EXPECT_FALSE(exists("spr_ruins_altarofelements_cube_1"));
}

TEST_F(RuinsTest, AWrongDropFliesHomeAndLeavesTheAltarAsItWas) {
  struct Case {
    const char* name;
    int action;
    int object;
    std::string onto;  // a target, or "" for a bare spot of the altar
  };
  // Each case loads its own board, so none depends on the one before. The last one shows that
  // order counts: the pan on the cube is the right pair for action 3, yet it is refused while the
  // board says "[2]".
  const Case cases[] = {
      {"the pan on the fire before the metal is in it", 1, 2, "obj_altarofelements_fire"},
      {"the wrong object on the next target", 4, 4, "obj_altarofelements_ice"},
      {"the right object beside its target", 4, 3, ""},
      {"the pan on the cube while the fire is next", 2, 2, "obj_altarofelements_cube"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(kAltarLive, {{kAltarWin, next(c.action)}});
    openZone(kAltar);
    const std::string picture = altarPicture(c.object);
    if (c.onto.empty())
      dragTo(picture, field({0, 0}));
    else
      dragOnto(picture, c.onto);
    // A refused drop must not advance the saved board, and the hint checked at the end must still
    // name the same object.
    EXPECT_EQ(board(kAltarWin), next(c.action));
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(played("aud_game_use_stuff_wrong"), 1u);
    EXPECT_EQ(idle(), "");
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(parent(picture), "obj_altarofelements_game_elements");
    EXPECT_EQ(props(picture).x, altarObject(c.object).home.x);
    EXPECT_EQ(props(picture).y, altarObject(c.object).home.y);
    EXPECT_EQ(props(shadow(c.object)).opacity, 1);
    EXPECT_EQ(hintField(kAltarWin, "inv_obj"), altarPicture(altarAction(c.action).object));
  }
}

TEST_F(RuinsTest, AFailedDropFliesHomeFor2MsAPixelWithinItsBounds) {
  struct Case {
    double away;
    double seconds;
  };
  // At 2 ms a pixel, 60 px would take 0.12 s and is raised to 0.15, 150 px takes exactly 0.3, and
  // 300 px would take 0.6 s and is cut to 0.4.
  for (const Case c : {Case{60, 0.15}, Case{150, 0.3}, Case{300, 0.4}}) {
    SCOPED_TRACE(c.away);
    play(kAltarLive);
    openZone(kAltar);
    const pf::Vec2 home = altarObject(2).home;
    // Homes are in the altar's own space, so field() turns the release point into the pointer's
    // coordinates; the next check reads it back in the altar's space.
    dragTo(altarPicture(2), field({home.x + c.away, home.y}));
    EXPECT_EQ(props(altarPicture(2)).x, home.x + c.away);
    const double t = runs(altarPicture(2), pf::Channel::Position);
    EXPECT_NEAR(t, c.seconds, 0.011);
    // The shadow comes back as the pan lands.
    EXPECT_EQ(props(shadow(2)).opacity, 1);
    EXPECT_EQ(props(altarPicture(2)).x, home.x);
  }
}

TEST_F(RuinsTest, ThePointerIsHeldAtTheAltarsBorderAndAReturnStartsThere) {
  play(kAltarLive);
  openZone(kAltar);
  auto& pointer = h->hp.pointer();
  const auto at = pointer.centreOf(altarPicture(3));
  ASSERT_TRUE(at);
  pointer.press(at->x, at->y);
  pointer.move(at->x + 3, at->y + 3);
  // This point lies beyond the right and top borders, so the picture stops at the corner (240,
  // -240) instead of following the pointer.
  pointer.move(1000, 20);
  EXPECT_EQ(props(altarPicture(3)).x, 240);
  EXPECT_EQ(props(altarPicture(3)).y, -240);
  pointer.release();
  // One short tick starts the flight. The picture must still be near the corner, which shows that
  // the return begins at the held point.
  h->tick(0.01);
  // Flying home from the border point, 0.4 s at the most.
  EXPECT_GT(props(altarPicture(3)).x, 200);
  EXPECT_LT(props(altarPicture(3)).y, -200);
  // The full flight is 0.4 s, of which the tick above has already used 0.01.
  EXPECT_NEAR(runs(altarPicture(3), pf::Channel::Position), 0.39, 0.011);
  EXPECT_EQ(props(altarPicture(3)).x, altarObject(3).home.x);
}

TEST_F(RuinsTest, AnAltarSavedAtItsThirdActionIsDrawnAndHintedAsItStands) {
  play(kAltarLive, {{kAltarWin, next(3)}});
  // The room draws the altar from the saved board on entry, before the zone has been opened.
  EXPECT_EQ(props("spr_ruins_altarofelements_pan_liquid").opacity, 1);
  EXPECT_EQ(props("spr_ruins_altarofelements_pan").opacity, 0);
  EXPECT_EQ(props("spr_ruins_altarofelements_pan_metal").opacity, 0);
  EXPECT_EQ(props("spr_ruins_altarofelements_metal").opacity, 0);
  openZone(kAltar);
  EXPECT_EQ(props("spr_altarofelements_liquid_pan").opacity, 1);
  EXPECT_EQ(props("spr_altarofelements_metal_pan").opacity, 0);
  EXPECT_EQ(props(altarPicture(1)).opacity, 0);
  EXPECT_FALSE(props(altarPicture(1)).input);
  EXPECT_EQ(props(mark(1, 1)).opacity, 1);
  EXPECT_EQ(props(mark(2, 1)).opacity, 1);
  // Marks 3 and 4 belong to actions 4 and 5, which are still ahead.
  for (int k : {3, 4}) EXPECT_EQ(props(mark(1, k)).opacity, 0);
  EXPECT_EQ(hintField(kAltarWin, "inv_obj"), altarPicture(2));
  EXPECT_EQ(hintField(kAltarWin, "use_place"), "obj_altarofelements_cube");
  EXPECT_FALSE(h->locked());
  // Any other object goes home within 0.4 s.
  dragOnto(altarPicture(3), "obj_altarofelements_cube");
  EXPECT_LE(runs(altarPicture(3), pf::Channel::Position), 0.4);
  EXPECT_EQ(board(kAltarWin), next(3));
  closeZone();
  EXPECT_EQ(props("spr_ruins_altarofelements_pan_liquid").opacity, 1);
}

TEST_F(RuinsTest, TheMetalShowsOnceItIsOnTheAltarAndADamagedBoardStartsAgain) {
  // With no board given, the altar starts at action 1.
  play({"use_moonmetal"});
  openZone(kAltar);
  EXPECT_EQ(props(altarPicture(1)).opacity, 1);
  EXPECT_EQ(board(kAltarWin), next(1));
  // Four kinds of damage: a number past 6, the highest a board can reach, a fraction, a string,
  // and a list of two. Each falls back to the first action and is logged.
  for (const char* saved : {"[7]", "[2.5]", "[\"x\"]", "[1, 2]"}) {
    SCOPED_TRACE(saved);
    play(kAltarLive, {{kAltarWin, saved}});
    EXPECT_EQ(board(kAltarWin), next(1));
    EXPECT_TRUE(h->logged("the saved board is damaged"));
  }
}

TEST_F(RuinsTest, ASavedBoardPastTheFifthActionWinsAsTheZoneOpens) {
  // The board is saved at the drop and the win comes after the animation, so a game saved in
  // between holds "[6]" without the win. Opening the zone has to finish it.
  play(kAltarLive, {{kAltarWin, next(6)}});
  h->run("cmn.GotoSubRoom('zz_altarofelements')");
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(isDone(kAltarWin));
  EXPECT_FALSE(exists(altarPicture(3)));
  EXPECT_FALSE(h->locked());
}

TEST_F(RuinsTest, TheAltarsSolverMakesTheEye) {
  // Starting at action 2 makes the solver work from the board as it stands, not from a fixed list
  // of moves.
  play(kAltarLive, {{kAltarWin, next(2)}});
  openZone(kAltar);
  const auto solver = level2::ruins::altarSolver();
  // The limit of six rounds ends the loop if the solver's moves make no progress; the check after
  // it then fails.
  for (int i = 0; i < 6 && !isDone(kAltarWin); ++i) {
    const auto moves = solver(h->game.ctx());
    ASSERT_FALSE(moves.empty());
    // Moves go through the console as text, and idle() lets them play out before the solver reads
    // the board again.
    for (const auto& m : moves) console(m.line());
    EXPECT_EQ(idle(), "");
  }
  EXPECT_TRUE(isDone(kAltarWin));
}

}  // namespace qv::test
