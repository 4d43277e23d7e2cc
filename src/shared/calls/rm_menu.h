// Typed calls into the main menu room `rm_menu`; outside the menu level nothing answers them.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::rm_menu {

inline void changeMenuState(Context& ctx) {
  ctx.rt.call("rm_menu", "ChangeMenuState");
}
inline void setProfileText(Context& ctx, const std::string& text) {
  ctx.rt.call("rm_menu", "SetProfileText", {text});
}
inline void buttonSetPos(Context& ctx) {
  ctx.rt.call("rm_menu", "ButtonSetPos");
}
inline bool subMenuActive(Context& ctx) {
  return ctx.rt.global("rm_menu").get("sub_menu_active").truthy();
}
inline void closeGearSubMenu(Context& ctx) {
  ctx.rt.call("rm_menu", "closeGearSubMenu");
}
// The main menu's part of withdrawing consent: the gear sub-menu closed, music and ambience off.
inline void gdprDeleteData(Context& ctx) {
  ctx.rt.call("rm_menu", "GDPRDeleteData");
}

}  // namespace qv::calls::rm_menu
