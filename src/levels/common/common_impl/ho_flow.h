// What the hidden-object flow of `common_impl` shares between its files: the scene-progress
// service (ho_progress.cpp), the completion and gates (ho_completion.cpp), the puzzle bracket
// (puzzles.cpp) and the achievements with their timed checks (achievements.cpp).
#pragma once

#include <optional>
#include <string>

#include "levels/common/common_impl/common_impl.h"
#include "platform/types.h"

namespace qv::hoflow {

// The extras (achievements, timed checks) count only in the collector's and survey editions.
bool extrasEdition(Context& ctx);
// A name's text after its first "_" ("" for a name without one).
std::string stemOf(const std::string& name);
// The scene module's field, nil while the module or the field is missing.
rt::Value sceneField(Context& ctx, const std::string& module, const char* field);
// `game.relations[scene].exitroom`; nil (reported by `op`) when the scene has none.
rt::Value exitRoom(Context& ctx, const char* op, const std::string& scene);

// The find caption's horizontal place for a text `width` wide standing at x: kept inside the
// game field (or the wide screen's bounds) with a margin of 10.
double captionX(double x, double width, bool wide);
// Its vertical place: never closer than 40 to the top; there is no bottom bound.
double captionY(double y);
// Shows the caption of `object` (string `stringId`) over it, or at `at`, on the transporter
// layer; answers the group's name, "" when all five names of the object are in use.
std::string showCaption(Context& ctx, const std::string& object, const std::string& stringId,
                        std::optional<pf::Vec2> at);

// The stopwatch of the scene on screen, read after a find (achievements.cpp).
void stopwatchReading(Context& ctx);

}  // namespace qv::hoflow
