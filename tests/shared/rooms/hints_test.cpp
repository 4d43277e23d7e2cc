// Hints in the fixture chapter, asked for through the console as the hint button asks: the comet
// to a step in the room, to the zone that holds the next one and inside it to the lock with the
// key sparkling in the bar, the scroll button of a zone whose step lies out of its window, the
// close-up that holds a step, the dialog for a step in another room, the scenes' own hints and
// the refusal in hardcore mode.
#include <sstream>

#include "app/console.h"
#include "shared/rooms/hint_places.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kHint = "call common_impl.ButtonHint_Click(true)";
constexpr const char* kRight = "obj_int_frame_subroom_frame_button_right";
constexpr const char* kLeft = "obj_int_frame_subroom_frame_button_left";

// Runs the tests through the game's console. The modules are registered in the constructor because
// GoogleTest calls SetUp after it, and the chapter must find them when it starts; extendChapter
// then adds the tables and widgets.
class Hints : public RoomsTest {
 protected:
  Hints() : console(h.game, out) {
    registerHintPlaces(h, [this](const std::string& l) { note(l); });
  }
  void extendChapter(Harness& hh) override { extendWithHintPlaces(hh); }

  // Empties the buffer first, so the result holds the output of this one command. A command the
  // console rejects fails the test and is named in the message.
  std::string cmd(const std::string& l) {
    out.str("");
    EXPECT_TRUE(console.execute(l)) << l;
    return out.str();
  }
  // The extra second lets the room or zone finish opening or closing before the next command.
  void walk(const std::string& gate) {
    cmd("click " + gate);
    cmd("tick 1");
  }
  // The played sounds' file names since the last call.
  Lines sounds() {
    // Moves soundsSeen to the end of the history, so a sound is reported once, and a call with its
    // result ignored discards what came before. Entries other than "play" are passed over. A path
    // without a slash is kept whole, as rfind then gives npos and npos + 1 is 0.
    Lines out2;
    const auto& all = h.pf.sound.history();
    for (; soundsSeen < all.size(); ++soundsSeen)
      if (all[soundsSeen].op == "play")
        out2.push_back(all[soundsSeen].path.substr(all[soundsSeen].path.rfind('/') + 1));
    return out2;
  }
  // The comets under the effects layer.
  Lines comets() { return scene().children("int_effects_impl"); }
  // Lets the comet of `slot` fly (1 s): does it end on `target`?
  bool landsOn(const std::string& slot, const std::string& target) {
    // Advances the clock itself, so later ticks in a test count from one second after the hint.
    // Both positions are taken in the scene's root space because the comet and its target have
    // different parents; half a pixel of difference per axis is allowed.
    tick(1);
    const auto p = scene().positionIn("fx_hint_place_" + slot, "");
    const auto t = scene().positionIn(target, "");
    return std::abs(p.x - t.x) < 0.5 && std::abs(p.y - t.y) < 0.5;
  }
  // A step without a record counts as not done, as only the value 1 matches.
  bool done(const char* event) {
    return rt::getPath(rt::Value(record()), {"progress", "std", event, "done"}) == rt::Value(1);
  }

  // Declared before the console, which is constructed with it; members are initialised in the
  // order of declaration.
  std::ostringstream out;
  app::Console console;
  std::size_t soundsSeen = 0;
};

TEST_F(Hints, AStepInTheRoomTheZoneAndTheLockInIt) {
  // Drains what the chapter's start has played and called, so the checks below see the hint alone.
  sounds();
  take();
  cmd(kHint);
  const std::string tree = cmd("tree int_effects_impl");
  for (const char* obj :
       {"obj_hint_place_rm_hall", "fx_hint_place_rm_hall", "fx_hint_place_rm_hall_2"})
    EXPECT_NE(tree.find(obj), std::string::npos) << obj << " in\n" << tree;
  // No time has passed yet: the second effect stands on the target from the start, while the first
  // one flies there.
  EXPECT_EQ(scene().positionIn("fx_hint_place_rm_hall_2", ""),
            scene().positionIn("gfx_hall_key", ""));
  EXPECT_NE(cmd("sounds").find("aud_game_hint_moves"), std::string::npos);
  EXPECT_EQ(sounds(), Lines{"aud_game_hint_moves"});
  EXPECT_EQ(take(), Lines{"int_button_hint.Reload(1)"});
  cmd(kHint);
  EXPECT_EQ(comets(), Lines{"obj_hint_place_rm_hall"}) << "a second press adds nothing";
  EXPECT_TRUE(sounds().empty());
  cmd("tick 3.5");
  EXPECT_TRUE(comets().empty());

  // The key held and the coin taken: the lock in the zone is next.
  cmd("click gfx_hall_key");
  cmd("tick 1");
  walk("gzz_hall_box");
  cmd("click gfx_box_coin");
  cmd("tick 1");
  walk("obj_int_frame_subroom_button");
  ASSERT_TRUE(done("get_key") && done("get_coin"));
  take();
  // The comet's slot names the place it flies in: rm_hall from outside, and zz_hall_box once the
  // zone is open.
  cmd(kHint);
  EXPECT_TRUE(landsOn("rm_hall", "gzz_hall_box"));
  EXPECT_EQ(takeOnly("int_button_hint"), Lines{}) << "the way into the zone is free";
  cmd("tick 3");

  walk("gzz_hall_box");
  cmd("call interface.InventoryAutoHideSet(true)");
  cmd("call interface.InventoryClose()");
  cmd("tick 1");
  // The bar's resting place when closed, read after its slide has ended; the later checks compare
  // against it.
  const double hidden = props("int_inventory_impl").y;
  take();
  cmd(kHint);
  EXPECT_TRUE(scene().exists("obj_hint_inv_key")) << "the key sparkles";
  EXPECT_EQ(scene().parent("obj_hint_inv_key"), "inv_key");
  EXPECT_EQ(takeOnly("int_button_hint"), Lines{"int_button_hint.Reload(1)"});
  EXPECT_TRUE(landsOn("zz_hall_box", "obj_box_use_key"));
  EXPECT_LT(props("int_inventory_impl").y, hidden) << "the bar opens";
  // landsOn has already used 1 s, so this reaches 2.9 s after the hint with the sparkle still
  // there; the next 0.2 s makes 3.1 s and ends it.
  cmd("tick 1.9");
  EXPECT_TRUE(scene().exists("obj_hint_inv_key"));
  cmd("tick 0.2");
  EXPECT_FALSE(scene().exists("obj_hint_inv_key")) << "3 s of sparkle";
  cmd("tick 1");
  EXPECT_EQ(props("int_inventory_impl").y, hidden) << "and closes by its own rules at its end";
}

