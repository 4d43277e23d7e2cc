/*
 * Builds a one-room chapter in memory and plays it through its room handlers. yardDecl() gives the
 * rules and kYard the matching objects; registerYard() puts both behind the module paths that the
 * harness loads, and level7.Start prepares the game tables and inventory before it loads the room.
 * The fixture then calls handlers by name, replacing cmn functions for the length of one call to
 * decide where a drag lands and to count wrong uses. A harness must be registered before it is
 * started, and reload() and fresh() repeat both steps on a new one.
 */
#include <algorithm>

#include "levels/common/room_kit/room_module.h"
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "support/scene_state.h"
#include "yard_fixture.h"

namespace qv::test {

namespace {

// The names here must match those in yardDecl(), and each "down" text must name a handler of
// rm_yard. The shed starts closed, at zero scale and opacity. The pictures that a finished step
// shows, such as spr_yard_flag or spr_yard_clock, start at opacity 0, so a test can tell from the
// opacity whether the step ran.
const char* kYard = R"js({"root": "rm_yard", "parent": "rooms_hub", "objects": [
  {"name": "obj_yard_gates", "children": [
    {"name": "gzz_yard_shed", "at": [300, 400], "size": [120, 100],
     "down": "cmn.GotoSubRoomMDown('yard_shed')",
     "up": "cmn.GotoSubRoomMUp('yard_shed','zz_yard_shed')"}]},
  {"name": "zz_yard_shed", "size": [500, 400], "opacity": 0, "scale_x": 0, "scale_y": 0,
   "children": [
    {"name": "spr_shed_back", "size": [500, 400]},
    {"name": "gfx_shed_rope", "at": [-150, 100], "size": [40, 40], "down": "rm_yard.get_rope()"},
    {"name": "spr_shed_rope", "at": [-150, 100], "size": [40, 40], "state": "noinput"},
    {"name": "gfx_shed_lamp", "at": [150, 100], "size": [40, 40], "down": "rm_yard.get_lamp()"},
    {"name": "obj_shed_use_rope", "at": [100, -50], "hit": [-40, -40, 80, 80]},
    {"name": "anm_shed_hook", "sequences": {"func_hook": [10, 10]}},
    {"name": "spr_shed_bucket", "opacity": 0, "state": "noinput"}]},
  {"name": "obj_yard_clk_bell", "at": [600, 200], "hit": [-30, -30, 60, 60],
   "down": "rm_yard.clk_bell()"},
  {"name": "anm_yard_bell", "at": [600, 200], "sequences": {"func_ring": [5, 10]}},
  {"name": "obj_yard_clk_lever", "at": [650, 400], "hit": [-30, -30, 60, 60],
   "down": "rm_yard.clk_lever()"},
  {"name": "anm_yard_lever", "at": [650, 400], "sequences": {"func_pull": [5, 10]}},
  {"name": "tmr_yard_timer"},
  {"name": "spr_yard_flag", "opacity": 0},
  {"name": "gfx_yard_gear1", "at": [100, 600], "size": [30, 30], "down": "rm_yard.get_gear1()"},
  {"name": "gfx_yard_gear2", "at": [160, 600], "size": [30, 30], "down": "rm_yard.get_gear2()"},
  {"name": "obj_yard_use_gear", "at": [400, 100], "hit": [-30, -30, 60, 60]},
  {"name": "spr_yard_clock", "opacity": 0},
  {"name": "gfx_yard_oil", "at": [800, 600], "size": [30, 30], "down": "rm_yard.get_oil()"},
  {"name": "obj_yard_use_oil", "at": [700, 500], "hit": [-30, -30, 60, 60]},
  {"name": "obj_yard_use_oilgate", "at": [900, 500], "hit": [-30, -30, 60, 60]},
  {"name": "spr_yard_cart_oiled", "opacity": 0},
  {"name": "spr_yard_gate_oiled", "opacity": 0},
  {"name": "anm_yard_door", "at": [50, 300], "size": [80, 160], "down": "rm_yard.touch_door()",
   "sequences": {"func_shake": [4, 10], "func_idle": [2, 10]}},
  {"name": "spr_yard_hedge", "at": [50, 100], "size": [80, 80], "down": "rm_yard.touch_gone()"},
  {"name": "anm_yard_gone", "at": [50, 100], "sequences": {"func_shake": [4, 10]}}
]})js";

constexpr const char* kShed = "zz_yard_shed";
constexpr const char* kGate = "gzz_yard_shed";

std::string doneText(Context& ctx, const char* event) {
  return calls::cmn::isEventDone(ctx, event) ? "done" : "not done";
}

}  // namespace

