// The simulated clock. Time moves only in `advance`, in fixed steps of integer microseconds so
// every run is exact and repeatable. Each step first advances the registered steppers (animator,
// timers, video, transporter), which post what fell due, then fires the posted triggers in
// due-time order, start order within one instant, each as its own callback.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/types.h"
#include "runtime/runtime.h"

namespace qv::pf::headless {

// The platform-wide record of pending work, named here for the headless services.
using PendingWork = pf::PendingWork;

class HeadlessClock : public pf::Clock {
 public:
  using Micros = std::int64_t;
  static constexpr Micros kStep = 10'000;  // 1/100 s
  // More zero-time work than this in one step or one callback is taken for a runaway loop.
  static constexpr int kRunawayCap = 100'000;
  // The longest time the platform counts (a day): a timer, key, video or flight set longer
  // never comes, and one `advance` may not be longer.
  static constexpr double kLongest = 86'400;
  // "Never": far enough that no run reaches it, near enough that adding to it cannot overflow.
  static constexpr Micros kNever = INT64_MAX / 4;

  explicit HeadlessClock(rt::Runtime& rt);

  // ---- pf::Clock ----
  double now() const override { return static_cast<double>(now_) / 1e6; }
  // Negative, non-finite or longer than kLongest amounts are refused with a log line.
  // advance(0) runs one empty step.
  void advance(double seconds) override;
  void dispatch(const std::function<void()>& cb) override;
  void defer(std::function<void()> op) override;
  int schedule(double delay, std::function<void()> op) override;
  // Cancels a scheduled operation or a posted trigger; unknown ids are ignored.
  void cancel(int id) override;

  // ---- for the other headless services ----
  Micros nowMicros() const { return now_; }
  // Every length of time the services are handed comes through here: negative (and NaN, which
  // the entry points refuse with their own line first) is 0, beyond kLongest is kNever.
  static Micros micros(double seconds);
  // Steppers run in registration order at every step with the step's length in seconds
  // (at most kStep; a trailing partial step is shorter, advance(0) gives 0).
  int addStepper(std::function<void(double dt)> step);
  void removeStepper(int id);
  // A fresh start-order number: take one when a track, timer or flight starts, and pass it to
  // `post` so triggers of one instant fire in the order their work was started.
  std::uint64_t nextOrder() { return ++order_; }
  // Posts a trigger that fell due at `atMicros` (not later than now). Posted by a stepper, it
  // fires in this step's firing phase; posted anywhere else (a callback, a test), in the next
  // step. Answers an id for `cancel`.
  int post(Micros atMicros, std::uint64_t order, std::function<void()> op);
  // Runs a handler (function or code string) as one platform callback.
  void fire(const Handler& h, rt::Args args = {});
  // Inside a callback (dispatch, trigger or deferred operation).
  bool inCallback() const { return depth_ > 0; }
  std::size_t pendingCount() const { return due_.size(); }
  void listPending(std::vector<PendingWork>& out) const;
  rt::Runtime& runtime() { return rt_; }

 private:
  struct Entry {
    std::function<void()> op;
    std::tuple<Micros, std::uint64_t, int> key;
  };
  void step(Micros dt);
  void firePhase();
  void runGuarded(const std::function<void()>& op);
  void drainDeferred();

  rt::Runtime& rt_;
  Micros now_ = 0;
  std::uint64_t order_ = 0;
  int nextId_ = 1;
  int depth_ = 0;
  bool draining_ = false;
  std::map<int, Entry> entries_;
  std::set<std::tuple<Micros, std::uint64_t, int>> due_;  // (due time, start order, id)
  std::deque<std::function<void()>> deferred_;
  std::vector<std::pair<int, std::function<void(double)>>> steppers_;
  int nextStepper_ = 1;
};

}  // namespace qv::pf::headless
