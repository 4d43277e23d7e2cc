// The card game played on its table: the deal's order and its scripted cards, a turn of both
// sides with the refill, a burn, a take, the entries by the saved hands, the player's win by a
// trade and the guardian's by one, the skip, the reset, the hover, the music shared with the
// fire circle, a game resumed after a reload, the replay, and a seeded game won by the player's
// rule.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "cardgame_fixture.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/level3/mg_cardgame/mg_cardgame.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/hint_player.h"

namespace qv::test {
namespace {

using namespace level3::cardgame;

constexpr double kIdle = 60;

TEST_F(CardgameTest, ANewGameDealsPlayerAndGuardianInTurnThenWaitsForThePlayer) {
  deal({kTree, kAmulet, kScroll, kTree});
  run("cmn.GotoRoom('mg_cardgame')");
  // Each dealt slot is saved as its card sets off.
  std::vector<std::string> boards{board()};
  bool unlockedDuringTheDeal = false;
  for (int i = 0; i < 80; ++i) {
    tick(0.1);
    if (board() != boards.back()) boards.push_back(board());
    if (i > 5 && i < 50 && !h->locked()) unlockedDuringTheDeal = true;
  }
  EXPECT_FALSE(unlockedDuringTheDeal);
  const std::vector<std::string> expected{
      cardBoard("0,0", "0,0,0,0", "0,0", "0,0,0,0"), cardBoard("1,0", "0,0,0,0", "0,0", "0,0,0,0"),
      cardBoard("1,0", "0,0,0,0", "2,0", "0,0,0,0"), cardBoard("1,3", "0,0,0,0", "2,0", "0,0,0,0"),
      cardBoard("1,3", "0,0,0,0", "2,1", "0,0,0,0")};
  EXPECT_EQ(boards, expected);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(sounds("aud_mg_cardgame_card_1"), 4);
  for (int slot = 1; slot <= 2; ++slot) {
    const auto& mine = h->props(handCard(kPlayer, slot));
    EXPECT_TRUE(mine.input);
    EXPECT_EQ(h->hp.scene().parent(handCard(kPlayer, slot)), handGroup(kPlayer));
    EXPECT_DOUBLE_EQ(mine.x, slotPlace(kPlayer, slot).x);
    EXPECT_DOUBLE_EQ(mine.y, slotPlace(kPlayer, slot).y);
    EXPECT_DOUBLE_EQ(mine.angle, slotAngle(kPlayer, slot));
    // The guardian's stay face down, drawn upside down.
    const auto& theirs = h->props(handCard(kGuardian, slot));
    EXPECT_EQ(theirs.scale_y, -1);
    EXPECT_EQ(theirs.resource.find("card_"), theirs.resource.find("card_back"));
  }
  EXPECT_EQ(h->props(handCard(kPlayer, 1)).resource, picture(kTree));
  EXPECT_EQ(h->props(handCard(kPlayer, 2)).resource, picture(kScroll));
}

TEST_F(CardgameTest, ATurnLaysTheCardTheGuardiansAnswerAndRefillsTheLaidSlots) {
  deal({kTree, kAmulet, kScroll, kTree, kAmulet, kScroll});
  enter();
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  lay(1);
  EXPECT_TRUE(h->locked());
  tick(kLay + 0.05);
  // The tree lies on the player's pile; the guardian, with no pile of two, lays its slot 1.
  EXPECT_EQ(h->hp.scene().parent(tableCard(kPlayer, kTree, 1)), tableGroup(kPlayer));
  EXPECT_DOUBLE_EQ(h->props(tableCard(kPlayer, kTree, 1)).x, 283);
  EXPECT_DOUBLE_EQ(h->props(tableCard(kPlayer, kTree, 1)).y, 397);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), cardBoard("2,3", "1,0,0,0", "3,1", "0,1,0,0"));
  EXPECT_EQ(h->hp.scene().parent(tableCard(kGuardian, kAmulet, 1)), tableGroup(kGuardian));
  EXPECT_DOUBLE_EQ(h->props(tableCard(kGuardian, kAmulet, 1)).x, 442);
  EXPECT_DOUBLE_EQ(h->props(tableCard(kGuardian, kAmulet, 1)).y, 197);
  EXPECT_EQ(h->props(tableCard(kGuardian, kAmulet, 1)).resource, picture(kAmulet));
  EXPECT_EQ(sounds("aud_mg_cardgame_card_click"), 2);
  EXPECT_EQ(sounds("aud_mg_cardgame_card_1"), 6);
  EXPECT_FALSE(h->locked());
  // Both table groups are back behind, the dust back with the effects.
  for (int side : {kPlayer, kGuardian}) EXPECT_EQ(h->hp.scene().parent(tableGroup(side)), kBack);
  EXPECT_EQ(h->hp.scene().parent(kDust), kEffects);
}

