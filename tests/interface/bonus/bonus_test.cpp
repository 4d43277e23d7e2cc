// The bonus counters and the pick-up operations of `interface_impl`: the pulse and fade of a
// picked object, the panel's slide and hold, the rolling wheels with their carry, the saved
// records and counts, the achievements of 26 finds, the visit of the bonus picture room and the
// clearing of found objects at a chapter start.
#include <cmath>

#include "interface/edition_fixture.h"

namespace qv::test {
namespace {

// Plays the script modules `interface_impl` and `int_bonus` through a harness with a simulated
// clock. Most cases put an object in the room, call `GetBonus`, advance time with `tick`, and then
// read scene properties and the saved record. Panel 1 goes with the `obj_bonus_` objects and the
// `bonus` table, panel 2 with the `spr_col_eye_` objects and `bonus_ravens`. The four saved count
// lists hold one slot per panel, and the checks compare them with the digits on the wheels. The
// last case builds its own harness for each edition.
constexpr const char* kTake = "snd assets/levels/common/audio/aud_bonus_stuff_take";
// Counted once for each wheel that turns, so a step from 9 to 10 adds two.
constexpr const char* kClock = "snd assets/levels/common/audio/aud_bonus_stuff_take_clock";

class BonusTest : public EditionTest {
 protected:
  // Harness options are fixed at construction, so a derived fixture has to pass them here and
  // cannot change them in `SetUp`.
  explicit BonusTest(HarnessOptions o = {}) : EditionTest(std::move(o)) {}
  // The record is filled before `BonusAdd` runs, so the module starts from empty find tables and
  // zero counts for both panels.
  void SetUp() override {
    EditionTest::SetUp();
    auto record = saved();
    record->set("bonus", rt::newTable());
    record->set("bonus_ravens", rt::newTable());
    record->set("bonus_ravens_first_appearance", rt::newTable());
    for (const char* key :
         {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current"})
      record->set(key, rt::newList({0, 0}));
    // Replaces the real completion with one that logs the name and raises slot 1 of the saved
    // entry. The entry must already exist under `achiev`, because its table is used without a
    // check.
    impl->set("CompleteAchiev", rt::fn("common_impl.CompleteAchiev", [this](const rt::Args& a) {
                const std::string name = rt::arg(a, 0).toString();
                earned.push_back(name);
                auto entry = saved()->get("achiev").get(name).table();
                entry->set(1, entry->get(1).num() + 1);
                return rt::Value();
              }));
    call("interface_impl", "BonusAdd");
  }
  // A bonus object in the room, ready to be clicked.
  std::string place(int panel, int num) {
    // The name has to match the one `GetBonus` looks up for the panel: `obj_bonus_5` for object 5
    // of panel 1, `spr_col_eye_5` for panel 2.
    const std::string name = (panel == 1 ? "obj_bonus_" : "spr_col_eye_") + std::to_string(num);
    scene().create(name, pf::ObjKind::Group, pf::roots::kLevelHub);
    scene().set(name,
                rt::Table{{"x", 400},
                          {"y", 300},
                          {"hit", rt::newTable({{"x", -20}, {"y", -20}, {"w", 40}, {"h", 40}})}});
    return name;
  }
  // Creates the object first, because `GetBonus` refuses one that is not in the scene. No time
  // passes here, so checks right after a call see the state at 0 s.
  void pick(int panel, int num) {
    place(panel, num);
    call("interface_impl", "GetBonus", {num, 1, panel});
  }
  // Reads -20 while the panel is put away and -155 when it is fully out.
  double x(int p) { return props("spr_int_bonus" + std::to_string(p)).x; }
  // The digit a wheel shows: the strip standing in the digit window.
  int digit(int p, int d) {
    // Each wheel has two copies of a strip of ten digits, 50 high each, so that one can follow the
    // other at a wrap. The copy whose y lies between -499.5 and 0.5 fills the window: y = -100
    // gives 2, y = -450 gives 9. Read it at rest, since -480 in mid-roll would round to 10.
    for (const char* copy : {"", "_1"}) {
      const double y =
          props("spr_int_bonus" + std::to_string(p) + "_count_" + std::to_string(d) + copy).y;
      if (y <= 0.5 && y > -500 + 0.5) return static_cast<int>(std::lround(-y / 50));
    }
    // Neither copy is in the window; the -1 then shows up in the text from `shown` and fails the
    // comparison.
    return -1;
  }
  // Wheel 1 is the hundreds and wheel 3 the units, so leading zeros stay: a count of 9 reads
  // "009".
  std::string shown(int p) {
    return std::to_string(digit(p, 1)) + std::to_string(digit(p, 2)) + std::to_string(digit(p, 3));
  }
  long long counter(const char* key, int p) { return saved()->get(key).get(p).integer(); }
  // Writes only the saved lists, keeping all four equal so that no roll is pending. The wheels on
  // screen do not move until the module next reads the counts.
  void setCounts(int p, long long n) {
    for (const char* key :
         {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current"})
      saved()->get(key).table()->set(p, n);
  }

  // Achievement names in the order they were completed, repeats included.
  std::vector<std::string> earned;
};

TEST_F(BonusTest, TheFirstPickUpOfANewProfileRollsToOneAndSlidesBack) {
  pick(1, 5);
  EXPECT_EQ(count(kTake), 1);
  // The input lock is taken at the click itself and released only when the object is gone, at 1.1
  // s.
  EXPECT_EQ(steps, (std::vector<std::string>{"lock"}));
  EXPECT_EQ(shown(1), "000");
  EXPECT_EQ(props("fx_obj_bonus_5").depth, 99);
  EXPECT_EQ(props("fx_obj_bonus_5").resource, "assets/levels/menu/rm_collectable/fx/p_collectable");
  EXPECT_FALSE(props("obj_bonus_5").input);
  tick(0.2);
  EXPECT_EQ(props("obj_bonus_5").scale_x, 1.2);
  tick(0.8);
  EXPECT_EQ(x(1), -155);
  // The fade lasts 0.3 s and starts at 0.8 s, so at 1.0 s it is 0.2 s in and a third of the
  // opacity is left.
  EXPECT_NEAR(props("obj_bonus_5").opacity, 1 - 0.2 / 0.3, 1e-9);
  tick(0.1);  // 1.1 s
  EXPECT_FALSE(scene().exists("obj_bonus_5"));
  EXPECT_FALSE(scene().exists("fx_obj_bonus_5"));
  EXPECT_EQ(steps, (std::vector<std::string>{"lock", "unlock"}));
  // The roll starts only now, when the object has gone, and needs 0.3 s; the wheels still show the
  // old value.
  EXPECT_EQ(shown(1), "000");
  tick(0.3);
  EXPECT_EQ(shown(1), "001");
  EXPECT_EQ(count(kClock), 1);
  // Now at 3.35 s. The roll ended at 1.4 s and the hold lasts 2 s, so the panel must still be out;
  // 0.1 s later it must be moving.
  tick(1.95);
  EXPECT_EQ(x(1), -155);
  tick(0.1);  // 2 s after the roll
  EXPECT_GT(x(1), -155);
  tick(1);
  EXPECT_EQ(x(1), -20);
  EXPECT_EQ(saved()->get("bonus").get(5), rt::Value(1));
  for (const char* key :
       {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current"})
    EXPECT_EQ(counter(key, 1), 1) << key;
  // The other panel's slot in the same list must stay untouched.
  EXPECT_EQ(counter("bonus_count", 2), 0);
}

TEST_F(BonusTest, TheTenthObjectCarriesIntoTheTensInTheSameStep) {
  setCounts(1, 9);
  pick(1, 10);
  // `setCounts` did not touch the wheels, so reading 009 here shows that the pick-up itself sets
  // them from the saved count before the new one is added.
  EXPECT_EQ(shown(1), "009");
  tick(1.1);
  // Halfway through the 0.3 s roll both wheels have already made their sound, so the tens do not
  // wait for the units to finish.
  tick(0.15);
  EXPECT_EQ(count(kClock), 2);  // the units and the tens wheel
  tick(0.15);
  EXPECT_EQ(shown(1), "010");
  // And on through a second wrap of the units' strips.
  for (int n = 11; n <= 21; ++n) {
    // Four seconds let the previous pick-up, roll and hold run out; the 1.5 s after the pick cover
    // the 1.1 s flight and the 0.3 s roll. The units wrap again going from 19 to 20.
    tick(4);
    pick(1, n);
    tick(1.5);
  }
  EXPECT_EQ(shown(1), "021");
}

TEST_F(BonusTest, PickUpsWithinASecondRollThroughEveryValueToTheSavedCount) {
  pick(1, 1);
  tick(0.3);
  pick(1, 2);
  tick(0.3);
  pick(1, 3);
  // The three flights end at 1.1, 1.4 and 1.7 s, so the later finds arrive while earlier rolls are
  // running or just ending.
  tick(1.2);  // 1.8 s: the rolls are under way
  tick(3);
  EXPECT_EQ(shown(1), "003");
  // One sound per value proves that the wheel went through 1, 2 and 3 and did not jump to the
  // total.
  EXPECT_EQ(count(kClock), 3);
  EXPECT_EQ(counter("bonus_count", 1), 3);
  EXPECT_EQ(counter("bonus_count_current", 1), 3);
}

TEST_F(BonusTest, APickUpDuringARollWithNoOtherFlightStillReachesTheSavedCount) {
  pick(1, 1);
  tick(1.2);  // the roll to 1 runs from 1.1 s to 1.4 s
  // Picked at 1.2 s, this object lands at 2.3 s and its roll ends at 2.6 s, just before the check
  // at 2.7 s.
  pick(1, 2);
  tick(1.5);
  EXPECT_EQ(shown(1), "002");
  EXPECT_EQ(counter("bonus_count_current", 1), 2);
  EXPECT_EQ(counter("bonus_count_counter", 1), 2);
}

TEST_F(BonusTest, ARestingPointerKeepsThePanelAndLeavingStartsTheHold) {
  pick(2, 4);
  tick(1.05);
  pointTo("spr_int_bonus2");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  // Without the pointer the panel would have gone back from about 3.4 s. The hold is counted from
  // the moment the pointer leaves, not from the roll.
  tick(6);
  EXPECT_EQ(shown(2), "001");
  EXPECT_EQ(x(2), -155);
  pointTo("");
  tick(1.95);
  EXPECT_EQ(x(2), -155);
  tick(1.1);
  EXPECT_EQ(x(2), -20);
  // A hover brings a hidden panel out as well.
  call("int_bonus", "BonusMouseEnter", {true, 1});
  tick(1);
  EXPECT_EQ(x(1), -155);
}

TEST_F(BonusTest, AMissingObjectIsNotPickedUpAndLeavesTheInputFree) {
  // Calls `GetBonus` directly, since `pick` would create the object whose absence is tested.
  call("interface_impl", "GetBonus", {7, 1, 1});
  tick(3);
  EXPECT_TRUE(h.logged("interface_impl.GetBonus: the bonus object 'obj_bonus_7' does not exist"));
  EXPECT_TRUE(steps.empty());  // no lock taken
  EXPECT_EQ(counter("bonus_count", 1), 0);
  EXPECT_EQ(x(1), -20);
}

TEST_F(BonusTest, NoHoldDuringATrophyRoomVisit) {
  // The same flag that `GotoSecretroom` sets. Ten seconds are far beyond the normal return at
  // about 3.4 s, so the panel is really being kept out.
  impl->set("go_acievements", true);
  pick(1, 1);
  tick(10);
  EXPECT_EQ(shown(1), "001");
  EXPECT_EQ(x(1), -155);
}

TEST_F(BonusTest, The26thFindOfAKindEarnsItsAchievementOnce) {
  // One short of the threshold for both kinds, so the next find of either reaches 26.
  setCounts(2, 25);
  setCounts(1, 25);
  pick(2, 26);
  EXPECT_EQ(earned, (std::vector<std::string>{"collector2"}));
  pick(2, 27);
  EXPECT_EQ(earned, (std::vector<std::string>{"collector2"}));
  pick(1, 26);
  // The threshold is 26 for this kind too, whatever number its name carries, and each panel is
  // counted on its own.
  EXPECT_EQ(earned, (std::vector<std::string>{"collector2", "collect_200_flowers"}));
  EXPECT_EQ(saved()->get("bonus_ravens").get(26), rt::Value(1));
  EXPECT_EQ(saved()->get("bonus_ravens_first_appearance").get(27), rt::Value(true));
}

TEST_F(BonusTest, AProfileWithoutTheEyeListsGetsThemAtTheFirstEye) {
  // Undoes part of `SetUp` to imitate a record without these tables; the pick-up has to create
  // them before it can write entry 3.
  saved()->set("bonus_ravens", rt::Value());
  saved()->set("bonus_ravens_first_appearance", rt::Value());
  pick(2, 3);
  EXPECT_EQ(saved()->get("bonus_ravens").get(3), rt::Value(1));
  EXPECT_EQ(saved()->get("bonus_ravens").table()->length(), 0u);  // only entry 3 is written
  EXPECT_EQ(saved()->get("bonus_ravens_first_appearance").get(3), rt::Value(true));
  EXPECT_EQ(counter("bonus_count", 2), 1);
}

TEST_F(BonusTest, TheEyePanelLeadsToTheBonusPictureRoom) {
  auto achievements = rt::newTable();
  // The visit leaves a flag in this global table, so it has to exist before the call.
  h.rt.setGlobal("rm_achievements", achievements);
  // With the map open the visit also has to close it, which adds the last step below.
  impl->set("is_in_map", 1);
  call("int_bonus", "GotoSecretroom");
  EXPECT_TRUE(achievements->get("from_int_bonus").truthy());
  EXPECT_TRUE(impl->get("go_acievements").truthy());
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "close-up hidden", "goto rm_collectable2 fade 1 dontsave", "map closed"}));
  EXPECT_EQ(inputs,
            (std::set<std::string>{"InterfaceWidget_Achiev off", "InterfaceWidget_Bonus off",
                                   "InterfaceWidget_Inventory off", "InterfaceWidget_BtnHint off",
                                   "InterfaceWidget_BtnGuide off", "InterfaceWidget_BtnMap off",
                                   "InterfaceWidget_BtnMenu off"}));
}

TEST_F(BonusTest, InTheMenuLevelTheHoversAndTheVisitDoNothing) {
  h.rt.module("cmn")->set("is_inmenunow", true);
  call("int_bonus", "BonusMouseEnter", {false, 1});
  call("int_bonus", "GotoSecretroom");
  // Longer than a slide out takes, so a panel that had started to move would show it.
  tick(1.5);
  EXPECT_EQ(x(1), -20);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(inputs.empty());
}

TEST_F(BonusTest, TheWidgetKeepsToTheRightEdge) {
  EXPECT_EQ(props("int_bonus").x, 1125);
  wideScreen(1366);
  call("int_bonus", "CheckScreen");
  // Half of the extra width is added: (1366 - 1024) / 2 = 171, and 1125 + 171 = 1296.
  EXPECT_EQ(props("int_bonus").x, 1296);
}

TEST_F(BonusTest, ShowBonusSetsTheWheelsToTheSavedCountAndSpendBonusDoesNothing) {
  setCounts(1, 42);
  // Makes the wheels' own counter disagree with the saved count, so that `ShowBonus` has something
  // to correct: 7 has to become 42.
  saved()->get("bonus_count_counter").table()->set(1, 7);
  call("interface_impl", "ShowBonus", {1});
  EXPECT_EQ(shown(1), "042");
  EXPECT_EQ(counter("bonus_count_counter", 1), 42);
  tick(1);
  EXPECT_EQ(x(1), -155);
  call("interface_impl", "SpendBonus", {5});
  EXPECT_EQ(counter("bonus_count", 1), 42);
}

// Uses a harness of its own instead of the fixture, because the edition is a build option and has
// to be set before construction.
TEST(RemoveFlowersTotal, ByEditionFoundObjectsOrEveryObjectLeaveTheRooms) {
  struct Case {
    const char* edition;
    bool collectors, survey;
    std::set<std::string> left;
  };
  const Case cases[] = {
      {"collector's", true, false, {"obj_bonus_6", "spr_col_eye_4"}},
      {"survey", false, true, {"obj_bonus_6", "spr_col_eye_4"}},
      {"standard", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    HarnessOptions o;
    o.build.collectors = c.collectors;
    o.build.survey = c.survey;
    Harness h(o);
    // Lists count from 1: object 5 and eye 3 are marked as found, object 6 and eye 4 are not.
    // Hence the last two survive where only found objects leave.
    h.pf.profiles.record()->set("bonus", rt::newList({0, 0, 0, 0, 1, 0}));
    h.pf.profiles.record()->set("bonus_ravens", rt::newList({0, 0, 1, 0}));
    for (const char* name : {"obj_bonus_5", "obj_bonus_6", "spr_col_eye_3", "spr_col_eye_4"})
      h.hp.scene().create(name, pf::ObjKind::Group, pf::roots::kLevelHub);
    h.hp.clock().dispatch([&] {
      // A failed `ASSERT` inside the lambda leaves only the lambda, so the comparison below still
      // runs and fails with the row's trace.
      ASSERT_TRUE(h.pf.level.loadModule(kInterfacePath));
      h.rt.require("interface", "Init");
      h.rt.require("interface_impl", "RemoveFlowersTotal");
    });
    std::set<std::string> left;
    for (const char* name : {"obj_bonus_5", "obj_bonus_6", "spr_col_eye_3", "spr_col_eye_4"})
      if (h.hp.scene().exists(name)) left.insert(name);
    EXPECT_EQ(left, c.left);
  }
}

}  // namespace
}  // namespace qv::test
