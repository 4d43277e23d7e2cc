// Look into the past in the story: the found order of the pairs and the slots it lays out, the
// drops of cards and events with the slots' occupancy, what the panel counts, the win with its
// way back to the study, the tutorials, and a visit left and resumed in each stage.
#include <gtest/gtest.h>

#include "levels/level1/ho_lookintopast/ho_lookintopast.h"
#include "past_fixture.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

bool has(const Strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(PastTest, APairJoinsTheFoundOrderWithItsSecondClue) {
  struct Case {
    Ints clues;
    Ints afterFive;  // the order once the first five clues are found
    Ints order;
  };
  const Case cases[] = {
      {kExampleClues, {2, 1}, {2, 1, 4, 5, 3}},
      {{1, 3, 5, 7, 9, 2, 4, 6, 8, 10}, {}, {1, 2, 3, 4, 5}},
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {5, 4}, {5, 4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.clues));
    launch(true);
    enter();
    findClues(Ints(c.clues.begin(), c.clues.begin() + 5), false);
    EXPECT_EQ(savedList("found_order"), c.afterFive);
    EXPECT_EQ(stage(), 1);
    findClues(Ints(c.clues.begin() + 5, c.clues.end()));
    EXPECT_EQ(savedList("found_order"), c.order);
    EXPECT_EQ(stage(), 2);
    EXPECT_EQ(finds("clues"), 10);
  }
}

TEST_F(PastTest, AFoundClueTurnsOpaqueWithItsLightsAndTakesNoMoreClicks) {
  enter();
  ASSERT_DOUBLE_EQ(props("spr_lookintopast_clue4").opacity, 0.4);
  findClues({4}, false);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_clue4").opacity, 1);
  EXPECT_FALSE(props("spr_lookintopast_clue4").input);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_clue4_light_1").opacity, 1);
  EXPECT_DOUBLE_EQ(props("anm_lookintopast_clue4_light_2").opacity, 1);
  // A second call for the same clue counts nothing twice.
  findClues({4}, false);
  EXPECT_EQ(finds("clues"), 1);
}

TEST_F(PastTest, TheSlotsShowThePairsInTheOrderTheyWereCompleted) {
  enter();
  findClues(kExampleClues);
  ASSERT_EQ(stage(), 2);
  EXPECT_TRUE(props("obj_lookintopast_stage_2").input);
  EXPECT_FALSE(props("obj_lookintopast_stage_1").input);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_dark").opacity, 0.5);
  const int order[] = {2, 1, 4, 5, 3};
  const double row[] = {224, 374, 516, 664, 806};
  for (int i = 1; i <= 5; ++i) {
    const std::string k = std::to_string(order[i - 1]);
    const std::string slot = "spr_lookintopast_evidence_" + std::to_string(i);
    SCOPED_TRACE("slot " + std::to_string(i));
    EXPECT_EQ(parent("txt_lookintopast_evidence_" + k), slot);
    EXPECT_EQ(parent("obj_lookintopast_connection" + k), slot);
    // The event row shows the events in the same order, left to right.
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_event" + k).x, row[i - 1]);
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_event" + k).y, 430);
  }
}

// Stage 2 after the example order: slot 1 takes card 2, slot 2 card 1, slot 3 card 4, slot 4
// card 5 and slot 5 card 3.
class CardsTest : public PastTest {
 protected:
  void SetUp() override {
    PastTest::SetUp();
    enter();
    findClues(kExampleClues);
    ASSERT_EQ(stage(), 2);
  }
};