// Only the player's turn lays a card, and only from a slot that holds one.
TEST_F(CardgameTest, ACardIsLaidOnlyInThePlayersTurnFromAFilledSlot) {
  struct Case {
    const char* what;
    const char* before;  // code run first, with its time
    double wait;
    const char* call;
    bool logged;
  };
  const Case cases[] = {
      {"a slot past the hand", "", 0, "mg_cardgame.ChooseCard(3)", true},
      {"slot 0", "", 0, "mg_cardgame.ChooseCard(0)", true},
      {"an empty slot", "", 0, "mg_cardgame.ChooseCard(2)", false},
      {"a second card while the first flies", "mg_cardgame.ChooseCard(1)", 0.2,
       "mg_cardgame.ChooseCard(1)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    saveBoard(cardBoard("1,0", "0,0,0,0", "3,0", "0,0,0,0"));
    enter();
    EXPECT_EQ(h->runUntilIdle(kIdle), "") << "both one short: a deal first";
    // The deal refilled the player's slot 2 and the guardian's; now take slot 2 away again.
    entry()->get("state").get(1).get(1).table()->set(2, 0);
    if (*c.before) run(c.before);
    tick(c.wait);
    const std::string before = board();
    const int laid = sounds("aud_mg_cardgame_card_click");
    run(c.call);
    EXPECT_EQ(board(), before);
    EXPECT_EQ(sounds("aud_mg_cardgame_card_click"), laid);
    EXPECT_EQ(h->logged("mg_cardgame.ChooseCard: there is no hand slot"), c.logged);
  }
}

TEST_F(CardgameTest, AThirdCardBurnsTheOtherPileAndAStandingThreeBurnsLater) {
  saveBoard(cardBoard("1,2", "2,0,0,0", "3,3", "2,0,0,0"));
  deal({kScroll, kTree});
  enter();
  EXPECT_FALSE(h->locked()) << "full hands: the player's turn at once";
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), cardBoard("3,2", "3,0,0,0", "1,3", "0,0,1,0"));
  EXPECT_EQ(sounds("aud_mg_cardgame_magic_3"), 1);

  EXPECT_EQ(h->props(tableCard(kGuardian, kTree, 1)).opacity, 0);
  EXPECT_EQ(h->hp.scene().parent(burnEffect(kTree)), kEffects);
  // The guardian's tree on its empty pile burns at the player's next card, whatever it is.
  deal({kAmulet, kAmulet});
  lay(2);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), cardBoard("3,2", "3,1,0,0", "2,3", "1,0,1,0"));
  deal({kTree, kTree});
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), cardBoard("1,2", "3,1,1,0", "1,3", "0,1,1,0"));
  EXPECT_EQ(sounds("aud_mg_cardgame_magic_3"), 2);
}

