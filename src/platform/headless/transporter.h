// The object transporter. A flying object is moved onto transporter_layer (keeping where it
// stands on screen and its size) and glides in a straight line to its target's position, which
// is followed while it moves (for SlotToPointer: the pointer). The arrival trigger is posted on
// the clock for the flight's due time when the flight starts, so it fires exactly once, then,
// whatever becomes of the object. On arrival a flight into a slot (SceneToSlot, PointerToSlot)
// attaches its object under the target at (0, 0), at the requested end scale; a flight to the
// pointer keeps the object on the layer under the pointer until it is stopped; any other flight
// leaves it standing on the target on the layer, for the trigger to place it.
#pragma once

#include <map>
#include <string>

#include "platform/headless/clock.h"
#include "platform/headless/scene_store.h"
#include "platform/pointer.h"
#include "platform/transporter.h"

namespace qv::pf::headless {

class HeadlessTransporter : public pf::Transporter {
 public:
  HeadlessTransporter(HeadlessScene& scene, HeadlessClock& clock);
  ~HeadlessTransporter() override;
  HeadlessTransporter(const HeadlessTransporter&) = delete;
  HeadlessTransporter& operator=(const HeadlessTransporter&) = delete;

  // The trigger is called with (object name).
  int fly(const std::string& obj, FlightKind kind, const std::string& target, Handler arrival,
          std::optional<double> endScale = std::nullopt, double reduction = 0) override;
  void cancel(int id) override;
  void stop(FlightKind kind, const std::string& obj = "") override;
  bool flying(const std::string& obj) const override;

  // Where SlotToPointer flights go.
  void setPointer(const pf::Pointer* pointer) { pointer_ = pointer; }
  std::size_t flightCount() const { return flights_.size(); }
  // Flights under way; one that arrived and follows the pointer ends nothing by itself.
  void listPending(std::vector<PendingWork>& out) const;

 private:
  struct Flight {
    std::string obj, target;
    FlightKind kind;
    Vec2 from;
    double start = 0, duration = 0;
    int trigger = 0;       // the clock's id of the arrival trigger
    bool moving = true;    // false once the object is gone or a newer flight took it over
    bool holding = false;  // a flight to the pointer that has arrived and follows it
    std::optional<double> endScale;
  };
  void land(int id, const Handler& arrival);
  void step();
  Vec2 destination(const Flight& f) const;
  void place(const std::string& obj, Vec2 field);

  HeadlessScene& scene_;
  HeadlessClock& clock_;
  const pf::Pointer* pointer_ = nullptr;
  std::map<int, Flight> flights_;
  int nextId_ = 1;
  int stepper_ = 0;
  int removeListener_ = 0;
};

}  // namespace qv::pf::headless
