// A visit to a trophy room (achievements, collectables) from inside a chapter: the HUD is made
// deaf so nothing else starts while the room change runs, the close-up and the zone are put
// away, and the room change leaves the resume room alone so the trophy room brings the player
// back to the room left. The map and the edition widgets (achievement strip, bonus counter)
// each start it with their own widgets, room and extra steps.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "shared/context.h"

namespace qv::trophy {

struct Visit {
  std::string room;                      // "rm_achievements", "rm_collectable" ...
  std::span<const char* const> widgets;  // identifiers whose input goes off
  bool clickSound = true;
  std::function<void()> afterRoomChange;  // e.g. closing the map when it stayed open
};

// The widgets every visit silences.
inline constexpr const char* kHudWidgets[] = {
    "InterfaceWidget_Achiev",   "InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
    "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMap",    "InterfaceWidget_BtnMenu"};

void start(Context& ctx, const Visit& visit);

// The chapter map still marked open after the visit's room change is closed (`CloseLd`).
void closeMapIfOpen(Context& ctx);

}  // namespace qv::trophy
