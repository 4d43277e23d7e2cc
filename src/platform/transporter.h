// The object transporter: flights on its own layer with a fixed duration each. A flight into a
// slot ends with its object in the slot; a flight to the pointer ends holding the object there,
// following every move, until it is stopped; a flight to a task-panel line ends by deleting its
// object, which the panel relies on to be gone from the scene.
#pragma once

#include <optional>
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
  // SceneToSlot and PointerToSlot flights end attached under the target at (0, 0), at
  // `endScale` on both axes when one is given. `reduction` is the share of the kind's duration
  // cut off (0.2 flies in 80 % of the time), kept below 1.
  virtual int fly(const std::string& obj, FlightKind kind, const std::string& target,
                  Handler arrival, std::optional<double> endScale = std::nullopt,
                  double reduction = 0) = 0;
  // Cancels a flight; its trigger does not fire.
  virtual void cancel(int id) = 0;
  // Cancels every flight of the kind, or only those of `obj` when it is given; an object held on
  // the pointer stays where it is.
  virtual void stop(FlightKind kind, const std::string& obj = "") = 0;
  virtual bool flying(const std::string& obj) const = 0;
};

}  // namespace qv::pf
