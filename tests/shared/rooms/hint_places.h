// The fixture chapter "level9" with its hints: a record for each step, the chapter's tables of
// prerequisites, blockers and exceptions, and the places the hint leads to:
//
//   rm_hall        get_key, and in the zone zz_hall_box get_coin and use_key (key on the lock)
//   rm_garden      get_ivy at plan x 800 in the scrolling zone zz_garden_wall (its back is 1400
//                  wide: only x above 632 is in view at the far end), blocked until use_key;
//                  get_bucket in the upright scrolling zone zz_garden_well
//   inv_complex_book  clk_bookmark, a step inside the book's close-up; clk_cross inside the
//                  close-up of the map, an item the tests hand over themselves
//   ho_papers      a scene whose actions are hinted from its `ho_hint_progress_names`
//   ho_pairs       a pair scene with `game.pairs.double_hint` and `changed_name`
//
// Recording stand-ins take the hint button's place (each `Reload(fraction)` is noted) and the
// hint-elsewhere dialog's (each `Command_DialogHint_Show` {room} it receives is noted).
#pragma once

#include <functional>
#include <string>

#include "support/harness.h"

namespace qv::test {

// Registers the scenes and the two stand-ins; `note` receives "int_button_hint.Reload(1)" and
// "int_dialog_hint.Show(rm_hall)".
void registerHintPlaces(Harness& h, std::function<void(const std::string&)> note);
// Writes the records and tables and adds the widgets the hints use; run by the chapter's start
// after its own tables and widgets.
void extendWithHintPlaces(Harness& h);

}  // namespace qv::test
