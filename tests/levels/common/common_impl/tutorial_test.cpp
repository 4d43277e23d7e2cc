// The tutorial chain: when a page shows, what each answer marks, and what follows it.
#include "ho_fixture.h"
#include "platform/headless/config.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// The pages of chapter 1 (no tutor_5), the achievement pages of the others, and the opening.
std::vector<std::string> chapterOnePages() {
  // Gives 19 events: the three named here and 16 numbered pages. Whatever is left out has no entry
  // in the track, which the test of tutor_5 relies on.
  std::vector<std::string> out{"tutor_enable", "tutor_22", "opn_parkinglotbbt"};
  for (int n = 1; n <= 17; ++n)
    if (n != 5) out.push_back("tutor_" + std::to_string(n));
  return out;
}

// Builds the call as the spy writes it down. `at` is "x,y" and `arrows` the printed list, or "nil"
// for a page shown without arrows.
std::string show(const std::string& page, const std::string& at, const std::string& arrows) {
  return "interface.TutorialShow(str_" + page + ",true," + at + "," + arrows + ")";
}

class TutorialTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override {
    // start() runs once per test, while fresh() is separate so that table-driven tests can go back
    // to a new profile for each case.
    start();
    fresh();
  }
  // A new profile's tutorial state in chapter 1, with the window and its neighbours recorded.
  void fresh() {
    useChapter("level1", chapterOnePages());
    record()->set("gamemode", 0);
    record()->set("lvl1_tutor_skip", false);
    record()->set("bonus_tutors_shown", rt::newTable({{"bonus", 0}, {"ach", 0}, {"coll", 0}}));
    record()->set("collectable", rt::newTable());
    record()->set("bonus", rt::newTable());
    record()->set("bonus_ravens", rt::newTable());
    for (const char* op : {"TutorialShow", "TutorialHide", "InventoryAutoHideLoad"})
      spy("interface", op);
    // Reads the member when called, so a case may set autoHide after fresh().
    answer("interface", "InventoryAutoHideGet", [this] { return Value(autoHide); });
    spy("interface_impl", "ShowGlobalTask");
    spy("cmn", "ShowBbt");
    spy("int_inventory", "Hide");
    spy("int_map_impl", "CloseLd");
    spy("int_achiev", "AchMouseLeave");
    // Only the second panel is busy, which is where the AchMouseLeave(2) in the expected calls
    // comes from.
    h.rt.module("int_achiev")->set("busy_panel", rt::newList({0, 1, 0}));
    h.rt.module("common")->set(
        "IsInSubRoom", rt::fn("IsInSubRoom", [this](const rt::Args&) { return Value(inZone); }));
    // Drops calls recorded by an earlier case, so take() starts empty.
    seen.clear();
  }
  // The story track of `chapter` holding exactly these events.
  void useChapter(const std::string& chapter, const std::vector<std::string>& events) {
    // Builds a new track and replaces the old one whole: marks from an earlier case go, and a page
    // not in `events` has no entry at all.
    auto t = rt::newTable({{"common", rt::newTable({{"chapter", chapter}})}});
    for (const auto& e : events) t->set(e, rt::newTable({{"done", 0}, {"start", 0}}));
    rt::ensureTable(record(), "progress")->set("std", t);
  }
  // `rest` follows the page and a 0, so {300, 450} makes the arguments page, 0, 300, 450; a third
  // value holds the arrows.
  void showPage(const std::string& page, const rt::Args& rest = {}) {
    rt::Args args{page, 0};
    for (const auto& v : rest) args.push_back(v);
    h.hp.clock().dispatch([&] { h.rt.call("cmn", "TutorialShow", args); });
  }
  void answerPage(const std::string& button) { impl("Tutorial_Click", {button}); }
  // Read straight from the state table of common_impl, as no call is used to ask for it.
  std::string current() {
    return rt::getPath(h.rt.global("common_impl"), {"tutorial", "current"}).toString();
  }
  // A missing entry counts as not done, so a false here does not prove that the entry exists.
  bool isDone(const std::string& e) { return entry(e) && entry(e)->get("done") == Value(1); }
  // Sorted so that the result does not hang on the order in which the table is walked. The order
  // is by text: tutor_10 comes before tutor_2.
  Lines due() {
    Lines out;
    track()->forEach([&](const Value& k, const Value& v) {
      if (k.toString().rfind("tutor_", 0) == 0 && v.get("done") != Value(1))
        out.push_back(k.toString());
    });
    std::sort(out.begin(), out.end());
    return out;
  }
  void markDone(std::initializer_list<const char*> events) {
    for (const char* e : events) entry(e)->set("done", 1);
  }
  // A missing flag reads as -1 and so cannot pass for an expected 0 or 1.
  int flag(const char* key) {
    return static_cast<int>(rt::getPath(Value(record()), {"bonus_tutors_shown", key}).num(-1));
  }
  // Shows `page` as current without the window calls.
  void onScreen_(const std::string& page) {
    showPage(page);
    // Throws away the calls made by the show, so that the next take() holds only what the answer
    // caused.
    take();
  }

  bool autoHide = false;
  bool inZone = false;
};

