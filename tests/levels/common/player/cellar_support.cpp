/*
 * Builds a small playable chapter, level8, from layout texts, room declarations and script
 * modules, and registers it with a test harness. Registration only stores factories and closures:
 * the modules come into being when the runtime asks for them, load their layout in their init
 * hook, and then take presses through the handlers named in that layout. The profile's record
 * carries the done events and the solver reads the valve's board from there, while the roll's
 * state is kept only in a sprite's opacity. The plain cellar and the grown chapter share one
 * registration path, where a null chapter pointer leaves out the yard, the solvers and every
 * planted fault. Faults are flags copied into the modules, the declarations and the start
 * function.
 */
#include <memory>

#include "cellar_fixture.h"
#include "levels/common/chapter_start.h"
#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/mg_frame/mg_frame.h"
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/scene.h"
#include "shared/common/common.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"
#include "shared/solvers.h"

namespace qv::test {

namespace {

// The chest's zone starts closed, at opacity 0 and scale 0. It is 500 wide, so it shows about -250
// to 250 around its centre, while its background runs from 256 - 512 = -256 to 768. The key at
// -150 is in view at once; the candle's hook at 600 is reached only by scrolling.
const char* kCellar = R"js({"root": "rm_cellar", "parent": "rooms_hub", "objects": [
  {"name": "spr_cellar_back", "at": [512, 384], "size": [1024, 768]},
  {"name": "obj_cellar_gates", "children": [
    {"name": "gzz_cellar_chest", "at": [250, 300], "size": [120, 100],
     "down": "cmn.GotoSubRoomMDown('cellar_chest')",
     "up": "cmn.GotoSubRoomMUp('cellar_chest','zz_cellar_chest')"},
    {"name": "gho_cellar_crate", "at": [550, 250], "size": [100, 80],
     "down": "cmn.GotoRoomMDown('cellar_crate')",
     "up": "cmn.GotoRoomMUp('cellar_crate','ho_crate')"},
    {"name": "gho_cellar_shelf", "at": [550, 150], "size": [100, 60],
     "down": "cmn.GotoRoomMDown('cellar_shelf')",
     "up": "cmn.GotoRoomMUp('cellar_shelf','ho_shelf')"},
    {"name": "gmg_cellar_valve", "at": [750, 250], "size": [100, 80],
     "down": "cmn.GotoRoomMDown('cellar_valve')",
     "up": "cmn.GotoRoomMUp('cellar_valve','mg_valve')"}]},
  {"name": "obj_cellar_use_key", "at": [400, 450], "hit": [-40, -40, 80, 80]},
  {"name": "spr_cellar_door_open", "opacity": 0, "state": "noinput"},
  {"name": "gfx_cellar_candle", "at": [650, 450], "size": [30, 30],
   "down": "rm_cellar.get_candle()"},
  {"name": "zz_cellar_chest", "size": [500, 400], "opacity": 0, "scale_x": 0, "scale_y": 0,
   "children": [
    {"name": "obj_cellar_chest_background", "children": [
      {"name": "spr_cellar_chest_back", "at": [256, 0], "size": [1024, 400]},
      {"name": "gfx_chest_key", "at": [-150, 50], "size": [40, 40], "down": "rm_cellar.get_key()"},
      {"name": "obj_chest_use_candle", "at": [600, -50], "hit": [-40, -40, 80, 80]},
      {"name": "spr_chest_lit", "opacity": 0, "state": "noinput"}]}]}
]})js";

// The lamp has no press handler: it is lit only through the match's drag_end. The cup and the bell
// are plain clicks.
const char* kCrate = R"js({"root": "ho_crate", "parent": "rooms_hub", "objects": [
  {"name": "spr_crate_back", "at": [512, 384], "size": [1024, 768]},
  {"name": "obj_crate_gates", "children": [
    {"name": "grm_crate_cellar", "at": [900, 80], "size": [100, 60],
     "down": "cmn.GotoRoomMDown('crate_cellar')",
     "up": "cmn.GotoRoomMUp('crate_cellar','rm_cellar')"},
    {"name": "grm_crate_cellar_focus", "at": [900, 80], "size": [100, 60], "state": "noinput"}]},
  {"name": "spr_crate_cup", "at": [200, 200], "size": [40, 40], "down": "ho_crate.Find('cup')"},
  {"name": "spr_crate_bell", "at": [300, 250], "size": [40, 40], "down": "ho_crate.Find('bell')"},
  {"name": "spr_crate_lamp", "at": [600, 300], "size": [60, 60]},
  {"name": "spr_crate_match", "at": [450, 400], "size": [40, 20], "drag_enabled": true,
   "drag_end": "ho_crate.Light()"},
  {"name": "tmr_crate_timer"},
  {"name": "spr_crate_win", "visible": false}]})js";

// The pictures wait in the items group for the panel; each shows its second form once found.
const char* kShelf = R"js({"root": "ho_shelf", "parent": "rooms_hub", "objects": [
  {"name": "spr_shelf_back", "at": [512, 384], "size": [1024, 768]},
  {"name": "obj_shelf_gates", "children": [
    {"name": "grm_shelf_cellar", "at": [900, 80], "size": [100, 60],
     "down": "cmn.GotoRoomMDown('shelf_cellar')",
     "up": "cmn.GotoRoomMUp('shelf_cellar','rm_cellar')"}]},
  {"name": "obj_shelf_items", "children": [
    {"name": "itm_shelf_jar", "kind": "sprite", "size": [50, 50], "state": "noinput",
     "drag_end": "ho_shelf.Use('jar')", "children": [
      {"name": "spr_shelf_jar_1", "size": [50, 50], "state": "noinput"},
      {"name": "spr_shelf_jar_2", "size": [50, 50], "opacity": 0, "state": "noinput"}]},
    {"name": "itm_shelf_rope", "kind": "sprite", "size": [50, 50], "state": "noinput",
     "drag_end": "ho_shelf.Use('rope')", "children": [
      {"name": "spr_shelf_rope_1", "size": [50, 50], "state": "noinput"},
      {"name": "spr_shelf_rope_2", "size": [50, 50], "opacity": 0, "state": "noinput"}]}]},
  {"name": "gfx_shelf_jar", "at": [200, 450], "size": [40, 40],
   "down": "cmn.HoItemFind('gfx_shelf_jar',1)"},
  {"name": "gfx_shelf_rope", "at": [350, 500], "size": [40, 40],
   "down": "cmn.HoItemFind('gfx_shelf_rope',1)"},
  {"name": "obj_shelf_use_jar", "at": [600, 250], "hit": [-40, -40, 80, 80]},
  {"name": "obj_shelf_use_rope", "at": [800, 250], "hit": [-40, -40, 80, 80]},
  {"name": "tmr_shelf_timer"},
  {"name": "spr_shelf_win", "visible": false}]})js";

