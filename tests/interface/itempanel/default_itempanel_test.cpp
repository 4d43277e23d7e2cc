// The framework's default item panel front end. No look of the game fits it (its move takes no
// y), so it runs here against a small recording look registered at the look's path: the first
// closing after the set-up, moves along x only, the hint that tests nothing and stays silent
// without a candidate, and the developer key.
#include "interface/itempanel/itempanel_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kPanel = "int_itempanel";

class DefaultItempanelTest : public ItempanelFixture {
 protected:
  void SetUp() override {
    ItempanelFixture::SetUp();
    h.module("assets/interface/int_itempanel_impl", "int_itempanel_impl", [this](rt::Table& t) {
      t.set("Init", rt::fn("look.Init", [&t](const rt::Args&) {
              t.set("ITEM_POSITION_OFFSET", 85);
              t.set("ITEM_SCALE", 0.75);
              return rt::Value();
            }));
      for (const char* op : {"ShowAnim", "HideAnim", "ItemSet", "ItemMoveAnim"})
        t.set(op, rt::fn(op, [this, op](const rt::Args& a) {
                std::string line = op;
                for (const rt::Value& v : a) line += " " + v.toString();
                journal.push_back(line);
                return rt::Value();
              }));
    });
    add("InterfaceWidget_ItemPanel", 3);
    scene().create(kItems, pf::ObjKind::Group, pf::roots::kLevelHub);
  }

  // Records as the facade's own list builder makes them: name and hint only.
  rt::TablePtr items(int n) {
    auto list = rt::newTable();
    for (int k = 1; k <= n; ++k) {
      scene().create(picture(k), pf::ObjKind::Sprite, kItems);
      scene().set(picture(k), rt::Table{{"width", 60}, {"height", 40}, {"input", false}});
      scene().create(object(k), pf::ObjKind::Sprite, pf::roots::kLevelHub);
      scene().set(object(k), rt::Table{{"width", 20}, {"height", 20}, {"input", false}});
      list->push(rt::newTable({{"name", picture(k)}, {"hint", object(k)}}));
    }
    return list;
  }
  void end(const char* id) { call(kPanel, "EventAnimEnd", {id}); }
};

TEST_F(DefaultItempanelTest, TheFirstClosingSlidesTheNeverShownPanelOut) {
  EXPECT_TRUE(h.rt.global(kPanel).get("already_hide").isNil());  // private here
  call(kPanel, "Hide");
  EXPECT_EQ(take(), Lines{"HideAnim hide"});
  scene().set(kPanel, rt::Table{{"active", true}, {"visible", true}});
  end("hide");
  EXPECT_FALSE(props(kPanel).visible);
  EXPECT_FALSE(props(kPanel).active);
  call(kPanel, "Hide");  // once per opening from now on
  EXPECT_TRUE(take().empty());
}

TEST_F(DefaultItempanelTest, PicturesTakeInputAndPageAlongXOnly) {
  call(kPanel, "Show", {items(9)});
  end("show");
  EXPECT_TRUE(props(picture(1)).input);
  EXPECT_EQ(props("spr_int_itempanel_test_i1_back").resource,
            "assets/interface/resources/item_back");
  EXPECT_EQ(props("spr_int_itempanel_test_i1_back").y, 0);
  take();
  call(kPanel, "ArrowClick", {"right"});
  const Lines moves = take();
  ASSERT_EQ(moves.size(), 9u);
  EXPECT_EQ(moves[0], "ItemMoveAnim hub_int_itempanel_test_i1 1 -85 item_move_itm_test_i1");
  EXPECT_EQ(moves[7], "ItemMoveAnim hub_int_itempanel_test_i8 2 510 item_move_itm_test_i8");
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(props("hub_int_itempanel_test_i" + std::to_string(k)).y, 0) << k;
}

TEST_F(DefaultItempanelTest, TheHintTestsNoObjectAndSaysNothingWithoutACandidate) {
  call(kPanel, "Show", {rt::newTable()});
  call(kPanel, "ShowHoHint");
  EXPECT_EQ(take(), Lines{"ShowAnim show"});  // an empty list: nothing is sent
  call(kPanel, "Show", {items(3)});
  take();
  random->queueRange(3);
  call(kPanel, "ShowHoHint");  // no scene object takes input
  EXPECT_EQ(take(), Lines{"hint itm_test_i3 obj_test_i3"});
}

TEST_F(DefaultItempanelTest, DeveloperKey32AsksForTheCompletionOnlyInAnUnfinishedScene) {
  struct Case {
    const char* room;
    bool won;
    Lines sent;
  };
  const Case cases[] = {
      {"ho_test", false, {"Event_DialogHo_Show"}},
      {"ho_test", true, {}},
      {"rm_hall", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + (c.won ? " won" : ""));
    current = c.room;
    won = c.won;
    sendKey(32);
    EXPECT_EQ(take(), c.sent);
  }
}

}  // namespace
}  // namespace qv::test
