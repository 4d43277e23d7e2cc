// The window widget `int_window` ("assets/shared/interface/int_window"): modal windows stacked
// over one black back. The first window darkens everything below the window layer, each further
// one shades the window under it, and closing a window brings the one under it back. It has no
// implementation module; its animations end in its own `EventAnimEnd`.
//
// It also answers the back key (`GetIntShown`): the topmost window, else the topmost closable
// thing of a chapter; and it tells which windows are open (`GetWindows`, the bottom one first).
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/module.h"
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/calls/widgets.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kHub = "int_window_hub";
constexpr const char* kBlackBack = "spr_int_window_blackback";
constexpr const char* kDialogWindow = "wnd_dialog_";

constexpr double kShowTime = 0.30;
constexpr double kBlackBackAlpha = 0.75;
constexpr double kShadeRgb = 0.50;
constexpr pf::Vec2 kCentre{512, 384};

const char* const kTrophyRooms[] = {"rm_achievements", "rm_collectable", "rm_collectable2"};

widget::Track tint(const std::string& window, double from, double to) {
  return {window, pf::Channel::Color, {{0, 0, {from, from, from}}, {kShowTime, 0, {to, to, to}}}};
}

bool contains(const std::string& s, const char* word) {
  return s.find(word) != std::string::npos;
}

class Window : public widget::FrontEnd {
 public:
  explicit Window(Context& ctx) : FrontEnd(ctx, {.kind = "window"}) {}

 protected:
  void init(const rt::Value& depth) override {
    stack_.clear();
    start_.clear();
    events_.clear();
    if (auto t = table()) {
      t->set("SHOW_ANIM_TIME", kShowTime);
      t->set("BLACKBACK_ALPHA", kBlackBackAlpha);
      t->set("SHADE_RGB", kShadeRgb);
    }
    auto& s = scene();
    if (!s.exists(kHub)) s.create(kHub, pf::ObjKind::Group, "");
    attachRoot(depth);
    s.attach(kHub, name());
  }

  void show(const rt::Args& a) override {
    const rt::TablePtr request = rt::arg(a, 0).table();
    const std::string window = request ? nameOrEmpty(request->get("window_name")) : "";
    if (window.empty()) {
      ctx_.pf.log.write("int_window.Show: the request names no window; nothing opens");
      return;
    }
    loadOwner(*request);
    auto& s = scene();
    if (!s.exists(window)) {
      ctx_.pf.log.write("int_window.Show: the window '" + window + "' does not exist");
      return;
    }
    calls::interface::addIntToList(ctx_, name());
    if (std::find(stack_.begin(), stack_.end(), window) == stack_.end()) open(window, *request);
    const rt::Value func = request->get("func");
    if (pf::isHandler(func)) ctx_.rt.runHandler(func);
  }

  void hide(const rt::Args& a) override {
    const rt::TablePtr request = rt::arg(a, 0).table();
    const std::string window = request ? nameOrEmpty(request->get("window_name")) : "";
    auto it = std::find(stack_.begin(), stack_.end(), window);
    if (it == stack_.end()) {
      ctx_.pf.log.write("int_window.Hide: the window '" + window + "' is not open");
      return;
    }
    calls::interface::removeIntFromList(ctx_);
    close(it);
  }

  void animEnd(const std::string& id) override {
    std::string window;
    if (auto it = events_.find(id); it != events_.end()) {
      window = it->second;
      events_.erase(it);
    }
    auto& s = scene();
    if (id == "show_blackback" || id.starts_with("shade_")) return;
    if (contains(id, "show") || contains(id, "bright")) {
      // A window shaded by a newer one while it still flew in stays without input.
      if (!stack_.empty() && stack_.back() == window) s.setProp(window, prop::input, true);
    } else if (id == "hide_blackback") {
      s.set(kBlackBack,
            rt::Table{{prop::active, false}, {prop::visible, false}, {prop::input, false}});
    } else if (contains(id, "hide") && !onStack(window)) {
      s.detach(window);
    }
  }

  void onInstall(const rt::Binder& op) override {
    op("GetIntShown", [this] { return backKey(); });
    op("GetWindows", [this] {
      auto list = rt::newTable();
      for (const auto& window : stack_) list->push(window);
      return list;
    });
  }

 private:
  void loadOwner(const rt::Table& request) {
    const std::string owner = nameOrEmpty(request.get("window_module_name"));
    if (owner.empty() || ctx_.rt.module(owner)) return;
    calls::module::loadAndInit(ctx_, nameOrEmpty(request.get("window_module_path")), owner);
  }

  bool onStack(const std::string& window) const {
    return std::find(stack_.begin(), stack_.end(), window) != stack_.end();
  }

  void play(const std::string& id, const std::string& window, const widget::Step& step) {
    events_[id] = window;
    widget::playStep(ctx_, name(), id, step);
  }

