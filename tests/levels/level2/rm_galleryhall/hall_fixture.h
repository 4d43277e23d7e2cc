// The gallery hall entered directly on a profile whose flags the test sets: the hall rebuilt
// from them, the live handlers played against it, drops made as real drags from the bar.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class HallTest : public RoomFixture {
 protected:
  HallTest();

  void enterHall();

  // The gate's highlight glows (its loop runs).
  bool glowing(const std::string& focus) const;
  // A track (music, ambience) of this file plays now.
  bool playing(const std::string& file) const;
  std::string hint(const std::string& event, const char* field) const;

  void reenter() override { enterHall(); }
  Strings steadyState() override;
};

// The hall's four zones.
extern const Strings kHallZones;

}  // namespace qv::test