// Each kind burns with its own sound and fade: the burned cards stay opaque until the first time
// and are gone at the second, counted from the rule test at the laid card's landing.
TEST_F(CardgameTest, EachKindBurnsWithItsSoundAndFadeTimes) {
  struct Case {
    int kind;
    const char* sound;
    double start, end;
  };
  const Case cases[] = {{kTree, "aud_mg_cardgame_magic_3", 0.65, 0.93},
                        {kAmulet, "aud_mg_cardgame_magic_1", 0.38, 0.67},
                        {kScroll, "aud_mg_cardgame_magic_2", 0.62, 1.02}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound);
    launch(true);
    std::string mine = "0,0,0,0", theirs = "0,0,0,0";
    mine[2 * (c.kind - 1)] = '2';
    theirs[2 * (c.kind - 1)] = '1';
    const std::string hand = std::to_string(c.kind) + "," + std::to_string(c.kind);
    saveBoard(cardBoard(hand.c_str(), mine.c_str(), "3,3", theirs.c_str()));
    enter();
    lay(1);
    const std::string burned = tableCard(kGuardian, c.kind, 1);
    tick(kLay + c.start - 0.03);
    EXPECT_EQ(pile(kGuardian, c.kind), 0);
    EXPECT_EQ(sounds(c.sound), 1);
    EXPECT_EQ(h->hp.scene().parent(burnEffect(c.kind)), tableGroup(kPlayer));
    EXPECT_EQ(h->props(burnEffect(c.kind)).scale_y, -1);
    EXPECT_EQ(h->hp.scene().parent(tableGroup(kPlayer)), kFront);
    EXPECT_NEAR(h->props(burned).opacity, 1, 1e-9);
    tick(c.end - c.start + 0.04);
    EXPECT_NEAR(h->props(burned).opacity, 0, 1e-9);
    deal({kTree, kTree});
    EXPECT_EQ(h->runUntilIdle(kIdle), "");
    EXPECT_EQ(pile(kPlayer, c.kind), 3) << "the winner keeps its pile";
  }
}

TEST_F(CardgameTest, ATakeGivesUpOneOfEachForTheGuardiansSphere) {
  saveBoard(cardBoard("1,2", "1,1,1,0", "3,3", "0,0,0,1"));
  deal({kTree, kTree});
  enter();
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  // The guardian, with nothing of its own to gather towards, lays its slot 1 scroll.
  EXPECT_EQ(board(), cardBoard("1,2", "1,0,0,1", "1,3", "0,0,1,0"));
  EXPECT_EQ(sounds("aud_mg_cardgame_diss"), 1);
  const std::string sphere = tableCard(kPlayer, kSphere, 1);
  EXPECT_EQ(h->hp.scene().parent(sphere), tableGroup(kPlayer));
  EXPECT_DOUBLE_EQ(h->props(sphere).x, 765);
  EXPECT_DOUBLE_EQ(h->props(sphere).y, 399);
  EXPECT_DOUBLE_EQ(h->props(tableCard(kGuardian, kSphere, 1)).y, -100);
  for (int k = kTree; k <= kScroll; ++k) EXPECT_EQ(h->hp.scene().parent(changeEffect(k)), kEffects);
}

// With a sphere to take and only its scrolls missing, the guardian lays its scroll and takes the
// player's sphere; short of three, the hands are refilled.
TEST_F(CardgameTest, TheGuardianGathersTheMissingKindAndTakesTheSphere) {
  saveBoard(cardBoard("2,2", "0,0,0,1", "1,3", "1,1,0,0"));
  deal({kTree, kTree});
  enter();
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), cardBoard("1,2", "0,1,0,0", "1,1", "0,0,0,1"));
  EXPECT_EQ(sounds("aud_mg_cardgame_diss"), 1);
  const std::string sphere = tableCard(kGuardian, kSphere, 1);
  EXPECT_EQ(h->hp.scene().parent(sphere), tableGroup(kGuardian));
  EXPECT_DOUBLE_EQ(h->props(sphere).x, 763);
  EXPECT_DOUBLE_EQ(h->props(sphere).y, 199);
  EXPECT_DOUBLE_EQ(h->props(tableCard(kPlayer, kSphere, 1)).y, 860);
  EXPECT_FALSE(h->locked());
}

