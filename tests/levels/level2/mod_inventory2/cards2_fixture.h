// Chapter 2 with its real inventory module, three fixture puzzles that record their calls, and a
// calm stand-in start room. Items are handed to the player as the rooms would; drops are real
// drags from the inventory bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {

class Cards2Test : public ::testing::Test {
 public:
  void SetUp() override { start(true); }

  // Launch on the profile "tester" (a new one when `fresh`) and enter chapter 2.
  void start(bool fresh);
  // Saves, and plays the same profile again in a fresh game (the replay).
  void reload();

  // Takes the item as its room would: its take event done and the item in the bar; a close-up
  // item goes in as one, and a part of a multi-part item ("planepart1") adds its item again.
  void give(const std::string& take, const std::string& item, bool closeUp = false);
  void giveParts(const std::string& stem, int n);
  void setDone(const std::string& event);
  bool done(const std::string& event);
  void open(const std::string& item);  // clicks the close-up item in the bar
  void close();                        // what the panel's close button does
  std::string openCard();              // "" when none is shown
  void drop(const std::string& item, const std::string& target);
  void click(const std::string& object);
  void call(const std::string& code);
  void idle();

  bool exists(const std::string& object);
  double opacity(const std::string& object);
  bool input(const std::string& object);
  std::vector<std::string> inventory();
  std::string hintField(const std::string& event, const std::string& key);
  int wrongUses();
  long played(const std::string& sound);
  std::vector<std::string> card(const std::string& item);
  // The puzzles' calls since the last look ("box.DrawScene" …).
  std::vector<std::string> puzzleCalls();

  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  std::unique_ptr<Harness> h;
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  int wrong_ = 0;
};

}  // namespace qv::test
