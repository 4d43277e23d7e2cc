// The hints of a hidden-object scene whose panels point at nothing: the next action of the
// scene's own list, and the pair hint.
#include "hint_fixture.h"

namespace qv::test {
namespace {

// Runs HoHint_NoObjects and HoDoubleHintShow directly for the scene ho_office. The scene table
// supplies the action list and the selected object, and the pairs come from the game table. Both
// tables published in SetUp stay reachable through scene and cheater, so a test can change them
// between calls. The flag autobot_hint_mdown starts true and tells the outcome: it stays true
// after a shown hint and turns false when there is nothing to show.
class HintFallbackTest : public ::testing::Test, public HintFixture {
 protected:
  void SetUp() override {
    start();
    onScreen = "ho_office";
    scene = rt::newTable();
    h.rt.publish("ho_office", scene);
    cheater = rt::newTable({{"autobot_is_start", true}, {"autobot_hint_mdown", true}});
    h.rt.publish("cheater", cheater);
  }
  // Replaces the scene's list. The names also need hint records, which the tests register
  // separately.
  void actions(std::initializer_list<Value> names) {
    scene->set("ho_hint_progress_names", rt::newList(names));
  }
  // Pairs "pN_a"/"pN_b" in the scene; `usable` lists the pairs whose objects take input.
  void pairList(int n, std::vector<int> usable) {
    // Each call replaces the pair table. Pair i stands at x 100 + 50 * i with y 200 and 400, so
    // landing points stay distinct: pair 2 is at (200, 200) and (200, 400).
    auto list = rt::newTable();
    for (int i = 1; i <= n; ++i) {
      const std::string a = "p" + std::to_string(i) + "_a", b = "p" + std::to_string(i) + "_b";
      object(a, 100 + 50 * i, 200, "ho_office");
      object(b, 100 + 50 * i, 400, "ho_office");
      const bool on = std::find(usable.begin(), usable.end(), i) != usable.end();
      h.pf.scene.set(std::vector<std::string>{a, b}, rt::Table{{"input", on}});
      list->push(rt::newList({a, b}));
    }
    // The chapter table is keyed "office", without the ho_ prefix of the scene.
    rt::ensureTable(game(), "office")->set("double_hint", list);
  }
  void pairHint() { impl("HoDoubleHintShow"); }
  Value pressFlag() { return cheater->get("autobot_hint_mdown"); }

