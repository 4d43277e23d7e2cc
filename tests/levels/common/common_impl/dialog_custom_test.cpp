// The custom game mode: its switches and time sliders, the way back to the game-mode dialog, and
// the effect switches put on a chapter's scene by `DialogCustomUpdate`.
#include "levels/common/common_impl/dialog_fixture.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// Opens the custom game-mode dialog on a fresh profile and follows its settings in both
// directions: from slider or switch into `custom_gamemode`, and from there back to the dialog or
// onto a chapter's scene. A slider has two objects, the visible knob
// `spr_dialog_custom_..._scroll_slider` and the draggable handle of the same name without `spr_`,
// and both must end in the same place. Closing leads back to the game-mode dialog, which is the
// one that saves the chosen mode. `DialogCustomUpdate` then applies the effect switches, depending
// on that saved mode.
class CustomGame : public DialogGame {
 public:
  CustomGame() { makeProfile(); }
  rt::TablePtr record() { return h.pf.profiles.record(); }
  rt::TablePtr custom() { return record()->get("custom_gamemode").table(); }
  Value op(const std::string& code) { return run("common_impl." + code); }
  double knob(const char* slider) {
    // Reads the visible knob, not the handle; during a drag the two can stand apart.
    return h.props(std::string("spr_dialog_custom_") + slider + "_scroll_slider").x;
  }
  // Only x matters to the sliders, so the height stays fixed.
  void pointerAt(double x) { h.hp.pointer().move(x, 384); }
};

TEST(CustomDialog, TheSliderMapsItsTrackOntoFifteenToNinetySeconds) {
  struct Case {
    double x;
    double stored;
  };
  CustomGame g;
  g.show("custom");
  // The time is 15 + 75 * x / 216, cut to whole seconds: 108 gives 52.5 and is stored as 52, 1
  // gives 15.3 and stays 15, 3 gives 16.04 and becomes 16. The knob keeps the exact x and does not
  // jump to the whole second.
  for (const auto& c : {Case{0, 15}, Case{216, 90}, Case{108, 52}, Case{1, 15}, Case{3, 16}}) {
    g.op("DialogCustomScrollSet('skip_time'," + rt::formatNumber(c.x) + ")");
    EXPECT_EQ(g.custom()->get("skip_time"), Value(c.stored)) << c.x;
    EXPECT_EQ(g.knob("skip_time"), c.x) << c.x;
  }
  struct Back {
    double stored;
    double knob;
  };
  // Opening the dialog works the other way round: 50 s stands at (50 - 15) / 75 * 216 = 100.8,
  // hence the comparison with a tolerance.
  for (const auto& b : {Back{90, 216}, Back{50, 100.8}, Back{15, 0}}) {
    g.custom()->set("hint_rechange", b.stored);
    g.show("custom");
    EXPECT_NEAR(g.knob("hint_rechange"), b.knob, 1e-9) << b.stored;
    EXPECT_NEAR(g.h.props("dialog_custom_hint_rechange_scroll_slider").x, b.knob, 1e-9);
  }
}

TEST(CustomDialog, ADragPastEitherEndStopsTheKnobThere) {
  CustomGame g;
  g.custom()->set("hint_rechange", 50);
  g.show("custom");
  const double start = g.knob("hint_rechange");
  g.pointerAt(500);
  // The pointer at 500 is far from the knob at 100.8. The first step only remembers that distance,
  // so the knob does not jump to the pointer when a drag begins.
  g.op("DialogCustomScrollDrag('hint_rechange')");  // the first step takes the offset
  EXPECT_NEAR(g.knob("hint_rechange"), start, 1e-9);
  // 400 to the left would put the knob near -299, so it stops at 0 and 15 s. 400 to the right
  // would put it near 501, so it stops at 216 and 90 s.
  g.pointerAt(500 - 400);
  g.op("DialogCustomScrollDrag('hint_rechange')");
  EXPECT_EQ(g.knob("hint_rechange"), 0);
  EXPECT_EQ(g.custom()->get("hint_rechange"), Value(15));
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_HAND").num());
  g.pointerAt(500 + 400);
  g.op("DialogCustomScrollDrag('hint_rechange')");
  EXPECT_EQ(g.knob("hint_rechange"), 216);
  EXPECT_EQ(g.custom()->get("hint_rechange"), Value(90));
  // The handle went wherever the pointer took it; the drop puts it back on the knob.
  g.h.pf.scene.set("dialog_custom_hint_rechange_scroll_slider", rt::Table{{"x", 600}, {"y", 7}});
  g.op("DialogCustomScrollDrop('hint_rechange')");
  EXPECT_EQ(g.h.props("dialog_custom_hint_rechange_scroll_slider").x, 216);
  EXPECT_EQ(g.h.props("dialog_custom_hint_rechange_scroll_slider").y, 0);
  // A new gesture takes a new offset.
  g.pointerAt(10);
  // With the distance from the first gesture the pointer at 10 would pull the knob down to 0.
  // Staying at 216 shows that the drop cleared it.
  g.op("DialogCustomScrollDrag('hint_rechange')");
  EXPECT_EQ(g.knob("hint_rechange"), 216);
}

