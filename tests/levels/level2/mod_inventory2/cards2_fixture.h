// Chapter 2 with its real inventory module, three fixture puzzles that record their calls (or the
// cards' own puzzles), and a calm stand-in start room. Items are handed to the player as the rooms
// would; drops are real drags from the inventory bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/card_fixture.h"

namespace qv::test {

class Cards2Test : public CardFixture {
 public:
  void start(bool fresh) override;

  void giveParts(const std::string& stem, int n);
  void open(const std::string& item);  // clicks the close-up item in the bar
  // The puzzles' calls since the last look ("box.DrawScene" …).
  std::vector<std::string> puzzleCalls();

  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

 protected:
  bool ownPuzzles_ = false;
};

// The cards with the puzzles they play in the game.
class CardPuzzlesTest : public Cards2Test {
 public:
  CardPuzzlesTest() { ownPuzzles_ = true; }
  // The puzzle's saved board as JSON ("none" without one).
  std::string board(const std::string& event);
  // Stores a board in the event's entry, as a profile saved with it would hold it.
  void saveBoard(const std::string& event, const rt::Value& board);
  // Plays the chapter's solver of the event, one batch of moves at a time, until the event is done
  // (at most `moves` batches); the solver then has nothing more to say.
  void playSolver(const std::string& event, int moves);
};

}  // namespace qv::test
