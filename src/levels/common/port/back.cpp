// The phone's back button, on `common_impl`: one press closes the topmost window or overlay, else
// the open zoom zone, else steps back in the menu rooms, else opens the in-game options.
#include "levels/common/port/port.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/rm_credits.h"
#include "shared/calls/rm_menu.h"
#include "shared/calls/scene.h"
#include "shared/calls/widgets.h"
#include "shared/room_util.h"

namespace qv::port {

namespace {

// Position from 1 of the first element equal to `element`; 0 when none is (or no list).
int findIndex(const rt::Value& list, const rt::Value& element) {
  auto t = list.table();
  if (!t) return 0;
  const auto& items = t->list();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == element) return static_cast<int>(i) + 1;
  return 0;
}

bool isOneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

void openOptions(Context& ctx) {
  ctx.pf.bus.send("Event_ButtonMenu_Click", rt::newTable());
}

// A menu room steps back; a room of the running chapter opens the options.
void backInRoom(Context& ctx, const std::string& room) {
  if (isOneOf(room, {"rm_achievements", "rm_collectable", "rm_collectable2"})) {
    const std::string back = nameOrEmpty(calls::common::currentRoom(ctx));
    calls::common::gotoRoom(ctx, back.empty() ? "rm_extra" : back);
  } else if (room == "rm_credits") {
    calls::rm_credits::exit(ctx);
  } else if (isOneOf(room, {"rm_extra", "rm_sequel"})) {
    calls::common::gotoRoom(ctx, "rm_menu");
  } else if (room == "rm_menu") {
    if (calls::rm_menu::subMenuActive(ctx))
      calls::rm_menu::closeGearSubMenu(ctx);
    else
      calls::common::menuQuit(ctx);
  } else if (findIndex(ctx.rt.global("game").get("room_names"), room) != 0) {
    openOptions(ctx);
  }
}

void backPressed(Context& ctx, const PortState& st) {
  const std::string room = roomOnScreen(ctx);
  const auto status = ctx.pf.profiles.status();
  if (status == pf::StoreStatus::NoProfiles ||
      (status == pf::StoreStatus::DamagedList && room == "rm_menu"))
    return;
  if (!st.backButtonOn) return;
  const std::string prefix = objectPrefix(room).value_or("");
  auto& scene = ctx.pf.scene;
  if (scene.exists("obj_int_lock") && scene.getProp("obj_int_lock", prop::input).truthy())
    scene.setProp("obj_int_lock", prop::input, false);
  if (calls::widgets::windowShown(ctx)) return;
  if (!nameOrEmpty(calls::common::currentSubRoom(ctx)).empty()) {
    calls::common::closeSubRoom(ctx);
  } else if (prefix == "rm") {
    backInRoom(ctx, room);
  } else if (prefix == "mg" || prefix == "ho") {
    openOptions(ctx);
  }
}

}  // namespace

void installBackButton(rt::Table& impl, const std::shared_ptr<PortState>& st, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("AndroidBackPressed", [&ctx, st] { backPressed(ctx, *st); });
  op("EnableAndroidBackButton", [st](bool on) { st->backButtonOn = on; });
  op("FindIndexAndroid",
     [](const rt::Value& list, const rt::Value& item) { return rt::Value(findIndex(list, item)); });
}

}  // namespace qv::port
