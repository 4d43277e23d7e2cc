// The window stack and the framework's own dialogs and screens: the window widget `int_window`,
// the message dialog `int_dialog`, the video dialog `int_dialog_video`, the hidden-object
// completion dialog `int_dialog_ho`, the pause overlay `int_pause` and the loading screen
// `int_loading`. Each widget registers its front end and its implementation with their asset
// paths; `registerDialogWidgets` registers them all.
//
// The few pieces several of these widgets share (phone test, cursors, fades from where an
// object stands, the skip flag of the port table) live here too.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "shared/interface/widget.h"
#include "shared/room_util.h"

namespace qv {

void registerDialogWidgets(Context& ctx);

// Front ends (src/shared/interface/) and implementations (src/interface/), one file each.
void registerWindowWidget(Context& ctx);
void registerMessageDialog(Context& ctx);
void registerMessageDialogImpl(Context& ctx);
void registerVideoDialog(Context& ctx);
void registerVideoDialogImpl(Context& ctx);
void registerHoDialog(Context& ctx);
void registerHoDialogImpl(Context& ctx);
void registerPauseOverlay(Context& ctx);
void registerPauseOverlayImpl(Context& ctx);
void registerLoadingScreen(Context& ctx);
void registerLoadingScreenImpl(Context& ctx);

namespace widget {

inline constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

// A pointer handler or end trigger that runs `f`.
pf::Handler action(std::string name, std::function<void()> f);

// Plays an interface effect through the framework's audio service (skipped while it is absent).
void playEffect(Context& ctx, const std::string& path);

// A fade of `object`'s opacity from where it stands to `target`, taking the share of `fullTime`
// that is left of the way, so an interrupted fade goes on from there.
Track fadeFromHere(Context& ctx, const std::string& object, double target, double fullTime,
                   int interp);
// The hover highlight of a button: hand cursor and fade in on enter, default cursor and fade
// out on leave; `objects` fade together, timed from the first one's opacity.
void hoverFade(Context& ctx, std::initializer_list<std::string> objects, bool enter,
               double fullTime);

// `skip_click` of the port table: a skip press of the video dialog or the character dialogue,
// read by analytics event 12. Kept nowhere while the port layer is not loaded.
bool skipFlag(Context& ctx);
void setSkipFlag(Context& ctx, bool on);

}  // namespace widget
}  // namespace qv
