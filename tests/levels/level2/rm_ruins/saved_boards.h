// Saved puzzle boards written into a profile before it is played again: what a player who left
// in the middle of a puzzle comes back to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/harness.h"

namespace qv::test {

// By win event, the board as JSON.
using SavedBoards = std::vector<std::pair<std::string, std::string>>;

// Each board into its event's entry on the current track.
inline void storeBoards(Harness& h, const SavedBoards& boards) {
  auto track = currentTrack(savedState(h.game.ctx()));
  for (const auto& [event, json] : boards) {
    rt::Value v;
    std::string err;
    ASSERT_TRUE(rt::parseJsonText(json, v, err)) << json << ": " << err;
    ASSERT_TRUE(track && track->get(event).table()) << event;
    track->get(event).table()->set("state", v);
  }
}

}  // namespace qv::test
