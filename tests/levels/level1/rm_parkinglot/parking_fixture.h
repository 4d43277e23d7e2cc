// Chapter 1 played in the car park on a saved profile whose flags the test sets; the items a
// step needs are handed over as their takes would, and drops are real drags from the bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The opening is over: the intro, Arthur's first dialogue, the phone and the sand, the pages.
extern const Strings kOpened;
// The opened room with these events done as well.
Strings withOpened(const Strings& extra);

struct ParkOptions {
  int gamemode = 1;  // 0 casual (tutorial pages), 1 advanced (none)
  bool collectors = false;
  bool survey = false;
  bool wide = false;
};

class ParkTest : public ModuleTest {
 public:
  ParkTest()
      : ModuleTest("rm_parkinglot", "assets/levels/level1/rm_parkinglot/mod_parkinglot", "") {
    dir = std::make_unique<TempDir>();
  }
  void SetUp() override { start(true); }

  // Launches on the profile "tester" (a new one when `fresh`); the game resumes in the car park.
  void start(bool fresh, ParkOptions o = {});
  // Marks the events done on the profile, saves it and plays it again in a fresh game.
  void resume(const Strings& events, ParkOptions o = {});
  // Saves and plays the same profile again.
  void reload(ParkOptions o = {});

  void give(const std::string& item, bool closeUp = false);
  void setDone(const std::string& event);
  bool done(const std::string& event) { return isDone(event); }
  void zone(const std::string& zone);  // opens the zone from the room
  void closeZone();
  std::string currentZone();
  void drop(const std::string& item, const std::string& target);
  void call(const std::string& code);
  void idle();

  double opacity(const std::string& object);
  bool input(const std::string& object);
  Strings inventory();
  long played(const std::string& sound);
  int wrongUses();  // calls of cmn.WrongApply since the last look
  std::string hintPlace();
  // The pages asked for since the last look: "<page> <x> <y> (<ax>,<ay>,<ang>)…".
  Strings pages();

  Strings journal;
  int wrong_ = 0;
};

}  // namespace qv::test