TEST_F(CardgameTest, TheSavedHandsDecideWhoMovesAtTheEntry) {
  struct Case {
    const char* what;
    std::string before;
    int deals, laid;
    std::string after;
  };
  const Case cases[] = {
      {"both hands full: the player's turn", cardBoard("1,2", "0,0,0,0", "3,1", "0,0,0,0"), 0, 0,
       cardBoard("1,2", "0,0,0,0", "3,1", "0,0,0,0")},
      {"the player a card short: the guardian lays, then both are refilled",
       cardBoard("0,2", "1,0,0,0", "3,1", "0,0,0,0"), 2, 1,
       cardBoard("1,2", "1,0,0,0", "1,1", "0,0,1,0")},
      {"the guardian a card short: its card is dealt",
       cardBoard("1,2", "0,0,0,0", "0,1", "0,0,0,0"), 1, 0,
       cardBoard("1,2", "0,0,0,0", "1,1", "0,0,0,0")},
      {"a game left during its first deal: every empty slot is dealt",
       cardBoard("2,0", "0,0,0,0", "0,0", "0,0,0,0"), 3, 0,
       cardBoard("2,1", "0,0,0,0", "1,1", "0,0,0,0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    saveBoard(c.before);
    deal({kTree, kTree, kTree});
    enter();
    EXPECT_EQ(h->runUntilIdle(kIdle), "");
    EXPECT_EQ(board(), c.after);
    EXPECT_EQ(sounds("aud_mg_cardgame_card_1"), c.deals);
    EXPECT_EQ(sounds("aud_mg_cardgame_card_click"), c.laid);
    EXPECT_FALSE(h->locked());
  }
}

// A damaged saved board is reported once at the entry and played on as it reads: the guardian's
// side that is no record reads as an empty hand and table, which the deal starts to fill.
TEST_F(CardgameTest, ADamagedSavedBoardIsReportedAndPlayedOnAsItReads) {
  saveBoard("[[[1,2],[0,0,0,0]],7]");
  deal({kTree});
  enter();
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(h->countLogged("mg_cardgame: a damaged saved board"), 1u);
  EXPECT_EQ(board(), cardBoard("1,2", "0,0,0,0", "1,0", "0,0,0,0"));
  EXPECT_FALSE(h->locked());
}

TEST_F(CardgameTest, TheThirdSphereByATradeEndsTheGameInTheFireCircle) {
  auto record = h->pf.profiles.record();
  rt::ensureTable(record, "noskipgames");
  rt::ensureTable(record, "playedgames");
  saveBoard(cardBoard("1,2", "3,0,0,2", "3,3", "0,0,0,0"));
  enter();
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_TRUE(done("win_cardgame"));
  EXPECT_EQ(onScreen(), "rm_firecircle");
  // The trade's "diss" and the three-sphere ending's, before the guardian lays anything.
  EXPECT_EQ(sounds("aud_mg_cardgame_diss"), 2);
  EXPECT_EQ(sounds("aud_mg_cardgame_card_click"), 1);
  EXPECT_EQ(sounds("aud_mg_cardgame_win"), 1);
  EXPECT_EQ(pile(kPlayer, kSphere), 3);
  EXPECT_FALSE(h->props(handGroup(kPlayer)).input);
  // The deck card that brought the sphere lies on the deck again.
  EXPECT_EQ(h->props(kDeckCard).opacity, 1);
  EXPECT_DOUBLE_EQ(h->props(kDeckCard).x, kDeck.x);
  record = h->pf.profiles.record();
  EXPECT_TRUE(noSkipGames(record)->has("win_cardgame"));
  EXPECT_TRUE(playedGames(record)->has("win_cardgame"));
  EXPECT_FALSE(h->locked());
}

TEST_F(CardgameTest, AGameWonInTheStoryStaysWonWhenEnteredAgain) {
  saveBoard(cardBoard("1,2", "3,0,0,2", "3,3", "0,0,0,0"));
  enter();
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  ASSERT_TRUE(done("win_cardgame"));
  const std::string won = board();
  enter();
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), won);
  EXPECT_EQ(sounds("aud_mg_cardgame_win"), 1);
  EXPECT_FALSE(h->props(handGroup(kPlayer)).input);
  EXPECT_FALSE(h->locked());
}

TEST_F(CardgameTest, TheGuardiansThirdSphereBlinksItsSideAndDealsANewGame) {
  saveBoard(cardBoard("2,3", "0,0,0,0", "1,1", "3,0,0,2"));
  entry()->set("skip", 1);
  deal({kTree, kAmulet, kScroll, kTree});
  enter();
  lay(1);
  // The amulet lands, the guardian lays a fourth tree and trades it for its third sphere.
  tick(kLay + 0.3 + kLay + 1.0);
  EXPECT_EQ(pile(kGuardian, kSphere), 3);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), cardBoard("1,3", "0,0,0,0", "2,1", "0,0,0,0"));
  EXPECT_EQ(entry()->get("skip").integer(-1), 0);
  EXPECT_FALSE(done("win_cardgame"));
  EXPECT_EQ(h->props(tableGroup(kGuardian)).opacity, 1);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(h->props(tableCard(kGuardian, kTree, n)).opacity, 0);
  EXPECT_FALSE(h->locked());
}