// The cap lies exactly on knob 2 but takes no input, so it does not catch a press meant for the
// knob under it. The tray's press handler acts only while the cap is held.
const char* kValve = R"js({"root": "mg_valve", "parent": "rooms_hub", "objects": [
  {"name": "spr_valve_back", "at": [512, 384], "size": [1024, 768]},
  {"name": "obj_valve_gates", "children": [
    {"name": "grm_valve_cellar", "at": [900, 80], "size": [100, 60],
     "down": "cmn.GotoRoomMDown('valve_cellar')",
     "up": "cmn.GotoRoomMUp('valve_cellar','rm_cellar')"}]},
  {"name": "obj_valve_board", "children": [
    {"name": "spr_valve_knob1", "at": [350, 350], "size": [60, 60], "down": "mg_valve.Turn(1)"},
    {"name": "spr_valve_knob2", "at": [550, 350], "size": [60, 60], "down": "mg_valve.Turn(2)"},
    {"name": "spr_valve_cap", "at": [550, 350], "size": [30, 30], "state": "noinput"},
    {"name": "obj_valve_tray", "at": [700, 550], "hit": [-60, -30, 120, 60], "down": "mg_valve.PutCap()"}]},
  {"name": "spr_valve_open", "opacity": 0},
  {"name": "tmr_valve_timer"}]})js";

// The second room of the chapter: the shovel and the place it digs, and the wind that blows
// round and round on its timer.
const char* kYard = R"js({"root": "rm_yard", "parent": "rooms_hub", "objects": [
  {"name": "spr_yard_back", "at": [512, 384], "size": [1024, 768]},
  {"name": "gfx_yard_shovel", "at": [300, 500], "size": [40, 60], "down": "rm_yard.get_shovel()"},
  {"name": "obj_yard_use_shovel", "at": [700, 550], "hit": [-50, -30, 100, 60]},
  {"name": "spr_yard_dug", "opacity": 0, "state": "noinput"},
  {"name": "spr_yard_sign", "opacity": 0, "state": "noinput"},
  {"name": "spr_yard_roll", "at": [200, 150], "size": [120, 60], "opacity": 0, "state": "noinput",
   "down": "rm_yard.roll()"},
  {"name": "obj_yard_flowerbed", "at": [500, 300], "hit": [-50, -30, 100, 60]},
  {"name": "tmr_yard_wind"}]})js";

// An object made beside a layout for a planted fault: at `x`, `y`, 40 by 40, pressed by `down`.
void plantObject(pf::SceneStore& s, const std::string& name, const std::string& parent, double x,
                 double y, const std::string& down) {
  // The parent must already be in the scene, so callers load the layout or create the group first.
  // An empty `down` leaves the object without a press handler.
  s.create(name, pf::ObjKind::Sprite, parent);
  s.set(name, rt::Table{{"x", x}, {"y", y}, {"width", 40}, {"height", 40}});
  if (!down.empty()) s.setHandler(name, pf::PointerEvent::Down, rt::Value(down));
}

constexpr const char* kWind = "tmr_yard_wind";
constexpr const char* kYardRoll = "spr_yard_roll";
// The roll's state is its opacity: 0 in the layout means not started, 0.5 means waiting for its
// click, and 1 means over. No other flag records it, so a change to this value must stay strictly
// between 0 and 1.
constexpr double kRollWaits = 0.5;

// The exact comparison holds because the dig stores this very constant. Once the fade has moved
// the opacity on, the answer is false, and both the click handler and the chapter's answer fall
// silent.
bool rollWaits(Context& ctx) {
  return ctx.pf.scene.getProp(kYardRoll, "opacity") == rt::Value(kRollWaits);
}
constexpr double kGust = 2;

constexpr const char* kChest = "zz_cellar_chest";
constexpr const char* kChestGate = "gzz_cellar_chest";
constexpr double kQuarter = 1.5;
// Knob positions run from 0 to 3, and a turn from 3 comes back to 0, so a knob turned too far can
// still be brought to its solution.
constexpr int kKnobTurns = 4;

class RmCellar : public ScriptModule {
 public:
  RmCellar(Context& ctx, Harness& h, const kit::RoomDecl& d, bool scrolls,
           const CellarChapterFaults& faults)
      : ScriptModule(ctx, "rm_cellar"),
        h_(h),
        room_(std::make_shared<kit::Room>(ctx, d)),
        scrolls_(scrolls),
        faults_(faults) {}

