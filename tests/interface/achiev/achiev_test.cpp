// The achievement strip and its operations in `interface_impl`: the queue over three panels, the
// display cycle and hovering, what is announced and when, the tutorial hook, the screen placement
// and the visits of the trophy rooms.
#include "interface/edition_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kAppear = "snd assets/levels/common/audio/aud_game_help_appears";
constexpr const char* kDisappear = "snd assets/levels/common/audio/aud_game_help_dissappears";

std::string panel(int p) {
  return "spr_int_achiev_" + std::to_string(p);
}
std::string title(int p) {
  return "txt_int_achiev_" + std::to_string(p);
}

class AchievTest : public EditionTest {
 protected:
  // Two tests call this again inside their loops to begin each case from a fresh setup, so it has
  // to work more than once on one fixture object.
  void SetUp() override {
    EditionTest::SetUp();
    call("interface", "CustomWidgetAdd",
         {"InterfaceWidget_Achiev", "assets/interface/int_achiev", "int_achiev", 250});
    call("int_achiev", "CheckScreen");
    // The tutorial hook moves these page objects, so they are created here for both chapters used
    // below. ThePageShowsWithoutItsLayoutObjects removes one pair again.
    for (const char* page : {"obj_tutorial_tutor_11", "obj_tutorial_tutor_11_1",
                             "obj_tutorial_tutor_21", "obj_tutorial_tutor_21_1"})
      scene().create(page, pf::ObjKind::Group, pf::roots::kInterfaceHub);
  }
  // A panel rests at 167 when it is out and at -180 when it is hidden; anything between means that
  // it is sliding.
  double x(int p) { return props(panel(p)).x; }
  std::string titleOf(int p) { return props(title(p)).text; }
  rt::TablePtr queue() { return h.rt.module("int_achiev")->get("stack_name").table(); }
  // 1 while a panel holds a name, including during its slides, and 0 once it is free to take
  // another.
  long long busy(int p) { return h.rt.module("int_achiev")->get("busy_panel").get(p).integer(); }
  // The chapter decides which page the hook opens: level1 gives tutor_11 and level2 gives
  // tutor_21.
  void casual(const char* chapter = "level1") {
    saved()->set("gamemode", 0);
    rt::getPath(rt::Value(saved()), {"progress", "std", "common"}).table()->set("chapter", chapter);
  }
  long long achTutorShown() {
    return rt::getPath(rt::Value(saved()), {"bonus_tutors_shown", "ach"}).integer();
  }
  // Keeps only the page openings from the recorded steps, so that a test can ignore locks and
  // other steps around them.
  std::vector<std::string> tutorials() {
    std::vector<std::string> out;
    for (const auto& s : steps)
      if (s.rfind("tutorial ", 0) == 0) out.push_back(s);
    return out;
  }
};

// One cycle takes 5 s: a slide out of 1 s, display until 4 s after the start, and a slide back of
// 1 s. The checks fall just before or after those moments: 1.05, 4.05, 4.95 and 5.05 s.
TEST_F(AchievTest, AFourthNameWaitsForPanelOneFiveSecondsLater) {
  for (const char* name : {"first", "second", "third", "fourth"}) complete(name);
  EXPECT_EQ(titleOf(1), "ce_ach_first");
  EXPECT_EQ(titleOf(2), "ce_ach_second");
  EXPECT_EQ(titleOf(3), "ce_ach_third");
  ASSERT_EQ(queue()->length(), 1u);
  EXPECT_EQ(queue()->get(1), rt::Value("fourth"));
  EXPECT_EQ(count(kAppear), 3);
  tick(1.05);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(x(p), 167);
  tick(3);  // 4.05 s: the display time is over, counted from the start of the slide
  EXPECT_EQ(count(kDisappear), 3);
  EXPECT_LT(x(1), 167);
  tick(0.9);
  // At 4.95 s the panel is still sliding back and keeps its old title; the waiting name must not
  // appear on a moving panel.
  EXPECT_EQ(titleOf(1), "ce_ach_first");
  tick(0.1);  // 5.05 s: panel 1 is back and takes the waiting name
  EXPECT_EQ(titleOf(1), "ce_ach_fourth");
  // Panel 2 came back at the same moment, but the queue was already empty, so it is cleared and
  // freed.
  EXPECT_EQ(titleOf(2), "");
  EXPECT_EQ(queue()->length(), 0u);
  EXPECT_EQ(busy(1), 1);
  EXPECT_EQ(busy(2), 0);
  // Panel 1 needs another second to slide out with the fourth name, while panel 2 stays hidden.
  tick(1);
  EXPECT_EQ(x(1), 167);
  EXPECT_EQ(x(2), -180);
}

