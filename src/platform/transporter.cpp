#include "platform/transporter.h"

namespace qv::pf {

double flightDuration(FlightKind k) {
  switch (k) {
    // The inventory look's declared times: scene to slot, slot to pointer, back to the slot.
    case FlightKind::SceneToSlot:
      return 0.5;
    case FlightKind::SlotToPointer:
      return 0.1;
    case FlightKind::PointerToSlot:
      return 0.2;
    case FlightKind::SceneToTask:
      return 1.0;
    case FlightKind::SceneToMap:
      return 1.0;
  }
  return 1.0;
}

}  // namespace qv::pf