TEST_F(CardgameTest, ASkipGivesThePlayerThreeSpheresAndCountsNoNoSkipWin) {
  auto record = h->pf.profiles.record();
  rt::ensureTable(record, "noskipgames");
  rt::ensureTable(record, "playedgames");
  saveBoard(cardBoard("1,2", "0,0,0,1", "3,3", "1,0,0,0"));
  enter();
  run("mg_cardgame.Skip()");
  EXPECT_EQ(entry()->get("skip").integer(), 1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_TRUE(done("win_cardgame"));
  EXPECT_EQ(onScreen(), "rm_firecircle");
  EXPECT_EQ(sounds("aud_mg_cardgame_diss"), 1);
  // Every other count and both hands as they were.
  EXPECT_EQ(board(), cardBoard("1,2", "0,0,0,3", "3,3", "1,0,0,0"));
  record = h->pf.profiles.record();
  EXPECT_FALSE(noSkipGames(record)->has("win_cardgame"));
  EXPECT_TRUE(playedGames(record)->has("win_cardgame"));
}

TEST_F(CardgameTest, AResetFadesTheTableAndDealsANewGame) {
  saveBoard(cardBoard("1,2", "2,1,0,1", "3,3", "1,0,2,0"));
  enter();
  deal({kScroll, kScroll, kScroll, kScroll});
  run("mg_cardgame.Reset()");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(board(), cardBoard("0,0", "0,0,0,0", "0,0", "0,0,0,0"));
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), cardBoard("3,3", "0,0,0,0", "3,3", "0,0,0,0"));
  EXPECT_EQ(entry()->get("skip").integer(-1), 0);
  EXPECT_EQ(h->props(tableCard(kPlayer, kTree, 2)).opacity, 0);
  EXPECT_EQ(h->props(tableCard(kGuardian, kScroll, 2)).opacity, 0);
  EXPECT_FALSE(done("win_cardgame"));
}

TEST_F(CardgameTest, AHoverGrowsTheCardAndLeavingHalfwayTakesProportionallyLess) {
  saveBoard(cardBoard("1,2", "0,0,0,0", "3,3", "0,0,0,0"));
  enter();
  const std::string card = handCard(kPlayer, 1);
  run("mg_cardgame.FocusCard(1,1)");
  tick(0.3);
  EXPECT_NEAR(h->props(card).scale_x, 1.1, 1e-9);
  run("mg_cardgame.FocusCard(1,0)");
  tick(0.3);
  EXPECT_NEAR(h->props(card).scale_x, 1, 1e-9);
  // Left partway up, the card comes back in three seconds per unit of scale it gained.
  run("mg_cardgame.FocusCard(1,1)");
  tick(0.1);
  const double gained = h->props(card).scale_x - 1;
  ASSERT_GT(gained, 0.01);
  ASSERT_LT(gained, 0.099);
  run("mg_cardgame.FocusCard(1,0)");
  tick(3 * gained - 0.02);
  EXPECT_GT(h->props(card).scale_x, 1);
  tick(0.03);
  EXPECT_NEAR(h->props(card).scale_x, 1, 1e-9);
}

TEST_F(CardgameTest, TheTensionMusicStartsOncePerLevelAndGoesOnIntoTheFireCircle) {
  saveBoard(cardBoard("1,2", "0,0,0,0", "3,3", "0,0,0,0"));
  const char* music = "aud_tension_vox_loop_mus";
  // The fire circle, entered first, starts it; the game does not again.
  EXPECT_EQ(sounds(music), 1);
  enter();
  EXPECT_EQ(sounds(music), 1);
  // Resumed inside the game, the game opens first and starts it; the fire circle then does not.
  reload();
  ASSERT_EQ(onScreen(), "mg_cardgame");
  EXPECT_EQ(sounds(music), 1);
  EXPECT_TRUE(h->rt.global("rm_firecircle").get("mus_play").truthy());
  leave();
  enter();
  EXPECT_EQ(sounds(music), 1);
}