TEST_F(Hints, AZoneWhoseStepLiesOutOfItsWindow) {
  // Lifts the blocker from get_ivy, which would otherwise not be offered in the garden.
  call("cmn", "SetEventDone", {"use_key"});
  walk("grm_hall_garden");
  walk("gzz_garden_wall");
  take();
  sounds();
  cmd(kHint);
  // The ivy lies outside the window when the zone opens, so the comet goes to the button that
  // scrolls towards it.
  EXPECT_TRUE(landsOn("zz_garden_wall", kRight));
  EXPECT_EQ(takeOnly("int_button_hint"), Lines{}) << "no recharge for the scroll button";
  cmd("click " + std::string(kRight));
  EXPECT_EQ(sounds(), (Lines{"aud_game_hint_moves", "aud_game_click_scroll_zz"}));
  // The scroll runs at 500 px/s: after 1.77 s it has covered 885 of 888 px and the background is
  // still short of the end; 0.01 s later it has stopped exactly on it.
  cmd("tick 1.77");
  EXPECT_GT(props("obj_garden_wall_background").x, -888);
  cmd("tick 0.01");
  EXPECT_EQ(props("obj_garden_wall_background").x, -888) << "888 px in 1.776 s";
  EXPECT_TRUE(props(kLeft).input);
  EXPECT_FALSE(props(kRight).input);
  // Lets the first comet burn out, since a press while one is still shown adds nothing.
  cmd("tick 2");
  cmd(kHint);
  EXPECT_TRUE(landsOn("zz_garden_wall", "gfx_wall_ivy"));
  EXPECT_EQ(takeOnly("int_button_hint"), Lines{"int_button_hint.Reload(1)"});
  cmd("tick 3");

  walk("obj_int_frame_subroom_button");
  walk("gzz_garden_wall");
  EXPECT_EQ(props("obj_garden_wall_background").x, -888) << "the far end outlives the closing";
  EXPECT_TRUE(props(kLeft).input && props(kLeft).visible);
  EXPECT_FALSE(props(kRight).input);
}

// On opening, the zone can be scrolled by its top button alone; the down button is there but takes
// no input.
TEST_F(Hints, AnUprightZoneOffersItsTopButton) {
  walk("grm_hall_garden");
  walk("gzz_garden_well");
  EXPECT_EQ(call("common_impl", "GetScrollSubroomOrient", {"zz_garden_well"}), rt::Value(2));
  EXPECT_TRUE(props("obj_int_frame_subroom_frame_button_top").input);
  EXPECT_FALSE(props("obj_int_frame_subroom_frame_button_down").input);
  EXPECT_FALSE(props(kRight).visible) << "the other axis stays hidden";
}

TEST_F(Hints, AStepInsideACloseUp) {
  cmd("click gfx_hall_book");
  cmd("tick 1");
  ASSERT_TRUE(done("get_book"));
  // The scene's actions wait behind the hall's gate to it.
  for (const char* e : {"get_key", "get_coin", "use_key", "win_desk", "win_lock",
                        "clk_papers_stack", "clk_papers_stamp"})
    call("cmn", "SetEventDone", {e});
  take();
  cmd(kHint);
  EXPECT_TRUE(scene().exists("obj_hint_inv_book")) << "the book that opens it sparkles";
  EXPECT_EQ(takeOnly("int_button_hint"), Lines{}) << "free";
  // Outlasts the sparkle and the comet, so the second hint starts from a clear screen.
  cmd("tick 3.5");
  cmd("click inv_book");
  cmd("tick 1");
  ASSERT_EQ(call("interface", "GetCurrentComplexInv"), rt::Value("inv_complex_book"));
  cmd(kHint);
  // Inside the close-up the slot is int_complex_inv, the room given in the step's record.
  EXPECT_TRUE(landsOn("int_complex_inv", "obj_book_bookmark"));
  EXPECT_EQ(takeOnly("int_button_hint"), Lines{"int_button_hint.Reload(1)"});
}

