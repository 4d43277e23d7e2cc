// Typed calls into the chapter map's implementation `int_map_impl`.
#pragma once

#include "shared/context.h"

namespace qv::calls::map {

// Closes the map at once, without its animation (a room change left it open).
inline void closeLd(Context& ctx) {
  ctx.rt.call("int_map_impl", "CloseLd");
}

inline void createRooms(Context& ctx, const rt::Value& level) {
  ctx.rt.call("int_map_impl", "CreateRooms", {level});
}
inline void openRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("int_map_impl", "OpenRoom", {room});
}
inline void blockRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("int_map_impl", "BlockRoom", {room});
}
inline void decreaseRoomTasks(Context& ctx, const rt::Value& room) {
  ctx.rt.call("int_map_impl", "DecreaseRoomTasks", {room});
}

inline void addRoomCollectible(Context& ctx, const rt::Value& room) {
  ctx.rt.call("int_map_impl", "AddRoomCollectible", {room});
}
}  // namespace qv::calls::map
