// Timer objects counting down to their end trigger, or up as a stopwatch. A timer counts only
// while its object is live.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/headless/clock.h"
#include "platform/headless/scene_store.h"
#include "platform/timers.h"

namespace qv::pf::headless {

class HeadlessTimers : public pf::Timers {
 public:
  HeadlessTimers(HeadlessScene& scene, HeadlessClock& clock);
  ~HeadlessTimers() override;
  HeadlessTimers(const HeadlessTimers&) = delete;
  HeadlessTimers& operator=(const HeadlessTimers&) = delete;

  // The end trigger is read from the object when the countdown ends.
  bool play(const std::string& name) override;
  void stop(const std::string& name) override;
  bool running(const std::string& name) const override;
  double remaining(const std::string& name) const override;
  double elapsed(const std::string& name) const override;
  // Countdowns only: a stopwatch ends nothing.
  void listPending(std::vector<PendingWork>& out) const;

 private:
  struct Run {
    HeadlessClock::Micros length = 0;  // countdowns only
    HeadlessClock::Micros elapsed = 0;
    bool stopwatch = false;
    std::uint64_t order = 0;
    int pending = 0;  // posted end trigger
    HeadlessScene::Hold hold;
  };
  void step(double dt);

  HeadlessScene& scene_;
  HeadlessClock& clock_;
  int stepper_ = 0;
  int listener_ = 0;
  std::unordered_map<std::string, Run> runs_;
};

}  // namespace qv::pf::headless