TEST(CustomDialog, APressOnTheTrackMovesTheKnobToThePointer) {
  CustomGame g;
  g.custom()->set("skip_time", 15);
  g.show("custom");
  // With 15 s stored the knob stands at 0, so its position on screen is also the start of the
  // track.
  const double at = g.h.pf.scene.positionIn("spr_dialog_custom_skip_time_scroll_slider", "").x;
  g.pointerAt(at + 72);
  g.op("DialogCustomScrollDown('skip_time')");
  EXPECT_EQ(g.knob("skip_time"), 72);
  EXPECT_EQ(g.h.props("dialog_custom_skip_time_scroll_slider").x, 72);
  // 72 is a third of the track, and 15 + 25 gives 40 s.
  EXPECT_EQ(g.custom()->get("skip_time"), Value(40));
}

TEST(CustomDialog, ASwitchOffGreysItsSliderAndKeepsTheTime) {
  CustomGame g;
  g.custom()->set("hint_rechange", 30);
  g.show("custom");
  // Opening the dialog puts the switch button at 15 or -15, while a click moves it to 16 or -16,
  // so the expected number depends on how the state was reached.
  EXPECT_EQ(g.h.props("spr_dialog_custom_use_hint_check_butt").x, 15);
  g.click("dialog_custom_use_hint_check");
  EXPECT_EQ(g.custom()->get("use_hint"), Value(0));
  EXPECT_EQ(g.h.props("spr_dialog_custom_use_hint_check_butt").x, -16);
  EXPECT_EQ(g.h.props("spr_dialog_custom_use_hint_check_light").opacity, 0);
  // Switched off, the slider group is halved in tint and takes no input, but the stored 30 s stay,
  // so switching on again brings back the player's time.
  const auto& group = g.h.props("dialog_custom_hint_rechange");
  EXPECT_FALSE(group.input);
  EXPECT_EQ(group.tint.r, 0.5);
  EXPECT_TRUE(g.h.props("dialog_custom_skip_time").input) << "the other slider stays";
  EXPECT_EQ(g.custom()->get("hint_rechange"), Value(30));
  g.show("custom");
  EXPECT_EQ(g.h.props("spr_dialog_custom_use_hint_check_butt").x, -15);
  g.click("dialog_custom_use_hint_check");
  EXPECT_TRUE(g.h.props("dialog_custom_hint_rechange").input);
  EXPECT_EQ(g.h.props("spr_dialog_custom_use_hint_check_butt").x, 16);
  EXPECT_EQ(g.custom()->get("hint_rechange"), Value(30));
}