TEST_F(CardgameTest, AHalfPlayedGameResumesWithItsHandsAndPiles) {
  deal({kTree, kAmulet, kScroll, kTree, kAmulet, kScroll});
  enter();
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  const std::string before = board();
  leave();
  reload();
  enter();
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board(), before);
  EXPECT_EQ(h->props(tableCard(kPlayer, kTree, 1)).opacity, 1);
  EXPECT_DOUBLE_EQ(h->props(tableCard(kGuardian, kAmulet, 1)).x, 442);
  EXPECT_EQ(h->props(handCard(kPlayer, 1)).resource, picture(kAmulet));
}

TEST_F(CardgameTest, AReplayStartsANewGameAtEveryEntryAndEndsInTheResultWindow) {
  saveBoard(cardBoard("1,2", "3,0,0,2", "3,3", "0,0,0,0"));
  deal({kTree, kTree, kTree, kAmulet, kScroll, kScroll});
  startReplay();
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board("secret"), cardBoard("1,1", "0,0,0,0", "1,2", "0,0,0,0"));
  lay(1);
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board("secret"), cardBoard("3,1", "1,0,0,0", "3,2", "1,0,0,0"));
  EXPECT_EQ(h->hp.scene().parent(tableCard(kPlayer, kTree, 1)), tableGroup(kPlayer));
  run("cmn.GotoRoom('rm_firecircle',1,true)");
  tick(1.5);
  // A replay left unfinished is lost, its table cleared.
  EXPECT_EQ(h->hp.scene().parent(tableCard(kPlayer, kTree, 1)), "");
  EXPECT_EQ(h->hp.scene().parent(tableCard(kGuardian, kTree, 1)), "");
  deal({kAmulet, kAmulet, kAmulet, kAmulet});
  startReplay();
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(board("secret"), cardBoard("2,2", "0,0,0,0", "2,2", "0,0,0,0"));
  EXPECT_EQ(h->hp.scene().parent(tableCard(kPlayer, kTree, 1)), "");
  run("mg_cardgame.Skip()");
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_EQ(entry("secret")->get("done").integer(), 1);
  EXPECT_EQ(onScreen(), "mg_cardgame");
  EXPECT_FALSE(h->props(kExitGate).input);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "int_dialog_secretroom.StopTimer"),
            journal.end());
  // The story's board is left alone.
  EXPECT_EQ(board("std"), cardBoard("1,2", "3,0,0,2", "3,3", "0,0,0,0"));
}

// A round that ends on the board it began with: the player's scroll lets its standing trees burn
// the guardian's tree, the guardian's tree lets its standing scrolls burn the player's scroll, and
// the deck deals a scroll and a tree again. The hint-following player plays on rather than taking
// the unchanged save for a dead click.
TEST_F(CardgameTest, TheHintPlayerPlaysOnThroughARoundThatEndsOnTheSameBoard) {
  const std::string same = cardBoard("3,2", "3,1,0,0", "1,1", "1,1,3,0");
  saveBoard(same);
  deal({kScroll, kTree});
  enter();
  HintPlayer player(*h);
  EXPECT_TRUE(player.play(3, [this](Harness&) {
    return sounds("aud_mg_cardgame_card_click") >= 2;
  })) << player.stop().text();
  EXPECT_EQ(board(), same);
  EXPECT_EQ(sounds("aud_mg_cardgame_magic_"), 2) << "both burns played";
}

