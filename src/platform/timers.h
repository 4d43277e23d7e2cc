// Timer objects: scene objects of kind Timer that count down to their end trigger, or count up
// as a stopwatch.
#pragma once

#include <string>

#include "platform/types.h"

namespace qv::pf {

class Timers {
 public:
  virtual ~Timers() = default;
  // Starts (or restarts from the full time) the timer object with its `seconds`, `stopwatch`
  // and `end_trigger` properties. False when the object is missing or not a timer.
  virtual bool play(const std::string& name) = 0;
  // Stops it; nothing fires.
  virtual void stop(const std::string& name) = 0;
  virtual bool running(const std::string& name) const = 0;
  // Seconds left of a countdown; seconds counted of a stopwatch.
  virtual double remaining(const std::string& name) const = 0;
  virtual double elapsed(const std::string& name) const = 0;
};

}  // namespace qv::pf
