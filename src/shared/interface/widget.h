// The widget protocol, written once for every interface widget.
//
// A widget is two modules: the front end `int_<kind>` (logic, show state, pointer operations)
// and the implementation `int_<kind>_impl` (constants, pointer bindings, animations). Both are
// C++ classes here; at every load of its module (every `WidgetAdd`) a fresh object is built and
// its table published, and the table keeps the object alive. They talk by name through the
// runtime, so replaced entries take effect:
//
//   WidgetAdd -> int_<kind>.Init(depth)
//                  interface.LoadImplementation(kind)  -> int_<kind>_impl.Init()
//                  root under interface.originhub at `depth`, steps emptied, state Hidden
//   Show(...)  -> root active and visible, input off, step "show" recorded,
//                 int_<kind>_impl.ShowAnim("show")  ... its end trigger ...
//              -> int_<kind>.EventAnimEnd("show")   -> input on, state Shown
//   Hide(...)  -> input off at once, step "hide" recorded, HideAnim("hide")
//              -> EventAnimEnd("hide")              -> root inactive and invisible, state Hidden
//   Destroy()  -> undoes every subscription made through `subscribe` (deletes no objects)
//
// A request that does not fit the show state (by default: Show only when hidden, Hide only when
// shown) is ignored without a report, and an end trigger that arrives for a step that is no
// longer running (a hide took a show over) changes nothing. Widgets that deviate set the
// options, override a hook, or override `show`/`hide`/`animEnd` and call the building blocks
// (`beginShow`, `beginHide`, `startStep`). Further steps ("reload", "item_fly_<n>" ...) go
// through `startStep` and end in `onStepEnd`.
//
// Example (a caption that fades in and out and hides on a click):
//
//   class Caption : public widget::FrontEnd {
//    public:
//     explicit Caption(Context& ctx) : FrontEnd(ctx, {.kind = "caption", .followScreen = true}) {}
//    protected:
//     bool onShow(const rt::Args& a) override {
//       scene().setProp("txt_int_caption", prop::text, a.empty() ? rt::Value() : a[0]);
//       return true;
//     }
//     void onInstall(const rt::Binder& op) override {
//       op("MouseDown", [this] { hide({}); });
//     }
//   };
//   class CaptionImpl : public widget::Implementation {
//    public:
//     explicit CaptionImpl(Context& ctx) : Implementation(ctx, "caption") {}
//    protected:
//     void onInit() override {
//       publish("DIRECTION", 0);
//       bind("obj_int_caption_click", pf::PointerEvent::Down, "MouseDown");
//     }
//     widget::Step showStep(const rt::Args&) override {
//       return {{widget::tween(name(), pf::Channel::Opacity, 0, 1, 0.3)}};
//     }
//     widget::Step hideStep(const rt::Args&) override {
//       return {{widget::tween(name(), pf::Channel::Opacity, 1, 0, 0.3)}};
//     }
//   };
//   // from the registration function of the widget's subsystem:
//   widget::registerWidget<Caption>(ctx, "assets/shared/interface/int_caption", "int_caption");
//   widget::registerWidget<CaptionImpl>(ctx, "assets/interface/int_caption_impl",
//                                       "int_caption_impl");
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/names.h"
#include "shared/context.h"
#include "shared/script_module.h"

namespace qv::widget {

enum class Phase { Hidden, Showing, Shown, Hiding };

class PhaseSet {
 public:
  constexpr PhaseSet(std::initializer_list<Phase> phases) {
    for (Phase p : phases) bits_ |= 1u << static_cast<unsigned>(p);
  }
  constexpr bool has(Phase p) const { return (bits_ >> static_cast<unsigned>(p)) & 1u; }

 private:
  unsigned bits_ = 0;
};
inline constexpr PhaseSet kAnyPhase{Phase::Hidden, Phase::Showing, Phase::Shown, Phase::Hiding};

// Registers a widget module: every load builds a fresh W(ctx) and publishes its table.
template <class W>
void registerWidget(Context& ctx, const std::string& assetPath, const std::string& name) {
  registerScriptModule<W>(ctx, assetPath, name);
}

struct FrontEndOptions {
  std::string kind;  // "dialog" -> front end "int_dialog", implementation "int_dialog_impl"
  PhaseSet showFrom{Phase::Hidden};
  PhaseSet hideFrom{Phase::Shown};
  bool inputAtShowStart = false;  // input on as soon as the show starts
  bool deactivateOnHide = true;   // false: hidden only by the implementation's look
  bool followScreen = false;      // re-places the implementation at every screen change
};

// The front end `int_<kind>`: Init, Destroy, Show, Hide and EventAnimEnd, plus the widget's own
// operations from `onInstall`.
class FrontEnd : public ScriptModule {
 public:
  FrontEnd(Context& ctx, FrontEndOptions options);

  const std::string& kind() const { return opt_.kind; }
  const std::string& implName() const { return implName_; }
  Phase phase() const { return phase_; }

