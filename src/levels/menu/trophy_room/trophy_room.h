// What the three trophy rooms (achievements, collectables, bonus picture) share about a visit:
// in the menu level they are entered from and left for the extras room; inside a chapter the
// HUD is made deaf and faded out while the room is shown, and leaving switches straight back to
// the room the framework still records as current, since the way in did not save one.
#pragma once

#include <span>
#include <string>

#include "shared/context.h"

namespace qv::menu::trophy_room {

struct Visit {
  const char* ambience;
  // The widgets whose input goes off at the entry from a chapter.
  std::span<const char* const> deafWidgets;
  // Whether `PreClose` stops the room's ambience (the achievements room leaves it to the next).
  bool stopAmbienceOnLeave = true;
};

// The achievements room silences the bonus counter too; the other two leave it its input, so
// the counter leads on from the collectables room.
extern const Visit kAchievements, kCollectables, kBonusPicture;

bool inChapter(Context& ctx);

// The first steps of `PreOpen`: the shown flag, the hint-elsewhere dialog hidden, the room's
// ambience and, in a chapter, the HUD deaf and faded out.
void enter(Context& ctx, const Visit& visit);
// The last step of `PreOpen`: the port layer's bottom strip, where it exists and is fully
// opaque, is made transparent and the fact noted in `sbbu_alp`.
void hideBottomStrip(Context& ctx);
// `Exit` and `Hide` after the room's click: back to the extras room, or to the chapter room.
void leave(Context& ctx);
void preClose(Context& ctx, const Visit& visit);
void close(Context& ctx);

// One entry of the achievement tooltip: the title and the text (string ids), both in white.
rt::Value tooltipEntry(const std::string& title, const std::string& text);

}  // namespace qv::menu::trophy_room
