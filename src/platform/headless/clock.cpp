/*
 * Splits requested time into steps of integer microseconds and runs each step in two parts, the
 * steppers and then the triggers that are due. A pending trigger is held twice, in entries_ by id
 * and in due_ by firing order, and the two must change together. Triggers run through dispatch,
 * which counts nesting in depth_ and runs the deferred operations once the outermost callback has
 * returned.
 */
#include "platform/headless/clock.h"

#include <cmath>
#include <exception>
#include <utility>

namespace qv::pf::headless {

HeadlessClock::HeadlessClock(rt::Runtime& rt) : rt_(rt) {}

// Written as !(seconds > 0) so that NaN also gives 0. Infinity passes on to the next test and
// becomes kNever, so llround gets only values it can represent.
HeadlessClock::Micros HeadlessClock::micros(double seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds > kLongest) return kNever;
  return static_cast<Micros>(std::llround(seconds * 1e6));
}

void HeadlessClock::advance(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongest) {
    rt_.log("clock: refused to advance by " + rt::formatNumber(seconds) + " s");
    return;
  }
  // 0.025 s is 25,000 microseconds and runs as steps of 10,000, 10,000 and 5,000. An amount that
  // rounds to 0 still runs one step, so triggers already due fire.
  Micros left = micros(seconds);
  if (left == 0) return step(0);
  while (left > 0) {
    Micros dt = left < kStep ? left : kStep;
    step(dt);
    left -= dt;
  }
}

void HeadlessClock::step(Micros dt) {
  now_ += dt;
  const double seconds = static_cast<double>(dt) / 1e6;
  // A stepper may add or remove steppers (a trigger never runs here), so walk by index over a
  // copy of the ids.
  std::vector<int> ids;
  ids.reserve(steppers_.size());
  for (auto& s : steppers_) ids.push_back(s.first);
  for (int id : ids) {
    for (auto& s : steppers_) {
      if (s.first != id) continue;
      // Called through a copy, since the stepper may remove itself or make steppers_ reallocate
      // while it runs. The break then leaves the loop before s is used again.
      auto f = s.second;
      runGuarded([&] { f(seconds); });
      break;
    }
  }
  firePhase();
}

void HeadlessClock::firePhase() {
  // Only what was due when the phase began fires now: the batch is taken before any trigger
  // runs, so whatever the triggers post or schedule for "now" waits for the next step and no
  // trigger fires inside the call that started it.
  std::vector<int> batch;
  for (const auto& [due, order, id] : due_) {
    if (due > now_) break;
    batch.push_back(id);
  }
  if (static_cast<int>(batch.size()) > kRunawayCap) {
    rt_.log("clock: more than " + std::to_string(kRunawayCap) +
            " triggers due in one step; the rest wait for the next step");
    // With 100,250 due, the last 250 ids are only cut from the batch; their entries stay in both
    // containers.
    batch.resize(kRunawayCap);
  }
  for (int id : batch) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;  // cancelled by an earlier trigger of this step
    // Taken out of both containers before it runs, so a trigger that cancels its own id finds
    // nothing.
    auto op = std::move(it->second.op);
    due_.erase(it->second.key);
    entries_.erase(it);
    dispatch(op);
  }
}

void HeadlessClock::runGuarded(const std::function<void()>& op) {
  try {
    op();
  } catch (const std::exception& e) {
    rt_.reportError(e.what());
  } catch (...) {
    rt_.reportError("unknown error in a platform callback");
  }
}

void HeadlessClock::dispatch(const std::function<void()>& cb) {
  ++depth_;
  runGuarded(cb);
  --depth_;
  if (depth_ == 0 && !draining_) drainDeferred();
}

void HeadlessClock::drainDeferred() {
  draining_ = true;
  int ran = 0;
  while (!deferred_.empty()) {
    // Operations deferred while draining join this same loop, so a chain that keeps deferring ends
    // only here.
    if (++ran > kRunawayCap) {
      rt_.log("clock: more than " + std::to_string(kRunawayCap) +
              " deferred operations after one callback; dropped " +
              std::to_string(deferred_.size()));
      deferred_.clear();
      break;
    }
    auto op = std::move(deferred_.front());
    deferred_.pop_front();
    ++depth_;
    runGuarded(op);
    --depth_;
  }
  draining_ = false;
}

// Only queues: an operation deferred outside a callback waits until the next outermost dispatch
// ends.
void HeadlessClock::defer(std::function<void()> op) {
  if (op) deferred_.push_back(std::move(op));
}

void HeadlessClock::listPending(std::vector<PendingWork>& out) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) out.push_back({"call", "", false});
}

int HeadlessClock::schedule(double delay, std::function<void()> op) {
  if (std::isnan(delay)) {
    rt_.log("clock: a delay that is not a number is taken as 0");
    delay = 0;
  }
  return post(now_ + micros(delay), nextOrder(), std::move(op));
}

int HeadlessClock::post(Micros atMicros, std::uint64_t order, std::function<void()> op) {
  const int id = nextId_++;
  // The id ends the key, so triggers with equal time and order stay distinct in the set.
  Entry e{std::move(op), {atMicros, order, id}};
  due_.insert(e.key);
  entries_.emplace(id, std::move(e));
  return id;
}

void HeadlessClock::cancel(int id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  due_.erase(it->second.key);
  entries_.erase(it);
}

void HeadlessClock::fire(const Handler& h, rt::Args args) {
  if (!isHandler(h)) return;
  dispatch([&] { rt_.runHandler(h, args); });
}

int HeadlessClock::addStepper(std::function<void(double dt)> step) {
  const int id = nextStepper_++;
  steppers_.emplace_back(id, std::move(step));
  return id;
}

void HeadlessClock::removeStepper(int id) {
  std::erase_if(steppers_, [id](const auto& s) { return s.first == id; });
}

}  // namespace qv::pf::headless
