// The inventory bar's front end `int_inventory`: the items held in the order they were first
// taken, the visible window over them, the open and closed state with auto-hide, drag and drop,
// the flight bookkeeping and task-header mode. Where things stand and how they move is the
// look's (`int_inventory_impl`, one of two modules that publish that table).
//
// The open and close requests are not the protocol's show and hide: an open request on an open
// bar becomes a close request, and a close request only arms a 0.1 s close test that closes the
// bar when nothing holds it (a flight, a drag, the pointer-over flag, task-header mode, auto-hide
// off). The close test and the end of a re-layout have a timer each, so a re-layout started just
// after a close request cannot swallow that close. Every look animation reports through
// `EventAnimEnd` with the id it was given, item flights included.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/mod_interface.h"
#include "shared/interface/modules.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

// Named at every add and use a level load replays, and longer than a short string holds: made
// once instead of at each call.
const std::string kBody = "int_inventory_impl";
const std::string kSlots = "obj_int_inventory";
const std::string kBack = "spr_int_inventory";
const std::string kParking = "int_inventory_items_hub";
const std::string kMoveTimer = "tmr_int_inventory_items_move";
const std::string kCloseTimer = "tmr_int_inventory_close_test";
const std::string kIdleTimer = "int_inventory_timer_active_portable";
// The look's constants, read for every slot made, moved or taken away.
const rt::Value kOffsetX = rt::Value::interned("ITEM_POSITION_OFFSET");
const rt::Value kOffsetY = rt::Value::interned("ITEM_POSITION_Y_OFFSET");
const rt::Value kScale = rt::Value::interned("ITEM_SCALE");
const rt::Value kScaleHidden = rt::Value::interned("ITEM_SCALE_HIDE");
const rt::Value kMoveTime = rt::Value::interned("ITEM_MOVE_ANIM_TIME");
const rt::Value kKeepItems = rt::Value::interned("DONT_DELETE_ITEMS");
constexpr const char* kFrame = "assets/interface/int_inventory/obj_frame";
constexpr double kCloseTestDelay = 0.1;
constexpr double kIdleClose = 10;
constexpr double kHolderDepth = 13;

using widget::kit::itemStem;
constexpr const auto& kOwnEvents = widget::kit::kHeldItemEvents;
// The objects of an item's slot, named from one reading of the item's stem.
struct Slot {
  explicit Slot(const std::string& item) : stem(itemStem(item)) {}
  std::string hub() const { return "hub_int_inventory_" + stem; }
  std::string sub() const { return "sub_int_inventory_" + stem; }
  std::string holder() const { return "itm_int_inventory_" + stem; }
  std::string back() const { return "spr_int_inventory_" + stem + "_back"; }
  std::string stem;
};
std::string hub(const std::string& item) {
  return Slot(item).hub();
}
std::string sub(const std::string& item) {
  return Slot(item).sub();
}
std::string holder(const std::string& item) {
  return Slot(item).holder();
}
std::string flightHolder(const std::string& item, long long count) {
  return "fly_int_inventory_" + itemStem(item) + "_" + std::to_string(count);
}
bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

class Inventory : public widget::FrontEnd {
 public:
  explicit Inventory(Context& ctx) : FrontEnd(ctx, {.kind = "inventory", .followScreen = true}) {}

 protected:
  // The live look with the task header, the plain one without it.
  rt::Value implementationModule() override {
    return ctx_.rt.module("int_taskheader") ? rt::Value("int_taskheader_inventory_impl")
                                            : rt::Value();
  }

  void onInit() override {
    showArrows();
    autohide_ = false;
    opened_ = true;
    mouseOver_ = false;
    headerHeld_ = false;
    moving_ = false;
    flights_ = 0;
    visible_ = std::max<long long>(
        1, static_cast<long long>(ctx_.pf.build.config(pf::BuildInfo::kInventorySlots).num(7)));
    left_ = 0;
    items_.clear();
    own_.clear();
    dragging_.clear();
    moves_.clear();
    movesQueued_ = false;
    events_.clear();
    returning_.clear();
    block_ = false;
    for (const char* message : {"Command_Inventory_DecreaseZ", "Command_Inventory_IncreaseZ"}) {
      const double step = message[18] == 'D' ? -1 : 1;
      subscribe(message, [this, step](const rt::Value&) {
        scene().setProp(name(), prop::depth, scene().getProp(name(), prop::depth).num() + step);
      });
    }
    for (const std::string* timer : {&kIdleTimer, &kCloseTimer})
      if (!scene().exists(*timer)) scene().create(*timer, pf::ObjKind::Timer, name());
  }

