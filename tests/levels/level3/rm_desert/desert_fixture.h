// The desert entered from a profile whose flags the test sets (the chapter resumes there): the
// room rebuilt from them, the live handlers played against it, drops made as real drags from the
// bar; or the chapter's first entry, as chapter 2's end makes it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class DesertTest : public RoomFixture {
 public:
  DesertTest();

  // The chapter's first entry: a fresh profile taken to chapter 3 with the reset key, its
  // start let run into the desert's `PreOpen`.
  void firstEntry();
  double currentTask() const;
  // The room's map record as JSON: open, done, tasks left, blocked, collectables.
  std::string mapRecord(const std::string& room) const;
  bool started(const std::string& event) const;

 protected:
  Strings steadyState() override;
};

}  // namespace qv::test