TEST_F(CardsTest, ADropLandsInTheFirstSlotInReachOrGoesBackToItsPlace) {
  struct Case {
    const char* what;
    int card;
    Point at;
    Ints cards;
  };
  const Case cases[] = {
      {"on a wrong slot", 1, cardSlot(1), {1, 0, 0, 0, 0}},
      {"exactly 60 px off", 2, {565 + 60, 74}, {0, 1, 0, 0, 0}},
      {"61 px off every slot", 1, {565 - 61, 194}, {0, 0, 0, 0, 0}},
      {"nowhere near", 3, {200, 600}, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    drag(1, c.card, c.at);
    EXPECT_EQ(savedList("state", 2), c.cards);
    const auto& card = props("spr_lookintopast_connection" + std::to_string(c.card));
    const bool placed = c.cards[c.card - 1] != 0;
    EXPECT_DOUBLE_EQ(card.scale_x, placed ? 0.8 : 1);
    EXPECT_DOUBLE_EQ(card.x, placed ? 565 : 828);
    EXPECT_EQ(parent("spr_lookintopast_connection" + std::to_string(c.card)),
              "obj_lookintopast_stage_2");
    EXPECT_EQ(held(), "");
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(CardsTest, ACardOnAWrongCardTakesItsSlotAndHandsTheOtherToThePointer) {
  drag(1, 1, cardSlot(1));
  drag(1, 3, cardSlot(1));
  EXPECT_EQ(savedList("state", 2), (Ints{0, 0, 1, 0, 0}));
  EXPECT_EQ(held(), "spr_lookintopast_connection1");
  EXPECT_EQ(parent("spr_lookintopast_connection1"), "obj_lookintopast_fly");
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection1").scale_x, 1);
  EXPECT_FALSE(h->locked()) << "the card is handed over only once the lock is released";

  // The held card put down in its right slot.
  dropHeld(cardSlot(2));
  EXPECT_EQ(savedList("state", 2), (Ints{2, 0, 1, 0, 0}));
  EXPECT_EQ(held(), "");
  EXPECT_FALSE(props("spr_lookintopast_connection1").input);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection1_right").opacity, 1);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_evidence_2_right").opacity, 1);
  EXPECT_EQ(finds("evidence"), 1);
}

// Left with a card in the hand (the map, say): the card stays behind, at its start.
TEST_F(CardsTest, ACardInTheHandStaysBehindWhenThePlayerLeaves) {
  drag(1, 1, cardSlot(1));
  drag(1, 3, cardSlot(1));
  ASSERT_EQ(held(), "spr_lookintopast_connection1");
  h->run("cmn.GotoRoom('rm_arthursstudy')");
  h->tick(0.05);
  EXPECT_EQ(held(), "");
  h->tick(4);
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(parent("spr_lookintopast_connection1"), "obj_lookintopast_stage_2");
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection1").x, 828);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection1").scale_x, 1);
  EXPECT_EQ(savedList("state", 2), (Ints{0, 0, 1, 0, 0}));
}

TEST_F(CardsTest, ASlotWithItsRightCardRefusesAnother) {
  drag(1, 2, cardSlot(1));
  ASSERT_EQ(finds("evidence"), 1);
  drag(1, 4, cardSlot(1));
  EXPECT_EQ(savedList("state", 2), (Ints{0, 1, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection4").x, 828);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection4").y, 429);
  EXPECT_EQ(held(), "");
  EXPECT_EQ(finds("evidence"), 1);
}

TEST_F(CardsTest, AWrongCardDroppedBackOnItsOwnSlotComesStraightBackToTheHand) {
  drag(1, 1, cardSlot(1));
  drag(1, 1, cardSlot(1));
  EXPECT_EQ(held(), "spr_lookintopast_connection1");
  EXPECT_EQ(savedList("state", 2), (Ints{0, 0, 0, 0, 0})) << "unplaced until dropped again";
  dropHeld({200, 600});
  EXPECT_EQ(held(), "");
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection1").x, 828);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection1").y, 75);
}

TEST_F(CardsTest, OnlyRightPlacementsCountAndTheFifthOpensTheTimeline) {
  // Every card first in a wrong slot, some swapped out again.
  drag(1, 1, cardSlot(1));
  drag(1, 3, cardSlot(2));
  drag(1, 4, cardSlot(1));
  dropHeld(cardSlot(5));
  EXPECT_EQ(finds("evidence"), 0);
  EXPECT_EQ(stage(), 2);
  const int order[] = {2, 1, 4, 5, 3};
  for (int i = 1; i <= 5; ++i) {
    if (!held().empty()) dropHeld({200, 600});
    drag(1, order[i - 1], cardSlot(i));
  }
  if (!held().empty()) dropHeld({200, 600});
  EXPECT_EQ(finds("evidence"), 5);
  h->tick(3);
  EXPECT_EQ(stage(), 3);
  EXPECT_TRUE(props("obj_lookintopast_stage_3").input);
  EXPECT_DOUBLE_EQ(props("obj_lookintopast_stage_3").opacity, 1);
  EXPECT_FALSE(props("obj_lookintopast_stage_2").input);
  EXPECT_DOUBLE_EQ(props("obj_lookintopast_stage_2").opacity, 0);
  EXPECT_FALSE(h->locked());
}

TEST_F(CardsTest, ThePairHintOffersOnlyCardsNotYetRight) {
  auto pairs = rt::getPath(h->rt.global("game"), {"lookintopast", "double_hint"}).table();
  ASSERT_TRUE(pairs);
  ASSERT_EQ(pairs->length(), 5u);
  EXPECT_EQ(pairs->get(1).get(1), rt::Value("spr_lookintopast_connection1"));
  EXPECT_EQ(pairs->get(1).get(2), rt::Value("obj_lookintopast_connection1"));
  drag(1, 2, cardSlot(1));
  EXPECT_FALSE(props("spr_lookintopast_connection2").input);
}