TEST_F(AchievTest, AnAchievementIsAnnouncedOnlyByTheCallThatReachesItsTarget) {
  // "finder" has the target 3.
  complete("finder");
  complete("finder");
  EXPECT_EQ(queue()->length(), 0u);
  EXPECT_EQ(titleOf(1), "");
  complete("finder");
  EXPECT_EQ(titleOf(1), "ce_ach_finder");
  EXPECT_EQ(count(kAppear), 1);
  // Calls four and five go past the target of 3. Panel 1 is still busy, so a repeated announcement
  // would show up in panel 2 or in the queue.
  complete("finder");
  complete("finder");
  EXPECT_EQ(titleOf(2), "");
  EXPECT_EQ(queue()->length(), 0u);
  EXPECT_EQ(count(kAppear), 1);
  // Longer than the 5 s cycle, so panel 1 is free again and would be the one to show a wrong
  // announcement.
  tick(6);
  complete("finder");  // a later call past the target, with every panel free
  EXPECT_EQ(titleOf(1), "");
}

TEST_F(AchievTest, APanelShowsWhatItTookAndLeadsToItsTrophyRoom) {
  // The total in the counter comes from the length of this list, 15 entries giving "1/15". Once
  // the global is cleared below, the total falls back to 12.
  h.rt.setGlobal("rm_collectable",
                 rt::newTable({{"rm_collectable_state", rt::newList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                                     11, 12, 13, 14, 15})}}));
  complete("first");
  collect(4);
  EXPECT_EQ(props(title(1)).y, -27);
  EXPECT_EQ(props("txt_int_achiev_1_text").text, "ce_ach_first_text");
  EXPECT_EQ(props("txt_int_achiev_1_text").y, 20);
  EXPECT_EQ(props("spr_int_achiev_pic_1").resource, "assets/levels/common/achievement/first");
  EXPECT_EQ(props("txt_int_achiev_1_collectable").opacity, 0);
  EXPECT_EQ(titleOf(2), "ce_col_4");
  EXPECT_EQ(props(title(2)).y, -33);
  EXPECT_EQ(props("txt_int_achiev_2_text").text, "ce_col_find");
  EXPECT_EQ(props("txt_int_achiev_2_text").y, 2);
  EXPECT_EQ(props("spr_int_achiev_pic_2").resource, "assets/levels/common/collectable/ce_col_4");
  EXPECT_EQ(props("txt_int_achiev_2_collectable").opacity, 1);
  EXPECT_EQ(props("txt_int_achiev_2_collectable").text, "1/15");
  h.rt.setGlobal("rm_collectable", rt::Value());
  collect(5);
  EXPECT_EQ(props("txt_int_achiev_3_collectable").text, "2/12");  // the room is not loaded

  // Lets the slides finish, so that the panels are fully out when they are clicked.
  tick(1);
  // With the map flag and an open zone set, the click has more to close: the zone goes before the
  // room change and the map after it.
  impl->set("is_in_map", 1);
  zone = true;
  click(panel(2));
  EXPECT_EQ(steps, (std::vector<std::string>{"close-up hidden", "zone closed",
                                             "goto rm_collectable fade 1 dontsave", "map closed"}));
  EXPECT_EQ(inputs,
            (std::set<std::string>{"InterfaceWidget_Achiev off", "InterfaceWidget_Inventory off",
                                   "InterfaceWidget_BtnHint off", "InterfaceWidget_BtnGuide off",
                                   "InterfaceWidget_BtnMap off", "InterfaceWidget_BtnMenu off"}));
  EXPECT_FALSE(props("int_inventory_impl").input);
  EXPECT_TRUE(impl->get("go_acievements").truthy());
  EXPECT_EQ(count("snd assets/levels/common/audio/aud_menu_clk"), 0);
  // Emptied so that the next comparison sees the second click alone. Panel 1 holds an achievement
  // and leads to rm_achievements, where the collectable in panel 2 led to rm_collectable.
  steps.clear();
  impl->set("is_in_map", 0);
  click(panel(1));
  EXPECT_EQ(steps,
            (std::vector<std::string>{"close-up hidden", "goto rm_achievements fade 1 dontsave"}));
}

