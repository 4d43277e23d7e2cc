// Simulated time. Nothing moves unless the caller advances it.
#pragma once

#include <functional>

namespace qv::pf {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  // Moves time forward, firing every end trigger and timer end that falls due, in due-time
  // order and, within one instant, in start order. Triggers never fire inside the call that
  // started them: advance(0) is the next step.
  virtual void advance(double seconds) = 0;
  // Runs `cb` as one platform callback; operations deferred inside it run after it returns.
  virtual void dispatch(const std::function<void()>& cb) = 0;
  // Queues an operation to run after the current callback returns (the level switch, the
  // pointer-release call). Outside any callback it runs at the end of the next dispatch.
  virtual void defer(std::function<void()> op) = 0;
  // Schedules `op` to run `delay` seconds from now as its own callback. Answers an id.
  virtual int schedule(double delay, std::function<void()> op) = 0;
  virtual void cancel(int id) = 0;
};

}  // namespace qv::pf
