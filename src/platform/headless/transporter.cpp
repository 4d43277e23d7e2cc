/*
 * Carries objects between scene, slots and pointer as timed flights. fly() lifts the object onto
 * the transporter layer, posts the arrival on the clock and files a Flight; step() then only
 * updates positions, and land() does the arrival when the clock calls it. Clearing `moving` makes
 * both leave the object alone while the arrival is still told. cancel() and stop() withdraw a
 * pending arrival along with the flight.
 */
#include "platform/headless/transporter.h"

#include <algorithm>
#include <vector>

#include "platform/headless/geometry.h"

namespace qv::pf::headless {

HeadlessTransporter::HeadlessTransporter(HeadlessScene& scene, HeadlessClock& clock)
    : scene_(scene), clock_(clock) {
  stepper_ = clock_.addStepper([this](double) { step(); });
  removeListener_ = scene_.addRemoveListener([this](const std::string& name) {
    for (auto& [id, f] : flights_) {
      // The record has to stay: without it land() would return early and the arrival would not be
      // told.
      if (f.obj == name) f.moving = false;
    }
  });
}

HeadlessTransporter::~HeadlessTransporter() {
  clock_.removeStepper(stepper_);
  scene_.removeRemoveListener(removeListener_);
}

Vec2 HeadlessTransporter::destination(const Flight& f) const {
  if (f.kind == FlightKind::SlotToPointer && pointer_) return pointer_->position();
  if (scene_.peek(f.target)) return scene_.positionIn(f.target, "");
  return f.from;  // nowhere to go: it waits where it took off
}

// Puts the object's origin at a point of the game field, in the transporter layer's space.
void HeadlessTransporter::place(const std::string& obj, Vec2 field) {
  const auto at = geom::Frame::of(scene_, roots::kTransporter).fromField(field);
  if (!at) return;
  scene_.setProp(obj, "x", Value(at->x));
  scene_.setProp(obj, "y", Value(at->y));
}

void HeadlessTransporter::land(int id, const Handler& arrival) {
  auto it = flights_.find(id);
  if (it == flights_.end()) return;
  // A copy, because the record may be erased before the arrival is fired, and because removing the
  // object below clears `moving` in the stored record through the remove listener.
  const Flight f = it->second;
  const bool intoSlot = f.kind == FlightKind::SceneToSlot || f.kind == FlightKind::PointerToSlot;
  if (f.moving && intoSlot && scene_.peek(f.target)) {
    scene_.attach(f.obj, f.target);
    scene_.setProp(f.obj, "x", Value(0));
    scene_.setProp(f.obj, "y", Value(0));
    if (f.endScale) {
      scene_.setProp(f.obj, "scale_x", Value(*f.endScale));
      scene_.setProp(f.obj, "scale_y", Value(*f.endScale));
    }
  } else if (f.moving && f.kind == FlightKind::SceneToTask) {
    scene_.remove(f.obj);
  } else if (f.moving) {
    // A slot flight whose target is gone also ends here, and destination() then gives its take-off
    // point.
    place(f.obj, destination(f));
  }
  if (f.moving && f.kind == FlightKind::SlotToPointer)
    it->second.holding = true;  // it stays under the pointer until it is stopped
  else
    flights_.erase(it);
  clock_.fire(arrival, {Value(f.obj)});
}

int HeadlessTransporter::fly(const std::string& obj, FlightKind kind, const std::string& target,
                             Handler arrival, std::optional<double> endScale, double reduction) {
  const int id = nextId_++;
  // A 2 s flight with a reduction of 0.25 takes 1.5 s; the clamp leaves at least a tenth of the
  // time.
  const double duration = flightDuration(kind) * (1 - std::clamp(reduction, 0.0, 0.9));
  auto land = [this, id, arrival = std::move(arrival)] { this->land(id, arrival); };

  if (!scene_.peek(obj)) {
    // Nothing to fly, but whoever waits for the arrival is still told, once, at the next step.
    const int trigger = clock_.post(clock_.nowMicros(), clock_.nextOrder(), std::move(land));
    // Filed as not moving, so step() passes over it and land() does nothing but fire the arrival.
    flights_[id] = {obj, target, kind, {}, clock_.now(), 0, trigger, false, false, endScale};
    return 0;
  }

  for (auto& [other, f] : flights_) {
    if (f.obj == obj) f.moving = false;
  }
  // Position and scale are read before the attach, since they depend on the parent it changes.
  const Vec2 from = scene_.positionIn(obj, "");
  const Vec2 scale = scene_.scaleIn(obj, "");
  scene_.attach(obj, roots::kTransporter);
  const Vec2 layerScale = scene_.scaleIn(roots::kTransporter, "");
  place(obj, from);
  // Dividing by the layer's scale keeps the size on screen: 0.5 on a layer scaled by 2 becomes
  // 0.25. With a layer scale of 0 there is nothing to divide by, and the scale is taken as it is.
  scene_.setProp(obj, "scale_x", Value(layerScale.x ? scale.x / layerScale.x : scale.x));
  scene_.setProp(obj, "scale_y", Value(layerScale.y ? scale.y / layerScale.y : scale.y));

  const int trigger = clock_.post(clock_.nowMicros() + HeadlessClock::micros(duration),
                                  clock_.nextOrder(), std::move(land));
  flights_[id] = {obj, target, kind, from, clock_.now(), duration, trigger, true, false, endScale};
  return id;
}

void HeadlessTransporter::step() {
  const double now = clock_.now();
  for (auto& [id, f] : flights_) {
    if (!f.moving || f.duration <= 0) continue;
    const double t = f.holding ? 1.0 : std::min(1.0, (now - f.start) / f.duration);
    const Vec2 to = destination(f);
    // Worked out from the take-off point each time, so errors don't add up and a moving target is
    // followed. Flying from x 100 to x 300 over 2 s, the object is at 150 after 0.5 s.
    place(f.obj, {f.from.x + (to.x - f.from.x) * t, f.from.y + (to.y - f.from.y) * t});
  }
}

void HeadlessTransporter::cancel(int id) {
  auto it = flights_.find(id);
  if (it == flights_.end()) return;
  clock_.cancel(it->second.trigger);
  flights_.erase(it);
}

void HeadlessTransporter::stop(FlightKind kind, const std::string& obj) {
  std::vector<int> ids;
  for (const auto& [id, f] : flights_)
    if (f.kind == kind && (obj.empty() || f.obj == obj)) ids.push_back(id);
  // The ids are gathered first because cancel() erases from the map the loop above walks.
  for (int id : ids) cancel(id);
}

void HeadlessTransporter::listPending(std::vector<PendingWork>& out) const {
  for (const auto& [id, f] : flights_)
    if (f.moving && !f.holding) out.push_back({"flight", f.obj, false});
}

bool HeadlessTransporter::flying(const std::string& obj) const {
  // An object held under the pointer still counts as flying, though listPending() leaves it out.
  return std::any_of(flights_.begin(), flights_.end(),
                     [&](const auto& e) { return e.second.obj == obj && e.second.moving; });
}

}  // namespace qv::pf::headless
