// Helping as a player plays it: the items watched as they fly, the red and yellow ones clicked
// away once they are on the field, the violet ones let through.
#include <string>

#include "levels/level2/mg_helping/field.h"
#include "levels/level2/mg_helping/mg_helping.h"
#include "platform/names.h"

namespace qv::level2::helping {

namespace {

// Shorter than any stretch an item flies on the field before it arrives.
constexpr double kWatch = 0.5;

bool violetPicture(const std::string& resource) {
  return resource.find("/violet_") != std::string::npos;
}

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    for (int s = 1; s <= kSlots; ++s) {
      const std::string it = item(s);
      if (!solve::takesInput(ctx, it) ||
          violetPicture(ctx.pf.scene.getProp(picture(s), prop::resource).toString()))
        continue;
      const auto at = ctx.pf.pointer.centreOf(it);
      // Only where a press lands on the item itself, inside the field.
      if (at && at->x >= 0 && at->x <= 1024 && at->y >= 0 && at->y <= 768 &&
          ctx.pf.pointer.objectAt(at->x, at->y) == it)
        return {solve::click(it), solve::wait(kWatch)};
    }
    return {solve::wait(kWatch)};
  };
}

}  // namespace qv::level2::helping