TEST_F(Hints, ACloseUpWithNothingInItPointsAtTheItemOfTheNextOne) {
  cmd("click gfx_hall_book");
  cmd("tick 1");
  cmd("call common_impl.InventoryComplexItemAdd('inv_map')");
  cmd("tick 1");
  // clk_bookmark is in this list too, which leaves nothing to do in the open book and makes the
  // cross on the map the next step.
  for (const char* e : {"get_key", "get_coin", "use_key", "win_desk", "win_lock",
                        "clk_papers_stack", "clk_papers_stamp", "clk_bookmark"})
    call("cmn", "SetEventDone", {e});
  cmd("call interface.InventoryAutoHideSet(true)");
  cmd("call interface.InventoryClose()");
  cmd("tick 1");
  // Opened by script because the bar that holds the book has been closed.
  cmd("call inventory9.opn_book()");
  cmd("tick 2");
  ASSERT_EQ(call("interface", "GetCurrentComplexInv"), rt::Value("inv_complex_book"));
  const double hidden = props("int_inventory_impl").y;
  take();
  cmd(kHint);
  EXPECT_TRUE(scene().exists("obj_hint_inv_map"));
  cmd("tick 1");
  // The comet uses the room's slot, although a close-up is open, because its goal is an item in
  // the bar and not a place in the close-up.
  EXPECT_EQ(scene().positionIn("fx_hint_place_rm_hall", "").y, 722) << "aimed at the bar's row";
  EXPECT_EQ(takeOnly("int_button_hint"), Lines{}) << "free";
  const double shown = props("int_inventory_impl").y;
  EXPECT_LT(shown, hidden) << "the bar slid in";
  // 3.5 s after the hint the sparkle is over, yet the bar stays out, unlike in the zone test,
  // where it slides back to its hidden place.
  cmd("tick 2.5");
  EXPECT_FALSE(scene().exists("obj_hint_inv_map"));
  EXPECT_EQ(props("int_inventory_impl").y, shown) << "its front end still counts it closed";
}

// The garden has nothing to offer: get_ivy waits for use_key and get_bucket for get_ivy, so the
// next step lies in the hall. The second press must not send the dialog's message again.
TEST_F(Hints, TheNextStepInAnotherRoomAsksTheDialogOnce) {
  walk("grm_hall_garden");
  take();
  cmd(kHint);
  cmd(kHint);
  EXPECT_EQ(takeOnly("int_dialog_hint"), Lines{"int_dialog_hint.Show(rm_hall)"});
  EXPECT_TRUE(comets().empty());
}

TEST_F(Hints, TheScenesPointAtTheirNextActionAndTheirPairs) {
  call("common", "GotoRoom", {"ho_papers"});
  cmd("tick 1");
  cmd(kHint);
  EXPECT_TRUE(landsOn("ho_papers", "obj_papers_stack"));
  cmd("tick 3");
  call("cmn", "SetEventDone", {"clk_papers_stack"});
  cmd(kHint);
  EXPECT_TRUE(landsOn("ho_papers", "obj_papers_stamp"));
  // The hint is recorded on the scene's win event, although the comet pointed at one of its click
  // steps.
  EXPECT_EQ(rt::getPath(rt::Value(record()), {"progress", "std", "win_papers", "is_hint"}),
            rt::Value(1));
  cmd("tick 3");

  call("common", "GotoRoom", {"ho_pairs"});
  cmd("tick 1");
  cmd(kHint);
  EXPECT_EQ(comets().size(), 2u) << "both places of one pair";
  cmd("tick 3.5");
  // Stands in for the player selecting the lock. In its double_hint row the other object is the
  // key, so the comet goes there instead of to both.
  h.rt.global("ho_pairs").get("changed_name").table()->set(1, "spr_pairs_lock");
  cmd(kHint);
  EXPECT_TRUE(landsOn("ho_pairs", "spr_pairs_key")) << "the selected object's partner";
}

// Game mode 2 turns the hint down: the text and the recharging sound come, but no comet, no Reload
// and no message to the dialog.
TEST_F(Hints, HardcoreRefusesWithTheTextAndTheSound) {
  record()->set("gamemode", 2);
  take();
  sounds();
  cmd(kHint);
  cmd("tick 0.5");
  EXPECT_EQ(props("txt_int_dialog").text, "str_hardcore_hint");
  EXPECT_EQ(sounds(), Lines{"aud_game_recharging"});
  EXPECT_TRUE(comets().empty());
  EXPECT_EQ(take(), Lines{});
}

}  // namespace
}  // namespace qv::test