  void open(const std::string& window, const rt::Table& request) {
    auto& s = scene();
    // A layout may park its window inactive or hidden; a window being shown must be seen, and
    // only a live one flies in and gets its input at the end.
    s.set(window, rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, false}});
    s.attach(window, kHub);
    stack_.push_back(window);
    if (stack_.size() == 1) {
      s.set(kBlackBack,
            rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, true}});
      play("show_blackback", "",
           {{widget::tween(kBlackBack, pf::Channel::Opacity, 0, kBlackBackAlpha, kShowTime)}});
    } else {
      const std::string below = stack_[stack_.size() - 2];
      s.setProp(below, prop::input, false);
      play("shade_" + below, below, {{tint(below, 1, kShadeRgb)}});
    }
    pf::Vec2 beg = kCentre, end = kCentre;
    readPoint(request.get("window_pos_beg"), beg);
    readPoint(request.get("window_pos_end"), end);
    start_[window] = beg;
    play(
        "show_" + window, window,
        {{{window, pf::Channel::Position, {{0, 0, {beg.x, beg.y}}, {kShowTime, 0, {end.x, end.y}}}},
          widget::tween(window, pf::Channel::Scale, 0, 1, kShowTime),
          {window,
           pf::Channel::Opacity,
           {{0, 2, {0}}, {kShowTime / 2, 2, {0}}, {kShowTime, 2, {1}}}}}});
  }

  void close(std::vector<std::string>::iterator it) {
    auto& s = scene();
    const std::string window = *it;
    const bool top = std::next(it) == stack_.end();
    const pf::ObjectProps* p = s.get(window);
    const pf::Vec2 from = p ? pf::Vec2{p->x, p->y} : kCentre;
    auto remembered = start_.find(window);
    const pf::Vec2 back = remembered == start_.end() ? from : remembered->second;
    s.setProp(window, prop::input, false);
    stack_.erase(it);
    if (stack_.empty()) {
      play("hide_blackback", "",
           {{widget::tween(kBlackBack, pf::Channel::Opacity, kBlackBackAlpha, 0, kShowTime)}});
    } else if (top) {
      play("bright_" + stack_.back(), stack_.back(), {{tint(stack_.back(), kShadeRgb, 1)}});
    }
    play("hide_" + window, window,
         {{{window,
            pf::Channel::Position,
            {{0, 0, {from.x, from.y}}, {kShowTime, 0, {back.x, back.y}}}},
           widget::tween(window, pf::Channel::Scale, 1, 0, kShowTime),
           {window,
            pf::Channel::Opacity,
            {{0, 1, {1}}, {kShowTime / 2, 1, {0}}, {kShowTime, 1, {0}}}}}});
  }

  // The back key: the top window, through its dialog's closing where it has one.
  rt::Value backKey() {
    if (!stack_.empty()) {
      closeTopWindow();
      if (stack_.empty()) ctx_.pf.level.unfreeze();
      return true;
    }
    const rt::Value game = ctx_.rt.global("game");
    if (!game.isTable()) return false;
    if (game["room_names"].isNil()) return {};  // the menu level
    return closeChapterThing();
  }

  void closeTopWindow() {
    const std::string window = stack_.back();
    const std::string key = window.substr(window.rfind('_') + 1);
    const rt::Value close = rt::getPath(ctx_.rt.global("common"), {"dialog", key, "Close"});
    if (close.isFunction()) {
      ctx_.rt.runHandler(close);
    } else if (window.starts_with(kDialogWindow) && ctx_.rt.has("common", "DialogWindowHide")) {
      // A system dialog without closing work of its own still goes through the framework's
      // closing, which clears the open mark and re-arms the input lock's blocker.
      calls::common::dialogWindowHide(ctx_, window.substr(std::string(kDialogWindow).size()));
    } else {
      hide({rt::newTable({{"window_name", window}})});
    }
  }

  bool widgetHere(const char* module) const {
    return ctx_.rt.module(module) && ctx_.pf.scene.exists(module);
  }
  bool widgetSays(const char* module, const char* query) {
    return widgetHere(module) && ctx_.rt.call(module, query).truthy();
  }

  bool closeChapterThing() {
    if (widgetSays("int_complex_inv", "IsOnScreen")) {
      calls::widgets::complexInvHide(ctx_);
      return true;
    }
    if (widgetSays("int_strategy_guide", "isActive")) {
      calls::widgets::strategyGuideHide(ctx_);
      return true;
    }
    const rt::Value impl = ctx_.rt.global("common_impl");
    if (flagOn(impl["is_in_map"]) || impl["go_acievements"].truthy()) {
      const std::string room = nameOrEmpty(calls::room::current(ctx_));
      const bool trophy = std::any_of(std::begin(kTrophyRooms), std::end(kTrophyRooms),
                                      [&](const char* r) { return room == r; });
      if (trophy)
        ctx_.rt.call(room, "Hide");
      else
        calls::widgets::mapClose(ctx_);
      return true;
    }
    if (rt::getPath(impl, {"show_hint", "dialog"}).truthy()) {
      calls::interface_impl::dialogHintHide(ctx_);
      return true;
    }
    return widgetSays("int_tutorial", "GetTutorialActive");
  }

  std::vector<std::string> stack_;                       // open windows, the top last
  std::unordered_map<std::string, pf::Vec2> start_;      // where each window flies back to
  std::unordered_map<std::string, std::string> events_;  // step id -> its window ("": the back)
};

}  // namespace

void registerWindow(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Window>(ctx, assetPath, name);
}

}  // namespace qv