// Returns a new declaration on each call, so a caller may alter its own copy without touching
// another test's. Takes and uses meet through the inventory names: get_rope adds inv_rope and
// use_rope removes it.
kit::RoomDecl yardDecl() {
  using namespace kit;
  RoomDecl d{.room = "rm_yard"};
  d.events = {
      take("get_rope", "spr_shed_rope", kShed, kGate, {invAdd("inv_rope", "spr_shed_rope")},
           {del("gfx_shed_rope")}),
      take("get_lamp", "gfx_shed_lamp", kShed, kGate, {invAdd("inv_lamp", "")},
           {del("gfx_shed_lamp")}),
      use("use_rope", "inv_rope", "obj_shed_use_rope", kShed, kGate, {invRemove("inv_rope")},
          {del("obj_shed_use_rope")},
          {frameEnd("anm_shed_hook", "func_hook"), showWithInput("spr_shed_bucket")}),
      click("clk_bell", "obj_yard_clk_bell", "", "", {del("obj_yard_clk_bell")},
            {frameEnd("anm_yard_bell", "func_ring")}),
      click("clk_lever", "obj_yard_clk_lever", "", "", {del("obj_yard_clk_lever")},
            {frameEnd("anm_yard_lever", "func_pull")}),
      take("get_gear1", "gfx_yard_gear1", "", "", {}, {del("gfx_yard_gear1")}),
      take("get_gear2", "gfx_yard_gear2", "", "", {}, {del("gfx_yard_gear2")}),
      use("use_gear", "inv_gear", "obj_yard_use_gear", "", "", {invRemove("inv_gear")},
          {del("obj_yard_use_gear")}, {show("spr_yard_clock")}),
      take("get_oil", "gfx_yard_oil", "", "", {invAdd("inv_oil", "")}, {del("gfx_yard_oil")}),
      use("use_oil", "inv_oil", "obj_yard_use_oil", "", "", {invRemove("inv_oil")},
          {del("obj_yard_use_oil")}, {show("spr_yard_cart_oiled")}),
      use("use_oilgate", "inv_oil", "obj_yard_use_oilgate", "", "", {invRemove("inv_oil")},
          {del("obj_yard_use_oilgate")}, {show("spr_yard_gate_oiled")}),
  };
  // get_rope needs no entry of its own: use_rope spends the rope, so the rope has been taken by
  // the time both listed events are done.
  d.zoneEnds = {{.zone = kShed, .gate = kGate, .events = {"get_lamp", "use_rope"}}};
  d.pairs = {{.first = "use_rope", .second = "clk_bell", .ops = {show("spr_yard_flag")}}};
  // Both oil uses list the removal of inv_oil, and the second can only follow the first, so the
  // item has to outlast use_oil. This entry names the two events that share it.
  d.usedTwice = {{"inv_oil", "use_oil", "use_oilgate"}};
  // The gear takes above carry no inventory operation; the gears belong to this item instead. The
  // count 2 appears again in the needs of use_gear and in the parts made for inv_gear, so the
  // three change together.
  d.multiParts = {{"gear", 2}};
  for (const char* e : {"get_rope", "get_lamp", "get_gear1", "get_gear2"})
    d.takes.push_back({.event = e});
  // The oil's hooks leave their mark: the step before the flag, the one after the take sound.
  d.takes.push_back(
      {.event = "get_oil",
       .before =
           [](Context& ctx) { ctx.pf.log.write("before get_oil " + doneText(ctx, "get_oil")); },
       .after =
           [](Context& ctx) { ctx.pf.log.write("after get_oil " + doneText(ctx, "get_oil")); }});
  // Without a second argument the condition is empty and the place takes the item at any time.
  auto place = [](const char* object, Cond c = {}) {
    return UseTarget{.kind = UseTarget::Kind::Place, .object = object, .condition = std::move(c)};
  };
  // Lets the rope be dropped on the shed's gate as well as on the hook inside. It carries the
  // zone's name beside the gate's, and stands before the place in the row's targets.
  const UseTarget gate{.kind = UseTarget::Kind::Gate, .object = kGate, .zone = kShed};
  d.uses = {
      {.event = "use_rope",
       .item = "inv_rope",
       .targets = {gate, place("obj_shed_use_rope")},
       .animation = {play("anm_shed_hook", "func_hook")}},
      {.event = "use_gear",
       .item = "inv_gear",
       .targets = {place("obj_yard_use_gear")},
       .needs = MultiPart{"gear", 2}},
      {.event = "use_oil", .item = "inv_oil", .targets = {place("obj_yard_use_oil")}},
      // The gate takes the oil only once the cart runs.
      {.event = "use_oilgate",
       .item = "inv_oil",
       .targets = {place("obj_yard_use_oilgate", ifDone({"use_oil"}))}},
  };
  d.clicks = {{.event = "clk_bell",
               .sound = "assets/levels/level7/audio/aud_bell",
               .animation = {play("anm_yard_bell", "func_ring")}},
              // Done at the pull; the lock goes on through the follow-up, which releases it.
              {.event = "clk_lever",
               .sound = "assets/levels/level7/audio/aud_lever",
               .animation = {play("anm_yard_lever", "func_pull")},
               .last =
                   [](Context& ctx) {
                     // The unlock sits in the callback so that it comes after the wait. This row
                     // hands its lock on, so a follow-up that left out the unlock would leave the
                     // input locked.
                     chain(ctx, {kit::wait("tmr_yard_timer", 1)},
                           [&ctx] { calls::cmn::lockInput(ctx, false); });
                   },
               .doneFirst = true,
               .handOnLock = true}};
  d.touches = {
      {"touch_door", "assets/levels/level7/audio/aud_xx_door", "yard_door", "anm_yard_door",
       "func_shake", "func_idle"},
      {"touch_gone", "assets/levels/level7/audio/aud_xx_hedge", "yard_hedge", "anm_yard_gone",
       "func_shake", ""},
  };
  // Each hook keeps its own copy of the handler's name, since the rows are copied along with the
  // declaration and outlive this loop. A touch of the door logs "touch_door first" and "touch_door
  // last", which lets a test check their order.
  for (auto& t : d.touches) {
    t.first = [h = t.handler](Context& ctx) { ctx.pf.log.write(h + " first"); };
    t.last = [h = t.handler](Context& ctx) { ctx.pf.log.write(h + " last"); };
  }
  return d;
}

