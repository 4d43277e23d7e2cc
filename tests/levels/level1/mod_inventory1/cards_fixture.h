// Chapter 1 with its real inventory module and two small stand-in rooms: the car park (the start
// room, with a recording ShowTutorsColl) and the subway (its drawing scene recorded). Items are
// handed to the player as the rooms would; drops are real drags from the inventory bar.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/card_fixture.h"
#include "support/scene_state.h"

namespace qv::test {

class CardsTest : public CardFixture {
 public:
  CardsTest();

  void start(bool fresh) override;
  void open(const std::string& stem);  // clicks the close-up item in the bar
  void gotoRoom(const std::string& room);

  std::vector<std::string> journal;  // the stand-ins' and the tutorial fake's calls

 private:
  void registerRooms();
};

}  // namespace qv::test
