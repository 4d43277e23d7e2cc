// Rooms and zoom zones as the game asks for them through `common`: `GotoRoom` with its
// bookkeeping and drain, the start room, the recorded rooms, the zone openings and closings with
// the record of the open zone, and the platform's drop test within the place on screen.
#include <algorithm>

#include "platform/messages.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/common/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// `common` of the track named by `currentprogress` of the saved record.
rt::TablePtr resumeRecord(Context& ctx) {
  auto record = savedState(ctx);
  return trackCommon(currentTrack(record));
}

// Rooms and zone changes hide a popup that the port layer opened by itself.
void hidePortPopup(Context& ctx) {
  auto port = ctx.rt.module("port");
  if (!port || !port->get("active_popup").truthy()) return;
  port->set("active_popup", false);
  calls::interface::popupHide(ctx);
}

bool hasScene(Context& ctx, const rt::Value& name) {
  return name.isString() && !name.str().empty() && ctx.pf.scene.exists(name.str());
}

void gotoRoom(Context& ctx, CommonState& st, const rt::Args& a) {
  const rt::Value room = rt::arg(a, 0);
  if (!hasScene(ctx, room)) {
    ctx.pf.log.write("common.GotoRoom: the room '" + rt::excerpt(room.toString()) +
                     "' has no scene object; staying in '" + roomOnScreen(ctx) + "'");
    return;
  }
  // The previous room and the drain must see the room the running switch leaves on screen.
  if (calls::room::isSwitching(ctx)) {
    calls::room::afterSwitch(ctx, rt::bind("common.GotoRoom.later", [&ctx, a] {
                               return calls::common::gotoRoomWith(ctx, a);
                             }));
    return;
  }
  const rt::Value dontsave = rt::arg(a, 2);
  auto cmn = cmnTable(ctx);
  const bool inMenu = cmn && cmn->get("is_inmenunow").truthy();
  if (!inMenu && !dontsave.truthy()) {
    st.previousRoom = roomOnScreen(ctx);
    st.currentRoom = room;
    if (auto resume = resumeRecord(ctx)) resume->set("currentroom", room);
    calls::common::callRoomEventHandlers(ctx, room);
  }
  calls::interface::cheaterUpdateRoom(ctx, room);
  const rt::Value fade = rt::arg(a, 1).isNil() ? rt::Value(1) : rt::arg(a, 1);
  calls::port::grmLightOn(ctx, room);
  calls::port::videoResizeInRoom(ctx, room);
  ctx.pf.bus.send(pf::msg::kZoomReset);
  calls::port::scale(ctx, 1, room);
  hidePortPopup(ctx);
  calls::common_impl::gotoRoom(ctx, room, fade, dontsave);
  calls::room::switchTo(ctx, room);
}

// The level's list, or a module of its own folder (the chapter's end room, loaded by its set-up).
bool levelRoom(Context& ctx, const CommonState& st, const std::string& name) {
  if (std::find(st.levelRooms.begin(), st.levelRooms.end(), name) != st.levelRooms.end())
    return true;
  const auto stem = objectName(name);
  return stem && plainName(name) &&
         ctx.rt.hasModuleFor("assets/levels/" + st.level + "/" + name + "/mod_" + *stem);
}

// A saved room is taken only from the level's own rooms: the menu level's rooms that a chapter
// loads too (the credits, the trophy rooms) have scene objects, but a chapter cannot go on
// from them.
void gotoStartRoom(Context& ctx, const CommonState& st, const rt::Value& room) {
  rt::Value target = room;
  if (auto resume = resumeRecord(ctx)) {
    const rt::Value saved = resume->get("currentroom");
    const std::string name = nameOrEmpty(saved);
    const bool ours = levelRoom(ctx, st, name);
    const bool shown = hasScene(ctx, saved);
    if (ours && shown)
      target = saved;
    else if (shown || !name.empty() || (!saved.isNil() && !saved.isString()))
      ctx.pf.log.write("common.GotoStartRoom: the saved room '" + rt::excerpt(saved.toString()) +
                       (shown ? "' is none of this level's rooms" : "' has no scene object") +
                       "; starting in '" + rt::excerpt(room.toString()) + "'");
  }
  calls::common::gotoRoom(ctx, target, 0);
}