TEST(CustomDialog, TheCloseReturnsToTheRightGameModeForm) {
  struct Case {
    bool storyStarted, justReset, optionsOpen;
    const char* form;
  };
  // Before the story has started the way back is always to the new-game form. Afterwards it is the
  // options form, except right after a reset with the options dialog closed.
  const Case cases[] = {
      {false, false, false, "newgame"}, {false, false, true, "newgame"},
      {false, true, true, "newgame"},   {true, true, false, "newgame"},
      {true, true, true, "options"},    {true, false, false, "options"},
      {true, false, true, "options"},
  };
  for (const auto& c : cases) {
    CustomGame g;
    trackCommon(progressTrack(g.record(), "std"))->set("gamestart", c.storyStarted);
    auto state = g.h.rt.global("common_impl").get("dialog").table();
    state->set("is_reset", c.justReset);
    g.dialog("options")->set("is_open", c.optionsOpen);
    Strings opened;
    // The original function is fetched before it is replaced, so the wrapper can note the form and
    // still open the real dialog instead of calling itself.
    const Value open = g.dialog("gamemode")->get("Open");
    g.dialog("gamemode")->set("Open", rt::fn("open", [&](const rt::Args& a) {
                                opened.push_back(rt::arg(a, 0).toString());
                                return open.call(a);
                              }));
    g.show("custom");
    g.click("dialog_custom_button_center");
    const std::string where = std::string(c.storyStarted ? "started" : "new") +
                              (c.justReset ? ", reset" : "") + (c.optionsOpen ? ", options" : "");
    EXPECT_EQ(opened, Strings{c.form}) << where;
    // The reset mark is used up only on the way to the new-game form; on the way to the options
    // form it stays set.
    EXPECT_EQ(state->get("is_reset").truthy(), c.justReset && std::string(c.form) != "newgame")
        << where;
    // The custom entry is shown as chosen although the saved mode is still 0, so the light must
    // not be read as a saved choice.
    EXPECT_EQ(g.h.props("spr_dialog_gamemode_custom_check_light").opacity, 1) << where;
    EXPECT_EQ(savedGameMode(g.record()), Value(0)) << where << ": only the game mode saves it";
    // Lets the closing animation run out; after it only the game-mode window may be open.
    g.tick(0.31);
    EXPECT_EQ(g.windows(), Strings{"wnd_dialog_gamemode"}) << where;
  }
}

// A small chapter: a room with a glint, its gates (a zone with a glint inside, a minigame, a
// scene and a room gate), a close-up item, the zoomed card and a dialogue that hands an item.
class SceneTree : public CustomGame {
 public:
  SceneTree() {
    auto& s = h.pf.scene;
    // Parents come before their children, because each object is created under a parent that must
    // already exist. gfx_nowhere_cup hangs directly under the hub, outside every room, zone and
    // dialogue, to show that a matching name alone is not enough.
    const std::pair<const char*, const char*> objects[] = {
        {"rm_yard", pf::roots::kLevelHub},
        {"gfx_yard_rope", "rm_yard"},
        {"obj_yard_gates", "rm_yard"},
        {"gzz_yard_shed", "obj_yard_gates"},
        {"gmg_yard_lock", "obj_yard_gates"},
        {"gho_yard_attic", "obj_yard_gates"},
        {"grm_yard_street", "obj_yard_gates"},
        {"zz_shed", pf::roots::kLevelHub},
        {"obj_shed_box", "zz_shed"},
        {"gfx_shed_key", "obj_shed_box"},
        {"obj_inventory1_complex_hub", pf::roots::kLevelHub},
        {"gfx_box_coin", "obj_inventory1_complex_hub"},
        {"gfx_card_pin", "int_complex_inv_impl"},
        {"obj_yard_dialog_bob", pf::roots::kLevelHub},
        {"gfx_bob_ring", "obj_yard_dialog_bob"},
        {"gfx_nowhere_cup", pf::roots::kLevelHub},
    };
    if (!s.exists("int_complex_inv_impl"))
      s.create("int_complex_inv_impl", pf::ObjKind::Group, pf::roots::kLevelHub);
    for (auto [name, parent] : objects) {
      s.create(name, pf::ObjKind::Sprite, parent);
      // Every object starts with the resource "layout", so one that the update left alone can be
      // told from one that was set.
      s.setProp(name, "resource", "layout");
    }
    auto game = h.rt.global("game").table();
    // These lists and the chapter below lead the update to its objects: the rooms by name, the
    // dialogues that hand out items, and the inventory hub of level1.
    game->set("room_names", rt::newList({"rm_yard", "ho_attic"}));
    game->set("dlg_witems_names", rt::newList({"obj_yard_dialog_bob"}));
    trackCommon(currentTrack(record()))->set("chapter", "level1");
  }
  std::string resource(const char* object) { return h.props(object).resource; }
};