TEST_F(AchievTest, TheTwelfthCollectableEarnsCollectorUnlessAchievementsArePaused) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "not paused");
    SetUp();
    // Eleven finds are written straight into the save, which announces nothing and leaves the
    // panels free; collect(12) is then the twelfth.
    for (int n = 1; n <= 11; ++n)
      savedList("collectable")->push(rt::newTable({{"num", n}, {"first_appearance", true}}));
    impl->set("pause_achiev", paused ? 1 : 0);
    collect(12);
    EXPECT_EQ(titleOf(1), "ce_col_12");
    EXPECT_EQ(props("txt_int_achiev_1_collectable").text, "12/12");
    // The achievement is counted even while paused. Only its announcement is held back, as one
    // entry in paused_achiev_tab.
    EXPECT_EQ(achievCount("collector"), 1);
    EXPECT_EQ(titleOf(2), paused ? "" : "ce_ach_collector");
    auto waiting = impl->get("paused_achiev_tab").table();
    EXPECT_EQ(waiting->length(), paused ? 1u : 0u);
    // A thirteenth find earns nothing more.
    collect(13);
    EXPECT_EQ(achievCount("collector"), 1);
    EXPECT_EQ(impl->get("paused_achiev_tab").table()->length(), paused ? 1u : 0u);
  }
}

// Leaving at 3 s starts a new 4 s display: the panel is still out 3.95 s later and goes by 4.05 s.
// Counted from its first appearance, it would have gone 1 s after the pointer left.
TEST_F(AchievTest, LeavingAPanelGivesItTheFullDisplayTimeAgain) {
  complete("first");
  tick(1);
  pointTo(panel(1));
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(2);  // 3 s after it appeared
  pointTo("");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(3.95);
  EXPECT_EQ(x(1), 167);
  EXPECT_EQ(count(kDisappear), 0);
  tick(0.1);
  EXPECT_EQ(count(kDisappear), 1);
}

TEST_F(AchievTest, EnteringDuringTheSlideBackBringsThePanelOutWithItsTexts) {
  complete("first");
  // Half a second into the slide back, which runs from 4 s to 5 s, so the panel is between its two
  // resting places.
  tick(4.5);
  const double halfway = x(1);
  EXPECT_LT(halfway, 167);
  EXPECT_GT(halfway, -180);
  pointTo(panel(1));
  tick(2);
  EXPECT_EQ(x(1), 167);
  EXPECT_EQ(titleOf(1), "ce_ach_first");
  EXPECT_EQ(busy(1), 1);
  EXPECT_EQ(count(kAppear), 1);  // a hovered panel comes out silently
  // The stopped slide back never ended: the panel still holds its name while held.
  complete("second");
  EXPECT_EQ(titleOf(2), "ce_ach_second");
}

// All three panels are taken, so the name has to queue, yet the page must point at it. Panel 1
// therefore goes back early instead of finishing its display time, and the page opens at that
// panel's height, 159.
TEST_F(AchievTest, TheFirstAchievementInCasualModeBehindThreeCollectablesTakesPanelOne) {
  casual();
  collect(1);
  collect(2);
  collect(3);
  tick(1.5);
  complete("first");
  EXPECT_EQ(queue()->length(), 1u);
  EXPECT_EQ(steps, (std::vector<std::string>{"lock room", "tutorial tutor_11 at 700,159"}));
  EXPECT_EQ(achTutorShown(), 1);
  tick(1.05);  // panel 1 made way at once
  EXPECT_EQ(titleOf(1), "ce_ach_first");
  tick(0.9);
  EXPECT_FALSE(stepped("unlock"));
  // One second for panel 1 to slide back and one to slide out with the new name; the room stays
  // locked until both are done.
  tick(0.1);  // 2 s: both slides are over
  EXPECT_TRUE(stepped("unlock"));
  EXPECT_EQ(x(1), 167);
  tick(10);
  EXPECT_EQ(x(1), 167);  // held for the page
  EXPECT_EQ(titleOf(1), "ce_ach_first");
  call("int_achiev", "AchMouseLeave", {1});  // the page's close releases it
  tick(4.1);
  EXPECT_LT(x(1), 167);
}

// The unlock normally waits for this timer. With the object gone nothing would fire later, so the
// lock must be lifted in the same call or the room would stay locked.
TEST_F(AchievTest, WithoutItsTimerTheTutorialLockIsLiftedAtOnce) {
  casual();
  scene().remove("tmr_tutorial_tutor");
  for (int n = 1; n <= 3; ++n) collect(n);
  complete("first");
  EXPECT_EQ(steps,
            (std::vector<std::string>{"lock room", "tutorial tutor_11 at 700,159", "unlock"}));
}

