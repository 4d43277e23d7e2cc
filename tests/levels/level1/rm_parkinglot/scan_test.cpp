// The cable-detector scan: where a pointer puts the detector, what counts as a hit, and the find
// played with the pointer on the scan layer.
#include "levels/level1/rm_parkinglot/scan.h"
#include "levels/level1/rm_parkinglot/puzzles_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kDetector = "spr_parkinglot_researcher";
constexpr const char* kWindow = "spr_parkinglot_back_2";
constexpr const char* kFound = "aud_rm_parkinglot_win_found";
// A full path, because the playing check asks for the env loop by path, while played() takes the
// bare sound name.
constexpr const char* kScanner = "assets/levels/level1/audio/env/aud_rm_parkinglot_scaner_env";

// Flooring comes before the clamp: 127.5 floors to 127 and is raised to 128, and -41.5 floors to
// -42, exactly the wide left bound. The wide flag shifts both x bounds by 170, from 128..897 to
// -42..727; y stays within 106..570 in both.
TEST(ScanPlaceTest, ThePointerIsFlooredThenKeptWithinTheScreensBounds) {
  struct Case {
    pf::Vec2 pointer;
    bool wide;
    pf::Vec2 place;
  };
  const Case cases[] = {
      {{406.9, 300.99}, false, {406, 300}}, {{500, 50}, false, {500, 106}},
      {{2000, 900}, false, {897, 570}},     {{-10, 300}, false, {128, 300}},
      {{127.5, 105.5}, false, {128, 106}},  {{2000, 300}, true, {727, 300}},
      {{-41.5, 300}, true, {-42, 300}},     {{-100, 300}, true, {-42, 300}},
      {{407.4, 569.99}, true, {407, 569}},  {{897.9, 570.9}, false, {897, 570}},
  };
  for (const auto& c : cases) {
    const pf::Vec2 at = level1::parkinglot::researcherPlace(c.pointer, c.wide);
    EXPECT_EQ(at.x, c.place.x) << c.pointer.x << (c.wide ? " wide" : "");
    EXPECT_EQ(at.y, c.place.y) << c.pointer.y;
  }
}

// The cases fit a circle of radius 30 around (407, 589), edge included. At y 570 the height
// difference is 19, so x 430 hits (23² + 19² = 890, not above 900) and x 431 misses (937).
TEST(ScanPlaceTest, OnlyTheStripJustAboveTheCableIsWithinReach) {
  struct Case {
    pf::Vec2 at;
    bool hit;
  };
  const Case cases[] = {
      {{407, 570}, true},  {{384, 570}, true}, {{430, 570}, true},  {{383, 570}, false},
      {{431, 570}, false}, {{407, 559}, true}, {{406, 559}, false}, {{408, 559}, false},
      {{407, 558}, false}, {{437, 589}, true}, {{407, 619}, true},  {{438, 589}, false},
  };
  for (const auto& c : cases) {
    // A positive x in the result signals a hit; the result is then the snap point, not the place
    // passed in.
    const pf::Vec2 r = level1::parkinglot::researcherHit(c.at);
    EXPECT_EQ(r.x > 0, c.hit) << c.at.x << ", " << c.at.y;
    if (c.hit) {
      EXPECT_EQ(r.y, 589);
    }
  }
  // The highest reachable y lies below the cable, so its whole reach is the strip 559 to 570.
  for (double y = 106; y <= 570; ++y)
    for (double x = 128; x <= 897; ++x)
      if (level1::parkinglot::researcherHit({x, y}).x > 0) {
        // An assert, so that a broken reach stops at the first bad point and does not report
        // thousands of the grid's points.
        ASSERT_GE(y, 559);
      }
}

class ScanTest : public PuzzlesTest {
 protected:
  // The base set-up runs first, since showing the layer already uses the harness.
  void SetUp() override {
    PuzzlesTest::SetUp();
    showLayer();
  }
  void showLayer() {
    h->run("cmn.SetEventDone('use_electriccabledetector')");
    h->game.ctx().pf.scene.set(
        "obj_parkinglot_game",
        rt::Table{{"opacity", 1}, {"visible", true}, {"active", true}, {"input", true}});
  }
  pf::Vec2 detector() const { return {props(kDetector).x, props(kDetector).y}; }
  // Without a clip this gives an empty rectangle, so a missing window fails the comparisons.
  pf::Rect window() const { return props(kWindow).clip.value_or(pf::Rect{}); }
  void press(pf::Vec2 at) { h->pf.pointer.press(at.x, at.y); }
  void move(pf::Vec2 at) { h->pf.pointer.move(at.x, at.y); }
  void release() { h->pf.pointer.release(); }
};

