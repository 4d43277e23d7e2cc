// A small chapter "level7" registered in the test, whose one room `rm_yard` is nothing but a
// toolkit declaration and a compact stand-in:
//
//   zone zz_yard_shed (gate gzz_yard_shed): the rope (get_rope), the lamp (get_lamp), and the hook
//              the rope is used on (use_rope); the gate goes with the last of get_lamp and
//              use_rope, so the lamp is never shut in
//   room       the bell (clk_bell; with use_rope it raises the flag spr_yard_flag), two gears
//              (get_gear1, get_gear2: one multi-part item) for the clock (use_gear), the oil
//              (get_oil) used twice (use_oil on the cart, use_oilgate on the gate), and the door
//              that shakes when touched (touch_door) and a touch whose animation is gone
//              (touch_gone)
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "support/harness.h"
#include "support/live_replay.h"

namespace qv::test {

kit::RoomDecl yardDecl();
// Registers level7 with rm_yard in the harness; `change` alters the room's declaration.
void registerYard(Harness& h, std::function<void(kit::RoomDecl&)> change = {});
// Launch, the profile "tester", the switch to level7; ends with rm_yard on screen.
void startYard(Harness& h, bool makeProfile = true);

class YardTest : public ::testing::Test {
 protected:
  YardTest();
  void SetUp() override { startYard(*h); }

  // Calls a handler of the room as the layout would, with the drag answered as a drop on
  // `target` ("" nowhere).
  void dropOn(const std::string& handler, const std::string& target);
  void handler(const std::string& name);
  // Plays a step as the player would (a use dropped on its use place) and lets it end.
  void play(const std::string& name);
  bool done(const std::string& event);
  bool exists(const std::string& object);
  double opacity(const std::string& object);
  std::vector<std::string> inventory();
  std::string zone();
  // Saves, and plays the same profile again in a fresh game (the replay).
  void reload();
  // A new profile in a new folder: the room from its start.
  void fresh();
  // The calls to cmn.WrongApply since the last look.
  int wrongUses();

  std::function<void(kit::RoomDecl&)> change;  // set before `fresh` for a variant of the room
  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  std::unique_ptr<Harness> h;
  int wrong_ = 0;
};

}  // namespace qv::test