TEST_F(AchievTest, TheTutorialHookPointsAtThePanelOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* why;
    // Runs after SetUp and casual("level2"), so each case changes one thing in a state that would
    // otherwise show the page.
    std::function<void()> arrange;
    bool shown;
  };
  const Case cases[] = {
      {"casual, first achievement", [] {}, true},
      {"advanced mode", [this] { saved()->set("gamemode", 1); }, false},
      {"custom mode with tutorials",
       [this] {
         saved()->set("gamemode", 3);
         saved()->set("custom_gamemode", rt::newTable({{"tutorial", 1}}));
       },
       true},
      {"custom mode without tutorials",
       [this] {
         saved()->set("gamemode", 3);
         saved()->set("custom_gamemode", rt::newTable({{"tutorial", 0}}));
       },
       false},
      {"tutorials skipped", [this] { saved()->set("lvl1_tutor_skip", true); }, false},
      {"already shown", [this] { saved()->get("bonus_tutors_shown").table()->set("ach", 1); },
       false},
      {"page done", [this] { done.insert("tutor_21"); }, false},
      {"another page on screen",
       [this] { impl->get("tutorial").table()->set("current", "tutor_24"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    casual("level2");
    c.arrange();
    // "already shown" starts at 1 and the other refused cases do not, so the check is that the
    // value stays unchanged, not that it is 0.
    const long long before = achTutorShown();
    complete("first");
    if (c.shown) {
      EXPECT_EQ(tutorials(), (std::vector<std::string>{"tutorial tutor_21 at 700,159"}));
      EXPECT_EQ(achTutorShown(), 1);
      // The exact negative of the page's position 700,159, which cancels the offset and puts this
      // object back at the origin.
      EXPECT_EQ(props("obj_tutorial_tutor_21").x, -700);
      EXPECT_EQ(props("obj_tutorial_tutor_21").y, -159);
      EXPECT_EQ(props("obj_tutorial_tutor_21_1").x, 69);
      EXPECT_EQ(props("obj_tutorial_tutor_21_1").y, 130);
      EXPECT_EQ(arrows.get(1).get("pos_x"), rt::Value(-320));
      EXPECT_EQ(arrows.get(1).get("ang"), rt::Value(1.57));
      // The level1 page locks the room first; this one for level2 opens without a lock.
      EXPECT_FALSE(stepped("lock room"));
      tick(8);
      EXPECT_EQ(x(1), 167);  // held out for the page
    } else {
      EXPECT_TRUE(tutorials().empty());
      EXPECT_EQ(achTutorShown(), before);
      // Eight seconds outlast the 5 s cycle, so a panel that no page holds is hidden again by now.
      tick(8);
      EXPECT_EQ(x(1), -180);
    }
  }
}

// A layout that holds neither the page's blocker nor its marker still gets the page, and nothing
// is asked of objects it lacks.
TEST_F(AchievTest, ThePageShowsWithoutItsLayoutObjects) {
  for (const char* page : {"obj_tutorial_tutor_11", "obj_tutorial_tutor_11_1"})
    scene().remove(page);
  casual();
  // Takes panel 1, so the achievement lands in panel 2 and the page opens at 327 instead of 159,
  // one panel lower.
  collect(1);
  complete("first");
  EXPECT_EQ(tutorials(), (std::vector<std::string>{"tutorial tutor_11 at 700,327"}));
  for (const auto& line : h.log()) EXPECT_EQ(line.find("no object"), std::string::npos) << line;
}

TEST_F(AchievTest, OnAWideScreenTheStripAndTheTutorialKeepToTheLeftEdge) {
  wideScreen(1366);
  call("int_achiev", "CheckScreen");
  // Half of the extra width: (1366 - 1024) / 2 = 171, moved left to reach the screen's edge.
  EXPECT_EQ(props("int_achiev").x, -171);
  casual();
  collect(1);
  complete("first");  // in panel 2
  EXPECT_EQ(tutorials(), (std::vector<std::string>{"tutorial tutor_11 at 512,327"}));
  EXPECT_EQ(props("obj_tutorial_tutor_11").x, -512);
  // The marker follows the panel too: 298 here against 130 for panel 1, the same 168 that
  // separates 327 from 159.
  EXPECT_EQ(props("obj_tutorial_tutor_11").y, -327);
  EXPECT_EQ(props("obj_tutorial_tutor_11_1").x, -80);
  EXPECT_EQ(props("obj_tutorial_tutor_11_1").y, 298);
  // The page's marker holds the panel it points at.
  dispatch([&] {
    // The marker's Enter handler is run directly, without moving the pointer; panel 2 must then
    // still be out after 8 s.
    h.rt.runHandler(scene().handler("obj_tutorial_tutor_11_1", pf::PointerEvent::Enter));
  });
  tick(8);
  EXPECT_EQ(x(2), 167);
  // Back at the base width the strip must return to 0, so the shift is worked out anew and not
  // added to the earlier one.
  wideScreen(1024);
  call("int_achiev", "CheckScreen");
  EXPECT_EQ(props("int_achiev").x, 0);
}

}  // namespace
}  // namespace qv::test