 protected:
  void install(const rt::Binder& op) override {
    room_->install(op);
    // Marks the chapter's last event done without running any of its parts: the shovel stays where
    // it is and the dug ground is not shown. The chapter's end still counts as reached, since it
    // looks only at the done flag.
    op("shortcut", [this] { calls::cmn::setEventDone(ctx_, kCellarLastEvent); });
    // Nothing in this module releases the lock again.
    op("trap", [this] { calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain); });
    // The order matters: the layout creates rm_cellar, the planted objects hang under it, the zone
    // is defined, and the room is declared last, when the objects its declaration names are in the
    // scene.
    op(hook::kInit, [this] {
      auto& s = h_.hp.scene();
      pf::headless::loadLayoutText(s, kCellar, "rm_cellar", h_.pf.log);
      if (faults_.shortcut) {
        s.create("obj_cellar_dialog_rat", pf::ObjKind::Group, "rm_cellar");
        // Only the group is made invisible. The sprite under it keeps its input, which is the very
        // state the check of presses at a room's entry has to report.
        s.setProp("obj_cellar_dialog_rat", "opacity", 0);
        plantObject(s, "spr_cellar_shortcut", "obj_cellar_dialog_rat", 120, 600,
                    "rm_cellar.shortcut()");
      }
      if (faults_.trapLocks)
        plantObject(s, "spr_cellar_trap", "rm_cellar", 850, 600, "rm_cellar.trap()");
      ctx_.rt.call("subroom", "Define", {kChest});
      // A planted fault for the player: the chest's frame loses its scroll buttons once open.
      if (!scrolls_)
        ctx_.rt.setGlobal(kChest,
                          rt::Value(rt::newTable(
                              {{"Open", rt::fn("zz_cellar_chest.Open", [this](const rt::Args&) {
                                  // With the right-hand button dead the view stays at the key's
                                  // end of the chest, so the candle's place at x 600 cannot be
                                  // scrolled to.
                                  ctx_.pf.scene.setProp("obj_int_frame_subroom_frame_button_right",
                                                        "input", false);
                                  return rt::Value();
                                })}})));
      room_->declare();
    });
  }

 private:
  Harness& h_;
  std::shared_ptr<kit::Room> room_;
  bool scrolls_;
  CellarChapterFaults faults_;
};

// The yard adds to the kit's room three things that its declaration does not describe: a timer
// that re-arms itself, the roll after the dig, and an optional talk. They are driven by scene
// properties and by `talked_`, not by events, so the profile's record holds nothing of them.
class RmYard : public ScriptModule {
 public:
  RmYard(Context& ctx, Harness& h, const kit::RoomDecl& d, const CellarChapterFaults& faults)
      : ScriptModule(ctx, "rm_yard"),
        h_(h),
        room_(std::make_shared<kit::Room>(ctx, d)),
        faults_(faults) {}

 protected:
  void install(const rt::Binder& op) override {
    room_->install(op);
    op("roll", [this] {
      // A click counts only while the roll waits. Input goes off before the fade starts, because
      // the opacity may still read 0.5 at that moment and a second click would start the fade
      // again.
      if (!rollWaits(ctx_)) return;
      ctx_.pf.scene.setProp(kYardRoll, "input", false);
      kit::start(ctx_, kit::fade(kYardRoll, kRollWaits, 1, faults_.rollAfterDig));
    });
    op("talk", [this] { talk(false); });
    op(hook::kInit, [this] {
      auto& s = h_.hp.scene();
      pf::headless::loadLayoutText(s, kYard, "rm_yard", h_.pf.log);
      if (faults_.yardTalk) {
        s.create(kTalkGroup, pf::ObjKind::Group, "rm_yard");
        plantObject(s, kTalkArea, kTalkGroup, 512, 650, "rm_yard.talk()");
        // Widens the 40 by 40 object to 300 by 40 and keeps it unseen and deaf until the talk
        // starts; otherwise it would take presses over the yard from the first entry.
        s.set(kTalkArea, rt::Table{{"width", 300}, {"opacity", 0}, {"input", false}});
        // Bound straight to the room switch, past the gates' pairing that a talk holds, as a
        // layout may bind any control.
        plantObject(s, kYardGate, "rm_yard", 900, 80, "cmn.GotoRoom('rm_cellar')");
      }
      room_->declare();
      // Starts the chain of gusts once. Each gust then arms only one successor, so a second call
      // from elsewhere would have to reckon with a timer already running.
      gust();
    });
    // The talk starts at every opening of the yard until it has been clicked away. `talked_` lives
    // in the module and not in the profile, so a newly built module opens the talk again.
    op(hook::kOpen, [this] {
      if (faults_.yardTalk && !talked_) talk(true);
    });
  }

 private:
  // Each gust arms the next: the wind never settles.
  void gust() {
    // The timer's callback holds only a weak reference, so a waiting gust does not keep the module
    // alive; once the module is gone the callback does nothing and the chain ends.
    // shared_from_this needs the module to be owned by a shared_ptr, as the factory's make_shared
    // provides.
    std::weak_ptr<RmYard> weak = std::static_pointer_cast<RmYard>(shared_from_this());
    widget::kit::armTimer(ctx_, kWind, kGust,
                          rt::Value(rt::fn("rm_yard.gust",
                                           [weak](const rt::Args&) {
                                             if (auto me = weak.lock()) me->gust();
                                             return rt::Value();
                                           })),
                          "rm_yard");
  }
  // The talk holds the interface from its start to its click, as a conversation does.
  void talk(bool starts) {
    // Ignores a closing click after the talk is already over, so the interface's input and the
    // current dialog are not reset a second time while something else may hold them.
    if (!starts && talked_) return;
    // One flag drives both directions. At the start talked_ is false, the interface's input is
    // off, the dialog is named and the click area is on; at the click each of these is reversed.
    // All of them must change together, or the yard is left half held.
    talked_ = !starts;
    auto& s = ctx_.pf.scene;
    calls::interface::interfaceSetInput(ctx_, !starts);
    calls::common_impl::setCurrentDialog(ctx_, starts ? kTalkGroup : "");
    s.set(kTalkArea, rt::Table{{"opacity", starts ? 1 : 0}, {"input", starts}});
    // Without this fault option the gate keeps its input during the talk, and since its handler
    // calls the room switch directly, a press on it leaves the yard with the talk still open.
    if (faults_.gateHeldInTalk) s.setProp(kYardGate, "input", !starts);
  }
  static constexpr const char* kTalkGroup = "obj_yard_dialog_ghost";
  static constexpr const char* kTalkArea = "spr_yard_ghost_talk";
  static constexpr const char* kYardGate = "grm_yard_cellar";
  Harness& h_;
  std::shared_ptr<kit::Room> room_;
  CellarChapterFaults faults_;
  bool talked_ = false;
};

