// Scrolling zoom zones: orientation, the frame's scroll buttons for each end, the scroll with its
// lock, timing, sound and hooks, and the two geometric questions.
#include "hint_fixture.h"

namespace qv::test {
namespace {

const char* const kDirs[] = {"right", "left", "top", "down"};
// The last entry differs from kDirs: the button is named "down" but its gate is named "bot". Code
// that builds a gate name from a button's direction has to map that one pair.
const char* const kGates[] = {"right", "left", "top", "bot"};

std::string button(const std::string& d) {
  return "obj_int_frame_subroom_frame_button_" + d;
}

class HintScrollTest : public ::testing::Test, public HintFixture {
 protected:
  void SetUp() override {
    start();
    auto& s = h.pf.scene;
    s.create("obj_int_frame_subroom", pf::ObjKind::Group, pf::roots::kLevelHub);
    for (const char* d : kDirs) {
      s.create(button(d), pf::ObjKind::Group, "obj_int_frame_subroom");
      s.create(std::string("spr_int_frame_subroom_frame_button_") + d, pf::ObjKind::Sprite,
               button(d));
      s.create(std::string("fx_int_frame_subroom_frame_button_") + d + "_light",
               pf::ObjKind::Particles, button(d));
    }
    for (const char* g : kGates)
      s.create(std::string("obj_int_frame_subroom_frame_gate_") + g, pf::ObjKind::Group,
               "obj_int_frame_subroom");
    // All four buttons start dark and deaf, so whatever offered() reports later was switched on by
    // the call under test and not left over from creation.
    for (const char* d : kDirs) s.set(button(d), rt::Table{{"input", false}, {"visible", false}});
  }

