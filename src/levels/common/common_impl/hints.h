// What the hint files of `common_impl` share: the search for the next step of a place
// (hint_search.cpp), the comets, rings and sparkles that show it (hint_effects.cpp), the
// scrolling zoom zones (hint_scroll.cpp), the hints of hidden-object scenes whose panels have
// nothing to point at (hint_fallback.cpp) and the hint button's dispatcher (hint_button.cpp).
#pragma once

#include <string>

#include "levels/common/common_impl/common_impl.h"
#include "shared/room_util.h"

namespace qv::hints {

// ---- the search: it only reads ----
// `game.hint[event]`, null when the event has no record.
rt::TablePtr record(Context& ctx, const std::string& event);
// A text field of a record ("" when absent or not a text).
std::string field(const rt::TablePtr& record, const char* name);
// The event the player can take at `place` now; "" when none.
std::string findPlace(Context& ctx, const std::string& place);
// The first event of the list with a record that is not done, whatever holds it back; "" when
// everything is done.
std::string nextHinted(Context& ctx);

// ---- presentation: comets by the record's type, or the way there ----
// Shows the step at its own target, for a player who stands where it lies; `scrolling` when
// that place is a scrolling zone, whose hidden side is pointed at first.
void checkHintType(Context& ctx, const std::string& event, bool scrolling = false);
// For a record with `zz`: the target when the player stands in it, else the way there.
void checkRoomState(Context& ctx, const std::string& event, const std::string& place,
                    bool scrolling = false);

// ---- effects ----
// A comet to `place`; `event` the hinted step or "", `second` for the second comet slot.
void showPlace(Context& ctx, const rt::Value& place, const std::string& event = "",
               bool second = false, bool silent = false);
// The sparkle on an inventory item, with the bar scrolled to it.
void showAnim(Context& ctx, const std::string& item);
// The silent or sounding ring on a close button, which ends like a comet of `slot`.
void closeButtonRing(Context& ctx, const std::string& slot, const std::string& button, bool silent);
// The end of the comet or ring `group` of `slot`: the automatic player's click, then it goes.
void effectEnd(Context& ctx, const std::string& slot, const std::string& group);
// "in", one character and "_", as every inventory item "inv_<item>" is named.
bool isInventoryItem(const std::string& name);
// Full recharge of the hint button.
void recharge(Context& ctx);
// `common_impl.show_hint`, made when missing.
rt::TablePtr state(Context& ctx);

// ---- hidden-object scenes whose panels point at nothing ----
// The pair hint of a scene in a pair stage.
void doubleHint(Context& ctx);

// ---- scrolling zones ----
// 1 across, 2 up and down (a square back counts as up and down).
int scrollOrient(Context& ctx, const std::string& zone);
// The scroll button that brings `place` into the zone's window; "" when it is in view.
std::string scrollButtonFor(Context& ctx, const std::string& zone, int orient,
                            const std::string& place);

}  // namespace qv::hints
