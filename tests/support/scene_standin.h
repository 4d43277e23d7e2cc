// A hidden-object scene's stand-in against what the scene names: the objects its code names,
// every binding under its root reaching a handler, and the objects its win's lasting effects name
// (which lie in the exit room's stand-in).
#pragma once

#include <string>
#include <vector>

#include "levels/common/ho_frame/ho_frame.h"
#include "support/harness.h"

namespace qv::test {

// Each of `named` missing from the scene, then each problem the stand-in check finds; empty
// when the stand-ins hold everything.
std::vector<std::string> sceneStandInProblems(Harness& h, const hoframe::Config& config,
                                              const std::vector<std::string>& named);

// The root object a module's layout stand-in names; "" without a layout.
std::string layoutRoot(const std::string& assetPath);

// Each room of the chapter map whose stand-in holds another number of the collector's finds (its
// morph objects, eyes and figurines) than its map record counts, as "<room>: <held> held, <counted>
// counted", in a fresh game of the collector's edition with `level` started; rooms not on the
// scene yet are passed over.
std::vector<std::string> findsUncounted(const std::string& level);

// What a press reaches at a room's first entry before the part that should let it take one has
// run (`kit::checkPressesAtEntry` over every room declared in a fresh game of the collector's
// edition with `level` started, in the order of the chapter's list), but the problems naming
// one of `exempt`.
std::vector<std::string> pressesBeforeTheirPart(const std::string& level,
                                                const std::vector<std::string>& exempt);

// A module not built yet, registered under `name` at `assetPath` as an empty room whose `Init`
// lays only its root under the rooms' hub: rooms that lead into it are tested against it.
void emptyRoom(Harness& g, const std::string& name, const std::string& assetPath);

}  // namespace qv::test
