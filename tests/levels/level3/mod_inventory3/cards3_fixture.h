// Chapter 3 with its real inventory module and its real desert, resumed on a profile past the
// desert's opening, beside stand-ins of the catacombs, the travel notes and a minigame, which are
// not built yet. Items are handed to the player as the rooms would; drops are real drags from the
// inventory bar.
#pragma once

#include <string>
#include <vector>

#include "support/card_fixture.h"

namespace qv::test {

class Cards3Test : public CardFixture {
 public:
  void start(bool fresh) override;

  // Gives each part's take and item; a multi-part item ("jinglebell", 4) adds its item again
  // for each of its `n` parts.
  void giveParts(const std::string& stem, int n);
  // The close-up item into the bar with its take event, as its room hands it out.
  void giveCard(const std::string& item);
  // Clicks the close-up item in the bar, as a person opens its card.
  void open(const std::string& item);
  void gotoRoom(const std::string& room);
  std::string room();
  // The travel notes' recorded exit room ("" when none).
  std::string exitRoom();
  // The chapter's own sounds played since the last look, by file name.
  std::vector<std::string> newSounds();

 private:
  void launch(bool create);
  std::size_t soundsSeen_ = 0;
};

}  // namespace qv::test