const std::vector<std::string> kCrateTasks = {"cup", "bell", "lamp"};

hoframe::Config crateConfig() {
  return {.stem = "crate",
          .exitRoom = "rm_cellar",
          .tasks = {{"cup", {"spr_crate_cup"}},
                    {"bell", {"spr_crate_bell"}},
                    {"lamp", {"spr_crate_lamp", "spr_crate_match"}}},
          // A scene played to its end is not entered again: its gate goes.
          .winEffects = {kit::del("gho_cellar_crate")}};
}

class HoCrate : public hoframe::Scene {
 public:
  HoCrate(Context& ctx, Harness& h) : Scene(ctx, crateConfig()), h_(h) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("Find", [this](const std::string& task) { find(task, "spr_crate_" + task); });
    // The match lights the lamp only when it is let go over it.
    op("Light", [this] {
      // A drop that misses the lamp returns without a change here, so the match can be dragged
      // again. After a hit the match loses its input first, and `find` then does the same for the
      // lamp, so the task is counted once.
      if (calls::cmn::applyObj(ctx_, "spr_crate_match", "spr_crate_lamp")) {
        scene().setProp("spr_crate_match", "input", false);
        find("lamp", "spr_crate_lamp");
      }
    });
  }
  void initScene() override {
    pf::headless::loadLayoutText(h_.hp.scene(), kCrate, "ho_crate", h_.pf.log);
  }
  // Builds the task list for the crate's single stage, each task with a count of 1. The cup and
  // the bell get one hint group each, named after the task; the lamp gets two, in the order in
  // which the drag uses them.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    auto group = [](const char* object) { return rt::Value(rt::newList({object})); };
    for (const auto& task : kCrateTasks) {
      // The lamp's hint is the pair: the match first, the lamp it goes onto second.
      auto hints = task == "lamp" ? rt::newList({group("spr_crate_match"), group("spr_crate_lamp")})
                                  : rt::newList({group(("spr_crate_" + task).c_str())});
      calls::interface::taskPanelTaskAdd(ctx_, list, task, 1, false, hints);
    }
    return list;
  }

 private:
  // Input goes off before the find is reported, so a second click on the same object cannot report
  // the task again.
  void find(const std::string& task, const std::string& object) {
    scene().setProp(object, "input", false);
    ctx_.rt.call("cmn", "HoTaskFind", {object, task, 1});
  }
  Harness& h_;
};

const std::vector<std::string> kShelfItems = {"jar", "rope"};

hoframe::Config shelfConfig() {
  return {.stem = "shelf",
          .exitRoom = "rm_cellar",
          .tasks = {{"jar", {"gfx_shelf_jar"}}, {"rope", {"gfx_shelf_rope"}}},
          .winEffects = {kit::del("gho_cellar_shelf")}};
}

// A use-items scene: a found item stays on the item panel until its picture is dropped on its
// place, and the last use ends the scene, since a use asks the panel for no end.
class HoShelf : public hoframe::Scene {
 public:
  HoShelf(Context& ctx, Harness& h) : Scene(ctx, shelfConfig()), h_(h) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("Use", [this](const std::string& item) {
      // A drop beside the item's place ends here, before the panel is told of any use, so the item
      // stays available for another try.
      if (!calls::cmn::applyObj(ctx_, "itm_shelf_" + item, "obj_shelf_use_" + item)) return;
      calls::cmn::hoItemUse(ctx_, item);
      // Items still to be used keep the scene open. A countdown that cannot be read as a number
      // counts as 1, so the scene is not completed by mistake.
      if (ctx_.rt.global("interface").get("itempanel").get("countdown").num(1) > 0) return;
      // Moves the saved stage on before the scene is completed: a stage of 1, or none stored,
      // becomes 2. Without a saved entry or a stage table this step is skipped and the completion
      // still runs.
      if (auto stage = entry() ? entry()->get("stage").table() : nullptr)
        stage->set(1, stage->get(1).num(1) + 1);
      calls::scene::hoComplete(ctx_, config().stem);
      calls::interface::itemPanelTryToComplete(ctx_);
    });
  }
  void initScene() override {
    pf::headless::loadLayoutText(h_.hp.scene(), kShelf, "ho_shelf", h_.pf.log);
  }
  // Each item is tied to the object that is clicked to find it, so jar goes with gfx_shelf_jar.
  // The names in kShelfItems must therefore match the layout's gfx_, itm_ and obj_shelf_use_
  // names.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    for (const auto& item : kShelfItems)
      ctx_.rt.call("interface_impl", "ItemPanelItemAdd", {list, item, 0, "gfx_shelf_" + item});
    return list;
  }
  void showPanel(const rt::TablePtr& list) override {
    calls::interface_impl::itemPanelShow(ctx_, list);
  }
  void onPreClose() override { calls::interface_impl::itemPanelHide(ctx_); }

 private:
  Harness& h_;
};

mgframe::Config valveConfig() {
  return {.game = "valve",
          .exitRoom = "rm_cellar",
          .wonBoard = {kit::input("obj_valve_board", false), kit::show("spr_valve_open")}};
}