namespace {

// The room itself: everything it does comes from the declaration it is given, and it adds only the
// layout. It keeps a reference to the harness, which must outlive it.
class RmYard : public kit::RoomModule {
 public:
  RmYard(Context& ctx, Harness& h, const kit::RoomDecl& d)
      : RoomModule(ctx, "rm_yard", std::make_shared<const kit::RoomView>(d)), h_(h) {}

 protected:
  void init() override {
    // The layout is loaded from the text above and goes first, because it creates the zz_yard_shed
    // object that the next call names.
    pf::headless::loadLayoutText(h_.hp.scene(), kYard, "rm_yard", h_.pf.log);
    zone(kShed);
  }

 private:
  Harness& h_;
};

// An inventory item as the chapter's inventory layout holds it, its drop bound to the room.
void item(Harness& h, const std::string& name, const std::vector<std::string>& parts = {}) {
  auto& s = h.hp.scene();
  // An item that is already there is left as it is, so running Start again makes no duplicate.
  if (s.exists(name)) return;
  s.create(name, pf::ObjKind::Sprite, "");
  s.set(name, rt::Table{{"width", 50}, {"height", 50}});
  // Dropping the four characters of "inv_" gives the handler: inv_rope calls rm_yard.use_rope().
  // An item's name therefore needs that prefix. By this rule inv_oil calls use_oil, and
  // use_oilgate has to be called by name.
  s.setHandler(name, pf::PointerEvent::DragEnd, rt::Value("rm_yard.use_" + name.substr(4) + "()"));
  // Parts are children of the item and start unseen.
  for (const auto& p : parts) {
    s.create(p, pf::ObjKind::Sprite, name);
    s.set(p, rt::Table{{"opacity", 0}});
  }
}

}  // namespace

// The change is applied once, here, and the module keeps the result by value, so each load of
// rm_yard builds from the same declaration. Both modules keep a plain pointer to the harness and
// must not be used after it is gone.
void registerYard(Harness& hh, std::function<void(kit::RoomDecl&)> change) {
  Harness* hp = &hh;
  kit::RoomDecl d = yardDecl();
  if (change) change(d);
  hh.rt.registerModule("assets/levels/level7/rm_yard/mod_yard", "rm_yard", [hp, d](rt::Runtime&) {
    return std::make_shared<RmYard>(hp->game.ctx(), *hp, d)->buildTable();
  });
  hh.module("assets/levels/level7/mod_level7", "level7", [hp](rt::Table& t) {
    t.set("Start", rt::fn("level7.Start", [hp](const rt::Args& a) {
            auto game = hp->rt.global("game").table();
            game->set("room_names", rt::newList({"rm_yard"}));
            auto names = rt::newTable();
            // The names come from yardDecl() and not from the altered declaration, so every
            // variant of the room has the same progress names.
            for (const auto& e : yardDecl().events) names->push(e.name);
            game->set("progress_names", names);
            game->set("relations", rt::newTable());
            for (const char* w : {"InterfaceWidget_FrameSubroom", "InterfaceWidget_Inventory",
                                  "InterfaceWidget_BlackBarText"})
              hp->rt.call("interface", "WidgetAdd", {hp->rt.global(w), 3});
            item(*hp, "inv_rope");
            item(*hp, "inv_lamp");
            item(*hp, "inv_oil");
            // The children follow the two gears: inv_gear1 and inv_gear2, then inv_gear_num0 to
            // inv_gear_num2.
            item(*hp, "inv_gear",
                 {"inv_gear1", "inv_gear2", "inv_gear_num0", "inv_gear_num1", "inv_gear_num2"});
            // Comes last, once the tables, widgets and items are in place. The first argument
            // given to Start is passed through.
            hp->rt.call("common", "LevelLoad", {"level7", "std", "rm_yard", rt::arg(a, 0)});
            return rt::Value();
          }));
  });
}

