// Keeps the rules: the typed calls call by name.
#pragma once

#include "shared/context.h"

inline bool isEventDone(Context& ctx, const char* event) {
  return ctx.rt.call("cmn", "IsEventDone", {event}).truthy();
}