  void show(const rt::Args& a) override { open(flagOn(rt::arg(a, 0))); }
  void hide(const rt::Args& a) override { close(rt::arg(a, 0)); }
  void animEnd(const std::string& id) override { ended(id); }

  void onInstall(const rt::Binder& ops) override {
    ops("ArrowClick", [this](const std::string& arrow) { page(arrow); });
    ops("AddObject", [this](const std::string& item, const std::string& object,
                            const rt::Value& func) { add(item, object, func); });
    ops("DeleteObject", [this](const std::string& item) { remove(item); });
    ops("ShowObject", [this](const std::string& item) { scrollTo(item); });
    ops("SetAutohide", [this](bool autohide, rt::Flag force) {
      autohide_ = autohide;
      if (!autohide && force) {
        opened_ = true;
        ctx_.rt.require(kBody, "ForceShow");
      }
    });
    ops("GetAutohide", [this] { return autohide_; });
    ops("GetDraggingObject",
        [this] { return dragging_.empty() ? rt::Value() : rt::Value(dragging_); });
    ops("GetInvObjects", [this] {
      auto list = rt::newTable();
      for (std::size_t i = 0; i < items_.size(); ++i)
        list->push(rt::newTable({{"name", items_[i].name}, {"pos", slotOf(i)}}));
      return list;
    });
    ops("ShowForTaskHeader", [this] {
      look("TaskHeaderShowAnim", "taskheader_show", {}, {});
      headerHeld_ = opened_ = true;
    });
    ops("HideForTaskHeader", [this] {
      look("TaskHeaderHideAnim", "taskheader_hide", {}, {});
      headerHeld_ = opened_ = false;
    });
    ops("StartDrag", [this](const std::string& item) { startDrag(item); });
    ops("StopDrag", [this](const std::string& item) { stopDrag(item); });
    ops("ItemMouseEnter", [this](const std::string& item) { hover(item, true); });
    ops("ItemMouseLeave", [this](const std::string& item) { hover(item, false); });
    widget::kit::bindItemFlights(ctx_, ops);
  }

 private:
  struct Item {
    std::string name;
    long long count = 1;
    rt::Value func;
    long long pos = 0;  // the slot of its last lay-out
    // What its next move brings: the fade (1 out, 2 in) and the window slot whose height it
    // moves to.
    int kind = 0;
    std::optional<long long> shownAt;
  };

  // ---- the look ----

  // The look's table as published now; a slot's reads share one look-up of it.
  struct Look {
    rt::Value table;
    double offsetX() const { return table.get(kOffsetX).num(0); }
    double itemScale() const { return table.get(kScale).num(1); }
    // A look without a hidden scale keeps items at their size while the bar is closed.
    double hiddenScale() const { return table.get(kScaleHidden).num(itemScale()); }
    double slotBackHidden() const {
      const rt::Value v = table.get(kScaleHidden);
      return v.isNumber() ? v.num() : 1;
    }
    // Entry p + 1 of the arch; a look without one stands the slots on a line.
    double offsetY(long long p) const {
      return table.get(kOffsetY).get(static_cast<double>(p + 1)).num(0);
    }
  };
  Look currentLook() const { return {ctx_.rt.global(kBody)}; }
  rt::Value lookConst(const rt::Value& key) const { return ctx_.rt.global(kBody).get(key); }

  // Records the animation's parameters under `id` and runs it; it reports through EventAnimEnd.
  void look(const char* op, const std::string& id, rt::Value params, rt::Args args) {
    events_[id] = std::move(params);
    args.push_back(id);
    ctx_.rt.require(kBody, op, args);
  }

  // ---- open and close ----

  void open(bool mouseOver) {
    mouseOver_ = mouseOver;
    if (!opened_ && (flights_ > 0 || !autohide_ || mouseOver_)) {
      block_ = true;
      scene().setProp(kBack, prop::input, false);
      armIdleClose();
      opened_ = true;
      look("ShowAnim", "show", {}, {});
      return;
    }
    close(false);
  }

  void close(const rt::Value& mouseOver) {
    if (!mouseOver.isNil()) mouseOver_ = flagOn(mouseOver);
    timer(kCloseTimer, kCloseTestDelay, [](Inventory& self) { self.closeTest(); });
  }

