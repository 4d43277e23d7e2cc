/*
 * Counts timers as runs keyed by object name, all advanced by one stepper on the clock. A
 * countdown that reaches its length stays in the table with its end trigger posted, and leaves
 * when that trigger runs or a stop cancels it. Removing the object from the scene takes the same
 * path as a stop. Times are kept in microseconds and handed out in seconds.
 */
#include "platform/headless/timers.h"

#include <algorithm>

namespace qv::pf::headless {

HeadlessTimers::HeadlessTimers(HeadlessScene& scene, HeadlessClock& clock)
    : scene_(scene), clock_(clock) {
  stepper_ = clock_.addStepper([this](double dt) { step(dt); });
  listener_ = scene_.addRemoveListener([this](const std::string& obj) { stop(obj); });
}

HeadlessTimers::~HeadlessTimers() {
  clock_.removeStepper(stepper_);
  scene_.removeRemoveListener(listener_);
  // The posted triggers capture `this`, so none may stay on the clock after the destructor.
  for (auto& [name, r] : runs_) clock_.cancel(r.pending);
}

bool HeadlessTimers::play(const std::string& name) {
  ObjectProps* p = scene_.peekEdit(name);
  if (!p || p->kind != ObjKind::Timer) {
    scene_.log().write("[debug] timer: " + std::string(p ? "'" + name + "' is not a timer"
                                                         : "no object '" + name + "'"));
    return false;
  }
  stop(name);  // a restart counts from the full time again
  Run r;
  r.stopwatch = p->stopwatch;
  // Zero or negative seconds give a length of 0, which ends in the first step that finds the
  // object live.
  r.length = HeadlessClock::micros(std::max(0.0, p->seconds));
  r.order = clock_.nextOrder();
  p->playing = true;
  runs_[name] = r;
  return true;
}

void HeadlessTimers::stop(const std::string& name) {
  auto it = runs_.find(name);
  if (it == runs_.end()) return;
  clock_.cancel(it->second.pending);
  runs_.erase(it);
  if (ObjectProps* p = scene_.peekEdit(name)) p->playing = false;
}

void HeadlessTimers::listPending(std::vector<PendingWork>& out) const {
  // Start orders are unique, so sorting by them alone settles the order.
  std::vector<std::pair<std::uint64_t, const std::string*>> live;
  for (const auto& [name, r] : runs_)
    if (!r.stopwatch && r.pending == 0) live.emplace_back(r.order, &name);
  std::sort(live.begin(), live.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, name] : live) out.push_back({"timer", *name, false});
}

bool HeadlessTimers::running(const std::string& name) const {
  auto it = runs_.find(name);
  return it != runs_.end() && it->second.pending == 0;
}

double HeadlessTimers::remaining(const std::string& name) const {
  auto it = runs_.find(name);
  if (it == runs_.end()) return 0;
  const Run& r = it->second;
  return static_cast<double>(
             r.stopwatch ? r.elapsed : std::max<HeadlessClock::Micros>(0, r.length - r.elapsed)) /
         1e6;
}

double HeadlessTimers::elapsed(const std::string& name) const {
  auto it = runs_.find(name);
  return it == runs_.end() ? 0 : static_cast<double>(it->second.elapsed) / 1e6;
}

void HeadlessTimers::step(double dt) {
  const auto d = HeadlessClock::micros(dt);
  for (auto& [name, r] : runs_) {
    // A countdown already posted is passed over, or every further step would post its trigger
    // again.
    if (r.pending || !scene_.liveProps(name, r.hold)) continue;
    r.elapsed += d;
    if (r.stopwatch || r.elapsed < r.length) continue;
    // The end is dated back to where it fell inside the step: with a length of 1 s, 0.9 s elapsed
    // and a step of 0.25 s, the overshoot is 0.15 s, so the trigger is posted for 0.15 s before
    // now.
    const auto at = clock_.nowMicros() - std::min(d, r.elapsed - r.length);
    r.elapsed = r.length;
    r.pending = clock_.post(at, r.order, [this, name = name] {
      auto it = runs_.find(name);
      if (it == runs_.end()) return;
      // Erased before the handler runs, so a handler that plays the same timer again keeps its new
      // run.
      runs_.erase(it);
      ObjectProps* p = scene_.peekEdit(name);
      if (!p) return;
      p->playing = false;
      Handler h = p->end_trigger;
      clock_.runtime().runHandler(h);
    });
  }
}

}  // namespace qv::pf::headless
