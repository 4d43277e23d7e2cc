// The hint comets, the close-button ring and the inventory sparkle on the simulated clock.
#include "hint_fixture.h"

namespace qv::test {
namespace {

// Calls HintShowPlace and HintShowAnim directly, without the button's dispatcher, and inspects the
// objects they create at chosen moments. A comet consists of a group obj_hint_place_ plus its
// slot, the flying fx_hint_place_ plus the slot, and a landing ring with the suffix _2. The slot
// stays taken for 3.5 s, so a test has to let that time pass before it reuses one. The second
// spent in flown() counts towards it.
class HintEffectsTest : public ::testing::Test, public HintFixture {
 protected:
  void SetUp() override {
    start();
    object("gfx_hall_key", 540, 275);
  }
  // The defaults give an audible first comet tied to no step. A second of 1 selects the
  // double_hint slot, and silent suppresses the sound.
  void comet(const Value& place, const Value& event = "", const Value& second = Value(),
             const Value& silent = Value()) {
    impl("HintShowPlace", {place, event, second, silent});
  }
  bool exists(const std::string& name) { return h.pf.scene.exists(name); }
  pf::Vec2 at(const std::string& name) { return h.pf.scene.positionIn(name, ""); }
};

TEST_F(HintEffectsTest, AComet) {
  comet("gfx_hall_key");
  EXPECT_EQ(h.pf.scene.parent("obj_hint_place_rm_hall"), "int_effects_impl");
  EXPECT_EQ(props("obj_hint_place_rm_hall").depth, 555);
  EXPECT_EQ(props("fx_hint_place_rm_hall").resource,
            "assets/interface/resources/hint_effect/pfx_line2");
  EXPECT_EQ(props("fx_hint_place_rm_hall_2").sequence, "func_pfx_circle2");
  EXPECT_EQ(hintSounds(), 1);
  EXPECT_EQ(flown(), Lines{"rm_hall gfx_hall_key ring"});
  // flown() has already used 1 s, so the group is checked at 3.49 s and again at 3.51 s.
  h.tick(2.49);
  EXPECT_TRUE(exists("obj_hint_place_rm_hall")) << "the group fades until 3.5 s";
  h.tick(0.02);
  EXPECT_FALSE(exists("obj_hint_place_rm_hall"));
}

TEST_F(HintEffectsTest, TheSecondAxisCurvesTheOtherWayByTheDraw) {
  // From (940, 675) to (540, 275) in 1 s: at half time an eased-in axis has gone a quarter of
  // the way, an eased-out one three quarters.
  struct Case {
    long long draw;
    pf::Vec2 half;
  };
  // Both axes cover 400. Draw 0 eases x in and y out: 940 - 100 = 840 and 675 - 300 = 375. Draw 1
  // swaps them: 940 - 300 = 640 and 675 - 100 = 575.
  for (const Case& c : {Case{0, {840, 375}}, Case{1, {640, 575}}}) {
    // The draw has to be queued before the comet starts, as the curve is chosen then.
    random->queueRange(c.draw);
    comet("gfx_hall_key");
    h.tick(0.5);
    const auto p = at("fx_hint_place_rm_hall");
    EXPECT_NEAR(p.x, c.half.x, 1) << c.draw;
    EXPECT_NEAR(p.y, c.half.y, 1) << c.draw;
    h.tick(3);
  }
}

TEST_F(HintEffectsTest, ABusySlotIgnoresTheNextHintWithoutSound) {
  object("gfx_hall_cup", 300, 300);
  comet("gfx_hall_key");
  // At 2.4 s the first comet has landed but its group still holds the slot. The later 1.2 s brings
  // it to 3.6 s, and the same hint is accepted.
  h.tick(2.4);
  comet("gfx_hall_cup");
  EXPECT_EQ(hintSounds(), 1);
  EXPECT_EQ(h.pf.scene.children("int_effects_impl"), Lines{"obj_hint_place_rm_hall"});
  h.tick(1.2);
  comet("gfx_hall_cup");
  EXPECT_EQ(flown(), Lines{"rm_hall gfx_hall_cup ring"}) << "free again after 3.5 s";
}

TEST_F(HintEffectsTest, ASecondCometFliesBesideTheFirstInItsOwnSlot) {
  object("gfx_hall_cup", 300, 300);
  comet("gfx_hall_key");
  comet("gfx_hall_cup", "", 1, true);
  EXPECT_EQ(hintSounds(), 1) << "the second one is silent";
  EXPECT_EQ(flown(), (Lines{"rm_hall gfx_hall_key ring", "rm_hall_double_hint gfx_hall_cup ring"}));
}

TEST_F(HintEffectsTest, TheSlotIsTheOpenZone) {
  object("gfx_box_coin", 200, 200, "zz_hall_box");
  zone = "zz_hall_box";
  comet("gfx_box_coin");
  EXPECT_EQ(flown(), Lines{"zz_hall_box gfx_box_coin ring"});
}

// The item's x is kept within 222 to 792 and its y is replaced by 722: 100 becomes 222, 900
// becomes 792 and 500 stays.
TEST_F(HintEffectsTest, AnInventoryItemOutsideItsCardIsAimedAtTheBarsRow) {
  struct Case {
    double x;
    const char* lands;
  };
  for (const Case& c : {Case{100, "222,722"}, Case{900, "792,722"}, Case{500, "500,722"}}) {
    h.pf.scene.remove("inv_key");
    // Created directly rather than through object(), so its place stays unknown to flown() and the
    // landing point is printed as numbers.
    h.pf.scene.create("inv_key", pf::ObjKind::Sprite, "rm_hall");
    h.pf.scene.set("inv_key", rt::Table{{"x", c.x}, {"y", 900}});
    comet("inv_key");
    EXPECT_EQ(flown(), Lines{std::string("rm_hall ") + c.lands}) << c.x << ": no landing ring";
    h.tick(3);
  }
  // The item still stands at x 500 from the last row, so an open card that isn't its own must give
  // the same point as no card.
  card = "inv_complex_book";
  comet("inv_key");
  EXPECT_EQ(flown(), Lines{"rm_hall 500,722"}) << "another item's card is open";
}

TEST_F(HintEffectsTest, InsideItsOpenCardTheCardsItemGetsItsRealPlaceAndARing) {
  object("inv_book", 600, 500);
  // The record's room, int_complex_inv, is what names the slot, so the event has to be passed
  // along with the comet.
  hint({.event = "use_page", .type = "use", .room = "int_complex_inv", .target = "inv_book"});
  card = "inv_complex_book";
  comet("inv_book", "use_page");
  EXPECT_EQ(flown(), Lines{"int_complex_inv inv_book ring"}) << "the slot of the card's steps";
}

TEST_F(HintEffectsTest, TheCardsCloseButtonRingsSilentlyBesideTheComet) {
  object("btn_int_complex_inv_impl_close", 800, 150);
  card = "inv_complex_book";
  comet("btn_int_complex_inv_impl_close");
  const std::string ring = "fx_hint_place_btn_int_complex_inv_impl_close_2";
  EXPECT_EQ(h.pf.scene.parent("obj_hint_place_btn_int_complex_inv_impl_close"),
            "btn_int_complex_inv_impl_close");
  EXPECT_EQ(hintSounds(), 1);
  // The ring hangs on the button in a group of its own, so flown() doesn't list it. The readings
  // fall at 0.75 s, at 1.75 s after flown(), and at 2.35 s, just past the ring's end.
  h.tick(0.75);
  EXPECT_EQ(props(ring).scale_x, 1);
  EXPECT_EQ(flown(), Lines{"rm_hall btn_int_complex_inv_impl_close"}) << "no landing ring";
  h.tick(0.6);
  EXPECT_FALSE(exists(ring)) << "the ring is gone at 2.34 s";
  EXPECT_TRUE(exists("obj_hint_place_rm_hall"));
}

TEST_F(HintEffectsTest, AnOpenNoteIsClosedFirstUnlessARoomKeepsIt) {
  object("obj_hall_note", 500, 380);
  for (bool keep : {false, true}) {
    h.rt.module("common_impl")->set("hint_dont_close_note", keep);
    impl("ShowNote", {"obj_hall_note"});
    h.tick(0.5);
    // The target doesn't exist, which shows that the note is dealt with before the target is
    // looked up.
    comet("gfx_missing");
    h.tick(0.5);
    EXPECT_EQ(impl("GetCurrentNote"), Value(keep ? "obj_hall_note" : "")) << keep;
    EXPECT_FALSE(exists("obj_hint_place_rm_hall")) << "a missing target shows nothing";
    // Closes the note that the second pass keeps open.
    impl("HideNote", {0});
  }
  EXPECT_EQ(hintSounds(), 0);
}

TEST_F(HintEffectsTest, ASparkleScrollsTheBarAndAsksItToCloseAtItsEnd) {
  object("inv_key", 300, 720);
  impl("HintShowAnim", {"inv_key"});
  // The repeat finds the sparkle still running and must not scroll the bar again.
  impl("HintShowAnim", {"inv_key"});
  EXPECT_EQ(take(), Lines{"interface.InventoryShowObject(inv_key)"}) << "one sparkle per item";
  EXPECT_EQ(h.pf.scene.parent("obj_hint_inv_key"), "inv_key");
  EXPECT_EQ(h.pf.scene.parent("tmr_inv_key"), "cmn_timers");
  EXPECT_EQ(showHint("inv_key"), Value(1));
  // The readings at 2.99 s and 3.01 s enclose the end of the sparkle, when its object, timer and
  // show_hint entry go together.
  h.tick(2.99);
  EXPECT_TRUE(take().empty());
  h.tick(0.02);
  EXPECT_EQ(take(), Lines{"interface.InventoryClose()"});
  EXPECT_FALSE(exists("obj_hint_inv_key"));
  EXPECT_FALSE(exists("tmr_inv_key"));
  EXPECT_TRUE(showHint("inv_key").isNil());
  impl("HintShowAnim", {"inv_coin"});
  EXPECT_TRUE(take().empty()) << "an item not in the bar";
}

TEST_F(HintEffectsTest, TheAutomaticPlayerDragsForAUseAndClicksWhereTheCometLanded) {
  // Both flags start true, so a cleared autobot_hint_mdown can be told from one that was not
  // touched.
  auto cheater = rt::newTable({{"autobot_is_start", true}, {"autobot_hint_mdown", true}});
  h.rt.publish("cheater", cheater);
  spy("cheater", "AutoBotWait");
  spy("cheater", "AutoBotMClick");
  hint({.event = "use_key",
        .type = "use",
        .room = "rm_hall",
        .target = "gfx_hall_key",
        .item = "inv_key"});
  hint({.event = "win_lock", .type = "win", .room = "rm_hall"});
  // With no place there is nothing to click, so the press flag is released at once.
  comet(Value(), "win_lock");
  EXPECT_EQ(cheater->get("autobot_hint_mdown"), Value(false)) << "a win hint without a target";
  comet("gfx_hall_key", "use_key");
  EXPECT_EQ(cheater->get("autobot_drag_obj"), Value("inv_key"));
  // The two player calls are collected after the comet's whole life of 3.5 s.
  h.tick(3.6);
  EXPECT_EQ(take(),
            (Lines{"cheater.AutoBotWait()", "cheater.AutoBotMClick(fx_hint_place_rm_hall)"}));

  object("gfx_hall_cup", 300, 300);
  comet("gfx_hall_cup", "", 1);
  h.tick(3.6);
  EXPECT_TRUE(take().empty()) << "a second comet's end is not the player's";
}

TEST_F(HintEffectsTest, TheStartResetsTheHintState) {
  EXPECT_EQ(showHint("dialog"), Value(false));
  EXPECT_EQ(h.rt.global("common_impl").get("hint_dont_close_note"), Value(false));
  // Plants a leftover event name, so the check after Init can't pass on the value from the first
  // start.
  rt::ensureTable(h.rt.module("common_impl"), "show_hint")->set("dialog", "get_key");
  impl("Init");
  EXPECT_EQ(showHint("dialog"), Value(false));
}

}  // namespace
}  // namespace qv::test