  void closeTest() {
    if (headerHeld_ || !opened_ || mouseOver_ || flights_ > 0 || !autohide_ || !dragging_.empty())
      return;
    opened_ = false;
    look("HideAnim", "hide", {}, {});
  }

  void armIdleClose() {
    timer(kIdleTimer, kIdleClose, [](Inventory& self) { self.close(false); });
  }

  // The close test is armed again by every add, so each of a level load's replayed adds: the
  // handler of a timer's step is made once and armed as often as asked, and a timer already set
  // to that time and handler is only started again.
  using Step = void (*)(Inventory&);
  void timer(const std::string& object, double seconds, Step step) {
    rt::Value& trigger = triggers_[{&object, step}];
    if (trigger.isNil())
      trigger = widget::kit::selfHandler<Inventory>(*this, name() + ".timer " + object, step);
    const pf::ObjectProps* set = scene().exists(object) ? scene().get(object) : nullptr;
    if (set && set->kind == pf::ObjKind::Timer && set->seconds == seconds && !set->stopwatch &&
        set->end_trigger == trigger)
      ctx_.pf.timers.play(object);
    else
      widget::kit::armTimer(ctx_, object, seconds, trigger, name());
  }

  // ---- end reports ----

  void ended(const std::string& id) {
    rt::Value params;
    if (auto it = events_.find(id); it != events_.end()) {
      params = std::move(it->second);
      events_.erase(it);
    }
    if (block_) {
      armIdleClose();
      scene().setProp(kBack, prop::input, true);
      block_ = false;
    }
    if (id == "taskheader_hide") {
      headerHeld_ = opened_ = false;
    } else if (startsWith(id, "item_fly_")) {
      flightEnded(params);
    } else if (startsWith(id, "item_move_")) {
      moving_ = false;
    } else if (id == "item_drag") {
      dragging_ = params["name"].toString();
      scene().setProp(dragging_, prop::input, true);
    } else if (startsWith(id, "item_drop_")) {
      const std::string item = params["name"].toString();
      scene().setProp(item, prop::input, true);
      returning_.erase(item);
      if (flights_ > 0) --flights_;
      close(false);
    }
  }

  void flightEnded(const rt::Value& params) {
    const std::string item = params["name"].toString();
    scene().remove(params["game_name"].toString());
    if (const Item* it = find(item); it && !it->func.isNil()) {
      const rt::Value func = it->func;
      ctx_.rt.runHandler(func);
    }
    if (flights_ > 0) --flights_;
    scene().remove(flightHolder(item, params["count"].integer()));
    close({});
  }

  // ---- items ----

