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

namespace qv {

void registerDialogWidgets(Context& ctx);

// Front ends (src/shared/interface/) and implementations (src/interface/), one file each.
void registerWindow(Context& ctx);
void registerDialog(Context& ctx);
void registerDialogImpl(Context& ctx);
void registerDialogVideo(Context& ctx);
void registerDialogVideoImpl(Context& ctx);
void registerDialogHo(Context& ctx);
void registerDialogHoImpl(Context& ctx);
void registerPause(Context& ctx);
void registerPauseImpl(Context& ctx);
void registerLoading(Context& ctx);
void registerLoadingImpl(Context& ctx);

namespace widget {

inline constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

// A pointer handler or end trigger that runs `f`.
pf::Handler action(std::string name, std::function<void()> f);

// "ios" and "android".
bool onPhone(Context& ctx);
// Sets the cursor registered under `name` ("CURSOR_HAND" ...); nothing while it is unknown.
void setCursor(Context& ctx, const char* name);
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