void startYard(Harness& hh, bool makeProfile) {
  // A profile saved before is current again at launch.
  hh.startLevel("level7", "tester", makeProfile);
}

// The folder already exists here, as its member initializer runs before this body. The change is
// still empty, so a test that sets it has to call fresh() or reload() before the room shows it.
YardTest::YardTest() {
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  registerYard(*h);
}

// Replaces cmn.ApplyObj with an answer that is true only when its second argument is the target.
// For use_rope dropped on obj_shed_use_rope, the question about the gate gets false and the one
// about the hook true. An empty target gets false every time.
void YardTest::dropOn(const std::string& name, const std::string& target) {
  auto cmn = h->rt.module("cmn");
  const rt::Value real = cmn->get("ApplyObj");
  cmn->set("ApplyObj", rt::fn("test.ApplyObj", [target](const rt::Args& a) {
             return rt::Value(!target.empty() && rt::arg(a, 1) == rt::Value(target));
           }));
  handler(name);
  // The real function returns as soon as the handler does, so only questions asked during that
  // call get the fixed answer.
  cmn->set("ApplyObj", real);
}

void YardTest::handler(const std::string& name) {
  auto cmn = h->rt.module("cmn");
  const rt::Value real = cmn->get("WrongApply");
  // The replacement counts the call and does nothing else, so the game's own response to a wrong
  // use does not run.
  cmn->set("WrongApply", rt::fn("test.WrongApply", [this](const rt::Args&) {
             ++wrong_;
             return rt::Value();
           }));
  h->run("rm_yard." + name + "()");
  // The module is looked up again because the handler's run may have changed what is loaded; with
  // no cmn there is nothing to restore.
  if (auto now = h->rt.module("cmn")) now->set("WrongApply", real);
}

// The event is looked up in the plain yardDecl(), so a use that only a variant declares is called
// without a drop. Names that are no event, such as touch_door, also go straight to the handler.
void YardTest::play(const std::string& name) {
  const kit::RoomView view(yardDecl());
  const kit::EventDecl* e = view.event(name);
  if (e && e->family == kit::Family::Use)
    dropOn(name, e->record->usePlace);
  else
    handler(name);
  // A report that is not empty fails the test but does not stop it, so the checks after this step
  // still run.
  const std::string report = h->runUntilIdle();
  if (!report.empty()) ADD_FAILURE() << name << ": " << report;
}

// Reading resets the count: after two wrong drops it gives 2, then 0. reload() and fresh() leave
// the count alone.
int YardTest::wrongUses() {
  return std::exchange(wrong_, 0);
}

bool YardTest::done(const std::string& event) {
  return h->rt.call("cmn", "IsEventDone", {event}).truthy();
}

bool YardTest::exists(const std::string& object) {
  return h->hp.scene().exists(object);
}

double YardTest::opacity(const std::string& object) {
  return h->props(object).opacity;
}

std::vector<std::string> YardTest::inventory() {
  return inventoryItems(*h);
}

// Gives an empty string when the current subroom is not a string, so a test can compare without a
// nil case.
std::string YardTest::zone() {
  const rt::Value z = h->rt.call("subroom", "GetCurrent");
  return z.isString() ? z.str() : "";
}

// Saving comes before the reset, which destroys the profiles in memory. The old harness goes
// before the new one opens the same folder, and no profile is made, so the game goes on from the
// saved one.
void YardTest::reload() {
  h->pf.profiles.saveAll();
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  registerYard(*h, change);
  startYard(*h, false);
}

// Nothing is saved here. The harness is destroyed before its folder is replaced, so no running
// game is left using the old one.
void YardTest::fresh() {
  h.reset();
  dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  registerYard(*h, change);
  startYard(*h);
}

}  // namespace qv::test
