// The base of the fixtures that test a chapter's inventory cards: the game on a profile kept in a
// folder, items handed to the player as the rooms would, drops as real drags from the inventory
// bar, and what the cards show. Each chapter's fixture keeps how it starts (its stand-in rooms,
// its inventory module) and how a card is opened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {

class CardFixture : public ::testing::Test {
 public:
  void SetUp() override { start(true); }

  // Launch on the profile "tester" (a new one when `fresh`) and enter the chapter.
  virtual void start(bool fresh) = 0;
  // Saves, and plays the same profile again in a fresh game (the replay).
  void reload();

  // Takes the item as its room would: its take event done and the item in the bar. A close-up
  // item goes in as one; a part of a multi-part item ("planepart1") adds its item once more.
  void give(const std::string& take, const std::string& item, bool closeUp = false);
  void setDone(const std::string& event);
  bool done(const std::string& event);
  void close();            // the panel's close button
  std::string openCard();  // "" when none is shown
  // Drags the item from the bar onto the object's centre (or the point) and lets it end.
  void drop(const std::string& item, const std::string& target);
  void dropAt(const std::string& item, double x, double y);
  void click(const std::string& object);
  void call(const std::string& code);  // a handler by its code string, then idle
  // One console line, which must be taken, then idle.
  void console(const std::string& line);
  void idle();

  bool exists(const std::string& object);
  double opacity(const std::string& object);
  bool input(const std::string& object);
  std::vector<std::string> inventory();
  std::string hintField(const std::string& event, const std::string& key);
  int wrongUses();  // calls of cmn.WrongApply since the last look
  long played(const std::string& sound);
  // What the card shows, object by object.
  std::vector<std::string> card(const std::string& item);

  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  std::unique_ptr<Harness> h;

 protected:
  // A harness on the fixture's folder, before the chapter starts.
  void makeHarness();
  // Once the chapter has started: the wrong-use reactions counted, and the bar kept open so
  // that its items can be dragged.
  void watchCards();

 private:
  int wrong_ = 0;
};

}  // namespace qv::test