// The board is two knob positions in the game's state, while the cap is only a scene object
// carried by the pointer. A full solution is Turn(1) to {1, 0} with the cap now held, PutCap,
// Turn(1) to {2, 0}, and Turn(2) to {2, 1}, which wins.
class MgValve : public mgframe::Game {
 public:
  MgValve(Context& ctx, Harness& h) : Game(ctx, valveConfig()), h_(h) {}

 protected:
  void installGame(const rt::Binder& op) override {
    op("Turn", [this](double knob) {
      // While the cap is held nothing turns; a click on its own knob puts it back there.
      if (ctx_.pf.pointer.dragged() == kCap) {
        if (knob == 2) putCap("spr_valve_knob2");
        return;
      }
      // Taken only after the check for a held cap, so a click that is ignored does not take the
      // lock.
      lock(true);
      // The first turn of the first knob knocks the cap off the second and hands it to the
      // pointer.
      if (knob == 1 && !capKnocked_) {
        // Set before the drag starts and not cleared when the cap is put back, so the cap comes
        // off once for each built module. The turn that knocks it off still counts: the code goes
        // on and moves knob 1.
        capKnocked_ = true;
        ctx_.pf.pointer.startDrag(kCap);
      }
      // Knobs are numbered from 1, as the board's list is. A position of 0 becomes 1 and a
      // position of 3 becomes (3 + 1) % 4 = 0; a position that is not stored counts as 0.
      state()->set(knob, static_cast<double>((state()->get(knob).integer(0) + 1) % kKnobTurns));
      drawScene();
      checkWin();
    });
    op("PutCap", [this] {
      if (ctx_.pf.pointer.dragged() == kCap) putCap("obj_valve_tray");
    });
  }
  void initGame() override {
    pf::headless::loadLayoutText(h_.hp.scene(), kValve, "mg_valve", h_.pf.log);
  }
  // A cap still held as the game is left goes back on its knob: the pointer carries nothing of
  // the game out of it.
  void onPreClose() override {
    // Uses the knob and not the tray, which puts the cap where the layout first had it.
    if (ctx_.pf.pointer.dragged() == kCap) putCap("spr_valve_knob2");
  }
  rt::TablePtr startingBoard() override { return rt::newList({0, 0}); }
  rt::TablePtr solvedBoard() override {
    return rt::newList({kValveSolution[0], kValveSolution[1]});
  }
  bool solved() override {
    // The solution is a C++ vector counted from 0 and the board a script list counted from 1,
    // hence k + 1.
    for (std::size_t k = 0; k < kValveSolution.size(); ++k)
      if (state()->get(static_cast<double>(k + 1)).integer(0) != kValveSolution[k]) return false;
    return true;
  }
  // Draws the knobs from the state alone, so it suits a restored board as well as a fresh turn:
  // the solved {2, 1} gives the angles 3.0 and 1.5.
  void drawScene() override {
    for (int k = 1; k <= 2; ++k)
      scene().setProp("spr_valve_knob" + std::to_string(k), "angle",
                      state()->get(k).num(0) * kQuarter);
  }

 private:
  // The drag ends before the cap is placed, so the pointer no longer carries it when its position
  // is set. Callers check first that the cap is the object being dragged, since stopDrag would end
  // any other drag too.
  void putCap(const std::string& on) {
    ctx_.pf.pointer.stopDrag();
    scene().set(kCap, rt::Table{{"x", scene().getProp(on, "x")}, {"y", scene().getProp(on, "y")}});
  }
  static constexpr const char* kCap = "spr_valve_cap";
  Harness& h_;
  bool capKnocked_ = false;
};

// The chapter's own: a bar item for each inventory item, its drop bound to the room.
void barItem(Harness& h, const std::string& name, const std::string& room = "rm_cellar") {
  auto& s = h.hp.scene();
  // A repeated Init keeps the item that exists, with its handler and its present state.
  if (s.exists(name)) return;
  s.create(name, pf::ObjKind::Sprite, "");
  s.set(name, rt::Table{{"width", 50}, {"height", 50}, {"drag_enabled", true}});
  // Drops the four characters of "inv_" to name the handler: inv_key in rm_cellar gives
  // rm_cellar.use_key(), and inv_shovel in rm_yard gives rm_yard.use_shovel(). A name without that
  // prefix would be bound to the wrong handler.
  s.setHandler(name, pf::PointerEvent::DragEnd, rt::Value(room + ".use_" + name.substr(4) + "()"));
}

void fillTables(rt::Table& game) {
  game.set("room_names", rt::newList({"rm_cellar", "ho_crate", "ho_shelf", "mg_valve"}));
  game.set("progress_names", rt::newList({"get_key", "use_key", "win_crate", "win_shelf",
                                          "win_valve", "get_candle", "use_candle"}));
  game.set("relations", rt::newTable());
  game.set("map_rooms", rt::newTable({{"rm_cellar", rt::newList({1, 0, 2, 0, 0})}}));
}

const chapter::ChapterSetup kSetup{
    "level8",
    "rm_cellar",
    {"assets/levels/level8/mod_inventory8", "inventory8"},
    {"assets/levels/level8/rm_level8end/mod_level8end", "rm_level8end"},
    fillTables,
    "std",
};

// The chapter grown by the yard: the shovel taken once the door is open, and the dig at the end.
void fillChapterTables(rt::Table& game) {
  // The plain cellar's tables come first. The room names and the story are then replaced whole,
  // but map_rooms is only extended, so it has to exist by the time the yard's row is added.
  fillTables(game);
  game.set("room_names", rt::newList({"rm_cellar", "ho_crate", "ho_shelf", "mg_valve", "rm_yard"}));
  auto story = rt::newTable();
  for (const auto& event : kCellarChapterStory) story->push(rt::Value(event));
  game.set("progress_names", story);
  game.get("map_rooms").table()->set("rm_yard", rt::newList({2, 0, 1, 0, 0}));
  // The dig waits for the candle, though the shovel is held long before.
  game.set("progress_blockeduse",
           rt::newList({rt::Value(rt::newList({"use_shovel", "use_candle"}))}));
}

