// The item panel's front end `int_itempanel`: the pictures of an item-panel scene's items in a
// window of V slots with paging arrows, hover zoom, drag and fly-back, taking a found picture off
// and closing the gap, the hidden-object hint and the end of the list. Where things stand and how
// they move is the look's (`int_itempanel_impl`).
//
// The pictures are the scene's own objects: while the panel is open they sit in its slots with
// the panel's four pointer handlers, their own handlers kept aside and run after the panel's, and
// the scene's items group waits in the panel's group "interface_hub". Closing gives the handlers
// back at once and the pictures back to the items group at the end of the slide.
//
// A second opening without a closing between keeps the handlers the first one kept: saving what
// the pictures carry then would save the panel's own, and a drag would start itself for ever.
//
// The framework's default front end (shared path) is the same panel with the differences set by
// `Config`: private fields, a first closing that plays without an opening, pictures switched to
// take input, no per-slot y (its look's move takes none), the stop requests naming only the
// flight kind, and a hint that tests nothing and stays silent without a candidate.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/names.h"
#include "platform/transporter.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/room.h"
#include "shared/interface/ho_tasks.h"
#include "shared/interface/modules.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kLook = "int_itempanel_impl";
constexpr const char* kSlots = "obj_int_itempanel";
constexpr const char* kLent = "interface_hub";
constexpr const char* kParking = "int_itempanel_items_hub";
constexpr double kHolderDepth = 13;
constexpr double kOutsideY = 16;

using widget::kit::itemStem;
constexpr const auto& kOwnEvents = widget::kit::kHeldItemEvents;
// The panel's operations that stand in for them.
constexpr const char* kOwnOps[] = {"StartDrag", "StopDrag", "ItemMouseEnter", "ItemMouseLeave"};

std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : "";
}
std::string hub(const std::string& p) {
  return "hub_int_itempanel_" + itemStem(p);
}
std::string sub(const std::string& p) {
  return "sub_int_itempanel_" + itemStem(p);
}
std::string holder(const std::string& p) {
  return "itm_int_itempanel_" + itemStem(p);
}
std::string slotBack(const std::string& p) {
  return "spr_int_itempanel_" + itemStem(p) + "_back";
}

struct Config {
  bool publicFields;         // `ho_items` and `already_hide` in the module table
  bool hiddenAtInit;         // a closing before any opening does nothing
  bool pictureInput;         // each picture is switched to take input as it enters its holder
  bool slotY;                // slots stand at the look's y offsets; else every move is along x only
  const char* backResource;  // the slot back's picture, and its y below the holder
  double backY;
  bool namedStops;    // stop requests name the holder, and a removal sends a second one
  bool sceneHint;     // the hint tests objects, `use_ho_items` and `item_parts`, and reports none
  bool finishAtOnce;  // key 32 finishes the scene at once; else it asks for the completion
};
constexpr Config kProject{.publicFields = true,
                          .hiddenAtInit = true,
                          .pictureInput = false,
                          .slotY = true,
                          .backResource = "assets/interface/int_inventory/inventory_shadow",
                          .backY = -4,
                          .namedStops = true,
                          .sceneHint = true,
                          .finishAtOnce = true};
constexpr Config kDefault{.publicFields = false,
                          .hiddenAtInit = false,
                          .pictureInput = true,
                          .slotY = false,
                          .backResource = "assets/interface/resources/item_back",
                          .backY = 0,
                          .namedStops = false,
                          .sceneHint = false,
                          .finishAtOnce = false};

class Itempanel : public widget::FrontEnd {
 public:
  Itempanel(Context& ctx, const Config& config)
      : FrontEnd(ctx, {.kind = "itempanel", .followScreen = true}), cfg_(config) {}

 protected:
  void onInit() override {
    visible_ = std::max<long long>(
        1, static_cast<long long>(ctx_.pf.build.config(pf::BuildInfo::kInventorySlots).num(7)));
    left_ = 0;
    objects_.clear();
    own_.clear();
    dragging_.clear();
    itemsHub_.clear();
    events_.clear();
    listed_ = false;
    setAlreadyHide(cfg_.hiddenAtInit);
    setItems(rt::newTable());
    subscribe(pf::msg::kCheatKey, [this](const rt::Value& p) { cheatKey(p.get("key").num()); });
  }

  void show(const rt::Args& a) override {
    auto list = rt::arg(a, 0).table();
    if (!list) {
      ctx_.pf.log.write("int_itempanel.Show: no item list given; the panel stays as it is");
      return;
    }
    open(list);
  }

