// The hint button's dispatcher: the refusals, the hidden-object scenes, cases A to D with the
// record types they present, and which hints cost a recharge.
#include <functional>

#include "hint_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

class HintButtonTest : public HintFixture {
 public:
  // Each object needs its own coordinates, because flown() turns a landing point back into a name
  // through them. Parents such as zz_hall_box are created by the first object placed in them.
  void build() {
    start();
    object("gfx_hall_key", 540, 275);
    object("gzz_hall_box", 300, 400);
    object("gzz_hall_shelf", 320, 520);
    object("gfx_box_coin", 200, 200, "zz_hall_box");
    object("gfx_shelf_cup", 220, 180, "zz_hall_shelf");
    object("obj_int_frame_subroom_button", 900, 60);
    object("btn_int_complex_inv_impl_close", 850, 120);
    object("obj_book_page", 640, 330, "inv_complex_book");
    object("inv_book", 400, 600, "int_inventory");
    object("inv_key", 460, 600, "int_inventory");
  }
  // The played sounds' file names since the last call.
  Lines sounds() {
    // The history keeps growing, so soundsSeen remembers how far earlier calls have read. A path
    // without a slash comes out whole, since npos + 1 is 0.
    Lines out;
    const auto& all = h.pf.sound.history();
    for (; soundsSeen < all.size(); ++soundsSeen)
      if (all[soundsSeen].op == "play")
        out.push_back(all[soundsSeen].path.substr(all[soundsSeen].path.rfind('/') + 1));
    return out;
  }
  std::size_t soundsSeen = 0;
};

// Supplies the plain gtest base for the tests that script their own steps; each of them starts
// from a newly built scene.
class HintPresentationTest : public ::testing::Test, public HintButtonTest {
 protected:
  void SetUp() override { build(); }
};

// rec is filled by position: event, type, room, target, zz, gate, item. The two empty strings in
// the use rows therefore mean no zone and no gate.
struct TypeCase {
  const char* what;
  HintRec rec;
  Lines calls;
  Lines comets;
};

// The rows share one game and run in order, so each must finish its step and let its comets go
// before the next one starts.
TEST_F(HintPresentationTest, EachTypeShowsItsTargetAndOnlyAKnownTypeRecharges) {
  const std::vector<TypeCase> cases = {
      {"a use of an inventory item",
       {"use_key", "use", "rm_hall", "gfx_hall_key", "", "", "inv_key"},
       {"interface.InventoryOpen()", "interface.InventoryShowObject(inv_key)",
        "interface.ButtonHintReload(1)"},
       {"rm_hall gfx_hall_key ring"}},
      {"a use of a scene item",
       {"use_cup", "use", "rm_hall", "gfx_hall_key", "", "", "gzz_hall_shelf"},
       {"interface.InventoryOpen()", "interface.ButtonHintReload(1)"},
       {"rm_hall_double_hint gzz_hall_shelf ring", "rm_hall gfx_hall_key ring"}},
      {"get",
       {"get_key", "get", "rm_hall", "gfx_hall_key"},
       {"interface.ButtonHintReload(1)"},
       {"rm_hall gfx_hall_key ring"}},
      {"click",
       {"clk_key", "click", "rm_hall", "gfx_hall_key"},
       {"interface.ButtonHintReload(1)"},
       {"rm_hall gfx_hall_key ring"}},
      {"clk",
       {"clk_lamp", "clk", "rm_hall", "gfx_hall_key"},
       {"interface.ButtonHintReload(1)"},
       {"rm_hall gfx_hall_key ring"}},
      {"win with its place",
       {"win_box", "win", "rm_hall", "gfx_hall_key"},
       {"interface.ButtonHintReload(1)"},
       {"rm_hall gfx_hall_key ring"}},
      {"win without one", {"win_safe", "win", "rm_hall"}, {"interface.ButtonHintReload(1)"}, {}},
      {"an unknown type", {"opn_box", "look", "rm_hall", "gfx_hall_key"}, {}, {}},
  };
  for (const auto& c : cases) {
    // A use step gets its matching get step recorded as done first: "use_key" loses its first four
    // characters and becomes "get_key". The later get row registers get_key again, which replaces
    // that entry with an undone one.
    if (c.rec.event.rfind("use", 0) == 0) event("get_" + c.rec.event.substr(4), true);
    hint(c.rec);
    press();
    EXPECT_EQ(take(), c.calls) << c.what;
    // The order counts here: flown() lists slots as the scene lists its groups, which puts the
    // double_hint slot first in the scene item row.
    EXPECT_EQ(flown(), c.comets) << c.what;
    // Marking the step done leaves the next row's step as the first undone one. With the second
    // spent in flown(), the four seconds outlast the 3.5 s a comet holds its slot, and take()
    // drops calls recorded meanwhile.
    done(c.rec.event);
    h.tick(4);
    take();
  }
}

