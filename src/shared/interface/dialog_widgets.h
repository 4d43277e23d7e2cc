// What the window widget `int_window` and the framework's own dialogs and screens (the message
// dialog `int_dialog`, the video dialog `int_dialog_video`, the hidden-object completion dialog
// `int_dialog_ho`, the pause overlay `int_pause`, the loading screen `int_loading`) share: the
// phone test, cursors, fades from where an object stands, the skip flag of the port table.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "shared/interface/widget.h"
#include "shared/room_util.h"

namespace qv {

namespace widget {

// A pointer handler or end trigger that runs `f`.
pf::Handler action(std::string name, std::function<void()> f);

// Plays an interface effect through the framework's audio service (skipped while it is absent).
void playEffect(Context& ctx, const std::string& path);
// The interface's one click, "aud_menu_clk" of the shared sounds.
void playClick(Context& ctx);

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