  void hide(const rt::Args&) override {
    if (alreadyHide_) return;
    setAlreadyHide(true);
    for (const auto& [picture, handlers] : own_)
      if (scene().exists(picture))
        for (std::size_t k = 0; k < 4; ++k) scene().setHandler(picture, kOwnEvents[k], handlers[k]);
    own_.clear();
    objects_.clear();
    listed_ = false;
    left_ = 0;
    dragging_.clear();
    setInput(false);
    startStep("hide", {}, "HideAnim", {"hide"});
  }

  void animEnd(const std::string& id) override {
    rt::Value params;
    if (auto it = events_.find(id); it != events_.end()) {
      params = std::move(it->second);
      events_.erase(it);
    }
    if (id == "show") {
      if (!alreadyHide_) setInput(true);
    } else if (id == "hide") {
      if (alreadyHide_) closed();
    } else if (id == "item_drag") {
      dragging_ = text(params.get("name"));
      scene().setProp(dragging_, prop::input, true);
    } else if (id == "item_drop") {
      scene().setProp(text(params.get("name")), prop::input, true);
    }
  }

  void onInstall(const rt::Binder& op) override {
    op("DeleteObject", [this](const std::string& picture) { remove(picture); });
    op("ArrowClick", [this](const std::string& arrow) { page(arrow); });
    op("ShowHoHint", [this] { hint(); });
    // Read only: the pictures on the panel in their order, each {name, hint}, for whoever plays
    // the scene by the panel (nil while it is closed).
    op("GetItemList", [this] { return listed_ ? rt::Value(itemList()) : rt::Value(); });
    op("TryCompleteHo", [this] {
      if (listed_ && objects_.empty()) ctx_.pf.bus.send("Event_DialogHo_Show", rt::newTable());
    });
    op("StartDrag", [this](const std::string& picture) { startDrag(picture); });
    op("StopDrag", [this](const std::string& picture) { stopDrag(picture); });
    op("ItemMouseEnter", [this](const std::string& picture) { hover(picture, true); });
    op("ItemMouseLeave", [this](const std::string& picture) { hover(picture, false); });
    widget::kit::bindItemFlights(ctx_, op);
  }

 private:
  struct Listed {
    std::string name;
    rt::Value hint;
  };

  void setAlreadyHide(bool on) {
    alreadyHide_ = on;
    if (cfg_.publicFields) table()->set("already_hide", on);
  }
  void setItems(const rt::TablePtr& list) {
    items_ = list;
    if (cfg_.publicFields) table()->set("ho_items", rt::Value(list));
  }

  rt::TablePtr itemList() const {
    auto out = rt::newTable();
    for (const Listed& o : objects_) out->push(rt::newTable({{"name", o.name}, {"hint", o.hint}}));
    return out;
  }

  rt::Value lookConst(const char* key) const { return ctx_.rt.global(kLook).get(key); }
  double offsetX() const { return lookConst("ITEM_POSITION_OFFSET").num(85); }
  // Row p + 1 of the look's arch for a slot in the window, else the height outside it.
  double slotY(long long p) const {
    const rt::Value y = lookConst("ITEM_POSITION_Y_OFFSET").get(static_cast<double>(p + 1));
    return p >= 0 && p < visible_ && y.isNumber() ? y.num() : kOutsideY;
  }

  // Records the animation's parameters under `id` and runs it; it reports through EventAnimEnd.
  void look(const char* op, const std::string& id, rt::Value params, rt::Args args) {
    events_[id] = std::move(params);
    args.push_back(id);
    ctx_.rt.require(kLook, op, args);
  }

  std::string roomOnScreen() { return text(calls::room::current(ctx_)); }
  std::string sceneStem() { return itemStem(roomOnScreen()); }