// One record serves both halves: with no zone open the comet goes to its gate, and with
// zz_hall_box open it goes to the target itself.
TEST_F(HintPresentationTest, TheWayIntoAZoneIsFreeAndTheTargetInsideCosts) {
  hint({"get_coin", "get", "rm_hall", "gfx_box_coin", "zz_hall_box", "gzz_hall_box"});
  press();
  EXPECT_EQ(flown(), Lines{"rm_hall gzz_hall_box ring"}) << "the gate";
  EXPECT_TRUE(take().empty()) << "no recharge";
  // The first comet must be gone before the next reading, as flown() lists each group still
  // present. Its age here is 1 + 3 = 4 s, past the 3.5 s limit.
  h.tick(3);
  zone = "zz_hall_box";
  press();
  EXPECT_EQ(flown(), Lines{"zz_hall_box gfx_box_coin ring"});
  EXPECT_EQ(take(), Lines{"interface.ButtonHintReload(1)"});
}

// The zone is already open, so the record's gate plays no part. What decides between the scroll
// button and the ivy is how far the background has been moved.
TEST_F(HintPresentationTest, OutOfAScrollingZonesWindowTheScrollButtonComesFirst) {
  auto& s = h.pf.scene;
  s.create("zz_garden_wall", pf::ObjKind::Group, "rm_hall");
  s.create("obj_garden_wall_background", pf::ObjKind::Group, "zz_garden_wall");
  s.create("spr_garden_wall_back", pf::ObjKind::Sprite, "obj_garden_wall_background");
  s.set("spr_garden_wall_back", rt::Table{{"width", 1400}, {"height", 400}});
  object("gfx_wall_ivy", 800, 100, "obj_garden_wall_background");
  object("obj_int_frame_subroom_frame_button_right", 780, 380);
  hint({"get_ivy", "get", "rm_hall", "gfx_wall_ivy", "zz_garden_wall", "gzz_hall_box"});
  zone = "zz_garden_wall";
  press();
  EXPECT_EQ(flown(), Lines{"zz_garden_wall obj_int_frame_subroom_frame_button_right ring"});
  EXPECT_TRUE(take().empty()) << "no recharge, no inventory";
  h.tick(3);
  // Scrolling by -888 brings the ivy from x 800 to -88. object() noted its place at creation, so
  // the entry has to be moved by hand or flown() would print coordinates instead of the name.
  s.setProp("obj_garden_wall_background", "x", -888);
  places.erase({800, 100});
  places[{-88, 100}] = "gfx_wall_ivy";
  press();
  EXPECT_EQ(flown(), Lines{"zz_garden_wall gfx_wall_ivy ring"});
  EXPECT_EQ(take(), Lines{"interface.ButtonHintReload(1)"});
}

// One press (or more) of the hint button from a situation.
struct Scenario {
  // Also names the test case, through NamedBy.
  const char* what;
  // Takes the shared base rather than a gtest suite, so named helpers such as inZone and lambdas
  // that combine several of them both fit.
  std::function<void(HintButtonTest&)> setup;
  // The presses follow each other without a clock step, so a second one meets the slot or dialog
  // flag left by the first. The expected lists are totals over the presses.
  int presses;
  Lines calls;
  Lines comets;
  Lines sounds;
};

// Builds the scene anew for each scenario, so rows can't affect one another and may be reordered.
class HintDispatchTest : public ::testing::TestWithParam<Scenario>, public HintButtonTest {
 protected:
  void SetUp() override { build(); }
};

