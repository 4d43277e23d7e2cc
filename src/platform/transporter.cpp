#include "platform/transporter.h"

namespace qv::pf {

double flightDuration(FlightKind k) {
  switch (k) {
    case FlightKind::SceneToSlot:
      return 1.0;
    case FlightKind::SlotToPointer:
      return 0.2;
    case FlightKind::PointerToSlot:
      return 0.3;
    case FlightKind::SceneToTask:
      return 1.0;
    case FlightKind::SceneToMap:
      return 1.0;
  }
  return 1.0;
}

}  // namespace qv::pf
