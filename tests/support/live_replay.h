// The live-versus-replay check: what a level shows and keeps after a step is played live must be
// what a fresh game rebuilds from the saved profile. Each reading is a list of lines, one per
// thing compared ("<name> <field>=<value> ..."), so `differences` names each one that differs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/scene_state.h"

namespace qv::test {

// A value as JSON with its keys sorted, so that two tables holding the same compare equal
// whatever order their keys were written in.
std::string canonical(const rt::Value& v);
// The objects of a room (`subtreeState`, which says what is left out and why).
std::vector<std::string> roomState(Harness& h, const std::string& root,
                                   const std::vector<std::string>& zones = {"zz_yard_shed"});
// The inventory bar's items in slot order.
std::vector<std::string> inventoryState(Harness& h);
// The chapter map's records (`map_rooms` of `game`): open, done, tasks left, blocked,
// collectables.
std::vector<std::string> mapState(Harness& h);
// The rooms' miniature pictures (`rooms_minibacks` of the saved record).
std::vector<std::string> miniatureState(Harness& h);
// The current track's event entries and its `common` record. Left out: `common.hinttimer`, the
// hint button's charge, which is written at every save and runs on while the game plays.
std::vector<std::string> savedProgress(Harness& h);
// All of the above.
std::vector<std::string> levelState(Harness& h, const std::string& root,
                                    const std::vector<std::string>& zones);

// The check itself for a room or scene played so far: `state` read with the pointer off the field
// and everything still, then again once `reload` has played the saved profile in a fresh game;
// the lines that differ, or why nothing could be compared (no line for `compared`, or the fresh
// game resumed elsewhere).
std::vector<std::string> rebuiltDifferences(
    std::unique_ptr<Harness>& h, const std::function<std::vector<std::string>(Harness&)>& state,
    const std::function<void()>& reload, const std::string& compared);

}  // namespace qv::test
