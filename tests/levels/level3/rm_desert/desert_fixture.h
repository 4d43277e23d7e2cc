// The desert entered from a profile whose flags the test sets: the room rebuilt from them, the
// live handlers played against it, drops made as real drags from the bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class DesertTest : public ModuleTest {
 public:
  DesertTest();

  // A fresh profile in a new data folder with `events` done, saved, played again from its save
  // (the chapter's start resumes it in the desert).
  void start(const Strings& events);
  // The chapter's first entry: a fresh profile taken to chapter 3 as chapter 2's end takes it.
  void firstEntry();
  // Saves and plays the same profile in a fresh game.
  void reload();
  void openZone(const std::string& zone);
  void closeZone();
  std::string zone();
  // The item into the bar as the room that holds it would put it there.
  void give(const std::string& item);
  // A real drag of the item from the bar onto the target, then the clock until idle.
  void drop(const std::string& item, const std::string& target);
  // A press at the object's centre, then the clock until idle.
  void press(const std::string& object);
  void idle();

  // Live state, then the same profile rebuilt in a fresh game: both must match, read with
  // `openIn` open in both where a zone's entry finishes what the parts leave.
  void expectReplaySame(const std::string& openIn = "");

  bool input(const std::string& o) const;
  double opacity(const std::string& o) const;
  bool inBar(const std::string& item) const;
  // Sounds played since the last call, by file name.
  Strings newSounds();
  bool shownText(const std::string& id) const;
  int wrongUses();
  double currentTask() const;
  // The room's map record as JSON: open, done, tasks left, blocked, collectables.
  std::string mapRecord(const std::string& room) const;
  bool started(const std::string& event) const;

 private:
  void launch(bool fresh);
  void settle();
  std::size_t soundsSeen_ = 0;
  int wrong_ = 0;
};

// The desert's five zones.
extern const Strings kDesertZones;

}  // namespace qv::test