// A seeded game played by the player's rule over the rules, through the pointer, as the
// chapter's run plays it; a lost game deals anew, and a cap on lost games reports a rule that
// cannot win.
TEST_F(CardgameTest, TheChaptersRuleWinsASeededGame) {
  // No card queued: the deck draws from the seeded source.
  enter();
  const auto solve = solver();
  int lost = 0, spheres = 0;
  for (int step = 0; step < 4000 && !done("win_cardgame"); ++step) {
    const int guardian = pile(kGuardian, kSphere);
    if (guardian == 3 && spheres != 3) ++lost;
    spheres = guardian;
    ASSERT_LT(lost, 5) << "the rule lost five games in a row";
    for (const auto& m : solve(h->game.ctx())) {
      if (m.kind == solve::Move::Kind::Click) {
        const auto at = h->pf.pointer.centreOf(m.object);
        ASSERT_TRUE(at);
        h->pf.pointer.press(at->x, at->y);
        h->pf.pointer.release();
      } else {
        tick(m.seconds);
      }
    }
    if (onScreen() != "mg_cardgame") break;
  }
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_TRUE(done("win_cardgame"));
  EXPECT_EQ(onScreen(), "rm_firecircle");
  // The fire circle's table dissolves behind the won game.
  EXPECT_EQ(sounds("aud_rm_firecircle_table_diss"), 1);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

using namespace level3::cardgame;

// Every object the game names but the table cards it makes, and the bindings under its root.
TEST_F(CardgameTest, TheStandInHoldsWhatTheGameNamesAndBinds) {
  std::vector<std::string> named{
      kTimer,    kFlight, kEffects,           kFront, kBack, kDeckCard, kDust, kWinAnimation,
      kExitGate, kModule, burnEffect(kSphere)};
  for (int side : {kPlayer, kGuardian}) {
    named.push_back(handGroup(side));
    named.push_back(tableGroup(side));
    for (int slot = 1; slot <= kSlots; ++slot) named.push_back(handCard(side, slot));
  }
  for (int kind = kTree; kind <= kScroll; ++kind) {
    named.push_back(burnEffect(kind));
    named.push_back(changeEffect(kind));
  }
  for (const auto& name : named) EXPECT_TRUE(h->hp.scene().exists(name)) << name;
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), kit::RoomView(declaration()), {}),
            std::vector<std::string>{});
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), kit::RoomView(kit::RoomDecl{.room = kModule}), {}),
            std::vector<std::string>{});
  // The win animation's sequence is the one the win plays.
  const auto& sequences = h->props(kWinAnimation).sequences;
  EXPECT_TRUE(std::any_of(sequences.begin(), sequences.end(),
                          [](const auto& s) { return s.first == kWinSequence; }));
}

// From the extras room of the menu level, as a player starts the replay: a new game dealt, the
// skip's win in the result window, and the way back to the extras room with the music stopped.
TEST(CardgameReplay, FromTheExtrasRoomEndsInTheResultWindowAndLeadsBack) {
  TempDir dir;
  std::unique_ptr<Harness> h;
  startInExtras(h, dir);
  rt::ensureTable(h->pf.profiles.record(), "playedgames")->set("win_cardgame", 1);
  auto console = [&h](const std::string& line) {
    std::ostringstream out;
    app::Console c(h->game, out);
    EXPECT_TRUE(c.execute(line)) << line;
  };
  console("click obj_extra_btn_minigame");
  // The card game is the tenth minigame of the replay pages.
  for (int page = 1; page < 10; ++page) console("click spr_extra_arr_minigame_right");
  console("click obj_extra_btn_play");
  h->tick(3);
  ASSERT_EQ(h->rt.call("room", "GetCurrent").toString(), "mg_cardgame");
  EXPECT_EQ(h->runUntilIdle(kIdle, "tmr_extra_challenge"), "");
  Board b(rt::getPath(rt::Value(h->pf.profiles.record()),
                      {"progress", "secret", "win_cardgame", "state"})
              .table());
  EXPECT_EQ(b.emptySlots(kPlayer) + b.emptySlots(kGuardian), 0);
  h->run("mg_cardgame.Skip()");
  EXPECT_EQ(h->runUntilIdle(kIdle, "tmr_extra_challenge"), "");
  EXPECT_TRUE(h->props("int_dialog_secretroom").visible);
  EXPECT_FALSE(h->props(kExitGate).input);
  console("click obj_int_dialog_secretroom_button");
  h->tick(3);
  EXPECT_EQ(h->rt.call("room", "GetCurrent").toString(), "rm_extra");
}

}  // namespace
}  // namespace qv::test