  long long indexOf(const std::string& picture) const {
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i].name == picture) return static_cast<long long>(i);
    return -1;
  }
  long long slotOf(std::size_t i) const {
    const long long k = static_cast<long long>(i) - left_;
    if (k < 0) return -1;
    return k < visible_ ? k : visible_;
  }

  // ---- opening and closing ----

  // A handler that is one of the panel's own counts as none: it must never be run as the
  // picture's.
  rt::Value ownHandler(const std::string& picture, std::size_t k) {
    const rt::Value h = scene().handler(picture, kOwnEvents[k]);
    return h == panelHandler(picture, k) ? rt::Value() : h;
  }
  rt::Value panelHandler(const std::string& picture, std::size_t k) const {
    return rt::Value(name() + "." + kOwnOps[k] + "('" + picture + "')");
  }

  // Slots an earlier opening left (no closing, or a closing whose slide an opening cut short) go
  // back to the scene before the new list is laid out.
  void clearSlots() {
    if (items_)
      for (const rt::Value& v : items_->list()) {
        const std::string picture = text(v.get("name"));
        if (!scene().exists(hub(picture))) continue;
        if (!itemsHub_.empty() && scene().exists(itemsHub_) && scene().exists(picture))
          scene().attach(picture, itemsHub_);
        scene().remove(hub(picture));
      }
    objects_.clear();
  }

  void open(const rt::TablePtr& list) {
    clearSlots();
    std::map<std::string, std::array<rt::Value, 4>> kept;
    for (const rt::Value& v : list->list()) {
      const std::string picture = text(v.get("name"));
      if (!scene().exists(picture)) {
        ctx_.pf.log.write("int_itempanel.Show: the picture '" + picture +
                          "' is not in the scene; it is left off the panel");
        continue;
      }
      objects_.push_back({picture, v.get("hint")});
      if (auto it = own_.find(picture); it != own_.end() && !alreadyHide_) {
        kept[picture] = it->second;
      } else {
        std::array<rt::Value, 4> saved;
        for (std::size_t k = 0; k < 4; ++k) saved[k] = ownHandler(picture, k);
        kept[picture] = saved;
      }
      for (std::size_t k = 0; k < 4; ++k)
        scene().setHandler(picture, kOwnEvents[k], panelHandler(picture, k));
      scene().setProp(picture, "drag_enabled", true);
    }
    // Pictures of the first opening that the second one does not list get their own back.
    for (const auto& [picture, handlers] : own_)
      if (!kept.contains(picture) && scene().exists(picture))
        for (std::size_t k = 0; k < 4; ++k) scene().setHandler(picture, kOwnEvents[k], handlers[k]);
    own_ = std::move(kept);
    left_ = 0;
    dragging_.clear();
    itemsHub_ = "obj_" + sceneStem() + "_items";
    if (scene().exists(itemsHub_))
      scene().attach(itemsHub_, kLent);
    else
      ctx_.pf.log.write("int_itempanel.Show: the scene has no items group '" + itemsHub_ + "'");
    setAlreadyHide(false);
    listed_ = true;
    firstMove_ = true;
    scene().set(name(), rt::Table{{prop::active, true}, {prop::visible, true}});
    setInput(false);
    setItems(list);
    for (std::size_t i = 0; i < objects_.size(); ++i) makeSlot(objects_[i].name, i);
    startStep("show", {}, "ShowAnim", {"show"});
    moveObjects();
  }

  void makeSlot(const std::string& picture, std::size_t i) {
    const auto p = static_cast<long long>(i);
    scene().create(hub(picture), pf::ObjKind::Group, kSlots);
    scene().setProp(hub(picture), prop::x, offsetX() * static_cast<double>(p));
    if (cfg_.slotY && p < visible_) scene().setProp(hub(picture), prop::y, slotY(p));
    scene().create(sub(picture), pf::ObjKind::Group, hub(picture));
    scene().create(holder(picture), pf::ObjKind::Group, sub(picture));
    scene().attach(picture, holder(picture));
    scene().set(picture, rt::Table{{prop::x, 0}, {prop::y, 0}});
    if (cfg_.pictureInput) scene().setProp(picture, prop::input, true);
    const pf::Vec2 size = scene().drawnSize(picture);
    const double scale = lookConst("ITEM_SCALE").num(0.75);
    scene().set(
        holder(picture),
        rt::Table{
            {"depth", kHolderDepth},
            {"scale_x", scale},
            {"scale_y", scale},
            {"hit", rt::newTable(
                        {{"x", -size.x / 2}, {"y", -size.y / 2}, {"w", size.x}, {"h", size.y}})}});
    scene().create(slotBack(picture), pf::ObjKind::Sprite, sub(picture));
    scene().set(slotBack(picture), rt::Table{{prop::resource, cfg_.backResource},
                                             {prop::input, false},
                                             {prop::y, cfg_.backY},
                                             {prop::depth, 0}});
  }

  // The end of the slide out: the pictures still there go back to the scene's items group.
  void closed() {
    scene().set(name(), rt::Table{{prop::active, false}, {prop::visible, false}});
    if (!items_) return;
    for (const rt::Value& v : items_->list()) {
      const std::string picture = text(v.get("name"));
      if (scene().exists(picture) && !itemsHub_.empty() && scene().exists(itemsHub_))
        scene().attach(picture, itemsHub_);
      scene().remove(hub(picture));
    }
  }

  // ---- layout ----

  void arrow(const std::string& side, bool on) {
    scene().setProp("obj_int_itempanel_btn_" + side, prop::input, on);
    if (ctx_.rt.has(kLook, "ArrowSetVisible"))
      ctx_.rt.call(kLook, "ArrowSetVisible", {side, on});
    else
      scene().setProp("spr_int_itempanel_btn_" + side + "_na", prop::visible, !on);
  }

  void moveObjects() {
    if (objects_.empty()) return;
    for (const char* side : {"left", "right"}) arrow(side, false);
    const double step = offsetX();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      const std::string& picture = objects_[i].name;
      const long long p = slotOf(i);
      const auto old = static_cast<long long>(
          std::lround(scene().getProp(hub(picture), prop::x).num() / (step == 0 ? 1 : step)));
      const double x = step * static_cast<double>(p);
      if (p == -1) arrow("left", true);
      if (p == visible_) arrow("right", true);
      if (firstMove_) {
        ctx_.rt.require(kLook, "ItemSet", {hub(picture), x, p == -1 || p == visible_ ? 0 : 1});
        continue;
      }
      int kind = 0;
      if ((old > -1 && p == -1) || (old < visible_ && p == visible_))
        kind = 1;
      else if ((old == -1 && p > -1) || (old == visible_ && p < visible_))
        kind = 2;
      const std::string id = "item_move_" + picture;
      if (cfg_.slotY)
        look("ItemMoveAnim", id, {}, {hub(picture), kind, x, slotY(p)});
      else
        look("ItemMoveAnim", id, {}, {hub(picture), kind, x});
    }
    firstMove_ = false;
  }

  void page(const std::string& side) {
    const auto n = static_cast<long long>(objects_.size());
    if (side == "left" && left_ > 0) {
      --left_;
      moveObjects();
    } else if (side == "right" && left_ + visible_ < n) {
      ++left_;
      moveObjects();
    }
  }

  void stopPointerFlight(const std::string& picture) {
    ctx_.pf.transporter.stop(pf::FlightKind::SlotToPointer,
                             cfg_.namedStops ? holder(picture) : std::string());
  }

  void remove(const std::string& picture) {
    const long long k = indexOf(picture);
    if (k < 0) return;
    if (dragging_ == picture) {
      stopPointerFlight(picture);
      dragging_.clear();
      setCursor(ctx_, "CURSOR_DEFAULT");
    }
    scene().detach(picture);
    if (k < left_ || (k < left_ + visible_ && left_ > 0)) --left_;
    objects_.erase(objects_.begin() + k);
    moveObjects();
    if (cfg_.namedStops) stopPointerFlight(picture);
    if (lookConst("DONT_DELETE_ITEMS").truthy())
      scene().attach(picture, kParking);
    else
      scene().remove(picture);
    scene().remove(holder(picture));
    scene().remove(hub(picture));
  }

  // ---- drag, drop and hover ----

  void runOwn(const std::string& picture, std::size_t k) {
    auto it = own_.find(picture);
    if (it == own_.end()) return;
    const rt::Value h = it->second[k];
    ctx_.rt.runHandler(h, {picture});
  }

  void startDrag(const std::string& picture) {
    if (indexOf(picture) < 0) return;
    dragging_ = picture;
    scene().setProp(picture, prop::input, false);
    setCursor(ctx_, "CURSOR_NULL");
    look("ItemDragAnim", "item_drag", rt::newTable({{"name", picture}}),
         {holder(picture), sub(picture)});
    runOwn(picture, 0);
  }

  void stopDrag(const std::string& picture) {
    stopPointerFlight(picture);
    scene().setProp(picture, prop::input, false);
    runOwn(picture, 1);
    if (scene().exists(picture) && indexOf(picture) >= 0) {
      setCursor(ctx_, "CURSOR_DEFAULT");
      look("ItemDropAnim", "item_drop", rt::newTable({{"name", picture}}),
           {holder(picture), sub(picture)});
    }
    dragging_.clear();
    setCursor(ctx_, "CURSOR_DEFAULT");
  }

  void hover(const std::string& picture, bool enter) {
    if (enter)
      look("ItemMouseEnterAnim", "item_menter", {}, {holder(picture)});
    else
      look("ItemMouseLeaveAnim", "item_mleave", {}, {holder(picture)});
    runOwn(picture, enter ? 2 : 3);
  }

  // ---- hint and developer key ----

  // The first object of the first group whose first object exists; "" when none does.
  std::string firstOfGroups(const rt::TablePtr& groups) {
    for (const rt::Value& group : groups->list()) {
      const std::string first = text(group.get(1));
      if (!first.empty() && scene().exists(first)) return first;
    }
    return "";
  }

  bool findable(const rt::Value& hint) {
    const std::string obj = hint.table() ? firstOfGroups(hint.table()) : text(hint);
    return !obj.empty() && scene().exists(obj) && scene().getProp(obj, prop::input).truthy();
  }

  std::vector<Listed> hintCandidates() {
    std::vector<Listed> out;
    const std::string stem = sceneStem();
    auto entry = cfg_.sceneHint ? ho::playedEntry(ctx_, stem) : nullptr;
    if (auto parts = entry ? entry->get("item_parts").table() : nullptr) {
      for (std::size_t i = 1; i <= parts->length(); ++i) {
        const rt::Value part = parts->get(rt::Value(static_cast<double>(i)));
        const rt::Value rec = items_ ? items_->get(rt::Value(static_cast<double>(i))) : rt::Value();
        if (part.get(1).num() < part.get(2).num() && rec.table())
          out.push_back({text(rec.get("name")), rec.get("hint")});
      }
      return out;
    }
    if (cfg_.sceneHint && ctx_.rt.global(roomOnScreen()).get("use_ho_items").truthy()) return out;
    // The first V pictures whether paged or not: only their scene objects take input, and the
    // hint's panel entry carries no effect, so a picture paged off the window stays findable.
    const auto n = static_cast<long long>(objects_.size());
    for (long long i = 0; i < std::min(visible_, n); ++i)
      if (!cfg_.sceneHint || findable(objects_[i].hint)) out.push_back(objects_[i]);
    return out;
  }

  void hint() {
    if (!listed_) return;
    const std::vector<Listed> candidates = hintCandidates();
    if (candidates.empty()) {
      if (cfg_.sceneHint) ctx_.pf.bus.send("Event_HoHint_NoObjects", rt::newTable());
      return;
    }
    const auto pick = ctx_.rt.random().range(1, static_cast<long long>(candidates.size()));
    const Listed& chosen = candidates[pick - 1];
    auto entry = [this](const std::string& obj) {
      const pf::Vec2 at = scene().positionIn(obj, "");
      return rt::Value(rt::newTable({{"obj_name", obj}, {"pos_x", at.x}, {"pos_y", at.y}}));
    };
    auto list = rt::newTable();
    if (auto groups = cfg_.sceneHint ? chosen.hint.table() : nullptr) {
      const std::string first = firstOfGroups(groups);
      if (!first.empty()) list->push(entry(first));
    } else {
      list->push(entry(chosen.name));
      list->push(entry(text(chosen.hint)));
    }
    ctx_.pf.bus.send("Command_Effect_ShowHoHint", rt::newTable({{"hint", list}}));
  }

  // Both front ends act only in an unfinished hidden-object scene: elsewhere there is no scene to
  // finish, and the completion would read an entry and an exit room that are not there.
  void cheatKey(double key) {
    if (key != 32) return;
    const std::string r = roomOnScreen();
    if (r.rfind("ho_", 0) != 0 || calls::cmn::isEventDone(ctx_, "win_" + r.substr(3))) return;
    if (cfg_.finishAtOnce)
      calls::common_impl::dialogHoShow(ctx_, true);
    else
      ctx_.pf.bus.send("Event_DialogHo_Show", rt::newTable());
  }

  const Config cfg_;
  long long visible_ = 7, left_ = 0;
  bool alreadyHide_ = true, listed_ = false, firstMove_ = false;
  rt::TablePtr items_;
  std::vector<Listed> objects_;
  std::map<std::string, std::array<rt::Value, 4>> own_;
  std::string dragging_, itemsHub_;
  std::map<std::string, rt::Value> events_;
};

template <const Config& C>
class ConfiguredItempanel : public Itempanel {
 public:
  explicit ConfiguredItempanel(Context& ctx) : Itempanel(ctx, C) {}
};

}  // namespace

void registerItempanel(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ConfiguredItempanel<kProject>>(ctx, assetPath, name);
}

void registerDefaultItempanel(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ConfiguredItempanel<kDefault>>(ctx, assetPath, name);
}

}  // namespace qv