TEST_P(HintDispatchTest, ThePressDoesWhatTheSituationNeeds) {
  const Scenario& s = GetParam();
  s.setup(*this);
  // Whatever the build or the setup recorded is dropped here, so the comparisons see the presses
  // alone.
  take();
  sounds();
  for (int i = 0; i < s.presses; ++i) press();
  // Calls and sounds are read before flown(), whose one-second step could otherwise add later ones
  // to them.
  EXPECT_EQ(take(), s.calls) << s.what;
  EXPECT_EQ(sounds(), s.sounds) << s.what;
  EXPECT_EQ(flown(), s.comets) << s.what;
}

// The step lies in the room on screen, outside its zones. Whether it can be pointed at directly
// depends on the zone and card the caller has set.
void inRoom(HintButtonTest& t) {
  t.hint({"get_key", "get", "rm_hall", "gfx_hall_key"});
}
// The open zone decides the answer: none leads to the gate gzz_hall_box, another zone leads to the
// button out of it.
void inZone(HintButtonTest& t) {
  t.hint({"get_coin", "get", "rm_hall", "gfx_box_coin", "zz_hall_box", "gzz_hall_box"});
}
// The target and gate are not created in the scene, which is enough because these rows end in a
// dialog or in nothing.
void inOtherRoomsZone(HintButtonTest& t) {
  t.hint({"get_rope", "get", "rm_garden", "gfx_wall_rope", "zz_garden_wall", "gzz_garden_wall"});
}
void inOtherRoom(HintButtonTest& t) {
  t.hint({"get_sign", "get", "rm_garden", "gfx_garden_sign"});
}
// For a close-up step the room is int_complex_inv, the zz field holds the card and the gate field
// holds the inventory item that leads to it.
void inCard(HintButtonTest& t) {
  t.hint({"clk_page", "click", "int_complex_inv", "obj_book_page", "inv_complex_book", "inv_book"});
}
// The use_hint switch counts in mode 3 alone: mode 2 refuses even with 1, while modes 0 and 1 get
// past that refusal with 0.
void mode(HintButtonTest& t, int m, int useHint) {
  auto rec = t.record();
  rec->set("gamemode", m);
  rec->set("custom_gamemode", rt::newTable({{"use_hint", useHint}}));
}
// Registers win_desk as undone, the entry that a scene hint later marks. The pair goes under
// "desk", the scene's name without its ho_ prefix, and its two objects don't exist, so no comet is
// expected.
void scene(HintButtonTest& t, bool pairs, bool itemPanel) {
  t.onScreen = "ho_desk";
  t.event("win_desk");
  if (pairs)
    rt::ensureTable(t.game(), "desk")->set("double_hint", rt::newList({rt::newList({"a", "b"})}));
  // The flag is inverted: a panel in use is one with already_hide false.
  t.h.rt.publish("int_itempanel", rt::newTable({{"already_hide", !itemPanel}}));
}

// One entry stands for one audible comet. Scene hints, dialogs and ignored presses expect an empty
// list instead.
const Lines kComet = {"aud_game_hint_moves"};
// Answer when the mode forbids hints; the recharging answer below differs in its text key, though
// both play the same sound.
const Lines kRefused = {"interface.DialogShow(str_hardcore_hint,512,384)"};
const Lines kNotReady = {"interface.DialogShow(str_hardcore_notready,512,384)"};
// A hint counts as free when this call is absent from its row.
const Lines kRecharge = {"interface.ButtonHintReload(1)"};