 protected:
  // ---- the protocol operations; override to deviate ----
  virtual void init(const rt::Value& depth);
  virtual void destroy();
  virtual void show(const rt::Args& args);
  virtual void hide(const rt::Args& args);
  virtual void animEnd(const std::string& id);

  // ---- hooks ----
  // The implementation module to load; nil loads "int_<kind>_impl".
  virtual rt::Value implementationModule() { return {}; }
  // Where the root goes at Init: under the interface hub at `depth`.
  virtual void attachRoot(const rt::Value& depth);
  // The widget's own state and subscriptions, after the protocol's part of Init.
  virtual void onInit() {}
  // Further operations of the module (MouseDown, SkipClick ...).
  virtual void onInstall(const rt::Binder& /*op*/) {}
  // Lays the widget out for a show that fits the state; false refuses the show.
  virtual bool onShow(const rt::Args& /*args*/) { return true; }
  virtual void onHide(const rt::Args& /*args*/) {}
  virtual void onShown(const rt::Value& /*params*/) {}
  virtual void onHidden(const rt::Value& /*params*/) {}
  // The end of any step other than "show" and "hide".
  virtual void onStepEnd(const std::string& /*id*/, const rt::Value& /*params*/) {}
  // What ShowAnim/HideAnim get; the event id comes first.
  virtual rt::Args animationArgs(const std::string& id, const rt::Args& /*args*/) { return {id}; }
  // The object whose input the protocol switches.
  virtual std::string inputObject() const { return name(); }

  // ---- building blocks ----
  // The show and hide steps themselves, without the state test.
  void beginShow(const rt::Args& args);
  void beginHide(const rt::Args& args);
  // Records the step's parameters under `id` and runs the implementation's `animation` with
  // `args`. The step ends when the implementation calls EventAnimEnd(id).
  void startStep(const std::string& id, rt::Value params, const std::string& animation,
                 const rt::Args& args);
  // The parameters recorded for a running step; nil when none.
  rt::Value stepParams(const std::string& id) const;
  void setInput(bool on);
  void setPhase(Phase p) { phase_ = p; }
  // A message-bus subscription that Destroy undoes. The handler does nothing once this module
  // has been replaced by a reload.
  void subscribe(const std::string& message, std::function<void(const rt::Value& params)> f);

 private:
  void install(const rt::Binder& op) final;
  void unsubscribeAll();

  FrontEndOptions opt_;
  std::string implName_;
  Phase phase_ = Phase::Hidden;
  std::unordered_map<std::string, rt::Value> steps_;  // event id -> the step's parameters
  std::vector<std::pair<std::string, rt::Value>> subscriptions_;
};

// ---- implementations ----

struct Track {
  std::string object;
  pf::Channel channel;
  std::vector<pf::Key> keys;
};
// A two-key track from `from` to `to`; `interpTo` defaults to `interp`.
Track tween(std::string object, pf::Channel channel, double from, double to, double seconds,
            int interp = 0, int interpTo = -1);

// One animation step: its tracks start together, the one at `trigger` carries the end trigger.
struct Step {
  std::vector<Track> tracks;
  std::size_t trigger = 0;
};

// The end trigger of a step: EventAnimEnd(id) of the front end, called by name.
pf::Handler stepEnd(Context& ctx, const std::string& frontEnd, const std::string& id);
// Plays a step. A step without tracks ends at once; so does one whose trigger track cannot
// start (its object is missing), with a log line, so that the front end never waits for an end
// that will not come.
void playStep(Context& ctx, const std::string& frontEnd, const std::string& id, const Step& step);

// The implementation `int_<kind>_impl`: Init, ShowAnim(id, ...), HideAnim(id, ...), plus the
// widget's further animations from `onInstall`.
class Implementation : public ScriptModule {
 public:
  Implementation(Context& ctx, std::string kind);
  const std::string& frontEnd() const { return frontEnd_; }

 protected:
  // Publishes the constants and binds the pointer handlers.
  virtual void onInit() {}
  virtual Step showStep(const rt::Args& /*args*/) { return {}; }
  virtual Step hideStep(const rt::Args& /*args*/) { return {}; }
  virtual void onInstall(const rt::Binder& /*op*/) {}

  // Sets a constant or public field of the module (DIRECTION, POSITION, GRID_*, times ...).
  // The keys are the code's own names, set again at every level load, so they are interned.
  void publish(std::string_view key, rt::Value v);
  // Adds an animation operation whose last argument is the event id.
  void animation(const rt::Binder& op, const std::string& opName,
                 std::function<Step(const rt::Args&)> build);
  // Makes a pointer event on `object` call the front end's operation `opName`.
  void bind(const std::string& object, pf::PointerEvent ev, const std::string& opName);

 private:
  void install(const rt::Binder& op) final;

  std::string frontEnd_;
};

}  // namespace qv::widget