TEST(CustomUpdate, PutsTheEffectSwitchesOnTheScene) {
  const std::string fx = "assets/levels/common/fx/";
  struct Case {
    int mode;
    int fx, fxHo;
    const char* glint;  // "" for untouched
    const char* hoGate;
    bool update;  // the game-mode update with 0 is sent
  };
  // The two custom cases cross the switches, 1 with 0 and 0 with 1, so mixing them up would fail.
  // Mode 0 turns both effects on although its switches are 0, and modes 1 and 2 leave the scene
  // untouched.
  const Case cases[] = {
      {3, 1, 0, "sparkle_effect", "empty", true},
      {3, 0, 1, "empty", "ho_effect", true},
      {0, 0, 0, "sparkle_effect", "ho_effect", false},
      {1, 0, 0, "", "", false},
      {2, 1, 1, "", "", false},
  };
  for (const auto& c : cases) {
    SceneTree g;
    setSavedGameMode(g.record(), c.mode);
    g.custom()->set("fx", c.fx);
    g.custom()->set("fx_ho", c.fxHo);
    std::vector<std::string> updates;
    // Records calls to `UpdateGameMode` with their argument, since the update is sent only in mode
    // 3.
    recordCalls(updates, g.h.rt.module("common"), "UpdateGameMode", "UpdateGameMode");
    g.op("DialogCustomUpdate()");
    const std::string where = "mode " + std::to_string(c.mode) + ", fx " + std::to_string(c.fx) +
                              ", fx_ho " + std::to_string(c.fxHo);
    const std::string glint = *c.glint ? fx + c.glint : "layout";
    // These cover each kind of place with a glint: room, zone gate, minigame gate, inside a zone,
    // close-up item, zoomed card and dialogue. The scene gate below follows the separate `fx_ho`
    // switch.
    for (const char* o : {"gfx_yard_rope", "gzz_yard_shed", "gmg_yard_lock", "gfx_shed_key",
                          "gfx_box_coin", "gfx_card_pin", "gfx_bob_ring"})
      EXPECT_EQ(g.resource(o), glint) << where << ": " << o;
    EXPECT_EQ(g.resource("gho_yard_attic"), *c.hoGate ? fx + c.hoGate : "layout") << where;
    // A room gate, an object outside any known place and a plain container keep their layout in
    // every mode.
    for (const char* o : {"grm_yard_street", "gfx_nowhere_cup", "obj_shed_box"})
      EXPECT_EQ(g.resource(o), "layout") << where << ": " << o;
    EXPECT_EQ(updates, c.update ? Strings{"UpdateGameMode 0"} : Strings{}) << where;
  }
}

TEST(CustomUpdate, TheGatheringWalksDepthFirstAndMeetsGatesTwice) {
  SceneTree g;
  const Value found = g.op("DialogCustomGetItems('rm_yard')");
  Strings names;
  for (const auto& v : found.table()->list()) names.push_back(v.toString());
  // The group obj_yard_gates is searched but not listed itself. The scene gate and the room gate
  // are left out, and so is the glint inside the zone, which does not hang under the room.
  EXPECT_EQ(names, (Strings{"gfx_yard_rope", "gzz_yard_shed", "gmg_yard_lock"}));
}

TEST(CustomUpdate, TheItemSwitchChangesNothingOutsideTheDialog) {
  std::vector<std::string> seen[2];
  for (int item : {0, 1}) {
    // A new scene for each value keeps the first run's resources out of the second, so any
    // difference could come only from the `item` switch.
    SceneTree g;
    setSavedGameMode(g.record(), 3);
    g.custom()->set("fx", 0);
    g.custom()->set("item", item);
    g.op("DialogCustomUpdate()");
    for (const char* o : {"gfx_yard_rope", "gzz_yard_shed", "gho_yard_attic", "gfx_box_coin"})
      seen[item].push_back(g.resource(o));
  }
  EXPECT_EQ(seen[0], seen[1]);
}

}  // namespace
}  // namespace qv::test
