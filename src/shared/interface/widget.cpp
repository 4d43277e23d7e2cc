/*
 * Runs the life cycle shared by interface widgets, split between a front end that keeps the phase
 * and an implementation that plays the animations. Show and Hide pass a phase check, store their
 * arguments under a step id and call the implementation by name. There playStep starts the tracks
 * and, when the trigger track ends, calls EventAnimEnd on the front end, which takes back the
 * stored arguments and moves the phase on. Init has to come first, as it loads the implementation,
 * attaches the root and resets the phase.
 */
#include "shared/interface/widget.h"

#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/interface.h"

namespace qv::widget {

namespace {

rt::TablePtr listOf(const rt::Args& args) {
  auto t = rt::newTable();
  for (const auto& v : args) t->push(v);
  return t;
}

}  // namespace

// ---- FrontEnd ----

FrontEnd::FrontEnd(Context& ctx, FrontEndOptions options)
    : ScriptModule(ctx, "int_" + options.kind),
      opt_(std::move(options)),
      implName_("int_" + opt_.kind + "_impl") {}

void FrontEnd::install(const rt::Binder& op) {
  op(hook::kInit, [this](const rt::Value& depth) { init(depth); });
  op("Destroy", [this] { destroy(); });
  op("Show", [this](const rt::Args& a) { show(a); });
  op("Hide", [this](const rt::Args& a) { hide(a); });
  op("EventAnimEnd", [this](const rt::Value& id) { animEnd(id.toString()); });
  onInstall(op);
}

void FrontEnd::init(const rt::Value& depth) {
  unsubscribeAll();  // a second Init must not leave the first one's subscriptions behind
  calls::interface::loadImplementation(ctx_, opt_.kind, implementationModule());
  attachRoot(depth);
  // Arguments of unfinished steps go, and with the phase back at Hidden a show or hide ending late
  // finds no phase to complete.
  steps_.clear();
  phase_ = Phase::Hidden;
  if (opt_.followScreen)
    subscribe(pf::msg::kScreenChanged,
              [this](const rt::Value&) { calls::interface::wideScreenUpdate(ctx_, opt_.kind); });
  onInit();
}

void FrontEnd::attachRoot(const rt::Value& depth) {
  const rt::Value hub = ctx_.rt.global("interface")["originhub"];
  scene().attach(name(), hub.isString() ? hub.str() : pf::roots::kInterfaceHub);
  scene().setProp(name(), prop::depth, depth.num(0));
}

void FrontEnd::destroy() {
  unsubscribeAll();
}

void FrontEnd::unsubscribeAll() {
  for (const auto& [message, handler] : subscriptions_) ctx_.pf.bus.unsubscribe(message, handler);
  subscriptions_.clear();
}

void FrontEnd::subscribe(const std::string& message,
                         std::function<void(const rt::Value& params)> f) {
  // The handler holds only a weak pointer, so it does not keep the module alive, and a message
  // arriving after the module is gone is ignored. The module must already be owned by a shared_ptr
  // here, which rules out subscribing from a constructor.
  std::weak_ptr<ScriptModule> self = weak_from_this();
  rt::Value handler =
      rt::bind(name() + ".on " + message, [self, f = std::move(f)](const rt::Value& params) {
        if (auto alive = self.lock()) f(params);
      });
  ctx_.pf.bus.subscribe(message, handler);
  subscriptions_.emplace_back(message, std::move(handler));
}

void FrontEnd::show(const rt::Args& args) {
  // onShow is asked only when the phase allows showing, and its refusal leaves the phase
  // unchanged. Hiding has no such veto.
  if (!opt_.showFrom.has(phase_) || !onShow(args)) return;
  beginShow(args);
}

void FrontEnd::hide(const rt::Args& args) {
  if (!opt_.hideFrom.has(phase_)) return;
  onHide(args);
  beginHide(args);
}

void FrontEnd::beginShow(const rt::Args& args) {
  // Set before the step starts, because a step without tracks reaches animEnd from inside
  // startStep, and the end of a show counts only in Showing.
  phase_ = Phase::Showing;
  scene().set(name(), rt::Table{{prop::active, true}, {prop::visible, true}});
  setInput(opt_.inputAtShowStart);
  startStep("show", listOf(args), "ShowAnim", animationArgs("show", args));
}

void FrontEnd::beginHide(const rt::Args& args) {
  phase_ = Phase::Hiding;
  setInput(false);
  startStep("hide", listOf(args), "HideAnim", animationArgs("hide", args));
}

void FrontEnd::startStep(const std::string& id, rt::Value params, const std::string& animation,
                         const rt::Args& args) {
  steps_[id] = std::move(params);
  ctx_.rt.require(implName_, animation, args);
}

rt::Value FrontEnd::stepParams(const std::string& id) const {
  auto it = steps_.find(id);
  return it == steps_.end() ? rt::Value() : it->second;
}

void FrontEnd::setInput(bool on) {
  scene().setProp(inputObject(), prop::input, on);
}

void FrontEnd::animEnd(const std::string& id) {
  rt::Value params;
  if (auto it = steps_.find(id); it != steps_.end()) {
    // Taken out before the callbacks run, so a callback can start a step with the same id without
    // losing its new arguments.
    params = std::move(it->second);
    steps_.erase(it);
  }
  if (id == "show") {
    // A show overtaken by a hide ends while the phase is Hiding and is ignored, so input is not
    // switched back on.
    if (phase_ != Phase::Showing) return;
    phase_ = Phase::Shown;
    setInput(true);
    onShown(params);
  } else if (id == "hide") {
    if (phase_ != Phase::Hiding) return;
    phase_ = Phase::Hidden;
    setInput(false);
    if (opt_.deactivateOnHide)
      scene().set(name(), rt::Table{{prop::active, false}, {prop::visible, false}});
    onHidden(params);
  } else {
    onStepEnd(id, params);
  }
}

// ---- implementations ----

Track tween(std::string object, pf::Channel channel, double from, double to, double seconds,
            int interp, int interpTo) {
  return {std::move(object),
          channel,
          {{0, interp, {from}}, {seconds, interpTo < 0 ? interp : interpTo, {to}}}};
}

pf::Handler stepEnd(Context& ctx, const std::string& frontEnd, const std::string& id) {
  return rt::bind(frontEnd + ".EventAnimEnd",
                  [&ctx, frontEnd, id] { ctx.rt.require(frontEnd, "EventAnimEnd", {id}); });
}

void playStep(Context& ctx, const std::string& frontEnd, const std::string& id, const Step& step) {
  bool started = false;
  for (std::size_t i = 0; i < step.tracks.size(); ++i) {
    const Track& tr = step.tracks[i];
    const bool carries = i == step.trigger;
    const bool ok = ctx.pf.anim.animate(tr.object, tr.channel, tr.keys, false,
                                        carries ? stepEnd(ctx, frontEnd, id) : pf::Handler());
    // Only the trigger track decides. With three tracks and trigger 2, a failed start of track 0
    // or 1 does not matter, while a trigger index past the end leaves started false and ends the
    // step at once.
    if (carries) started = ok;
  }
  if (started) return;
  if (!step.tracks.empty())
    ctx.pf.log.write(frontEnd + ": the animation of the step '" + id +
                     "' could not start; the step ends at once");
  // Without this direct call the front end would wait in Showing or Hiding for an end that never
  // comes.
  ctx.rt.require(frontEnd, "EventAnimEnd", {id});
}

Implementation::Implementation(Context& ctx, std::string kind)
    : ScriptModule(ctx, "int_" + kind + "_impl"), frontEnd_("int_" + kind) {}

void Implementation::install(const rt::Binder& op) {
  op(hook::kInit, [this] { onInit(); });
  op("ShowAnim", [this](const rt::Value& id, const rt::Args& a) {
    playStep(ctx_, frontEnd_, id.toString(), showStep(a));
  });
  op("HideAnim", [this](const rt::Value& id, const rt::Args& a) {
    playStep(ctx_, frontEnd_, id.toString(), hideStep(a));
  });
  onInstall(op);
}

void Implementation::publish(std::string_view key, rt::Value v) {
  if (auto t = table()) t->set(rt::Value::interned(key), std::move(v));
}

// The step id is the last argument, and build receives the whole list including it. Without
// arguments the id is empty and ends up in onStepEnd.
void Implementation::animation(const rt::Binder& op, const std::string& opName,
                               std::function<Step(const rt::Args&)> build) {
  op(opName, [this, build = std::move(build)](const rt::Args& a) {
    playStep(ctx_, frontEnd_, a.empty() ? "" : a.back().toString(), build(a));
  });
}

void Implementation::bind(const std::string& object, pf::PointerEvent ev,
                          const std::string& opName) {
  // The handler is text naming an operation of the front end: for int_map and opName Click it is
  // int_map.Click(), without arguments.
  scene().setHandler(object, ev, frontEnd_ + "." + opName + "()");
}

}  // namespace qv::widget