// The hint button: the panel's hint while the clues are looked for, the pair hint (a card and
// the slot it belongs in) once the cards are out.
TEST_F(PastTest, TheHintPointsAtAClueFirstAndThenAtACardWithItsSlot) {
  enter();
  h->run("common_impl.ButtonHint_Click(true)");
  h->tick(0.5);
  EXPECT_TRUE(exists("obj_hint_place_ho_lookintopast")) << "a clue is pointed at";
  EXPECT_FALSE(exists("obj_hint_place_ho_lookintopast_double_hint"));
  h->tick(5);
  findClues(kExampleClues);
  ASSERT_EQ(stage(), 2);
  h->tick(120);  // the button recharges
  h->run("common_impl.ButtonHint_Click(true)");
  h->tick(0.5);
  EXPECT_TRUE(exists("obj_hint_place_ho_lookintopast"));
  EXPECT_TRUE(exists("obj_hint_place_ho_lookintopast_double_hint"));
}

class EventsTest : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    placeAllCards();
    ASSERT_EQ(stage(), 3);
  }
};

TEST_F(EventsTest, AnEventSwapsWithAWrongOneAndGoesBackToItsPlaceInTheRow) {
  const auto pairs = rt::getPath(h->rt.global("game"), {"lookintopast", "double_hint"}).table();
  ASSERT_TRUE(pairs);
  EXPECT_EQ(pairs->get(3).get(2), rt::Value("obj_lookintopast_event_3"));

  drag(2, 2, timelineSlot(1));
  EXPECT_EQ(savedList("state", 3), (Ints{0, 1, 0, 0, 0}));
  drag(2, 1, {224 + 50, 230});  // exactly 50 px off slot 1
  EXPECT_EQ(savedList("state", 3), (Ints{1, 0, 0, 0, 0}));
  EXPECT_EQ(held(), "spr_lookintopast_event2");
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_timeline_line_1").opacity, 1);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_event1_right").opacity, 1);
  // Event 2 stands first in the row (pair 2 was completed first): it goes back there.
  dropHeld({224, 230 + 51});
  EXPECT_EQ(held(), "");
  EXPECT_EQ(savedList("state", 3), (Ints{1, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_event2").x, 224);
  EXPECT_DOUBLE_EQ(props("spr_lookintopast_event2").y, 430);
  EXPECT_EQ(parent("spr_lookintopast_event2"), "obj_lookintopast_stage_3");
}

TEST_F(EventsTest, TheEventsTaskIsFoundOnceByTheDropThatCompletesTheTimeline) {
  for (int k = 1; k <= 4; ++k) drag(2, k, timelineSlot(k));
  EXPECT_EQ(finds("events"), 0);
  drag(2, 5, timelineSlot(5));
  EXPECT_EQ(finds("events"), 1);
  EXPECT_EQ(stage(), 4);
  // A drop named for an event already in place changes nothing.
  h->pf.pointer.move(806, 230);
  h->run("ho_lookintopast.DropEvent(5)");
  EXPECT_EQ(finds("events"), 1);
  EXPECT_EQ(savedList("state", 3), (Ints{1, 2, 3, 4, 5}));
}

TEST_F(EventsTest, TheWinPlaysTheVisionAndReturnsToTheStudyChanged) {
  placeAllEvents();
  h->tick(20);
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(onScreen(), "rm_arthursstudy");
  EXPECT_TRUE(has(h->texts(), "bbt_lookintopast_after_win"));
  bool tension = false;
  for (const auto& e : h->pf.sound.history())
    tension = tension || (e.op == "play" && e.channel == "mus" && !e.loop &&
                          e.path == "assets/levels/common/audio/aud_tension_1_mus");
  EXPECT_TRUE(tension) << "the tension music, once";
  EXPECT_TRUE(has(h->tutorials(), "str_tutor_10"));
  EXPECT_FALSE(exists("gho_arthursstudy_lookintopast"));
  EXPECT_FALSE(exists("anm_arthursstudy_rick_hand"));
  const auto& wardrobe = props("gzz_arthursstudy_wardrobe");
  EXPECT_TRUE(wardrobe.active);
  EXPECT_TRUE(wardrobe.input);
  EXPECT_DOUBLE_EQ(wardrobe.opacity, 1);
  EXPECT_FALSE(h->locked());
  // No completion dialog.
  EXPECT_FALSE(exists("spr_lookintopast_win"));
}

// The win's lasting effects in the study and on the map, played live, are what a fresh game
// rebuilds from the saved profile.
TEST_F(EventsTest, TheStudyAfterTheWinIsWhatTheReplayRebuilds) {
  placeAllEvents();
  h->tick(20);
  ASSERT_EQ(onScreen(), "rm_arthursstudy");
  h->tick(90);  // the tension music hands back to the rotation
  const Strings live = levelState(*h, "rm_arthursstudy", {});
  reload();
  ASSERT_EQ(onScreen(), "rm_arthursstudy");
  EXPECT_EQ(differences(live, levelState(*h, "rm_arthursstudy", {})), Strings{});
}

TEST_F(EventsTest, AWinInAModeWithoutTutorialsLeavesTheLastPageUntouched) {
  h->pf.profiles.record()->set("gamemode", 2);
  placeAllEvents();
  h->tick(20);
  ASSERT_EQ(onScreen(), "rm_arthursstudy");
  EXPECT_FALSE(has(h->tutorials(), "str_tutor_10"));
  EXPECT_FALSE(isDone("tutor_10"));
}

// Each opening asks for one of the first two pages, where it stands; the player's leaving for the
// study sends them straight back in, which is the next opening.
TEST_F(PastTest, EachOpeningShowsOneOfTheFirstTwoPages) {
  start(true, true);
  Strings asked;
  h->rt.module("cmn")->set(
      "TutorialShow", rt::fn("test.TutorialShow", [&asked](const rt::Args& a) {
        std::string line = rt::arg(a, 0).toString() + " " + rt::arg(a, 2).toString() + " " +
                           rt::arg(a, 3).toString();
        if (auto arrows = rt::arg(a, 4).table())
          for (const auto& arrow : arrows->list())
            line += " (" + arrow.get("pos_x").toString() + "," + arrow.get("pos_y").toString() +
                    "," + arrow.get("ang").toString() + ")";
        asked.push_back(line);
        return rt::Value();
      }));
  struct Step {
    const char* pass;  // the page the player closes before the next opening
    Strings asked;
  };
  const Step steps[] = {{"tutor_6", {"tutor_6 512 450 (0,180,3.14)"}},
                        {"tutor_7", {"tutor_7 600 420 (280,180,-2.6)"}},
                        {nullptr, {}}};
  enter();
  for (const auto& s : steps) {
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(std::exchange(asked, {}), s.asked);
    if (s.pass) done({s.pass});
    h->run("cmn.GotoRoom('rm_arthursstudy')");
    h->tick(4);
  }
}

// A visit in each stage, saved and resumed in a fresh game: the scene comes back as it was.
TEST_F(PastTest, AVisitResumedAfterALoadIsRebuiltAsItWasLeft) {
  struct Case {
    const char* what;
    std::function<void()> play;
  };
  const Case cases[] = {
      {"stage 1",
       [this] {
         findClues({3, 4, 1}, false);
       }},
      {"stage 2",
       [this] {
         findClues(kExampleClues);
         drag(1, 2, cardSlot(1));
         drag(1, 3, cardSlot(2));
       }},
      {"stage 3",
       [this] {
         findClues(kExampleClues);
         placeAllCards();
         drag(2, 1, timelineSlot(1));
         drag(2, 3, timelineSlot(2));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    c.play();
    h->tick(1);
    const int before = stage();
    const Strings live = levelState(*h, kScene, {});
    const double x3 = props("spr_lookintopast_connection3").x;
    const double e3 = props("spr_lookintopast_event3").x;
    reload();
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(stage(), before);
    EXPECT_EQ(differences(live, levelState(*h, kScene, {})), Strings{});
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection3").x, x3);
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_event3").x, e3);
  }
}

TEST_F(PastTest, AHighlightPastItsFullFadeComesBackAtOnce) {
  enter();
  findClues(kExampleClues);
  const std::string focus = "spr_lookintopast_connection1_focus";
  struct Case {
    double from;
    int inout;
    double after0;  // at once
    double after;   // once the fade has run
  };
  const Case cases[] = {
      {0, 1, 0, 1},    // a fade in of 0.24 s
      {0.9, 1, 1, 1},  // nothing left to fade: at once
      {1, 0, 1, 0},    // a fade out of 0.3 s
      {0, 0, 0, 0},    // nothing to fade out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.inout);
    h->hp.scene().setProp(focus, "opacity", c.from);
    h->run("ho_lookintopast.FocusCircle(1,1," + std::to_string(c.inout) + ")");
    EXPECT_NEAR(props(focus).opacity, c.after0, 1e-9);
    h->tick(0.5);
    EXPECT_NEAR(props(focus).opacity, c.after, 1e-9);
  }
}

TEST_F(PastTest, ALevelLoadBetweenTheLastDropAndTheWinRunsTheWinOnEntry) {
  enter();
  findClues(kExampleClues);
  placeAllCards();
  placeAllEvents();
  ASSERT_EQ(stage(), 4);
  // Saved before the panel's end handed the scene to its win.
  h->pf.profiles.saveAll();
  launch(false);
  h->tick(3);
  if (onScreen() != kScene) enter();
  h->tick(20);
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(onScreen(), "rm_arthursstudy");
}

TEST_F(PastTest, TheStandInHoldsWhatTheSceneNamesAndEveryBindingReachesAHandler) {
  enter();
  Strings named = {"obj_lookintopast_stage_1",      "obj_lookintopast_stage_2",
                   "obj_lookintopast_stage_3",      "spr_lookintopast_dark",
                   "obj_lookintopast_fly",          "obj_lookintopast_anims",
                   "anm_lookintopast_anim_1",       "anm_lookintopast_anim_2",
                   "tmr_lookintopast_timer",        "obj_lookintopast_events",
                   "grm_lookintopast_arthursstudy", "grm_lookintopast_arthursstudy_focus"};
  for (int n = 1; n <= 10; ++n) {
    const std::string c = "lookintopast_clue" + std::to_string(n);
    for (const std::string& o :
         {"spr_" + c, "spr_" + c + "_light_1", "anm_" + c + "_light_2", "obj_" + c})
      named.push_back(o);
  }
  for (int k = 1; k <= 5; ++k) {
    const std::string s = std::to_string(k);
    for (const std::string& o :
         {"spr_lookintopast_connection" + s, "spr_lookintopast_connection" + s + "_focus",
          "spr_lookintopast_connection" + s + "_right", "obj_lookintopast_connection" + s,
          "txt_lookintopast_evidence_" + s, "spr_lookintopast_evidence_" + s,
          "spr_lookintopast_evidence_" + s + "_right", "spr_lookintopast_event" + s,
          "spr_lookintopast_event" + s + "_focus", "spr_lookintopast_event" + s + "_right",
          "spr_lookintopast_timeline_line_" + s, "obj_lookintopast_event_" + s})
      named.push_back(o);
  }
  // The win's lasting effects name the study's objects, which its own stand-in holds.
  EXPECT_EQ(sceneStandInProblems(*h, level1::lookintopast::config(), named), Strings{});
}

// Two replays in one stay of the menu level: each starts at stage 1 with everything in place and
// the vision hidden, ends in the result window inside the scene, and leaves the story alone.
TEST_F(PastTest, EveryReplayFromTheExtrasRoomStartsAfreshAndEndsInTheResultWindow) {
  startExtras();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("replay " + std::to_string(visit));
    replayFromExtras();
    ASSERT_EQ(onScreen(), kScene);
    ASSERT_EQ(h->pf.profiles.record()->get("currentprogress"), rt::Value("secret"));
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(savedList("found_order"), Ints{});
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_clue9").opacity, 0.6);
    EXPECT_TRUE(props("spr_lookintopast_clue9").input);
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_clue9_light_1").opacity, 0);
    EXPECT_TRUE(exists("obj_lookintopast_clue9"));
    EXPECT_DOUBLE_EQ(props("obj_lookintopast_stage_1").opacity, 1);
    EXPECT_DOUBLE_EQ(props("obj_lookintopast_anims").opacity, 0);
    EXPECT_DOUBLE_EQ(props("anm_lookintopast_anim_1").opacity, 0);

    findClues(kExampleClues);
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection3").x, 828);
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_connection3_right").opacity, 0);
    placeAllCards();
    EXPECT_DOUBLE_EQ(props("spr_lookintopast_timeline_line_3").opacity, 0);
    placeAllEvents();
    EXPECT_FALSE(props("grm_lookintopast_arthursstudy").input);
    h->tick(20);
    EXPECT_EQ(onScreen(), kScene) << "a replay does not go back to the study";
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    EXPECT_FALSE(h->locked());
    click("obj_int_dialog_secretroom_button");
    h->tick(3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  auto story = progressTrack(h->pf.profiles.record(), "std");
  EXPECT_NE(rt::getPath(rt::Value(story), {kEvent, "done"}), rt::Value(1));
  EXPECT_TRUE(h->tutorials().empty());
}

}  // namespace
}  // namespace qv::test
