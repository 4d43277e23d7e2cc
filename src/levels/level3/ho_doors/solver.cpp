// The door scene as a player starts it: Zediza's note, held out before any task list shows, is
// taken by a click; from then on the scene's task list leads.
#include "levels/level3/ho_doors/ho_doors.h"
#include "shared/calls/cmn.h"

namespace qv::level3::doors {

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    constexpr const char* kNote = "spr_doors_dialog_zediza6_note";
    if (calls::cmn::isEventDone(ctx, "clk_zedizanotes") || !solve::takesInput(ctx, kNote))
      return {};
    return {solve::click(kNote)};
  };
}

}  // namespace qv::level3::doors
