// Chapter 1 with its real inventory module and two small stand-in rooms: the car park (the start
// room, with a recording ShowTutorsColl) and the subway (its drawing scene recorded). Items are
// handed to the player as the rooms would; drops are real drags from the inventory bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/scene_state.h"

namespace qv::test {

class CardsTest : public ::testing::Test {
 public:
  CardsTest();
  void SetUp() override { start(true); }

  // Launch on the profile "tester" (a new one when `fresh`) and enter chapter 1.
  void start(bool fresh);
  // Saves, and plays the same profile again in a fresh game (the replay).
  void reload();

  // Takes the item as its room would: its take event done and the item in the bar. A close-up
  // item goes in as one; a part of a multi-part item ("handfinger1") adds its item once more.
  void give(const std::string& take, const std::string& item, bool closeUp = false);
  void setDone(const std::string& event);
  bool done(const std::string& event);
  void open(const std::string& stem);  // clicks the close-up item in the bar
  void close();                        // the panel's close button
  std::string openCard();              // "" when none is shown
  // Drags the item from the bar onto the object's centre (or the point) and lets it end.
  void drop(const std::string& item, const std::string& target);
  void dropAt(const std::string& item, double x, double y);
  void click(const std::string& object);
  void call(const std::string& code);  // a handler by its code string, then idle
  void idle();
  void gotoRoom(const std::string& room);

  bool exists(const std::string& object);
  double opacity(const std::string& object);
  bool input(const std::string& object);
  std::vector<std::string> inventory();
  std::string hintField(const std::string& event, const std::string& key);
  int wrongUses();  // calls of cmn.WrongApply since the last look
  long played(const std::string& sound);
  // What the card shows, object by object.
  std::vector<std::string> card(const std::string& stem);

  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  std::unique_ptr<Harness> h;
  std::vector<std::string> journal;  // the stand-ins' and the tutorial fake's calls
  int wrong_ = 0;

 private:
  void registerRooms();
};

}  // namespace qv::test