const chapter::ChapterSetup kChapterSetup{
    "level8",
    "rm_cellar",
    {"assets/levels/level8/mod_inventory8", "inventory8"},
    {"assets/levels/level8/rm_level8end/mod_level8end", "rm_level8end"},
    fillChapterTables,
    kCellarTrack,
};

constexpr const char* kBedEvent = "plant_shovel";

// The chapter with the flowerbed's use listed after the dig.
void fillFlowerbedTables(rt::Table& game) {
  fillChapterTables(game);
  game.get("progress_names").table()->push(rt::Value(kBedEvent));
}

const chapter::ChapterSetup kFlowerbedSetup{
    "level8",
    "rm_cellar",
    {"assets/levels/level8/mod_inventory8", "inventory8"},
    {"assets/levels/level8/rm_level8end/mod_level8end", "rm_level8end"},
    fillFlowerbedTables,
    kCellarTrack,
};

// The shovel's drop tries the dig first and the flowerbed next, one handler for both.
void addFlowerbed(kit::RoomDecl& d, bool beforeDig) {
  using namespace kit;
  d.events.push_back(use(kBedEvent, "inv_shovel", "obj_yard_flowerbed", "", "",
                         {invRemove("inv_shovel")}, {del("obj_yard_flowerbed")}, {}));
  // The bar item knows one drop handler, use_shovel, so this use borrows that name in place of its
  // own event's. Being appended, it comes after the dig's use. With `beforeDig` its place has no
  // condition; otherwise it waits for use_shovel to be done.
  d.uses.push_back(
      {.event = kBedEvent,
       .item = "inv_shovel",
       .handler = "use_shovel",
       .targets = {place("obj_yard_flowerbed", beforeDig ? Cond{} : ifDone({"use_shovel"}))}});
}

kit::RoomDecl yardDecl(const CellarChapterFaults& faults) {
  using namespace kit;
  RoomDecl d{.room = "rm_yard"};
  d.events = {
      take("get_shovel", "gfx_yard_shovel", "", "", {invAdd("inv_shovel", "gfx_yard_shovel")},
           {del("gfx_yard_shovel")}),
      use("use_shovel", "inv_shovel", "obj_yard_use_shovel", "", "", {invRemove("inv_shovel")},
          {del("obj_yard_use_shovel")}, {show("spr_yard_dug")}),
  };
  // Must stay the first take, since the faults below attach to takes.front(). They share its one
  // `after` slot: if several are set, the last one assigned replaces the others, so plant one of
  // them at a time.
  d.takes = {{.event = "get_shovel"}};
  // A planted fault: the take shows a sign that no part of it says, so a replay has none.
  if (faults.liveOnlySign)
    d.takes.front().after = [](Context& ctx) {
      ctx.pf.scene.setProp("spr_yard_sign", "opacity", 1);
    };
  if (faults.liveOnlyMapCount)
    d.takes.front().after = [](Context& ctx) {
      // Only the third number differs from the row the chapter fills in, 9 against 1. The change
      // is made in the running game's table and not in the event's parts, so replaying the event
      // leaves the old row.
      if (auto rooms = rt::getPath(ctx.rt.global("game"), {"map_rooms"}).table())
        rooms->set("rm_yard", rt::newList({2, 0, 9, 0, 0}));
    };
  if (faults.hudLeftOff)
    d.takes.front().after = [](Context& ctx) { calls::interface::interfaceSetInput(ctx, false); };
  // No sound of its own: the chapter's default use sound. The ground is dug only by the
  // candle's light.
  d.uses = {{.event = "use_shovel",
             .item = "inv_shovel",
             .targets = {place("obj_yard_use_shovel", ifDone({"use_candle"}))}}};
  // The dig shows the roll's start, which waits for its click, as a last dialogue does.
  if (faults.rollAfterDig > 0 && !faults.rollForgotten)
    d.uses.front().last = [](Context& ctx) {
      // Sets the waiting opacity and the input together: rollWaits looks at the opacity alone, and
      // a click could not land on the roll without the input.
      ctx.pf.scene.set(kYardRoll, rt::Table{{"opacity", kRollWaits}, {"input", true}});
    };
  return d;
}

constexpr const char* kTray = "obj_valve_tray";

// Each picture of the shelf's panel goes onto its own place.
std::string shelfPlace(const std::string& picture) {
  // Cuts off the prefix by its length without checking it: itm_shelf_jar becomes
  // obj_shelf_use_jar. It is meant only for pictures of this panel.
  return "obj_shelf_use_" + picture.substr(std::string("itm_shelf_").size());
}

// Gives one click at a time and works out the next from the board as it then stands, which leaves
// room for the cap to be dropped between turns. {0, 0} and {1, 0} give knob 1, {2, 0} gives knob
// 2, and {2, 1} gives no move, as does a game with no saved board.
solve::Moves valveMoves(Context& ctx) {
  auto board = solve::savedBoard(ctx, "win_valve");
  if (!board) return {};
  for (std::size_t k = 0; k < kValveSolution.size(); ++k)
    if (board->get(static_cast<double>(k + 1)).integer(0) != kValveSolution[k])
      return {solve::click("spr_valve_knob" + std::to_string(k + 1))};
  return {};
}

}  // namespace

const std::vector<int> kValveSolution = {2, 1};
const std::vector<std::string> kCellarChapterStory = {"get_key",    "use_key",    "get_shovel",
                                                      "win_crate",  "win_shelf",  "win_valve",
                                                      "get_candle", "use_candle", "use_shovel"};

