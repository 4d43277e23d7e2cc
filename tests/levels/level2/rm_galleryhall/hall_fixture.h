// The gallery hall entered directly on a profile whose flags the test sets: the hall rebuilt
// from them, the live handlers played against it, drops made as real drags from the bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class HallTest : public ModuleTest {
 protected:
  HallTest();

  // A fresh profile in a new data folder with `events` done, saved, played again from its save;
  // the hall is not entered yet.
  void start(const Strings& events, bool collectors = false);
  // Saves and plays the same profile in a fresh game.
  void reload();
  void enterHall();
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
  // The gate's highlight glows (its loop runs).
  bool glowing(const std::string& focus) const;
  // A track (music, ambience) of this file plays now.
  bool playing(const std::string& file) const;
  std::string hint(const std::string& event, const char* field) const;
  // Sounds played since the last call, by file name.
  Strings newSounds();
  bool shownText(const std::string& id) const;
  int wrongUses();

 private:
  void launch(bool fresh);
  std::size_t soundsSeen_ = 0;
  int wrong_ = 0;
  bool collectors_ = false;
};

// The hall's four zones.
extern const Strings kHallZones;

}  // namespace qv::test