// The fields after the press count are calls, comets and sounds, in that order. Neighbouring rows
// often differ in one condition, so compare them in pairs when a rule changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintDispatchTest,
    ::testing::Values(
        Scenario{"hardcore",
                 [](HintButtonTest& t) { mode(t, 2, 1), inRoom(t); },
                 1,
                 kRefused,
                 {},
                 {"aud_game_recharging"}},
        Scenario{"custom without hints",
                 [](HintButtonTest& t) { mode(t, 3, 0), inRoom(t); },
                 1,
                 kRefused,
                 {},
                 {"aud_game_recharging"}},
        Scenario{"custom with the switch missing: hints as a new profile has them",
                 [](HintButtonTest& t) {
                   // mode() would write use_hint, so the empty table is set directly. The row then
                   // expects a normal, charged scene hint, which shows that a missing switch does
                   // not refuse.
                   t.record()->set("gamemode", 3);
                   t.record()->set("custom_gamemode", rt::newTable());
                   scene(t, false, false);
                 },
                 1,
                 {"common_impl.HideComplexItem()", "interface.TaskPanelHoHintShow()",
                  "interface.ButtonHintReload(1)"},
                 {},
                 {}},
        Scenario{"a scene with pair hints: the panels are not asked",
                 [](HintButtonTest& t) { scene(t, true, true); },
                 1,
                 {"common_impl.HideComplexItem()", "interface.ButtonHintReload(1)"},
                 {},
                 {}},
        Scenario{"a scene with both panels",
                 [](HintButtonTest& t) { scene(t, false, true); },
                 1,
                 {"common_impl.HideComplexItem()", "interface.TaskPanelHoHintShow()",
                  "interface.ItemPanelHoHintShow()", "interface.ButtonHintReload(1)"},
                 {},
                 {}},
        Scenario{"a scene whose item panel is not in use",
                 [](HintButtonTest& t) { scene(t, false, false); },
                 1,
                 {"common_impl.HideComplexItem()", "interface.TaskPanelHoHintShow()",
                  "interface.ButtonHintReload(1)"},
                 {},
                 {}},
        Scenario{"the room's step in one of its zones: the gate, free",
                 inZone,
                 1,
                 {},
                 {"rm_hall gzz_hall_box ring"},
                 kComet},
        Scenario{"two presses on the gate: the second shows nothing",
                 inZone,
                 2,
                 {},
                 {"rm_hall gzz_hall_box ring"},
                 kComet},
        Scenario{"in zone A with the step in zone B: out of this zone",
                 [](HintButtonTest& t) { t.zone = "zz_hall_shelf", inZone(t); },
                 1,
                 {},
                 {"zz_hall_shelf obj_int_frame_subroom_button ring"},
                 kComet},
        Scenario{"in a zone, the room's next step held back in another zone: out of this one",
                 [](HintButtonTest& t) {
                   // opn_bell is undone and has no hint record, and the progress_blockeduse row
                   // makes get_coin wait for it. The answer must still be the way out of the open
                   // zone.
                   t.zone = "zz_hall_shelf";
                   t.event("opn_bell");
                   inZone(t);
                   t.pairs("progress_blockeduse", {{"get_coin", "opn_bell"}});
                 },
                 1,
                 {},
                 {"zz_hall_shelf obj_int_frame_subroom_button ring"},
                 kComet},
        Scenario{"in a zone with the step in the room itself",
                 [](HintButtonTest& t) { t.zone = "zz_hall_shelf", inRoom(t); },
                 1,
                 {},
                 {"zz_hall_shelf obj_int_frame_subroom_button ring"},
                 kComet},
        Scenario{"a card holding nothing while the room holds a step: its close button rings",
                 [](HintButtonTest& t) { t.card = "inv_complex_book", inRoom(t); },
                 1,
                 {},
                 {"rm_hall btn_int_complex_inv_impl_close"},
                 kComet},
        Scenario{"a card holding the step",
                 [](HintButtonTest& t) { t.card = "inv_complex_book", inCard(t); },
                 1,
                 kRecharge,
                 {"int_complex_inv obj_book_page ring"},
                 kComet},
        Scenario{"a card, nothing here, the next step in another close-up: free",
                 [](HintButtonTest& t) {
                   // get_key is registered as done, so clk_page is the next step, and it belongs
                   // to another card than the open one. The bar is then shown by ShowAnim, where
                   // the row without a card expects InventoryOpen.
                   t.card = "inv_complex_key";
                   t.hint({"get_key", "get", "rm_hall", "gfx_hall_key"}, true);
                   inCard(t);
                 },
                 1,
                 {"int_inventory_impl.ShowAnim(show)", "interface.InventoryShowObject(inv_book)"},
                 {"rm_hall 400,722"},
                 kComet},
        Scenario{"no card, the next step in a close-up: the bar opens, free",
                 [](HintButtonTest& t) { inCard(t); },
                 1,
                 {"interface.InventoryOpen()", "interface.InventoryShowObject(inv_book)"},
                 {"rm_hall 400,722"},
                 kComet},
        Scenario{"a card open with the step in another room: closed, and the dialog",
                 [](HintButtonTest& t) { t.card = "inv_complex_book", inOtherRoom(t); },
                 1,
                 {"common_impl.HideComplexItem()", "interface_impl.DialogHintShow(rm_garden)"},
                 {},
                 {}},
        Scenario{"a card open inside a zone with the step elsewhere: nothing",
                 [](HintButtonTest& t) {
                   // The zone makes the difference to the row above: there the open card is closed
                   // and the dialog shown, here neither happens.
                   t.card = "inv_complex_book", t.zone = "zz_hall_shelf", inOtherRoom(t);
                 },
                 1,
                 {},
                 {},
                 {}},
        Scenario{"a step in another room's zone: the dialog once",
                 inOtherRoomsZone,
                 2,
                 {"interface_impl.DialogHintShow(rm_garden)"},
                 {},
                 {}},
        Scenario{"no dialog during a room change into that room",
                 [](HintButtonTest& t) { t.travelling = "rm_garden", inOtherRoomsZone(t); },
                 1,
                 {},
                 {},
                 {}},
        Scenario{"a step in another room itself opens it also during the change",
                 [](HintButtonTest& t) { t.travelling = "rm_garden", inOtherRoom(t); },
                 1,
                 {"interface_impl.DialogHintShow(rm_garden)"},
                 {},
                 {}},
        Scenario{"from a zone, the step in another room waits for the change",
                 [](HintButtonTest& t) {
                   // travelling changes what GetCurrentRoom answers while onScreen stays rm_hall.
                   // The previous row has the same step and journey but no open zone, and there
                   // the dialog does open.
                   t.travelling = "rm_garden", t.zone = "zz_hall_shelf", inOtherRoom(t);
                 },
                 1,
                 {},
                 {},
                 {}},
        Scenario{"the next step is taken whatever holds it back",
                 [](HintButtonTest& t) {
                   // No get_rope event is registered, so nothing says the item has been picked up,
                   // yet the step still leads to its room.
                   t.hint({"use_rope", "use", "rm_garden", "obj_garden_hook", "", "", "inv_rope"});
                 },
                 1,
                 {"interface_impl.DialogHintShow(rm_garden)"},
                 {},
                 {}},
        Scenario{"everything done",
                 [](HintButtonTest& t) {
                   // The list is not empty here; its one event is simply done.
                   t.hint({"get_key", "get", "rm_hall", "gfx_hall_key"}, true);
                 },
                 1,
                 {},
                 {},
                 {}}),
    NamedBy<&Scenario::what>{});