kit::RoomDecl cellarDecl() {
  using namespace kit;
  RoomDecl d{.room = "rm_cellar"};
  d.events = {
      take("get_key", "gfx_chest_key", kChest, kChestGate, {invAdd("inv_key", "gfx_chest_key")},
           {del("gfx_chest_key")}),
      use("use_key", "inv_key", "obj_cellar_use_key", "", "", {invRemove("inv_key")},
          {del("obj_cellar_use_key")}, {show("spr_cellar_door_open")}),
      take("get_candle", "gfx_cellar_candle", "", "", {invAdd("inv_candle", "gfx_cellar_candle")},
           {del("gfx_cellar_candle")}),
      use("use_candle", "inv_candle", "obj_chest_use_candle", kChest, kChestGate,
          {invRemove("inv_candle")}, {del("obj_chest_use_candle")}, {show("spr_chest_lit")}),
  };
  // get_candle has to stay last: registerModules attaches the fault of the dialog left on to
  // takes.back().
  d.takes = {{.event = "get_key"}, {.event = "get_candle"}};
  auto place = [](const char* object) {
    return UseTarget{.kind = UseTarget::Kind::Place, .object = object};
  };
  const UseTarget gate{.kind = UseTarget::Kind::Gate, .object = kChestGate, .zone = kChest};
  d.uses = {{.event = "use_key", .item = "inv_key", .targets = {gate, place("obj_cellar_use_key")}},
            {.event = "use_candle",
             .item = "inv_candle",
             .targets = {gate, place("obj_chest_use_candle")}}};
  return d;
}

// Wraps the same moves the chapter registers as console lines, for a test that hands its player
// the solver directly.
HintPlayer::Solver valveSolver() {
  return [](Harness& h) {
    std::vector<std::string> lines;
    for (const auto& move : valveMoves(h.game.ctx())) lines.push_back(move.line());
    return lines;
  };
}

HintPlayer::Drop shelfDrop() {
  return [](Harness&, const std::string& picture) { return shelfPlace(picture); };
}

HintPlayer::Drop valveDrop() {
  return [](Harness&, const std::string&) { return std::string(kTray); };
}

namespace {

// The cellar's modules, and with `chapter` the yard, the chapter's registered solvers and its
// faults.
void registerModules(Harness& hh, std::function<void(kit::RoomDecl&)> change, bool scrollButtons,
                     const CellarChapterFaults* chapter) {
  // The closures below outlive this call and keep this plain pointer, so the harness must outlive
  // the modules. They ask it for the context only when a module is built or started.
  Harness* hp = &hh;
  kit::RoomDecl d = cellarDecl();
  if (change) change(d);
  // A copy, because `chapter` may point at a temporary that is gone when the factories run.
  // Closures must capture this copy or values read from it, not the pointer.
  const CellarChapterFaults faults = chapter ? *chapter : CellarChapterFaults{};
  if (faults.dialogLeftOn)
    d.takes.back().after = [](Context& ctx) {
      calls::common_impl::setCurrentDialog(ctx, "obj_cellar_dialog_ghost");
    };
  hh.rt.registerModule("assets/levels/level8/rm_cellar/mod_cellar", "rm_cellar",
                       [hp, d, scrollButtons, faults](rt::Runtime&) {
                         return std::make_shared<RmCellar>(hp->game.ctx(), *hp, d, scrollButtons,
                                                           faults)
                             ->buildTable();
                       });
  hh.rt.registerModule("assets/levels/level8/ho_crate/mod_crate", "ho_crate", [hp](rt::Runtime&) {
    return std::make_shared<HoCrate>(hp->game.ctx(), *hp)->buildTable();
  });
  hh.rt.registerModule("assets/levels/level8/ho_shelf/mod_shelf", "ho_shelf", [hp](rt::Runtime&) {
    auto t = std::make_shared<HoShelf>(hp->game.ctx(), *hp)->buildTable();
    t->set("use_ho_items", true);
    return t;
  });
  hh.rt.registerModule("assets/levels/level8/mg_valve/mod_valve", "mg_valve", [hp](rt::Runtime&) {
    return std::make_shared<MgValve>(hp->game.ctx(), *hp)->buildTable();
  });
  const bool yard = chapter != nullptr;
  hh.module("assets/levels/level8/mod_inventory8", "inventory8", [hp, yard](rt::Table& t) {
    t.set("Init", rt::fn("inventory8.Init", [hp, yard](const rt::Args&) {
            barItem(*hp, "inv_key");
            barItem(*hp, "inv_candle");
            if (yard) barItem(*hp, "inv_shovel", "rm_yard");
            return rt::Value();
          }));
  });
  hh.module("assets/levels/level8/rm_level8end/mod_level8end", "rm_level8end", [](rt::Table& t) {
    t.set("Init", rt::fn("rm_level8end.Init", [](const rt::Args&) { return rt::Value(); }));
  });
  // A null name becomes an empty string, which the start below takes as nothing to forget.
  const std::string lost = chapter && chapter->lostOnLoad ? chapter->lostOnLoad : "";
  const bool bed = chapter && chapter->flowerbed;
  hh.module(
      "assets/levels/level8/mod_level8", "level8", [hp, yard, lost, bed, faults](rt::Table& t) {
        t.set("Start", rt::fn("level8.Start", [hp, yard, lost, bed, faults](const rt::Args& a) {
                // Both edits are made before runStart, so the start works on the altered record.
                // Where the profile has no such track yet, as before a first start, they are
                // skipped.
                auto track = progressTrack(hp->pf.profiles.record(), kCellarTrack);
                // Planted faults: a start on a saved profile forgets one event done, or enters the
                // cellar whatever the record names.
                if (track && !lost.empty()) track->set(lost, rt::Value());
                if (auto common = trackCommon(track); common && faults.entersCellar)
                  common->set("currentroom", "rm_cellar");
                // The flowerbed is asked about first because it implies the yard; the other order
                // would pick the chapter without plant_shovel in its story.
                chapter::runStart(hp->game.ctx(),
                                  bed    ? kFlowerbedSetup
                                  : yard ? kChapterSetup
                                         : kSetup,
                                  chapter::startSteps(), rt::arg(a, 0));
                return rt::Value();
              }));
      });
  // From here on everything belongs to the grown chapter. The plain cellar registers no solvers or
  // drop places, so its tests pass them to the player themselves.
  if (!chapter) return;
  const bool beforeDig = chapter->bedBeforeDig;
  const double roll = chapter->rollAfterDig;
  hh.rt.registerModule(
      "assets/levels/level8/rm_yard/mod_yard", "rm_yard",
      [hp, bed, beforeDig, faults](rt::Runtime&) {
        kit::RoomDecl d = yardDecl(faults);
        if (bed) addFlowerbed(d, beforeDig);
        return std::make_shared<RmYard>(hp->game.ctx(), *hp, d, faults)->buildTable();
      });
  solve::ChapterSolvers& solvers = hh.game.solvers().chapter("level8");
  if (chapter->valveSolver) solvers.solver("mg_valve", valveMoves);
  solvers.dropPlace("mg_valve", [](Context&, const std::string&) { return std::string(kTray); });
  solvers.dropPlace("ho_shelf",
                    [](Context&, const std::string& picture) { return shelfPlace(picture); });
  if (chapter->windInBackground) solvers.background(kWind);
  if (roll > 0 && !chapter->rollForgotten)
    solvers.answer([](Context& ctx) {
      // Offers the click only while the roll waits, and no move before the dig or once the fade is
      // under way.
      return rollWaits(ctx) ? solve::Moves{solve::click(kYardRoll)} : solve::Moves{};
    });
  // The roll the dig forgot is waited for as though it were on its way.
  if (roll > 0 && chapter->rollForgotten)
    solvers.answer([](Context& ctx) {
      // After the dig this asks for one more second each time it is consulted. The roll stays at
      // opacity 0, so the wait has no end of its own.
      return calls::cmn::isEventDone(ctx, kCellarLastEvent) ? solve::Moves{solve::wait(1)}
                                                            : solve::Moves{};
    });
  if (chapter->yardTalk)
    solvers.answer([](Context& ctx) {
      // The click area's input is the sign that the talk is open: talk() turns it on at the start
      // and off at the click, so the answer stops by itself. The room is checked first, since the
      // area may still be on after the yard has been left.
      return roomOnScreen(ctx) == "rm_yard" &&
                     ctx.pf.scene.getProp("spr_yard_ghost_talk", "input").truthy()
                 ? solve::Moves{solve::click("spr_yard_ghost_talk")}
                 : solve::Moves{};
    });
}

}  // namespace