  rt::TablePtr scene, cheater;
};

TEST_F(HintFallbackTest, TheSceneListsFirstUndoneActionIsHintedAndRecharges) {
  // e + 10 skips "clk_holvl2", leaving "papers" for obj_office_papers. The x position comes from
  // the length of the name: 17 characters give 270, 19 give 290 and 23 give 330, so no two targets
  // share a place.
  for (const char* e : {"clk_holvl2papers", "clk_holvl2buttonok", "clk_holvl2connectphone"}) {
    const std::string target = std::string("obj_office_") + (e + 10);
    object(target, 100 + 10 * target.size(), 300, "ho_office");
    hint({.event = e, .type = "click", .room = "rm_party", .target = target, .zz = "ho_office"});
  }
  // With papers done, the scan must pass it and stop at buttonok, although connectphone is undone
  // too.
  done("clk_holvl2papers");
  actions({"clk_holvl2papers", "clk_holvl2buttonok", "clk_holvl2connectphone"});
  impl("HoHint_NoObjects");
  EXPECT_EQ(flown(), Lines{"ho_office obj_office_buttonok ring"});
  EXPECT_EQ(take(), Lines{"interface.ButtonHintReload(1)"});
  EXPECT_EQ(pressFlag(), Value(true));
}

// The record's zone differs from the scene on screen, so the comet goes to the gate and no
// recharge is asked for.
TEST_F(HintFallbackTest, AnActionOfAnotherPlaceLeadsToItsGateFree) {
  object("gzz_office_drawer", 700, 500, "ho_office");
  hint({.event = "get_stamp",
        .type = "get",
        .room = "rm_party",
        .target = "gfx_drawer_stamp",
        .zz = "zz_office_drawer",
        .gate = "gzz_office_drawer"});
  actions({"get_stamp"});
  impl("HoHint_NoObjects");
  EXPECT_EQ(flown(), Lines{"ho_office gzz_office_drawer ring"});
  EXPECT_TRUE(take().empty());
}

TEST_F(HintFallbackTest, NothingLeftShowsNothingAndReleasesTheAutomaticPlayer) {
  hint({.event = "clk_holvl2papers", .type = "click", .room = "rm_party", .zz = "ho_office"}, true);
  // Covers a list whose one action is done and a scene without any list. The flag is set again on
  // each pass, because the one before has cleared it.
  for (bool withList : {true, false}) {
    cheater->set("autobot_hint_mdown", true);
    if (withList)
      actions({"clk_holvl2papers"});
    else
      scene->set("ho_hint_progress_names", Value());
    impl("HoHint_NoObjects");
    EXPECT_EQ(flown(), Lines{}) << withList;
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(pressFlag(), Value(false)) << withList;
  }
}

TEST_F(HintFallbackTest, ThePairScanStartsAtTheDrawAndWrapsAround) {
  struct Case {
    const char* what;
    int pairs;
    std::vector<int> usable;
    long long draw;
    Lines shown;
  };
  const std::vector<Case> cases = {
      {"only pair 2 usable, draw 4: 4, 5, 1, 2",
       5,
       {2},
       4,
       {"ho_office p2_a ring", "ho_office_double_hint p2_b ring"}},
      {"the first usable at or after the draw",
       5,
       {2, 5},
       4,
       {"ho_office p5_a ring", "ho_office_double_hint p5_b ring"}},
      {"the drawn pair itself",
       5,
       {1, 3},
       3,
       {"ho_office p3_a ring", "ho_office_double_hint p3_b ring"}},
      {"none usable", 5, {}, 2, {}},
  };
  for (const auto& c : cases) {
    pairList(c.pairs, c.usable);
    cheater->set("autobot_hint_mdown", true);
    const int before = hintSounds();
    // Fixes the starting pair. In the second row, draw 4 finds pair 4 without input and takes pair
    // 5, although pair 2 is usable as well.
    random->queueRange(c.draw);
    pairHint();
    EXPECT_EQ(flown(), c.shown) << c.what;
    EXPECT_EQ(hintSounds() - before, c.shown.empty() ? 0 : 1) << c.what << ": the second is silent";
    EXPECT_EQ(pressFlag(), Value(!c.shown.empty())) << c.what;
    // Lets the slots run out, then removes the objects and their places, since the next row
    // creates the same names again.
    h.tick(3);
    for (int i = 1; i <= c.pairs; ++i)
      for (const char* s : {"_a", "_b"}) h.pf.scene.remove("p" + std::to_string(i) + s);
    places.clear();
  }
}

// Both halves name the same object, so a second comet would only repeat the first.
TEST_F(HintFallbackTest, APairOfOneObjectGetsOneComet) {
  object("spr_office_piece", 300, 300, "ho_office");
  rt::ensureTable(game(), "office")
      ->set("double_hint", rt::newList({rt::newList({"spr_office_piece", "spr_office_piece"})}));
  pairHint();
  EXPECT_EQ(flown(), Lines{"ho_office spr_office_piece ring"});
}

TEST_F(HintFallbackTest, ASelectedObjectsPartnerIsHinted) {
  pairList(5, {1, 2, 3, 4, 5});
  // p3_b is also the first object of pair 5: the earlier pair answers.
  auto list = rt::getPath(rt::Value(game()), {"office", "double_hint"}).table();
  // list() counts from 0 and set() from 1, so this changes the first object of pair 5. Selecting
  // p3_b must give p3_a from pair 3, not p5_b.
  list->list()[4].table()->set(1, "p3_b");
  struct Case {
    const char* selected;
    Lines shown;
  };
  for (const Case& c : {Case{"p3_b", {"ho_office p3_a ring"}},
                        Case{"p2_a", {"ho_office p2_b ring"}}, Case{"spr_office_stray", {}}}) {
    // The first entry of changed_name is the selected object. Its partner is found by name, so no
    // draw is queued, and an object that belongs to no pair shows nothing.
    scene->set("changed_name", rt::newList({c.selected, ""}));
    pairHint();
    EXPECT_EQ(flown(), c.shown) << c.selected;
    h.tick(3);
  }
}

}  // namespace
}  // namespace qv::test