// The step stays undone and no press succeeds, so each pass meets the same situation with a
// different mode.
TEST_F(HintPresentationTest, ARechargingButtonRefusesInEveryModeWithHints) {
  inRoom(*this);
  // Each pair is gamemode and use_hint. The zeros in modes 0 and 1 check that the switch is
  // ignored there; mode 3 needs the 1 to get as far as the recharge check.
  for (auto [m, useHint] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{3, 1}}) {
    mode(*this, m, useHint);
    sounds();
    press(false);
    EXPECT_EQ(take(), kNotReady) << m;
    EXPECT_EQ(sounds(), Lines{"aud_game_recharging"}) << m;
    EXPECT_EQ(flown(), Lines{}) << m;
  }
}

// The mark goes on the saved entry that scene() registered, so it can be read back after the
// press.
TEST_F(HintPresentationTest, ASceneHintMarksTheSceneEntry) {
  scene(*this, false, true);
  press();
  EXPECT_EQ(entry("win_desk")->get("is_hint"), Value(1));
}

// The flag holds the name of the hinted event, not just true, and that value keeps a second press
// from opening the dialog again.
TEST_F(HintPresentationTest, TheDialogFlagHoldsUntilTheDialogClearsIt) {
  inOtherRoom(*this);
  press();
  EXPECT_EQ(showHint("dialog"), Value("get_sign"));
  take();
  rt::ensureTable(h.rt.module("common_impl"), "show_hint")->set("dialog", false);
  press();
  EXPECT_EQ(take(), Lines{"interface_impl.DialogHintShow(rm_garden)"});
}

}  // namespace
}  // namespace qv::test