TEST_F(ScanTest, TheDetectorFollowsTheDragWithItsWindowAndTheDropEndsTheScannersLoop) {
  press(detector());
  EXPECT_EQ(played("aud_rm_parkinglot_click_take"), 1u);
  EXPECT_TRUE(h->pf.sound.isPlaying("env", kScanner));
  move({600.5, 300.7});
  EXPECT_EQ(detector().x, 600);
  EXPECT_EQ(detector().y, 300);
  // The window's corner lies 80 left of and 70 above the detector: 600 - 80 = 520 and 300 - 70 =
  // 230.
  EXPECT_EQ(window().x, 520);
  EXPECT_EQ(window().y, 230);
  EXPECT_EQ(window().w, 160);
  move({2000, 2000});
  EXPECT_EQ(detector().x, 897);
  EXPECT_EQ(detector().y, 570);
  release();
  h->tick(2.5);
  EXPECT_FALSE(h->pf.sound.isPlaying("env", kScanner));
  EXPECT_FALSE(done("use_researcherswin"));
  // The drop leaves it where it was until the next drag moves it.
  move({300, 300});
  EXPECT_EQ(detector().x, 897);
  // This press is far from the detector at (897, 570), yet it starts the loop again.
  press({300, 300});
  EXPECT_TRUE(h->pf.sound.isPlaying("env", kScanner));
  release();
}

TEST_F(ScanTest, TheFindSnapsOntoTheCableAndEndsTheScanOnce) {
  press(detector());
  // Floored to (420, 569), this is 13 across and 20 up from the cable, so the find comes during
  // the drag, before any release.
  move({420.2, 569.5});
  EXPECT_TRUE(done("use_researcherswin"));
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(steps, (Strings{"hintBack"}));
  EXPECT_EQ(played(kFound), 1u);
  h->tick(0.35);
  EXPECT_EQ(detector().x, 407);
  EXPECT_EQ(detector().y, 589);
  EXPECT_EQ(window().x, 327);
  EXPECT_EQ(window().y, 519);
  release();
  EXPECT_EQ(idle(), "");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(opacity("obj_parkinglot_game"), 0);
  EXPECT_EQ(std::count(h->texts().begin(), h->texts().end(),
                       "bbt_parkinglot_after_electriccabledetector"),
            1);
  // Later moves and drops still move the picture, and start nothing.
  move({200, 200});
  h->run("rm_parkinglot.DragResearcher()");
  EXPECT_EQ(detector().x, 200);
  // This place is within reach, so y staying 570 and not snapping to 589 shows that the find is
  // not repeated.
  move({407, 570});
  h->run("rm_parkinglot.DropResearcher()");
  EXPECT_EQ(detector().x, 407);
  EXPECT_EQ(detector().y, 570);
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(played(kFound), 1u);
  EXPECT_EQ(steps, (Strings{"hintBack"}));
  EXPECT_FALSE(h->locked());
}

// No drag handler runs first, so the drop has to place the detector and test the reach itself. The
// pointer's y of 575 is clamped to 570, where x 430 is still just within reach.
TEST_F(ScanTest, ADropWithinReachFindsTheCable) {
  move({430, 575});
  h->run("rm_parkinglot.DropResearcher()");
  EXPECT_TRUE(done("use_researcherswin"));
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(detector().x, 407);
  EXPECT_EQ(detector().y, 589);
}

TEST_F(ScanTest, OnAWideScreenTheBoundsLieFurtherLeft) {
  start(true, true);
  // The layer is shown again after the new start, before the handlers run.
  showLayer();
  move({1300, 565});
  h->run("rm_parkinglot.DragResearcher()");
  EXPECT_EQ(detector().x, 727);
  EXPECT_FALSE(done("use_researcherswin"));
  move({407, 565});
  h->run("rm_parkinglot.DragResearcher()");
  EXPECT_TRUE(done("use_researcherswin"));
  EXPECT_EQ(idle(), "");
}

}  // namespace
}  // namespace qv::test
