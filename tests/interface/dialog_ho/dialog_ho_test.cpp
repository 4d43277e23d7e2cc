// The hidden-object completion dialog: growth, the three ways to take the reward, the close event
// sent during the shrink, and the refused clicks.
#include "interface/dialogs_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_dialog_ho";
constexpr const char* kImpl = "int_dialog_ho_impl";
constexpr const char* kPanel = "obj_int_dialog_ho_root";
constexpr const char* kHolder = "obj_int_dialog_ho";
constexpr const char* kButton = "obj_int_dialog_ho_button";
constexpr const char* kPicture = "obj_int_dialog_ho_get";
constexpr const char* kExit = "obj_int_dialog_ho_exit";
constexpr const char* kReward = "spr_snacks_win";
const std::string kTake = "snd assets/levels/common/audio/aud_game_take_stuff";
const std::string kClickSound = "snd assets/levels/common/audio/aud_menu_clk";

class HoDialogTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    scene().create("ho_snacks", pf::ObjKind::Group, pf::roots::kLevelHub);
    scene().create(kReward, pf::ObjKind::Sprite, "ho_snacks");
    scene().set(kReward, rt::Table{{"x", 300}, {"width", 80}, {"height", 80}});
    // What the framework's answer finds when the event arrives.
    auto answer = rt::fn("answer", [this](const rt::Args&) {
      events.push_back(scene().parent(kReward) + (props(kImpl).input ? " input" : " no input"));
      sounds.push_back("event");
      return rt::Value();
    });
    h.pf.bus.subscribe("Event_DialogHo_Hide", answer);
    add("InterfaceWidget_DialogHo", 260);
  }
  void show() { call(kRoot, "Show", {kReward}); }
  // The exit field lies around the panel.
  void clickTarget(const char* target) {
    if (target != kExit) return click(target);
    h.hp.pointer().press(100, 100);
    h.hp.pointer().release();
  }

  std::vector<std::string> events;
};

TEST_F(HoDialogTest, GrowsWithTheRewardInItsHolder) {
  EXPECT_EQ(props(kRoot).depth, 260);
  show();
  EXPECT_EQ(scene().parent(kReward), kHolder);
  EXPECT_EQ(props(kReward).x, 0);
  EXPECT_FALSE(props(kReward).input);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_TRUE(props(kImpl).active);
  EXPECT_FALSE(props(kImpl).input);
  EXPECT_EQ(shownTop(), rt::Value(kRoot));
  tick(0.3);
  EXPECT_EQ(props(kImpl).opacity, 0);
  EXPECT_GT(props(kPanel).scale_x, 0.5);
  tick(0.3);
  EXPECT_EQ(props(kPanel).scale_y, 1);
  EXPECT_EQ(props(kImpl).opacity, 1);
  EXPECT_TRUE(props(kImpl).input);
}

TEST_F(HoDialogTest, ClicksDuringTheGrowthDoNothing) {
  show();
  tick(0.3);
  for (const char* target : {kButton, kPicture, kExit}) clickTarget(target);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(sounds.empty());
  tick(0.3);
  clickTarget(kExit);
  EXPECT_EQ(events.size(), 1u);
}

// The three targets differ only in their sounds; each closes once, with the reward still in the
// holder when the framework hears of it, and the dialog already closed to clicks.
TEST_F(HoDialogTest, EachTargetClosesOnceWithItsSounds) {
  struct Case {
    const char* target;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {kButton, {kTake, "event", kClickSound}},
      {kPicture, {kTake, "event"}},
      {kExit, {"event"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    sounds.clear();
    events.clear();
    show();
    tick(0.6);
    clickTarget(c.target);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(events, std::vector<std::string>{std::string(kHolder) + " no input"});
    EXPECT_EQ(shownTop(), rt::Value());
    tick(0.3);
    for (const char* again : {kButton, kPicture, kExit}) clickTarget(again);
    call(kRoot, "MouseDown");
    EXPECT_EQ(events.size(), 1u);
    tick(0.3);
    EXPECT_EQ(props(kPanel).scale_x, 0);
    EXPECT_FALSE(props(kRoot).active);
    EXPECT_FALSE(props(kRoot).input);
    EXPECT_FALSE(props(kImpl).visible);
    EXPECT_EQ(scene().parent(kReward), kHolder);
  }
}

TEST_F(HoDialogTest, AShowOverAnOpenDialogGrowsAnewClosedToClicks) {
  show();
  tick(0.6);
  show();
  EXPECT_FALSE(props(kImpl).input);
  clickTarget(kExit);
  EXPECT_TRUE(events.empty());
  tick(0.6);
  clickTarget(kExit);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(HoDialogTest, TheShrinkFadesTheContentInItsFirstHalf) {
  show();
  tick(0.6);
  call(kRoot, "MouseDown");
  tick(0.3);
  EXPECT_EQ(props(kImpl).opacity, 0);
  EXPECT_GT(props(kPanel).scale_x, 0);
  EXPECT_TRUE(props(kRoot).visible);
}

TEST_F(HoDialogTest, AMissingRewardStillOpensTheDialogSoTheSceneCanBeLeft) {
  call(kRoot, "Show", {"spr_nothing_win"});
  EXPECT_TRUE(h.logged("the reward picture 'spr_nothing_win' does not exist"));
  tick(0.6);
  clickTarget(kExit);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(HoDialogTest, TheButtonHighlightFollowsThePointer) {
  constexpr const char* kFocus = "spr_int_dialog_ho_button_focus";
  show();
  tick(0.6);
  const auto c = h.hp.pointer().centreOf(kButton);
  h.hp.pointer().move(c->x, c->y);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.15);
  EXPECT_GT(props(kFocus).opacity, 0.4);
  const double a = props(kFocus).opacity;
  h.hp.pointer().move(c->x, c->y + 60);  // onto the exit field
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DOWN");
  tick(a * 0.3 + 0.01);
  EXPECT_EQ(props(kFocus).opacity, 0);
}

}  // namespace
}  // namespace qv::test
