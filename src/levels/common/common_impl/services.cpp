// The hooks of `common_impl` that the framework's services and message handlers end in.
#include "levels/common/common_impl/services.h"

#include "runtime/bind.h"
#include "shared/calls/common.h"
#include "shared/calls/widgets.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Operations the framework calls at fixed points for the game to hook into; this game does
// nothing there. A file that gives one of them a body keeps it, whatever the assembly order.
const char* const kEmptyHooks[] = {
    "UpdateGameMode",     "SaveInterfaceTimers", "ButtonLock_Click",     "ButtonMenu_Click",
    "FrameSubroom_Click", "GotoMainMenu",        "Application_Unpaused", "Application_Closing",
};

// The room of the chapter the player stands in: the last room saved, or the room a scene or a
// minigame was entered from.
std::string playersRoom(Context& ctx) {
  const rt::Value rooms = ctx.rt.global("game").get("map_rooms");
  const std::string room = calls::common::currentRoomName(ctx);
  return rooms.get(room).isNil() ? calls::common::prevRoomName(ctx) : room;
}

}  // namespace

void installImplServices(rt::Table& impl, CommonImplState& st, Context& ctx) {
  // The guide opens (at the saved page) on the room the player stands in, once they have moved
  // to another room since its last opening; in the same room it opens where they left it.
  const rt::Binder op(impl, "common_impl");
  op("ButtonGuide_Click", [&ctx, &st] {
    const std::string room = playersRoom(ctx);
    if (room.empty() || room == st.guideRoom) return;
    st.guideRoom = room;
    if (const long long page = calls::widgets::strategyGuidePageOfRoom(ctx, room); page > 0)
      setGuidePage(savedState(ctx), page);
  });
  for (const char* name : kEmptyHooks)
    if (!impl.get(name).isFunction())
      impl.set(name, rt::bind(std::string("common_impl.") + name, [] { return rt::Value(); }));
}

}  // namespace qv
