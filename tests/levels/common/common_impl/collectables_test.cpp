// Taking a collectable figurine, clearing taken ones at a chapter start, and the two questions
// whether a figurine or a morph is still to be found, by edition.
#include "ho_fixture.h"
#include "platform/headless/config.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Covers the twelve figurines from pick-up to chapter start. Taking one adds its number to the
// saved `collectable` list at once, while the sprite leaves the scene only after a short animation
// under the input lock. At a chapter start the same list decides which sprites are removed, and
// the availability questions read it together with the `bonus` table for morphs. The edition comes
// before the saved data: outside the collector's and survey editions nothing is left to find.
class CollectablesTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override {
    start();
    onScreen = "rm_hall";  // a room takes the input lock, a hidden-object scene would not
    placeFigurines();
    record()->set("collectable", rt::newTable());
    record()->set("bonus", rt::newTable());
    seen.clear();
  }
  // The twelve figurines in the room, as a freshly loaded chapter holds them.
  void placeFigurines() {
    for (int n = 1; n <= 12; ++n) {
      const std::string name = "spr_col_figurine_" + std::to_string(n);
      // Skips sprites still standing, so a second call puts back only what the last case removed.
      if (h.pf.scene.exists(name)) continue;
      h.pf.scene.create(name, pf::ObjKind::Sprite, pf::roots::kLevelHub);
      h.pf.scene.set(name, rt::Table{{"width", 40}, {"height", 40}});
    }
  }
  void taken(std::initializer_list<int> nums) {
    auto list = rt::newTable();
    for (int n : nums)
      list->push(rt::Value(rt::newTable({{"num", n}, {"first_appearance", false}})));
    // Replaces the whole list, so a case starts with exactly the given numbers, all of them
    // already seen.
    record()->set("collectable", list);
  }
  std::string saved() { return render(record()->get("collectable")); }
  Lines figurinesLeft() {
    Lines out;
    for (int n = 1; n <= 12; ++n)
      if (h.pf.scene.exists("spr_col_figurine_" + std::to_string(n)))
        out.push_back(std::to_string(n));
    return out;
  }
  void tick(double s) { h.tick(s); }
  void edition(bool collectors, bool survey) {
    h.hp.build().edit().collectors = collectors;
    h.hp.build().edit().survey = survey;
  }
};

TEST_F(CollectablesTest, TakingAFigurineRecordsItPopsItUpAndFadesItUnderTheLock) {
  impl("GetCollectable", {5});
  // The record is written before the animation starts, so leaving the scene halfway does not lose
  // the figurine.
  EXPECT_EQ(saved(), "{{num=5,first_appearance=true}}");
  // Input goes off at once; a second click during the fade cannot take the same figurine twice.
  EXPECT_FALSE(h.props("spr_col_figurine_5").input);
  EXPECT_EQ(take(), (Lines{"interface_impl.ShowAchiev(ce_col_5)"}));
  EXPECT_EQ(sounds(), (Lines{"aud_bonus_stuff_take"}));
  // The effect hangs under the sprite, so removing the sprite takes the effect with it.
  EXPECT_EQ(h.hp.scene().parent("fx_col_eye_5"), "spr_col_figurine_5");
  EXPECT_EQ(h.props("fx_col_eye_5").depth, 99);
  EXPECT_TRUE(h.locked());
  tick(0.2);
  // The animation is read at 0.2, 1.0 and 1.3 s: grown to 1.2 times its size, still fully opaque,
  // then gone with the lock released.
  EXPECT_EQ(h.props("spr_col_figurine_5").scale_x, 1.2);
  tick(0.8);
  EXPECT_EQ(h.props("spr_col_figurine_5").opacity, 1);
  tick(0.3);
  EXPECT_FALSE(h.pf.scene.exists("spr_col_figurine_5"));
  EXPECT_FALSE(h.pf.scene.exists("fx_col_eye_5"));
  EXPECT_FALSE(h.locked());
  // A single figurine does not complete the collection achievement.
  EXPECT_EQ(count("collector"), 0);
}

TEST_F(CollectablesTest, TheTwelfthFigurineJoinsTheOthersAndIsAnnouncedLikeThem) {
  taken({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  impl("GetCollectable", {12});
  EXPECT_EQ(record()->get("collectable").table()->length(), 12u);
  // Completing the set adds no extra announcement here; the one line is the same kind as for the
  // other eleven.
  EXPECT_EQ(take(), (Lines{"interface_impl.ShowAchiev(ce_col_12)"}));
}

TEST_F(CollectablesTest, AChapterStartRemovesTheTakenFigurinesOrAllOutsideTheExtrasEditions) {
  struct Case {
    const char* name;
    bool collectors, survey;
    Lines left;
  };
  const Case cases[] = {
      {"collector's", true, false, {"1", "3", "4", "5", "6", "8", "9", "10", "11", "12"}},
      {"survey", false, true, {"1", "3", "4", "5", "6", "8", "9", "10", "11", "12"}},
      {"standard", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The extras editions remove 2 and 7 and the standard one all twelve, so each case needs the
    // full set back first.
    placeFigurines();
    edition(c.collectors, c.survey);
    taken({2, 7, 15});  // a number no room holds changes nothing
    impl("RemoveCollectable");
    EXPECT_EQ(figurinesLeft(), c.left);
  }
}

TEST_F(CollectablesTest, AvailabilityAnswersByEdition) {
  taken({1});
  // A morph counts as taken once its number holds 1 in `bonus`; figurines are entries in a list
  // instead.
  rt::ensureTable(record(), "bonus")->set(3, 1);
  struct Case {
    const char* name;
    bool collectors, survey;
    bool figurine1, figurine2, morph3, morph4;
  };
  const Case cases[] = {{"collector's", true, false, false, true, false, true},
                        {"survey", false, true, false, true, false, true},
                        {"standard", false, false, false, false, false, false}};
  // Number 1 and morph 3 are taken, number 2 and morph 4 are free. The free ones answer true only
  // in the extras editions, so the standard edition overrules the saved record.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edition(c.collectors, c.survey);
    EXPECT_EQ(impl("IsCollectableAvailible", {1}), Value(c.figurine1));
    EXPECT_EQ(impl("IsCollectableAvailible", {2}), Value(c.figurine2));
    EXPECT_EQ(impl("IsMorphAvailible", {3}), Value(c.morph3));
    EXPECT_EQ(impl("IsMorphAvailible", {4}), Value(c.morph4));
  }
}

}  // namespace
}  // namespace qv::test
