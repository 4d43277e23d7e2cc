// The object transporter: flights on its own layer with a fixed duration each.
#pragma once

#include <string>

#include "platform/types.h"

namespace qv::pf {

enum class FlightKind { SceneToSlot, SlotToPointer, PointerToSlot, SceneToTask, SceneToMap };
// Fixed durations in seconds, per kind.
double flightDuration(FlightKind k);

class Transporter {
 public:
  virtual ~Transporter() = default;
  // Flies `obj` towards `target` (an object name; for SlotToPointer the pointer). Exactly one
  // arrival trigger per flight, also when the object was deleted on the way. Answers an id, or
  // 0 when the object does not exist (the trigger then still fires once, next step).
  virtual int fly(const std::string& obj, FlightKind kind, const std::string& target,
                  Handler arrival) = 0;
  // Cancels a flight; its trigger does not fire.
  virtual void cancel(int id) = 0;
  virtual bool flying(const std::string& obj) const = 0;
};

}  // namespace qv::pf
