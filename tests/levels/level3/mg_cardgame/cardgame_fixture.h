// The card game played in a stand-in chapter 3 that holds only it and the fire circle it returns
// to (the real room, its guardian waiting for the click, so that it neither sends the player on
// nor plays its first entry), on a profile kept in a folder, with the deck's draws scripted. Its
// stand-in effects run at 10 frames a second: the dust and the change effects 0.5 s, each burn 1.2
// s, the three-sphere effect 1.5 s and the win animation 2 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "support/module_fixture.h"

namespace qv::test {

// A board as the profile holds it, `[[hand, table], [hand, table]]` with the player's side
// first, from its four lists' contents.
inline std::string cardBoard(const char* playerHand, const char* playerTable,
                             const char* guardianHand, const char* guardianTable) {
  return std::string("[[[") + playerHand + "],[" + playerTable + "]],[[" + guardianHand + "],[" +
         guardianTable + "]]]";
}

class CardgameTest : public ModuleTest {
 public:
  CardgameTest()
      : ModuleTest("mg_cardgame", "assets/levels/level3/mg_cardgame/mod_cardgame", "win_cardgame",
                   "level3") {}
  // A dealt card: the deck card's flight and the hand card's way to its slot.
  static constexpr double kDealCard = 1.3;
  // A laid card's flight to its pile.
  static constexpr double kLay = 1.0;

  void SetUp() override { launch(true); }

  // A fresh folder when `fresh`, the chapter started with its stand-ins.
  void launch(bool fresh) override;
  // Into the game, from the fire circle, its transition let end.
  void enter();
  void leave();
  // Inside the chapter, as the extras room enters a replay.
  void startReplay();
  // Queues the deck's next cards: each a kind and then one of the three deal sounds.
  void deal(const std::vector<int>& kinds);
  // The saved board written before the game is entered, as the profile holds it.
  void saveBoard(const std::string& json);

  // A click at the centre of the player's hand card, as a hand does it.
  void lay(int slot);
  bool done(const std::string& event);
  std::string onScreen();
  rt::TablePtr entry(const std::string& track = "");
  std::string board(const std::string& track = "");
  int sounds(const std::string& stem);
  // A count of the saved table.
  int pile(int side, int kind);
  // The names the test saw as fake modules' calls.
  std::vector<std::string> journal;

  std::shared_ptr<rt::ScriptedRandom> random;
};

}  // namespace qv::test
