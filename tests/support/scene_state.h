// What a room shows, as the live play and the replay must agree on it: one line per object with
// its parent, opacity, visible, active, input, tint, depth, sequence and shown frame, text and
// handlers. Left out, with the reason: `playing`, `end_trigger` and the track of a running
// animation (a replay restores the state after the animation, not the animation); the frame is
// compared as shown (a frame past the end shows the last one); the root's and each zone's own
// object (their transitions set its place, look and input at every entry and opening), while
// the objects in them are compared wherever the zone stands.
#pragma once

#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {

std::vector<std::string> subtreeState(Harness& h, const std::string& root,
                                      const std::vector<std::string>& zones = {});
// The items in the inventory bar, from the left.
std::vector<std::string> inventoryItems(Harness& h);
// Each object line of one side that the other lacks, marked "live: " or "replay: ".
std::vector<std::string> differences(const std::vector<std::string>& live,
                                     const std::vector<std::string>& replayed);

}  // namespace qv::test