  Item* find(const std::string& item) {
    for (auto& it : items_)
      if (it.name == item) return &it;
    return nullptr;
  }
  long long indexOf(const std::string& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i].name == item) return static_cast<long long>(i);
    return -1;
  }
  long long slotOf(std::size_t i) const {
    const long long k = static_cast<long long>(i) - left_;
    if (k < 0) return -1;
    return k < visible_ ? k : visible_;
  }

  void add(const std::string& item, std::string object, const rt::Value& func) {
    if (!object.empty()) scene().setProp(object, prop::input, false);
    if (!object.empty() && ctx_.pf.level.loading()) {
      scene().remove(object);
      object.clear();
    }
    if (!scene().exists(object)) object.clear();
    Item* record = find(item);
    if (record) {
      ++record->count;
    } else {
      record = &items_.emplace_back();
      record->name = item;
      takeOver(item);
    }
    record->func = func;
    const long long count = record->count;
    const long long i = indexOf(item);
    if (i <= left_)
      left_ = i;
    else
      while (i >= left_ + visible_) ++left_;
    if (count == 1) {
      record->pos = slotOf(static_cast<std::size_t>(i));
      makeSlot(item, record->pos);
    }
    if (object.empty()) {
      ctx_.rt.runHandler(func);
    } else {
      flyIn(item, object, count, slotOf(static_cast<std::size_t>(i)));
    }
    open(false);
    relayout();
  }

  // The item's own handlers are kept and the bar's four put in their place.
  void takeOver(const std::string& item) {
    std::array<rt::Value, 4> saved;
    for (std::size_t k = 0; k < 4; ++k) saved[k] = scene().handler(item, kOwnEvents[k]);
    own_[item] = saved;
    const char* ops[] = {"StartDrag", "StopDrag", "ItemMouseEnter", "ItemMouseLeave"};
    for (std::size_t k = 0; k < 4; ++k) {
      std::string code;
      code.reserve(name().size() + std::strlen(ops[k]) + item.size() + 5);
      code.append(name()).append(".").append(ops[k]).append("('").append(item).append("')");
      scene().setHandler(item, kOwnEvents[k], rt::Value(std::move(code)));
    }
    scene().setProp(item, "drag_enabled", true);
  }

  // `restore` false: the item is about to be deleted, and its handlers with it.
  void giveBack(const std::string& item, bool restore) {
    auto it = own_.find(item);
    if (it == own_.end()) return;
    if (restore)
      for (std::size_t k = 0; k < 4; ++k) scene().setHandler(item, kOwnEvents[k], it->second[k]);
    own_.erase(it);
  }

  // Sets the properties one by one, as one `set` of them all would, without building the record
  // for each of a level load's replayed takes. `made`: the object was just made or attached, so
  // it is there; a missing one gets the one report such a `set` gives.
  void setEach(const std::string& object, bool made,
               std::initializer_list<std::pair<std::string_view, rt::Value>> props) {
    if (!made && !scene().exists(object)) {
      scene().set(object, rt::Table{});
      return;
    }
    for (const auto& [key, v] : props) scene().setProp(object, key, v);
  }

  void makeSlot(const std::string& item, long long p) {
    const bool closedSmall = autohide_ && !opened_;
    const Look now = currentLook();
    const Slot names(item);
    const std::string slot = names.hub(), inner = names.sub(), hold = names.holder();
    setEach(slot, scene().create(slot, pf::ObjKind::Group, kSlots),
            {{prop::x, now.offsetX() * static_cast<double>(p)}, {prop::y, now.offsetY(p)}});
    scene().create(inner, pf::ObjKind::Group, slot);
    const double s = closedSmall ? now.hiddenScale() : now.itemScale();
    setEach(hold, scene().create(hold, pf::ObjKind::Group, inner),
            {{prop::depth, kHolderDepth}, {prop::scaleX, s}, {prop::scaleY, s}});
    setEach(item, scene().attach(item, hold), {{prop::x, 0}, {prop::y, 0}, {prop::input, true}});
    const std::string back = names.back();
    const double b = closedSmall ? now.slotBackHidden() : 1;
    setEach(back, scene().create(back, pf::ObjKind::Sprite, inner),
            {{prop::resource, kFrame},
             {prop::opacity, 1},
             {prop::input, false},
             {prop::depth, 0},
             {prop::scaleX, b},
             {prop::scaleY, b}});
  }

  void flyIn(const std::string& item, const std::string& object, long long count, long long p) {
    const std::string fly = flightHolder(item, count);
    const rt::Value top = ctx_.rt.global("InterfaceWidget_Top_Name");
    scene().create(fly, pf::ObjKind::Group, top.isString() ? top.str() : kInterfaceTop);
    const pf::Vec2 at = scene().positionIn(object, "");
    const pf::Vec2 scale{scene().getProp(pf::roots::kInterfaceHub, prop::scaleX).num(1),
                         scene().getProp(pf::roots::kInterfaceHub, prop::scaleY).num(1)};
    scene().set(fly, rt::Table{{prop::input, false},
                               {"x", at.x * scale.x},
                               {"y", at.y * scale.y},
                               {"scale_x", scale.x},
                               {"scale_y", scale.y}});
    scene().attach(object, fly);
    scene().set(object, rt::Table{{prop::x, 0}, {prop::y, 0}});
    ++flights_;
    const std::string id = "item_fly_" + item + "_" + std::to_string(count);
    look("ItemFlyAnim", id,
         rt::newTable({{"name", item}, {"game_name", object}, {"pos", p}, {"count", count}}),
         {fly, sub(item), count});
  }

  void relayout() {
    moving_ = true;
    bool left = false, right = false;  // items off the window on that side
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& it = items_[i];
      const long long p = slotOf(i);
      const long long old = std::exchange(it.pos, p);
      left = left || p == -1;
      right = right || p == visible_;
      const bool inWindow = p >= 0 && p < visible_;
      if (inWindow) it.shownAt = p;
      if (p == -1 || (p == visible_ && old != visible_))
        it.kind = 1;
      else if ((old == -1 || old == visible_) && inWindow)
        it.kind = 2;
    }
    arrows_ = {left, right, true};
    if (ctx_.pf.level.loading()) {
      queueMoves();
    } else {
      showArrows();
      startMoves();
    }
  }

  // A level load replays the profile's takes and uses one by one, each laying the bar out
  // again, all in one instant: their moves are started once, when the load's callback is over,
  // and the arrows are set then as the last lay-out left them (nothing reads them in between).
  // Up to then nothing has moved (a track starts where its object stands), so that one start
  // leaves every slot with the tracks those lay-outs would have left it: the move to its place,
  // the height of the last slot it had in the window (a slot off the window gets no height of
  // its own) and the fade of the last lay-out that faded it out or in.
  void queueMoves() {
    if (movesQueued_) return;
    movesQueued_ = true;
    ctx_.pf.clock.defer([weak = weak_from_this()] {
      if (auto alive = weak.lock()) {
        auto& self = static_cast<Inventory&>(*alive);
        if (self.movesQueued_) self.startMoves();
      }
    });
  }

  void startMoves() {
    movesQueued_ = false;
    showArrows();
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& it = items_[i];
      const std::string item = it.name;
      const int kind = std::exchange(it.kind, 0);
      // Read again for each slot: a move may run code of the look's own.
      const Look now = currentLook();
      rt::Value y;
      if (it.shownAt) y = now.offsetY(*std::exchange(it.shownAt, std::nullopt));
      const double x = now.offsetX() * static_cast<double>(it.pos);
      const std::string slot = hub(item);
      if (stillMoving(item, slot, kind, x, y)) continue;
      look("ItemMoveAnim", "item_move_" + item, {}, {slot, kind, x, y});
      noteMove(item, slot, kind, x, y);
    }
    timer(kMoveTimer, lookConst(kMoveTime).num(0.3), [](Inventory& self) { self.moving_ = false; });
  }

  // A replayed profile adds its items one by one in a single instant, and each add lays the
  // whole bar out again. A move asked again with nothing changed since it was started (the
  // same look, instant, kind and target, the slot where that move left it and its track still
  // running) would restart the same tracks from the same values, so the running one stands.
  struct Move {
    const rt::Table* look = nullptr;
    double at = 0;
    int kind = 0;
    double x = 0;
    rt::Value y;
    double fromX = 0, fromY = 0, scaleX = 1, scaleY = 1, opacity = 1;
  };

  bool stillMoving(const std::string& item, const std::string& slot, int kind, double x,
                   const rt::Value& y) const {
    auto it = moves_.find(item);
    if (it == moves_.end()) return false;
    const Move& m = it->second;
    const pf::ObjectProps* at = ctx_.pf.scene.exists(slot) ? ctx_.pf.scene.get(slot) : nullptr;
    return at && (kind == 0 || kind == m.kind) && m.look == ctx_.rt.global(kBody).table().get() &&
           m.at == ctx_.pf.clock.now() && m.x == x && m.y == y && m.fromX == at->x &&
           m.fromY == at->y && m.scaleX == at->scale_x && m.scaleY == at->scale_y &&
           m.opacity == at->opacity && ctx_.pf.anim.running(slot, pf::Channel::X);
  }

  void noteMove(const std::string& item, const std::string& slot, int kind, double x,
                const rt::Value& y) {
    const pf::ObjectProps* at = ctx_.pf.scene.exists(slot) ? ctx_.pf.scene.get(slot) : nullptr;
    if (!at) {
      moves_.erase(item);
      return;
    }
    moves_[item] = {ctx_.rt.global(kBody).table().get(),
                    ctx_.pf.clock.now(),
                    kind,
                    x,
                    y,
                    at->x,
                    at->y,
                    at->scale_x,
                    at->scale_y,
                    at->opacity};
  }

  // The arrows of the last lay-out, when they are not set yet.
  void showArrows() {
    if (!arrows_.pending) return;
    arrows_.pending = false;
    arrowUsable("left", arrows_.left);
    arrowUsable("right", arrows_.right);
  }

  void arrowUsable(const std::string& arrow, bool usable) {
    scene().setProp("obj_int_inventory_btn_" + arrow, prop::input, usable);
    if (ctx_.rt.has(kBody, "ArrowSetVisible"))
      ctx_.rt.call(kBody, "ArrowSetVisible", {arrow, usable});
    else
      scene().setProp("spr_int_inventory_btn_" + arrow + "_na", prop::visible, !usable);
  }

  void page(const std::string& arrow) {
    if (moving_) return;
    const auto n = static_cast<long long>(items_.size());
    if (arrow == "left" && left_ > 0) {
      --left_;
      relayout();
    } else if (arrow == "right" && left_ + visible_ < n) {
      ++left_;
      relayout();
    }
  }

  void scrollTo(const std::string& item) {
    const long long i = indexOf(item);
    if (i < 0) return;
    if (i < left_) {
      left_ = i;
    } else if (i >= left_ + visible_) {
      left_ = i + 1 - visible_;
    } else {
      return;
    }
    relayout();
  }

  void remove(const std::string& item) {
    const long long i = indexOf(item);
    if (i < 0) return;
    if (dragging_ == item) {
      ctx_.pf.transporter.stop(pf::FlightKind::SlotToPointer, holder(item));
      dragging_.clear();
      setCursor(ctx_, "CURSOR_DEFAULT");
      close(false);
    }
    scene().detach(item);
    if (i < left_ || (i < left_ + visible_ && left_ > 0)) --left_;
    items_.erase(items_.begin() + i);
    moves_.erase(item);
    returning_.erase(item);
    const bool parked = lookConst(kKeepItems).truthy();
    // A missing item keeps the reports of the handlers written back to it.
    giveBack(item, parked || !scene().exists(item));
    relayout();
    const Slot names(item);
    const std::string hold = names.holder();
    ctx_.pf.transporter.stop(pf::FlightKind::SlotToPointer, hold);
    if (parked)
      scene().attach(item, kParking);
    else
      scene().remove(item);
    scene().remove(hold);
    scene().remove(names.hub());
    close({});
  }

  // ---- drag and drop, hover ----

  void startDrag(const std::string& item) {
    if (indexOf(item) < 0) return;
    setCursor(ctx_, "CURSOR_NULL");
    look("ItemDragAnim", "item_drag", rt::newTable({{"name", item}}), {holder(item), sub(item)});
    dragging_ = item;
    scene().setProp(item, prop::input, false);
    setCursor(ctx_, "CURSOR_NULL");
    runOwn(item, 0);
  }

  void stopDrag(const std::string& item) {
    if (scene().exists(item) && returning_.contains(item)) return;
    ctx_.pf.transporter.stop(pf::FlightKind::SlotToPointer, holder(item));
    scene().setProp(item, prop::input, false);
    runOwn(item, 1);
    // Read only now: the drop handler may have used the item up.
    const std::string dragged = std::exchange(dragging_, "");
    setCursor(ctx_, "CURSOR_DEFAULT");
    if (!scene().exists(item) || dragged.empty() || indexOf(item) < 0) return;
    returning_.insert(item);
    ++flights_;
    look("ItemDropAnim", "item_drop_" + item, rt::newTable({{"name", item}}),
         {holder(item), sub(item)});
  }

  void hover(const std::string& item, bool enter) {
    if (enter)
      look("ItemMouseEnterAnim", "item_menter", {}, {holder(item)});
    else
      look("ItemMouseLeaveAnim", "item_mleave", {}, {holder(item)});
    runOwn(item, enter ? 2 : 3);
  }

  void runOwn(const std::string& item, std::size_t k) {
    auto it = own_.find(item);
    if (it == own_.end()) return;
    const rt::Value h = it->second[k];
    ctx_.rt.runHandler(h, {item});
  }

  bool autohide_ = false, opened_ = true, mouseOver_ = false, headerHeld_ = false;
  bool moving_ = false, block_ = false;
  long long flights_ = 0, visible_ = 7, left_ = 0;
  std::vector<Item> items_;
  std::map<std::string, std::array<rt::Value, 4>> own_;
  std::string dragging_;
  std::map<std::string, Move> moves_;  // the last move asked of each held item's slot
  bool movesQueued_ = false;
  struct {
    bool left = false, right = false;  // usable
    bool pending = false;
  } arrows_;
  std::map<std::string, rt::Value> events_;
  std::set<std::string> returning_;  // items whose return flight runs: a second drop is ignored
  std::map<std::pair<const std::string*, Step>, rt::Value> triggers_;
};

}  // namespace

void registerInventory(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Inventory>(ctx, assetPath, name);
}

}  // namespace qv