TEST_F(TutorialTest, APageShowsOnceInTheModesWithTutorialsAndIsPassedOverInTheOthers) {
  struct Case {
    const char* name;
    int mode;
    int custom;
    bool shows;
  };
  // The custom value counts in mode 3 alone: casual shows the page with 0, while advanced and
  // hardcore pass it over with 1.
  const Case cases[] = {{"casual", 0, 0, true},
                        {"advanced", 1, 1, false},
                        {"hardcore", 2, 1, false},
                        {"custom with tutorials", 3, 1, true},
                        {"custom without", 3, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round leaves the page done, which would keep it from showing in the next.
    entry("tutor_3")->set("done", 0);
    record()->set("gamemode", c.mode);
    rt::ensureTable(record(), "custom_gamemode")->set("tutorial", c.custom);
    showPage(
        "tutor_3",
        {512, 200,
         rt::newList({rt::Value(rt::newTable({{"pos_x", 30}, {"pos_y", 200}, {"ang", -2.6}}))})});
    if (c.shows) {
      EXPECT_EQ(take(), (Lines{show("tutor_3", "512,200", "{{pos_x=30,pos_y=200,ang=-2.6}}")}));
      EXPECT_EQ(current(), "tutor_3");
      // Showing does not mark the page; the answer does, and the second show below relies on that
      // mark.
      EXPECT_FALSE(isDone("tutor_3"));
      answerPage("ok");
    } else {
      EXPECT_TRUE(take().empty());
      EXPECT_TRUE(isDone("tutor_3")) << "passed over for good";
    }
    take();
    showPage("tutor_3");
    EXPECT_TRUE(take().empty()) << "a done page never shows again";
  }
}

TEST_F(TutorialTest, ShowingAPageClosesTheMapAndSwitchesItsInputOn) {
  h.rt.module("common_impl")->set("is_in_map", 1);
  h.pf.scene.create("obj_tutorial_tutor_8", pf::ObjKind::Group, pf::roots::kLevelHub);
  h.pf.scene.setProp("obj_tutorial_tutor_8", "input", false);
  showPage("tutor_8", {300, 450});
  // The map is closed before the window opens. The page came without arrows, so that argument is
  // nil.
  EXPECT_EQ(take(), (Lines{"int_map_impl.CloseLd()", show("tutor_8", "300,450", "nil")}));
  EXPECT_TRUE(h.props("obj_tutorial_tutor_8").input);
  answerPage("ok");
  // The answer switches the input of the page's own object off again; the object is found by the
  // page name after "obj_tutorial_".
  EXPECT_FALSE(h.props("obj_tutorial_tutor_8").input);
}

TEST_F(TutorialTest, APageWithoutAnEntryIsNeitherShownNorCreated) {
  // tutor_5 is the one number chapterOnePages() leaves out.
  showPage("tutor_5");
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(entry("tutor_5"), nullptr);
  EXPECT_TRUE(h.logged("'tutor_5' has no entry in the current track; the page is not shown"));
}

TEST_F(TutorialTest, TheAnswersToTheOpeningQuestion) {
  const Lines opening = {"interface_impl.ShowGlobalTask()", "cmn.ShowBbt(parkinglot_open)"};
  struct Case {
    const char* name;
    const char* button;
    bool zone;
    Lines calls;
    Lines due;
    bool skipped;
    int ach, coll;
  };
  // Outside a zone "some" leads on to the first bonus page and the opening has to wait.
  const Lines bonus15 = {"interface.TutorialHide()",
                         show("tutor_15", "750,400", "{{pos_x=60,pos_y=-140,ang=-0.5}}")};
  // In a zone no bonus page follows, so the opening runs at once.
  Lines someInZone = {"interface.TutorialHide()"};
  someInZone.insert(someInZone.end(), opening.begin(), opening.end());
  Lines no = {"interface.TutorialHide()"};
  no.insert(no.end(), opening.begin(), opening.end());
  // "yes" has no TutorialHide: the opening runs and tutor_2 then takes over the window.
  Lines yes = opening;
  yes.push_back(show("tutor_2", "500,470", "{{pos_x=-320,pos_y=0,ang=1.57}}"));
  // In the text order that due() returns, since the lists are compared element by element.
  const Lines all = {"tutor_1",  "tutor_10", "tutor_11", "tutor_12", "tutor_13", "tutor_14",
                     "tutor_15", "tutor_16", "tutor_17", "tutor_2",  "tutor_22", "tutor_3",
                     "tutor_4",  "tutor_6",  "tutor_7",  "tutor_8",  "tutor_9"};
  const Case cases[] = {
      {"no", "no", false, no, {}, true, 1, 1},
      {"some",
       "some",
       false,
       bonus15,
       {"tutor_14", "tutor_15", "tutor_22", "tutor_6"},
       false,
       1,
       0},
      {"some in a zone",
       "some",
       true,
       someInZone,
       {"tutor_14", "tutor_15", "tutor_22", "tutor_6"},
       false,
       1,
       0},
      {"yes", "yes", false, yes, all, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    // fresh() does not reset inZone, so each case has to set it.
    inZone = c.zone;
    onScreen_("tutor_enable");
    answerPage(c.button);
    EXPECT_EQ(take(), c.calls);
    EXPECT_TRUE(isDone("tutor_enable"));
    Lines stillDue = due();
    // Matters only if the check on tutor_enable above has failed; the list comparison then does
    // not report the same page again.
    stillDue.erase(std::remove(stillDue.begin(), stillDue.end(), "tutor_enable"), stillDue.end());
    EXPECT_EQ(stillDue, c.due);
    EXPECT_EQ(record()->get("lvl1_tutor_skip"), Value(c.skipped));
    EXPECT_EQ(flag("ach"), c.ach);
    EXPECT_EQ(flag("coll"), c.coll);
    // No column of its own: in these cases the bonus flag moves together with the collectable one.
    EXPECT_EQ(flag("bonus"), c.coll);
    // The opening adds two calls, so a list longer than two means that it ran. Only "some" outside
    // a zone has just two, the hide and the next page.
    EXPECT_EQ(isDone("opn_parkinglotbbt"), c.calls.size() > 2 || c.button == std::string("yes"));
  }
}

TEST_F(TutorialTest, TheBackKeysYesOnAnotherPageOnlyMarksIt) {
  // With tutor_2 done, "yes" has no page to lead to. The answer still marks tutor_8, but it
  // neither hides the window nor clears the current page.
  markDone({"tutor_enable", "tutor_2", "opn_parkinglotbbt"});
  onScreen_("tutor_8");
  answerPage("yes");
  EXPECT_TRUE(take().empty()) << "tutor_2 is done; the page stays up";
  EXPECT_TRUE(isDone("tutor_8"));
  EXPECT_EQ(current(), "tutor_8");
}

TEST_F(TutorialTest, SkipOnAChapterThreePageMarksOnlyItsListedPagesAndLetsThePanelsGo) {
  // Only tutor_25 gets an entry, so the checks on tutor_30 and tutor_31 show that marking the
  // listed pages creates none.
  useChapter("level3", {"tutor_25"});
  onScreen_("tutor_25");
  answerPage("skip");
  EXPECT_TRUE(isDone("tutor_25"));
  EXPECT_EQ(entry("tutor_30"), nullptr);
  EXPECT_EQ(entry("tutor_31"), nullptr);
  EXPECT_EQ(record()->get("lvl1_tutor_skip"), Value(true));
  EXPECT_EQ(take(), (Lines{"interface.TutorialHide()", "int_achiev.AchMouseLeave(2)"}))
      << "no opening outside chapter 1";
}

TEST_F(TutorialTest, FollowUpsOfAnsweredPages) {
  struct Case {
    const char* name;
    const char* page;
    std::vector<const char*> done;
    bool wide;
    Lines calls;
  };
  // When a page follows directly, the window is not hidden first: tutor_6 gives one show call
  // while tutor_7 is due, and one hide once it is done. After tutor_14 only the hide is expected,
  // although tutor_15 and tutor_22 are still due here.
  const Case cases[] = {
      {"tutor_6 before tutor_7",
       "tutor_6",
       {},
       false,
       {show("tutor_7", "600,400", "{{pos_x=280,pos_y=200,ang=-2.6}}")}},
      {"tutor_6 after tutor_7", "tutor_6", {"tutor_7"}, false, {"interface.TutorialHide()"}},
      {"tutor_13",
       "tutor_13",
       {},
       false,
       {show("tutor_12", "512,431", "{{pos_x=320,pos_y=0,ang=-1.57}}")}},
      {"tutor_13 wide",
       "tutor_13",
       {},
       true,
       {show("tutor_12", "700,431", "{{pos_x=320,pos_y=0,ang=-1.57}}")}},
      {"tutor_11",
       "tutor_11",
       {},
       false,
       {"interface.TutorialHide()", "int_achiev.AchMouseLeave(2)"}},
      {"tutor_17", "tutor_17", {}, false, {"interface.TutorialHide()"}},
      {"tutor_14", "tutor_14", {"opn_parkinglotbbt"}, false, {"interface.TutorialHide()"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    for (const char* d : c.done) entry(d)->set("done", 1);
    // Set in every case, as the display setting outlives fresh() and the wide case would pass it
    // on.
    h.hp.display().info().wide_screen = c.wide;
    // The objects stay in the scene from case to case, hence the check before creating them.
    for (const char* obj : {"obj_tutorial_tutor_12", "obj_tutorial_tutor_12_1"})
      if (!h.pf.scene.exists(obj)) h.pf.scene.create(obj, pf::ObjKind::Group, pf::roots::kLevelHub);
    onScreen_(c.page);
    answerPage("ok");
    EXPECT_EQ(take(), c.calls);
    if (std::string(c.page) == "tutor_13") {
      // The first object moves to the negative of the page's x, -512 or -700; the second has its
      // own place for each width.
      EXPECT_EQ(h.props("obj_tutorial_tutor_12").x, c.wide ? -700 : -512);
      EXPECT_EQ(h.props("obj_tutorial_tutor_12_1").x, c.wide ? 1107 : 936);
    }
  }
}

TEST_F(TutorialTest, AChaptersAchievementPageLetsGoThePanelsRightOfTheStrip) {
  useChapter("level2", {"tutor_21"});
  for (int i = 1; i <= 3; ++i) {
    const std::string s = "spr_int_achiev_" + std::to_string(i);
    h.pf.scene.create(s, pf::ObjKind::Sprite, pf::roots::kLevelHub);
    // Panel 2 sits exactly at -182 and is not let go, while panels 1 and 3, at -100 and 0, are.
    // Position decides here and not busy_panel, which would have named panel 2.
    h.pf.scene.setProp(s, "x", i == 2 ? -182 : (i == 1 ? -100 : 0));
  }
  onScreen_("tutor_21");
  answerPage("ok");
  EXPECT_EQ(take(), (Lines{"interface.TutorialHide()", "int_achiev.AchMouseLeave(1)",
                           "int_achiev.AchMouseLeave(3)"}));
}

TEST_F(TutorialTest, TheBonusSequenceShowsTheFirstDuePage) {
  const std::string p15 = show("tutor_15", "750,400", "{{pos_x=60,pos_y=-140,ang=-0.5}}");
  const std::string p22 = show("tutor_22", "658,160", "{{pos_x=0,pos_y=160,ang=3.14}}");
  const std::string p14 = show("tutor_14", "520,400", "{{pos_x=0,pos_y=160,ang=3.14}}");
  struct Case {
    const char* name;
    bool figurine1, eye1, flower1;
    std::vector<const char*> done;
    std::string shown;  // "" for the opening
  };
  // The pages come in the order 15, 22, 14. Each is passed over if its item is already found or
  // the page itself is done: figurine 1 stands for tutor_15, eye 1 for tutor_22 and flower 1 for
  // tutor_14. With figurine and eye found, tutor_14 is therefore the first one due.
  const Case cases[] = {
      {"nothing found", false, false, false, {}, p15},
      {"figurine 1 taken", true, false, false, {}, p22},
      {"tutor_15 done", false, false, false, {"tutor_15"}, p22},
      {"figurine and eye", true, true, false, {}, p14},
      {"everything found", true, true, true, {}, ""},
      {"every page done", false, false, false, {"tutor_15", "tutor_22", "tutor_14"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    if (c.figurine1)
      record()
          ->get("collectable")
          .table()
          ->push(rt::Value(rt::newTable({{"num", 1}, {"first_appearance", true}})));
    if (c.eye1) record()->get("bonus_ravens").table()->set(1, 1);
    if (c.flower1) record()->get("bonus").table()->set(1, 1);
    for (const char* d : c.done) entry(d)->set("done", 1);
    // tutor_2 serves as the way in: answering it hides the window and starts the sequence.
    onScreen_("tutor_2");
    answerPage("ok");
    Lines expected = {"interface.TutorialHide()"};
    if (c.shown.empty()) {
      expected.push_back("interface_impl.ShowGlobalTask()");
      expected.push_back("cmn.ShowBbt(parkinglot_open)");
    } else {
      expected.push_back(c.shown);
    }
    EXPECT_EQ(take(), expected);
  }
}

TEST_F(TutorialTest, TheStandardEditionGoesStraightToTheOpening) {
  // tutor_22 and tutor_14 are still due, but with this switch off no bonus page follows the
  // answer.
  h.hp.build().edit().collectors = false;
  onScreen_("tutor_15");
  answerPage("ok");
  EXPECT_EQ(take(), (Lines{"interface.TutorialHide()", "interface_impl.ShowGlobalTask()",
                           "cmn.ShowBbt(parkinglot_open)"}));
  // No fresh() in between: the opening's mark from the first answer has to last, and it leaves
  // only the hide.
  onScreen_("tutor_22");
  answerPage("ok");
  EXPECT_EQ(take(), (Lines{"interface.TutorialHide()"})) << "the opening runs once";
}

TEST_F(TutorialTest, TheInventoryPagesRestoreTheAutoHide) {
  struct Case {
    const char* page;
    const char* button;
    bool autoHide;
    Lines tail;
  };
  // The auto-hide setting is loaded back in each case, but the panel is hidden only if auto-hide
  // is on. The button makes no difference: "skip" on tutor_9 ends like "ok" on tutor_4.
  const Case cases[] = {
      {"tutor_4", "ok", true, {"interface.InventoryAutoHideLoad()", "int_inventory.Hide(false)"}},
      {"tutor_8", "ok", false, {"interface.InventoryAutoHideLoad()"}},
      {"tutor_9", "skip", true, {"interface.InventoryAutoHideLoad()", "int_inventory.Hide(false)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    fresh();
    // The opening runs once, so marking it done keeps it out of these cases.
    markDone({"opn_parkinglotbbt"});
    autoHide = c.autoHide;
    onScreen_(c.page);
    answerPage(c.button);
    Lines got = take();
    // Guards the subtraction below: with fewer calls than the tail holds, the start would lie
    // before the list's beginning. Only the tail is compared, as the calls before it depend on the
    // page and button.
    ASSERT_GE(got.size(), c.tail.size());
    EXPECT_EQ(Lines(got.end() - static_cast<long>(c.tail.size()), got.end()), c.tail);
  }
}

TEST_F(TutorialTest, AnAnswerWithoutACurrentPageIsReported) {
  // SetUp() shows no page, so there is none to answer; the button still appears in the report.
  answerPage("ok");
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(h.logged("common_impl.Tutorial_Click: no page is current; 'ok' answers nothing"));
}

}  // namespace
}  // namespace qv::test