// ---- zoom zones ----

rt::Value openZone(Context& ctx) {
  auto cmn = cmnTable(ctx);
  return cmn ? cmn->get("current_zz") : rt::Value();
}

rt::Value endPoint(Context& ctx, const rt::Value& zone, const rt::Value& given) {
  pf::Vec2 p{512, 350};
  auto game = gameTable(ctx);
  const rt::Value fixed = game ? game->get("zz_end_pos").get(zone) : rt::Value();
  if (!readPoint(fixed, p)) readPoint(given, p);
  return pointRecord(p);
}

void gotoSubRoom(Context& ctx, const rt::Value& zone, const rt::Value& from, const rt::Value& to,
                 const rt::Value& free) {
  if (!hasScene(ctx, zone)) {
    ctx.pf.log.write("common.GotoSubRoom: the zone '" + rt::excerpt(zone.toString()) +
                     "' has no scene object; nothing opens");
    return;
  }
  const rt::Value end = endPoint(ctx, zone, to);
  calls::interface::cheaterUpdateSubroom(ctx, zone);
  pf::Vec2 beg = ctx.pf.pointer.position();
  readPoint(from, beg);
  ctx.pf.bus.send(pf::msg::kZoomReset);
  calls::port::tapDown(ctx, 0.5);
  calls::port::scale(ctx, 0);
  hidePortPopup(ctx);
  calls::common_impl::gotoSubRoom(ctx, zone, from, to);
  // `subroom` takes a zone only while none is on screen; the record names it from then on.
  if (nameOrEmpty(calls::subroom::current(ctx)).empty())
    if (auto cmn = cmnTable(ctx)) cmn->set("current_zz", zone);
  calls::subroom::open(ctx, zone, pointRecord(beg), end, free);
}

void closeSubRoom(Context& ctx) {
  calls::port::tapDown(ctx, 0.5);
  calls::port::scale(ctx, 1);
  hidePortPopup(ctx);
  if (auto cmn = cmnTable(ctx)) cmn->set("current_zz", rt::Value());
  calls::subroom::close(ctx);
}

bool within(Context& ctx, std::string obj, const std::string& place) {
  for (int guard = 0; !obj.empty() && guard < 4096; ++guard, obj = ctx.pf.scene.parent(obj))
    if (obj == place) return true;
  return false;
}

}  // namespace

void installCommonRooms(rt::Table& common, CommonState& st, Context& ctx) {
  const rt::Binder op(common, "common");
  op("GotoRoom", [&ctx, &st](const rt::Args& a) { gotoRoom(ctx, st, a); });
  op("GotoStartRoom", [&ctx, &st](const rt::Value& room) { gotoStartRoom(ctx, st, room); });
  op("GetCurrentRoom", [&st] { return st.currentRoom; });
  op("GetPrevRoom", [&st] { return st.previousRoom; });
  op("SetPreviousRoom", [&st](const rt::Value& room) { st.previousRoom = room; });
  op("GotoSubRoom", [&ctx](rt::Value zone, rt::Value from, rt::Value to, rt::Value free) {
    gotoSubRoom(ctx, zone, from, to, free);
  });
  op("CloseSubRoom", [&ctx] { closeSubRoom(ctx); });
  op("IsInSubRoom", [&ctx] { return !openZone(ctx).isNil(); });
  op("GetCurrentSubRoom", [&ctx] { return openZone(ctx); });
  op("GetPrevSubRoom", [] {});
  op("ApplyObj", [&ctx](const rt::Value& dragged, const rt::Value& over) {
    const std::string item = dragged.toString(), target = over.toString();
    const rt::Value zone = openZone(ctx);
    const std::string place = zone.isString() ? zone.str() : roomOnScreen(ctx);
    return rt::Value(ctx.pf.pointer.dropTest(item, target) && within(ctx, target, place));
  });
}

}  // namespace qv
