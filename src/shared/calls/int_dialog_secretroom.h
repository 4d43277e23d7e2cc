// Typed calls into the replay result dialog `int_dialog_secretroom`, by name through the runtime,
// so that a replay without the dialog skips them.
#pragma once

#include "shared/context.h"

namespace qv::calls::int_dialog_secretroom {

// Stops the replay's run clock and records the run's time; a second call changes nothing.
inline void stopTimer(Context& ctx) {
  ctx.rt.call("int_dialog_secretroom", "StopTimer");
}
// Opens the result dialog, which leads back to the extras room on its own.
inline void showAnim(Context& ctx) {
  ctx.rt.call("int_dialog_secretroom", "ShowAnim");
}

}  // namespace qv::calls::int_dialog_secretroom