  // The zone "zz_<stem>" with its plan and back, open.
  void scrollingZone(const std::string& stem, double w, double hgt) {
    auto& s = h.pf.scene;
    s.create("zz_" + stem, pf::ObjKind::Group, "rm_hall");
    s.create("obj_" + stem + "_background", pf::ObjKind::Group, "zz_" + stem);
    s.create("spr_" + stem + "_back", pf::ObjKind::Sprite, "obj_" + stem + "_background");
    // Only the back gets a size, and the tests derive both the orientation and the scroll distance
    // from it. The view is 512 pixels across, so a back of 1400 leaves 1400 - 512 = 888 pixels to
    // travel.
    s.set("spr_" + stem + "_back", rt::Table{{"width", w}, {"height", hgt}});
    zone = "zz_" + stem;
  }
  // Reads the plan of the stem "wall" only, so a test that uses it must have built its zone under
  // that stem.
  double planX() { return props("obj_wall_background").x; }
  bool locked() { return h.rt.global("common_impl").get("lock_state").truthy(); }
  bool input(const std::string& name) { return props(name).input; }
  int clicks() {
    int n = 0;
    // The sound history is cumulative, so this counts the scroll clicks of the whole test so far.
    // The path is matched by its ending because the entries may carry a folder in front.
    for (const auto& e : h.pf.sound.history())
      if (e.op == "play" && e.path.ends_with("aud_game_click_scroll_zz")) ++n;
    return n;
  }
  // "right left": the buttons taking input, in the order of kDirs.
  std::string offered() {
    std::string out;
    for (const char* d : kDirs)
      if (input(button(d))) out += (out.empty() ? "" : " ") + std::string(d);
    return out;
  }
};

// The comparison is strict: 1400x400 gives 1 (sideways), while 400x400 is not wider than high and
// falls to 2 (up and down) together with 400x900.
TEST_F(HintScrollTest, ABackWiderThanHighScrollsAcrossASquareOneUpAndDown) {
  struct Case {
    double w, hgt;
    int orient;
  };
  int n = 0;
  for (const Case& c : {Case{1400, 400, 1}, Case{400, 400, 2}, Case{400, 900, 2}}) {
    // Each case gets its own stem, z1 to z3, so its zone does not collide with the objects of the
    // case before it in the same scene.
    const std::string stem = "z" + std::to_string(++n);
    scrollingZone(stem, c.w, c.hgt);
    EXPECT_EQ(impl("GetScrollSubroomOrient", {"zz_" + stem}), Value(c.orient))
        << c.w << "x" << c.hgt;
  }
}

TEST_F(HintScrollTest, TheFrameOffersTheWayToTheOtherEnd) {
  struct Case {
    int orient;
    double position;
    const char* offered;
    const char* offeredGate;
    const char* other;
    const char* otherGate;
  };
  scrollingZone("wall", 1400, 400);
  // Position 0 is the starting end of either axis and offers right or top; a plan that has moved
  // offers the way back. The -888 is 512 - 1400, the far end of this back. The 600 is not derived
  // from the back's height of 400: the orientation is passed in, so any moved position will do.
  for (const Case& c :
       {Case{1, 0, "right", "right", "left", "left"},
        Case{1, -888, "left", "left", "right", "right"}, Case{2, 0, "top", "top", "down", "bot"},
        Case{2, 600, "down", "bot", "top", "top"}}) {
    // Both axes are written in every case, which clears the offset the previous case left on the
    // other one.
    h.pf.scene.set("obj_wall_background", rt::Table{{"x", c.orient == 1 ? c.position : 0},
                                                    {"y", c.orient == 2 ? c.position : 0}});
    // The cases share one scene, so the buttons are reset here; otherwise one lit by the previous
    // case would still show up in offered(). The gates are not reset on purpose of the check
    // below: the second case finds the right gate still on from the first and expects the call
    // itself to turn it off.
    for (const char* d : kDirs)
      h.pf.scene.set(button(d), rt::Table{{"input", false}, {"visible", false}});
    impl("SubroomScrollButtSet", {c.orient, "zz_wall"});
    const std::string why = std::to_string(c.orient) + " at " + std::to_string(c.position);
    EXPECT_EQ(offered(), c.offered) << why;
    EXPECT_TRUE(input(std::string("obj_int_frame_subroom_frame_gate_") + c.offeredGate)) << why;
    EXPECT_FALSE(input(std::string("obj_int_frame_subroom_frame_gate_") + c.otherGate)) << why;
    // The button for the end already reached stays visible but takes no input and has its light at
    // opacity 0, so it is shown as inactive and not hidden.
    EXPECT_TRUE(props(button(c.other)).visible) << why;
    EXPECT_EQ(props(std::string("spr_int_frame_subroom_frame_button_") + c.offered).opacity, 1);
    EXPECT_EQ(props(std::string("fx_int_frame_subroom_frame_button_") + c.other + "_light").opacity,
              0);
  }
}

TEST_F(HintScrollTest, AScrollTakesTwoMillisecondsAPixelUnderTheLockAndClicks) {
  scrollingZone("wall", 1024, 400);
  impl("SubroomScrollButtSet", {1, "zz_wall"});
  impl("ScrollSubroom");
  EXPECT_TRUE(locked());
  EXPECT_EQ(offered(), "left") << "the far side takes input at once";
  EXPECT_EQ(clicks(), 1);
  h.tick(0.15);
  EXPECT_NEAR(props(button("right")).scale_x, 0.7, 0.01) << "the pressed button pulses";
  // 0.15 + 0.86 = 1.01 seconds, still under 1.024, so the lock must hold and the plan must be
  // short of its end.
  h.tick(0.86);
  EXPECT_TRUE(locked());
  EXPECT_GT(planX(), -512);
  // Now 1.03 seconds have passed. The plan must stand at exactly -512, with no rounding left over,
  // because the end position also decides which button is offered next.
  h.tick(0.02);
  EXPECT_EQ(planX(), -512);
  EXPECT_FALSE(locked());
  EXPECT_EQ(props("spr_int_frame_subroom_frame_button_left").opacity, 1);
  EXPECT_EQ(props("spr_int_frame_subroom_frame_button_right").opacity, 0);

  impl("ScrollSubroom");
  h.tick(1.03);
  EXPECT_EQ(planX(), 0) << "and back";
  EXPECT_EQ(offered(), "right");
}

TEST_F(HintScrollTest, TheZonesHooksHearTheDirection) {
  // The back is higher than wide, so the scroll runs along y: 1000 - 512 = 488 pixels, or 0.976
  // seconds, which a tick of one second covers.
  scrollingZone("wall", 500, 1000);
  auto hooks = rt::newTable();
  // The hooks are found in the module published under the zone's own name. The test sets no
  // buttons beforehand, so the scroll works out its direction without that call.
  h.rt.publish("zz_wall", hooks);
  for (const char* hook : {"PreScroll", "Scroll"})
    hooks->set(hook, rt::fn(hook, [this, hook](const rt::Args& a) {
                 seen.push_back(std::string(hook) + " " + rt::arg(a, 0).toString() + " " +
                                (locked() ? "locked" : "free"));
                 return Value();
               }));
  impl("ScrollSubroom");
  h.tick(1);
  impl("ScrollSubroom");
  h.tick(1);
  // Both hooks see the lock free: PreScroll runs before it is taken and Scroll after it is
  // released. Leaving the starting end is "up", and the way back is "down".
  EXPECT_EQ(take(), (Lines{"PreScroll up free", "Scroll up free", "PreScroll down free",
                           "Scroll down free"}));
  EXPECT_EQ(props("obj_wall_background").y, 0);
}

TEST_F(HintScrollTest, AContinuationTakesTheUnlockOverAndThereIsNoClick) {
  scrollingZone("wall", 1024, 400);
  // Given a function, the scroll calls it at the end with the lock still held and does not release
  // it afterwards, so the caller has to unlock when its own work is done.
  impl("ScrollSubroom", {rt::fn("after", [this](const rt::Args&) {
         seen.push_back(std::string("after ") + (locked() ? "locked" : "free"));
         return Value();
       })});
  // The same moment at which a scroll without a continuation shows the pressed button at 0.7.
  h.tick(0.15);
  EXPECT_EQ(props(button("right")).scale_x, 1) << "no pulse";
  h.tick(1);
  EXPECT_EQ(take(), Lines{"after locked"});
  EXPECT_TRUE(locked());
  EXPECT_EQ(clicks(), 0);
}

TEST_F(HintScrollTest, TheHintPointsAtTheButtonThatBringsAPlaceIntoView) {
  struct Case {
    double w, hgt;       // the back
    double position;     // the plan along the axis
    double x, y;         // the place in the plan
    const char* button;  // "" in view
  };
  int n = 0;
  // The view reaches 256 from its centre, and each end checks only the side that can still be
  // scrolled to. At position 0, x 256 is in view and 257 needs "right", while -700 gets no button
  // since the plan has no further to go that way. At -888 the edge itself counts as outside: 632 -
  // 888 = -256 asks for "left", 633 gives -255 and is in view. The vertical cases mirror this,
  // with -232 + 488 = 256 asking for "down".
  for (const Case& c : {Case{1400, 400, 0, 256, 0, ""}, Case{1400, 400, 0, 257, 0, "right"},
                        Case{1400, 400, 0, -700, 0, ""}, Case{1400, 400, -888, 632, 0, "left"},
                        Case{1400, 400, -888, 633, 0, ""}, Case{400, 1000, 0, 0, -256, ""},
                        Case{400, 1000, 0, 0, -257, "top"}, Case{400, 1000, 488, 0, -232, "down"},
                        Case{400, 1000, 488, 0, -233, ""}}) {
    const std::string stem = "w" + std::to_string(++n);
    scrollingZone(stem, c.w, c.hgt);
    const int orient = c.w > c.hgt ? 1 : 2;
    h.pf.scene.set("obj_" + stem + "_background", rt::Table{{orient == 1 ? "x" : "y", c.position}});
    h.pf.scene.create("gfx_" + stem, pf::ObjKind::Sprite, "obj_" + stem + "_background");
    h.pf.scene.set("gfx_" + stem, rt::Table{{"x", c.x}, {"y", c.y}});
    const Value answer = impl("CheckScrollSubroomHintPos", {"zz_" + stem, orient, "gfx_" + stem});
    // The answer is the full name of a button, or false and not nil when the place is already in
    // view.
    EXPECT_EQ(answer, *c.button ? Value(button(c.button)) : Value(false))
        << c.w << "x" << c.hgt << " at " << c.position << ": " << c.x << "," << c.y;
  }
}

TEST_F(HintScrollTest, ThePressAreasEndsAreInclusive) {
  struct Case {
    const char* dir;
    double x, y;
    bool in;
  };
  auto check = [this](const std::vector<Case>& cases, const char* where) {
    for (const Case& c : cases) {
      // The position is not an argument: the check reads the pointer, so it has to be moved before
      // each call.
      h.pf.pointer.move(c.x, c.y);
      EXPECT_EQ(impl("CheckScrollButtonState", {"zz_wall", button(c.dir)}), Value(c.in))
          << where << " " << c.dir << " " << c.x << "," << c.y;
    }
  };
  // Around (512, 350) for a zone the chapter does not list.
  check({{"right", 708, 94, true},
         {"right", 768, 606, true},
         {"right", 707, 350, false},
         {"right", 826, 395, true},
         {"right", 827, 350, false},
         {"right", 800, 396, false},
         {"left", 256, 94, true},
         {"left", 198, 305, true},
         {"left", 197, 350, false},
         {"top", 512, 36, true},
         {"top", 512, 35, false},
         {"top", 768, 154, true},
         {"top", 768, 155, false},
         {"down", 467, 664, true},
         {"down", 466, 664, false},
         {"down", 256, 546, true},
         {"gate", 512, 350, false}},
        "default");
  // A listed zone moves the centre to (600, 400) and the areas with it. So (708, 350), 196 from
  // the default centre, is now only 108 away and misses, while (796, 400) is 196 away and hits.
  game()->set("zz_end_pos", rt::newTable({{"zz_wall", rt::newTable({{"x", 600}, {"y", 400}})}}));
  check({{"top", 344, 144, true},
         {"top", 343, 144, false},
         {"down", 600, 714, true},
         {"right", 708, 350, false},
         {"right", 796, 400, true}},
        "listed");
}

}  // namespace
}  // namespace qv::test
