// The developer keys: what each fills in the saved record or does to the interface.
#include "ho_fixture.h"
#include "platform/headless/config.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Sends key codes to CheaterKeyPress and checks what each does to the saved record, the scene or
// the interface. The collection keys write fixed final contents instead of adding to what is
// there, so pressing one twice gives the same record. Objects of things now collected also leave
// the scene, so they cannot be picked up again. Calls to show or hide the interface are caught by
// a spy and read with `take()`, and codes without an entry must leave the record as it was.
class DevKeysTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override {
    start();
    spy("interface", "InterfaceSetVisible");
    seen.clear();
  }
  // Takes a Value because codes arrive as numbers and as text; 73 and "86" both have to work.
  void key(const Value& code) { impl("CheaterKeyPress", {code}); }
  Value saved(std::initializer_list<rt::Value> path) { return rt::getPath(Value(record()), path); }
  std::size_t length(const char* key) {
    auto t = record()->get(key).table();
    // A missing list counts as length 0, so a test can ask before a key has created it.
    return t ? t->length() : 0;
  }
};

TEST_F(DevKeysTest, TheInterfaceKeysHideAndShowItAtOnce) {
  key(73);
  // The second argument stays false in both calls; only the first changes between hiding and
  // showing.
  key("86");
  EXPECT_EQ(take(), (Lines{"interface.InterfaceSetVisible(false,false)",
                           "interface.InterfaceSetVisible(true,false)"}));
}

TEST_F(DevKeysTest, TheEyesKeyCollectsTheTwentySixEyesAndRemovesThem) {
  // 1 and 26 are the ends of the range and 27 is just outside it, so an error of one at either end
  // would show.
  for (int i : {1, 26, 27}) {
    const std::string eye = "spr_col_eye_" + std::to_string(i);
    h.pf.scene.create(eye, pf::ObjKind::Sprite, pf::roots::kLevelHub);
  }
  // The counter starts at 4 and must end at 26, not at 30: the key sets the total and does not add
  // to it.
  setBonusCounter(record(), "bonus_count_total", 2, 4);
  key(52);
  EXPECT_EQ(saved({"bonus_count_total", 2}), Value(26));
  EXPECT_EQ(saved({"bonus_ravens", 26}), Value(1));
  EXPECT_FALSE(h.pf.scene.exists("spr_col_eye_1"));
  EXPECT_FALSE(h.pf.scene.exists("spr_col_eye_26"));
  EXPECT_TRUE(h.pf.scene.exists("spr_col_eye_27")) << "eyes above 26 stay collectable";
  EXPECT_TRUE(saved({"bonus_ravens", 27}).isNil());
}

TEST_F(DevKeysTest, TheFlowersKeyCollectsTheTwentySixMorphs) {
  h.pf.scene.create("obj_bonus_3", pf::ObjKind::Group, pf::roots::kLevelHub);
  key(56);
  // Slot 1 of `bonus_count_total` counts morphs and slot 2 the eyes of the test above, so the two
  // keys do not disturb each other's total.
  EXPECT_EQ(saved({"bonus_count_total", 1}), Value(26));
  EXPECT_EQ(saved({"bonus", 3}), Value(1));
  EXPECT_FALSE(h.pf.scene.exists("obj_bonus_3"));
}

TEST_F(DevKeysTest, TheCollectionsAreReplacedNotAddedTo) {
  // The table is filled with one name the key also writes and one it does not; win_custom has to
  // disappear, which shows the table is replaced.
  record()->set("playedhops", rt::newTable({{"win_lookintopast", 1}, {"win_custom", 1}}));
  key(53);
  // The second press would make 24 entries if the key appended.
  key(53);
  EXPECT_EQ(length("collectable"), 12u);
  EXPECT_EQ(saved({"collectable", 12, "num"}), Value(12));
  EXPECT_EQ(saved({"collectable", 1, "first_appearance"}), Value(true));
  key(54);
  std::size_t scenes = 0;
  // These tables are keyed by name and not numbered, so their entries are counted by walking
  // through them.
  record()->get("playedhops").table()->forEach([&](const Value&, const Value&) { ++scenes; });
  EXPECT_EQ(scenes, 15u);
  EXPECT_TRUE(saved({"playedhops", "win_custom"}).isNil());
  EXPECT_EQ(saved({"playedhops", "win_lvl4exhibit"}), Value(1));
  key(55);
  std::size_t games = 0;
  record()->get("playedgames").table()->forEach([&](const Value&, const Value&) { ++games; });
  EXPECT_EQ(games, 13u);
}

TEST_F(DevKeysTest, TheAchievementsKeyWorksOnlyInTheExtrasEditions) {
  gameTable(ctx())->set("rm_achievements_array", rt::newList({"collector", "collector2"}));
  struct Case {
    const char* name;
    bool collectors;
    long long count;
  };
  // Both cases share one record, so the standard edition must come first; after the collector's
  // case the count would already be 1.
  const Case cases[] = {{"standard", false, 0}, {"collector's", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.hp.build().edit().collectors = c.collectors;
    key(51);
    EXPECT_EQ(count("collector"), c.count);
    // The key raises the count in the saved entry but leaves the second field at 0, so the
    // achievement is still unshown.
    EXPECT_EQ(saved({"achiev", "collector", 2}), Value(0)) << "the shown flag stays";
  }
  EXPECT_EQ(count("collect_200_flowers"), 0) << "only the listed ones";
}

TEST_F(DevKeysTest, WithoutTheAchievementListNothingChanges) {
  key(51);
  EXPECT_EQ(count("collector"), 0);
}

TEST_F(DevKeysTest, TheStoryKeysWinAndUnwinTheStoryButKeepTheBonusChapter) {
  key(85);
  EXPECT_EQ(saved({"progress", "std", "common", "gamewin"}), Value(true));
  EXPECT_EQ(saved({"progress", "ext", "common", "chapter"}), Value("level4"));
  key(84);
  // Undoing the win resets only the main story's flag; the bonus chapter set by the first key
  // stays at level4.
  EXPECT_EQ(saved({"progress", "std", "common", "gamewin"}), Value(false));
  EXPECT_EQ(saved({"progress", "ext", "common", "chapter"}), Value("level4"));
}

TEST_F(DevKeysTest, KeysWithoutAnEntryChangeNothing) {
  // The whole record is compared as text, so a change anywhere in it is noticed, not only in the
  // fields the other tests read.
  const std::string before = render(Value(record()));
  for (const Value& code : {Value(113), Value("112"), Value(72), Value("4x")}) key(code);
  EXPECT_EQ(render(Value(record())), before);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(h.logged("common_impl.CheaterKeyPress: '4x' is no key code; nothing is done"));
}

}  // namespace
}  // namespace qv::test
