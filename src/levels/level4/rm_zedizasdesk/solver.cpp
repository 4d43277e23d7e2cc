// The desk's e-mail as a person leaves it: once it is read the desk offers no step, and the way
// on to the car park is its close, which plays the video to the meeting.
#include "levels/level4/rm_zedizasdesk/rm_zedizasdesk.h"
#include "shared/calls/common_impl.h"

namespace qv::level4::zedizasdesk {

solve::Solver eMailClose() {
  return [](Context& ctx) -> solve::Moves {
    if (calls::common_impl::inMap(ctx) || !solve::reachable(ctx, kEMailClose)) return {};
    return {solve::click(kEMailClose)};
  };
}

}  // namespace qv::level4::zedizasdesk