void registerCellar(Harness& h, std::function<void(kit::RoomDecl&)> change, bool scrollButtons) {
  registerModules(h, std::move(change), scrollButtons, nullptr);
}

void registerCellarChapter(Harness& h, const CellarChapterFaults& faults) {
  registerModules(h, {}, true, &faults);
}

void startCellar(Harness& h) {
  h.startLevel("level8");
}

namespace {

// Reads the done flag in the profile's record and not the scene, so it holds whichever room is on
// screen, and also when the shortcut set the flag.
bool dug(Harness& h) {
  return rt::getPath(rt::Value(h.pf.profiles.record()),
                     {"progress", kCellarTrack, kCellarLastEvent, "done"}) == rt::Value(1);
}

}  // namespace

const ChapterEnd kCellarDug = {"the yard dug", kCellarLastEvent, dug};
const ChapterEnd kCellarRolled = {
    "the yard dug and its roll over", kCellarLastEvent, [](Harness& h) {
      // All three are needed: the event is done as soon as the dig is, the lock may still be held
      // then, and the opacity reaches 1 only when the fade has finished. Without rollAfterDig the
      // opacity stays 0 and this end is not reached.
      return dug(h) && !h.locked() && h.hp.scene().getProp(kYardRoll, "opacity") == rt::Value(1);
    }};

namespace {

constexpr const char* kScenesPassedBy =
    "the candle lies in the cellar from the start, so that the dig needs none of the scenes the "
    "list puts before it";

}  // namespace

// The faults are captured by value, so the chapter can be kept and registered again in another
// harness; lostOnLoad is copied as a pointer, so its text must live as long. The end is the dig
// whatever the faults, so a run that must also see the roll over has to name kCellarRolled.
Chapter cellarChapter(const CellarChapterFaults& faults) {
  return {.level = "level8",
          .track = kCellarTrack,
          .firstEvent = kCellarFirstEvent,
          .firstRoom = "rm_cellar",
          .end = &kCellarDug,
          .replayChecked = {{"rm_cellar", {"zz_cellar_chest"}}, {"rm_yard", {}}},
          .optional = {{"win_crate", "", kScenesPassedBy},
                       {"win_shelf", "", kScenesPassedBy},
                       {"win_valve", "", kScenesPassedBy}},
          .transcriptStem = "cellar",
          .registerIn = [faults](Harness& h) { registerCellarChapter(h, faults); }};
}

// The level started at the console, as `startLevel` does it after the profile's making, so that
// a run reloading at its first room change lets the game go at the step the cellar opened in.
const ChapterStart kIntoTheCellar = {
    kCellarProfile,
    [](Harness& h) {
      // The profile is added after the launch and then made the current one, all before the
      // console lines below switch to the level.
      h.game.launch();
      h.pf.profiles.add(kCellarProfile);
      h.run(std::string("common.ProfileSetIos('") + kCellarProfile + "', true)");
    },
    [](const ChapterCase&) {
      return std::vector<std::string>{"call common.LevelSwitch('level8')", "tick 0.5"};
    }};

}  // namespace qv::test
