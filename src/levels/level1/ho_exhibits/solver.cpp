// Exhibits' placements as a player makes them: the loose objects by their hint records, then the
// picture pieces onto their marks.
#include <string>

#include "levels/level1/ho_exhibits/ho_exhibits.h"
#include "shared/calls/cmn.h"

namespace qv::level1::exhibits {

namespace {

constexpr const char* kScene = "ho_exhibits";

std::string hintField(Context& ctx, const std::string& event, const char* field) {
  const rt::Value v = rt::getPath(ctx.rt.global("game"), {"hint", event, field});
  return v.isString() ? v.str() : "";
}

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    if (auto names = ctx.rt.global("game").get("progress_names").table())
      for (const rt::Value& n : names->list()) {
        const std::string event = n.isString() ? n.str() : "";
        if (hintField(ctx, event, "type") != "use" || hintField(ctx, event, "zz") != kScene ||
            calls::cmn::isEventDone(ctx, event))
          continue;
        const std::string item = hintField(ctx, event, "inv_obj");
        if (solve::takesInput(ctx, item))
          return {solve::drag(item, hintField(ctx, event, "use_place"))};
      }
    const auto placed = solve::savedBoard(ctx, "win_exhibits");
    auto& pointer = ctx.pf.pointer;
    for (int i = 1; i <= kPieces; ++i) {
      const std::string picture = "spr_exhibits_puzzle_part" + std::to_string(i);
      const auto from = pointer.centreOf(picture);
      // The pieces wait behind the secret door until the exhibits are all found.
      if ((placed && placed->get(i).num(0) == 1) || !from ||
          pointer.objectAt(from->x, from->y) != picture)
        continue;
      const Piece& p = kPiece[i - 1];
      return solve::dragAlong(*from, {p.targetX, p.targetY});
    }
    return {};
  };
}

}  // namespace qv::level1::exhibits
