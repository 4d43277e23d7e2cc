// Chapter 2 with its real inventory module, three fixture puzzles that record their calls, and a
// calm stand-in start room. Items are handed to the player as the rooms would; drops are real
// drags from the inventory bar.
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
};

}  // namespace qv::test
