// The plane's flight on saved profiles: arrows held at their centres for some drag updates, the
// bounds, the window judged at the release only and the hint's arrow, the lift stage drawn and
// won, and the camera's sway ending with the view.
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"
#include "platform/headless/pointer.h"
#include "puzzles_fixture.h"

namespace qv::test {

namespace {

using level2::galleryhall::arrowButton;
using level2::galleryhall::kLiftButton;
using level2::galleryhall::kPlaneView;

constexpr const char* kHallEnv = "assets/levels/level2/audio/env/aud_rm_galleryhall_env";

// The sway is found by the view's name among the background work, so it counts as running for as
// long as that entry is there.
bool swaying(const Harness& h) {
  for (const auto& w : h.background())
    if (w.name == kPlaneView) return true;
  return false;
}

}  // namespace

// Each update moves the view by 3 pixels: arrows 1 and 2 raise x and y, arrows 3 and 4 lower them.
// A step that would reach or pass a bound is not made, and the hint settles x before it turns to
// y.
TEST_F(GalleryPuzzlesTest, AHeldArrowMovesTheViewOneStepPerUpdateStrictlyInsideItsBounds) {
  struct Case {
    const char* name;
    pf::Vec2 from;
    int arrow, updates;
    pf::Vec2 to;
    std::string hinted;  // "" the lift button
  };
  // Ten updates of arrow 3 take x from 427 to 397. From -401 one step gives -404 and the other
  // four are refused. The window excludes its edges: x -50 still asks for arrow 1, while 52 - 3 =
  // 49 is inside. Held for 40 updates, x passes through the window to -68, and nothing is won
  // because only the release is judged.
  const Case cases[] = {
      {"arrow 1 from the start", {427, 269}, 1, 5, {427, 269}, arrowButton(3)},
      {"arrow 2 from the start", {427, 269}, 2, 5, {427, 269}, arrowButton(3)},
      {"arrow 3 from the start", {427, 269}, 3, 10, {397, 269}, arrowButton(3)},
      {"arrow 4 from the start", {427, 269}, 4, 10, {427, 239}, arrowButton(3)},
      {"x held at its lower bound", {-401, 0}, 3, 5, {-404, 0}, arrowButton(1)},
      {"y held at its lower bound", {0, -250}, 4, 5, {0, -253}, arrowButton(2)},
      {"a stop at x -50", {-53, 0}, 1, 1, {-50, 0}, arrowButton(1)},
      {"a stop at y 50", {0, 53}, 4, 1, {0, 50}, arrowButton(4)},
      {"x inside and y below", {0, -80}, 3, 1, {-3, -80}, arrowButton(2)},
      {"through the window while held", {52, 0}, 3, 40, {-68, 0}, arrowButton(1)},
      {"a release inside the window", {52, 0}, 3, 1, {0, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playFlight(flightAt(c.from.x, c.from.y));
    hold(c.arrow, c.updates);
    EXPECT_FALSE(h->locked());
    // The row that ends in the window does not use its "to" position. The release has moved the
    // flight to stage 2, which centres the view, enlarges it to 1.2 and hands input from the
    // arrows to the lift button.
    if (c.hinted.empty()) {
      EXPECT_EQ(flight()->get(1).num(0), 2);
      EXPECT_EQ(props("spr_galleryhall_plane_back").x, 0);
      EXPECT_EQ(props("spr_galleryhall_plane_back").scale_x, 1.2);
      EXPECT_EQ(props("spr_galleryhall_lift_back").opacity, 1);
      EXPECT_FALSE(props("obj_galleryhall_plane_buttons").input);
      EXPECT_TRUE(props(kLiftButton).input);
      EXPECT_EQ(props("anm_galleryhall_plane_button_win").sequence, "func_button_cycle");
      EXPECT_EQ(hintField("win_plane", "use_place"), kLiftButton);
      continue;
    }
    EXPECT_EQ(viewAt().x, c.to.x);
    EXPECT_EQ(viewAt().y, c.to.y);
    EXPECT_EQ(props("spr_galleryhall_plane_back").x, c.to.x);
    EXPECT_EQ(props("spr_galleryhall_plane_back").y, c.to.y);
    EXPECT_EQ(hintField("win_plane", "use_place"), c.hinted);
    // The arrow's pressed picture must be hidden again once the arrow is let go.
    EXPECT_EQ(props("spr_galleryhall_plane_button_" + std::to_string(c.arrow) + "_press").opacity,
              0);
  }
}

TEST_F(GalleryPuzzlesTest, TheLiftStageIsDrawnOnEntryAndItsButtonWinsTheFlight) {
  // The saved lift stage has its button not yet pressed, so entry must draw the lift without the
  // plane's view and wait for the click.
  playFlight(liftStage(false));
  EXPECT_EQ(props("spr_galleryhall_plane_back").opacity, 0);
  EXPECT_EQ(props("spr_galleryhall_lift_back").opacity, 1);
  EXPECT_FALSE(props("obj_galleryhall_plane_buttons").input);
  EXPECT_EQ(props("anm_galleryhall_plane_button_win").sequence, "func_button_cycle");
  EXPECT_EQ(hintField("win_plane", "use_place"), kLiftButton);
  ASSERT_TRUE(h->hp.pointer().click(kLiftButton));
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(isDone("win_plane"));
  EXPECT_FALSE(exists("obj_galleryhall_plane"));
  EXPECT_TRUE(props("obj_galleryhall_clk_ongondola").input);
  EXPECT_EQ(played("aud_rm_galleryhall_lift"), 1u);
  EXPECT_EQ(played(kHallEnv), 1u);
}

TEST_F(GalleryPuzzlesTest, AFlightSavedWithTheLiftButtonPressedWinsOnEntry) {
  // With the press already saved, the win is made on entry and no click is needed. The resume then
  // enters with win_plane done and must show the same hall.
  playFlight(liftStage(true));
  EXPECT_TRUE(isDone("win_plane"));
  EXPECT_FALSE(exists("obj_galleryhall_plane"));
  EXPECT_GE(props("anm_galleryhall_hellevator").frame, 29);
  EXPECT_TRUE(props("obj_galleryhall_clk_ongondola").input);
  resume();
  EXPECT_FALSE(exists("obj_galleryhall_plane"));
  EXPECT_TRUE(props("obj_galleryhall_clk_ongondola").input);
}

TEST_F(GalleryPuzzlesTest, TheCameraSwaysRoundAndRoundUntilTheViewGoes) {
  playFlight(liftStage(false));
  EXPECT_TRUE(swaying(*h));
  // The sway must still be running after 12 s, with x kept within 5 pixels of 412. Only the win,
  // which removes the view, ends it.
  tick(12);
  EXPECT_TRUE(swaying(*h));
  EXPECT_GE(props(kPlaneView).x, 407);
  EXPECT_LE(props(kPlaneView).x, 417);
  ASSERT_TRUE(h->hp.pointer().click(kLiftButton));
  EXPECT_EQ(idle(), "");
  EXPECT_FALSE(swaying(*h));
}

TEST_F(GalleryPuzzlesTest, DamagedSavedFlightsStartAgainWithAWarning) {
  struct Case {
    const char* name;
    rt::Value saved;
  };
  // The start's x of 427 is the highest allowed, so 428 is one pixel too far. Each of these
  // flights must fall back to the start at 427, 269.
  const Case cases[] = {{"x past its bound", flightAt(428, 0)},
                        {"a fraction of a pixel", flightAt(0.5, 0)},
                        {"a third stage", liftStage(false)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lift row is turned into a stage that does not exist by writing 3 over its 2. The table
    // is changed through its handle, so c.saved carries the change into playFlight; the other two
    // rows are left as they are.
    if (auto t = c.saved.table(); t && t->get(1).num(0) == 2) t->set(1, 3);
    playFlight(c.saved);
    EXPECT_EQ(viewAt().x, 427);
    EXPECT_EQ(viewAt().y, 269);
    EXPECT_TRUE(h->logged("puzzle 'win_plane': the saved flight is damaged"));
  }
}

// The flight as the solver flies it: the view brought into the window one axis after the other
// by arrows held at their centres, then the lift button.
TEST_F(GalleryPuzzlesTest, TheSolverFliesThePlaneIntoTheWindowAndUpTheLift) {
  struct Case {
    const char* name;
    pf::Vec2 from;
  };
  // The two starts lie on opposite sides of the window, so the solver has to lower both axes in
  // one and raise both in the other.
  for (const Case c :
       {Case{"from the start", {427, 269}}, Case{"from below the left", {-200, -101}}}) {
    SCOPED_TRACE(c.name);
    playFlight(flightAt(c.from.x, c.from.y));
    const auto solver = level2::galleryhall::planeFlightSolver();
    // The solver is asked again each round because its moves depend on where the flight stands
    // now. Four rounds are the limit, so a flight that makes no progress fails instead of looping.
    for (int round = 0; round < 4 && !isDone("win_plane"); ++round) {
      const auto moves = solver(h->game.ctx());
      ASSERT_FALSE(moves.empty());
      for (const auto& m : moves) console(m.line());
      EXPECT_EQ(idle(), "");
    }
    EXPECT_TRUE(isDone("win_plane"));
  }
}

}  // namespace qv::test
