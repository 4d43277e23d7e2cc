// Chapter 4 with its real inventory module, a calm stand-in desk to start in and a stand-in cave
// whose zone runs a puzzle with the minigame buttons. Items are handed to the player as the rooms
// would; drops are real drags from the inventory bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "support/card_fixture.h"

namespace qv::test {

class Cards4Test : public CardFixture {
 public:
  void start(bool fresh) override;

  // A press on the card's item in the bar (its layout's binding where it is not in the bar).
  void open(const std::string& item);
  void giveParts(const std::string& stem, int n);
  // The cave's zone opened, with its puzzle's buttons up.
  void enterCaveZone();
  // Plays the antique box from a fresh card to its puzzle on screen.
  void boxToPuzzle();
  // The box's saved board as JSON ("none" without one), and a field of the win's entry.
  std::string board();
  rt::Value entryField(const std::string& event, const std::string& key);
  // Stores a board in the win's entry, as a profile saved with it would hold it.
  void saveBoard(std::vector<int> slots);
  // Drags a piece of the box and lets it go at a point of the puzzle's own space.
  void dragPiece(int i, pf::Vec2 to);
  // A point of the puzzle's space in the game field.
  static pf::Vec2 onField(pf::Vec2 p);
  // Plays the chapter's solver of the box until it is won.
  void playBoxSolver();
  // The puzzle buttons are up: the reset button was shown last.
  bool buttonsUp() const { return *resetShown_; }
  // The share of its full time the skip button's recharge last restarted with.
  double skipReloadedWith() const { return *skipShare_; }

 private:
  std::shared_ptr<bool> resetShown_ = std::make_shared<bool>(false);
  std::shared_ptr<double> skipShare_ = std::make_shared<double>(-1);
};

}  // namespace qv::test
