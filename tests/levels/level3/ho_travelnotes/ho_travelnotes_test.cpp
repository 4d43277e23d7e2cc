// The travel notes in the story and in the extras room's replays: each word's find reported on
// its own page, the page turned only once the third word has flown, the skeletons drawn beside
// their place, the phrase's size by the language, the slot given back to the panel on leaving,
// the exit room the log recorded, stage 5 and the reward after a reload, and a second replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levels/level3/ho_travelnotes/ho_travelnotes.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/scene_standin.h"
#include "travelnotes_fixture.h"

namespace qv::test {
namespace {

using level3::travelnotes::half;
using level3::travelnotes::kWords;

constexpr const char* kTurn = "aud_ho_travelnotes_turn";
constexpr const char* kPanel = "int_taskpanel_impl";
constexpr const char* kTaskPlace = "obj_travelnotes_task";
constexpr const char* kPageTurn = "anm_travelnotes_change";

// One row per call to the find service, copied out as the call arrives, so a test can still
// compare it after the picture itself has gone from the scene.
struct Find {
  std::string object, task;
  double x = 0;              // the picture's own x as the find is reported
  rt::Value captionAt = {};  // the caption's place, where one is given
};

// Every find the scene reports, as the find service is asked it.
std::shared_ptr<std::vector<Find>> findsSeen(Harness& h) {
  // The list is shared between the caller and the wrapper, because the wrapper stays in the cmn
  // module after this function returns.
  auto finds = std::make_shared<std::vector<Find>>();
  auto cmn = h.rt.module("cmn");
  const rt::Value original = cmn->get("HoTaskFind");
  Harness* hp = &h;
  // Stands in front of the real service and passes the same arguments on, so finds still count and
  // pages still turn while they are being recorded. It is installed in the running game only: a
  // test that calls start() afterwards has to install it again.
  cmn->set("HoTaskFind", rt::fn("test.HoTaskFind", [hp, finds, original](const rt::Args& a) {
             const std::string o = rt::arg(a, 0).toString();
             // The row is written before the call goes on, so x is where the scene put the picture
             // for the report, not where the service leaves it. An object that does not exist is
             // given x 0.
             finds->push_back({o, rt::arg(a, 1).toString(),
                               hp->hp.scene().exists(o) ? hp->props(o).x : 0, rt::arg(a, 3)});
             return hp->rt.callHeld(original, a);
           }));
  return finds;
}

// The words that must already be found for the log to stand open at a page: none for page 1, the
// six of pages 1 and 2 for page 3, and all twelve for page 5, which is the stage after the last
// page. kWords counts from 0, hence p - 1.
Strings allWordsBefore(int page) {
  Strings out;
  for (int p = 1; p < page; ++p)
    for (const char* w : kWords[static_cast<std::size_t>(p - 1)]) out.push_back(w);
  return out;
}

// Plays all four pages in order and looks at the whole stack of pages before each one. The
// recorder goes in once, ahead of the first find, so its rows cover the entire run.
TEST_F(TravelnotesTest, EachWordReportsThePhraseOfItsOwnPageAndOnlyThatPageTakesFinds) {
  enterFrom("rm_desert");
  auto finds = findsSeen(*h);
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    ASSERT_EQ(stage(), p);
    // Later pages already show their first half beneath the open one, while the second half shows
    // on the open page alone. At p = 2 the first halves of pages 2, 3 and 4 are opaque, but only
    // page 2 takes input.
    for (int q = 1; q <= 4; ++q) {
      EXPECT_EQ(props(half(q, 1)).input, q == p) << q;
      EXPECT_EQ(props(half(q, 1)).opacity, q >= p ? 1 : 0) << q;
      EXPECT_EQ(props(half(q, 2)).opacity, q == p ? 1 : 0) << q;
    }
    // A word of a later page is out of reach under its page, and refused when called by name.
    if (p < 4) {
      // kWords counts from 0, so index p is the page after the open one: at p = 1 this is the
      // first word of page 2.
      const std::string later = kWords[static_cast<std::size_t>(p)][0];
      h->run("ho_travelnotes.ItemFound('" + later + "')");
      EXPECT_TRUE(exists(picture(later)));
    }
    for (const char* w : kWords[static_cast<std::size_t>(p - 1)]) find(w);
  }
  // Twelve rows also show that the three calls by name for a later page's word were turned away
  // without being reported.
  ASSERT_EQ(finds->size(), 12u);
  for (std::size_t i = 0; i < finds->size(); ++i) {
    // Three words to a page: row 7 gives 7 / 3 = 2, so page 3, and 7 % 3 = 1, so that page's
    // second word.
    const int page = static_cast<int>(i / 3) + 1;
    EXPECT_EQ((*finds)[i].object, picture(kWords[i / 3][i % 3]));
    EXPECT_EQ((*finds)[i].task, "phrase" + std::to_string(page));
  }
  EXPECT_EQ(flags(), "[[1,1,1],[1,1,1],[1,1,1],[1,1,1]]");
  EXPECT_EQ(stage(), 5);
  EXPECT_TRUE(props(kJewel).input);
  EXPECT_TRUE(sceneField("hop_type").isNil());
}

// Follows one page turn step by step: the stage rises with the press, the turn waits for the
// word's flight, and the phrase is restyled once all is still.
TEST_F(TravelnotesTest, ThePageTurnsOnlyOnceTheThirdWordHasFlownIntoThePhrase) {
  enterFrom("rm_desert");
  find("bard");
  find("key");
  EXPECT_EQ(played(kTurn), 0u);
  // Pressed through the pointer and not with find(), which would run the clock until the turn was
  // over and leave nothing to watch.
  ASSERT_TRUE(h->hp.pointer().click(picture("sailing")));
  // The find raises the stage at once; the page waits.
  EXPECT_EQ(stage(), 2);
  double waited = 0;
  // Small steps stop close to the moment the turn's sound starts, so waited is the delay to within
  // 0.05 seconds. The limit of 5 keeps a turn that never comes from hanging the test; the count
  // after the loop then fails.
  for (; waited < 5 && played(kTurn) == 0; waited += 0.05) h->tick(0.05);
  EXPECT_EQ(played(kTurn), 1u);
  EXPECT_GT(waited, 0.3);
  EXPECT_EQ(props(half(1, 1)).opacity, 1) << "the old page fades from the turn on";
  EXPECT_EQ(props(kPageTurn).opacity, 1);
  EXPECT_EQ(props(kPageTurn).sequence, "func_change1");
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(props(half(1, 1)).opacity, 0);
  EXPECT_EQ(props(half(2, 1)).opacity, 1);
  EXPECT_TRUE(props(half(2, 1)).input);
  EXPECT_TRUE(props(half(2, 2)).input);
  EXPECT_EQ(props(kPageTurn).opacity, 0);
  // The phrase stands on the new page in its style, over the panel's own rewrite.
  EXPECT_EQ(parent(kSlot), kTaskPlace);
  EXPECT_EQ(props(kTaskPlace).x, 811);
  EXPECT_EQ(props(kTaskPlace).y, 175);
  EXPECT_EQ(props(kTaskPlace).opacity, 1);
  EXPECT_EQ(props(kSlotText).wrap_width, 440);
  EXPECT_EQ(props(kSlotText).font_color.r, 0);
  EXPECT_EQ(props(kPanel).opacity, 0);
}

// The eight saved words are the six of the first two pages and two of page 3, so the skeletons are
// the last find there and the stage goes on to 4.
TEST_F(TravelnotesTest, SkeletonsAreDrawnBesideTheirPlaceAndCaptionedWhereTheyLay) {
  saveAt(3, {"bard", "key", "sailing", "storm", "attacked", "way", "circles", "crazy"});
  enterFrom("rm_desert");
  // Taken before the press, because the find shifts the picture. Lying at x 400, it would be
  // reported at x 571 while its caption stayed at 400.
  const pf::Vec2 at = h->hp.scene().positionIn(picture("skeletons"), "");
  auto finds = findsSeen(*h);
  ASSERT_TRUE(h->hp.pointer().click(picture("skeletons")));
  ASSERT_EQ(finds->size(), 1u);
  const Find& f = finds->front();
  EXPECT_EQ(f.task, "phrase3");
  EXPECT_DOUBLE_EQ(f.x, at.x + 171);
  EXPECT_DOUBLE_EQ(f.captionAt.get(1).num(-1), at.x);
  EXPECT_DOUBLE_EQ(f.captionAt.get(2).num(-1), at.y);
  idle();
  EXPECT_EQ(stage(), 4);
}

// Covers what the phrase's style depends on: the language sets the font size, the open page sets
// the wrap width. Pages 1 and 2 use 440, page 3 uses 420 and page 4 uses 400.
TEST_F(TravelnotesTest, ThePhrasesSizeFollowsTheLanguageAndItsWidthThePage) {
  struct Case {
    const char* lang;
    double size;
  };
  for (const Case& c : {Case{"en", 30}, Case{"de", 22}, Case{"fr", 22}, Case{"es", 30}}) {
    SCOPED_TRACE(c.lang);
    // Each language gets a new game, and its answer is put in place before the scene is entered,
    // so the phrase is styled with it from the start.
    start();
    const std::string lang = c.lang;
    h->rt.module("port")->set(
        "ios_lang", rt::fn("test.ios_lang", [lang](const rt::Args&) { return rt::Value(lang); }));
    enterFrom("rm_desert");
    EXPECT_EQ(props(kSlotText).font_size, c.size);
    EXPECT_EQ(props(kSlotText).wrap_width, 440);
    EXPECT_EQ(props(kSlotText).resource, "assets/fonts/robotomedium");
  }
  // The desktop build answers French.
  start();
  enterFrom("rm_desert");
  EXPECT_EQ(props(kSlotText).font_size, 22);
  // The third and fourth pages run narrower.
  for (const auto& [page, wrap] : {std::pair{3, 420.0}, std::pair{4, 400.0}}) {
    // Saving with every earlier word found opens the log directly at the page, with no need to
    // play up to it.
    saveAt(page, allWordsBefore(page));
    enterFrom("rm_desert");
    EXPECT_EQ(props(kSlotText).wrap_width, wrap) << page;
    leave();
  }
}

// The slot is one shared object, moved between the panel and the page. Leaving must undo both its
// parent and its style, or the next scene's panel would show the phrase's look; coming back must
// apply them again.
TEST_F(TravelnotesTest, LeftOnPageTwoThePanelGetsItsSlotBackAndTheReturnPutsItOnThePageAgain) {
  enterFrom("rm_desert");
  for (const char* w : {"bard", "key", "sailing", "storm"}) find(w);
  leave();
  ASSERT_EQ(room(), "rm_desert");
  // What any other scene's panel shows in its first line.
  EXPECT_EQ(parent(kSlot), "obj_int_taskpanel_tasks_line_1");
  EXPECT_EQ(props(kSlotText).font_size, 20);
  EXPECT_EQ(props(kSlotText).wrap_width, 650);
  // The panel's text has green 1 and the page's has 0, so this one channel tells which of the two
  // styles the slot is wearing.
  EXPECT_EQ(props(kSlotText).font_color.g, 1);
  EXPECT_EQ(props(kPanel).opacity, 1);
  EXPECT_TRUE(props(kPanel).input);
  enterFrom("rm_desert");
  EXPECT_EQ(stage(), 2);
  EXPECT_FALSE(exists(picture("storm")));
  EXPECT_TRUE(props(picture("attacked")).input);
  EXPECT_EQ(parent(kSlot), kTaskPlace);
  EXPECT_EQ(props(kSlotText).font_color.g, 0);
  EXPECT_EQ(props(kTaskPlace).x, 811);
  EXPECT_EQ(props(half(1, 1)).opacity, 0);
  EXPECT_TRUE(props(half(2, 1)).input);
}

// The way back is read from the saved entry, not from the room the player came from. The last case
// shows the difference: entered from the catacombs with nothing recorded, the gate leads to the
// desert.
TEST_F(TravelnotesTest, TheExitGateLeadsBackToTheRoomTheLogWasOpenedIn) {
  struct Case {
    const char* what;
    const char* from;
    bool recorded;
    const char* back;
  };
  for (const Case& c : {Case{"the desert", "rm_desert", true, "rm_desert"},
                        Case{"the catacombs", "rm_catacombs", true, "rm_catacombs"},
                        Case{"the sanctuary", "rm_sanctuary", true, "rm_sanctuary"},
                        Case{"none recorded", "rm_catacombs", false, "rm_desert"}}) {
    SCOPED_TRACE(c.what);
    start();
    if (!c.recorded) {
      auto e = progressTrack(h->pf.profiles.record(), "std")->get(kEvent).table();
      ASSERT_TRUE(e);
      // Setting nil takes the recorded room out of the entry, and the reload makes the game start
      // from a profile without it.
      e->set("exitroom", rt::Value());
      reload();
    }
    enterFrom(c.from, c.recorded);
    Strings captions;
    // The replacement draws nothing and keeps the caption's key. Comparing the whole list also
    // checks that moving onto the gate asks for exactly one popup.
    h->rt.module("interface")->set("PopupShow", rt::fn("test.PopupShow", [&](const rt::Args& a) {
                                     captions.push_back(rt::arg(a, 0).toString());
                                     return rt::Value();
                                   }));
    const auto at = h->pf.pointer.centreOf(kExitGate);
    ASSERT_TRUE(at);
    h->hp.pointer().move(at->x, at->y);
    // Dropping the three characters of "rm_" turns rm_desert into pop_desert, so the caption must
    // name the same room that leave() then reaches.
    EXPECT_EQ(captions, Strings{"pop_" + std::string(c.back).substr(3)});
    leave();
    EXPECT_EQ(room(), c.back);
  }
}

// As a player goes: the log's icon in the bar, a press on it with the fastener in.
TEST_F(TravelnotesTest, TheLogsIconLeadsInAndTheScenesWayOutAndWinLeadBackWhereItWasPressed) {
  for (const std::string from : {"rm_desert", "rm_catacombs"}) {
    SCOPED_TRACE(from);
    start();
    // The log is put in the bar by the game's own call, and the scene is then entered by pressing
    // it. That leaves the recording of the exit room to the game, where enterFrom() would write it
    // itself.
    h->run("common_impl.InventoryComplexItemAdd('inv_travellog', '')");
    idle();
    if (room() != from) {
      h->run("cmn.GotoRoom('" + from + "')");
      idle();
    }
    click("inv_travellog");
    ASSERT_EQ(room(), kScene);
    // The first visit ends through the gate and the second through the win, so both ways out are
    // checked against the same starting room.
    leave();
    EXPECT_EQ(room(), from);
    click("inv_travellog");
    ASSERT_EQ(room(), kScene);
    for (const auto& page : kWords)
      for (const char* w : page) find(w);
    click(kJewel);
    closeCompletion();
    EXPECT_TRUE(done(kEvent));
    EXPECT_EQ(room(), from);
    const Strings items = bar();
    EXPECT_NE(std::find(items.begin(), items.end(), "inv_jewelstone"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "inv_travellog"), items.end());
    EXPECT_FALSE(exists(kEntryGate));
  }
}

// A saved exit room is only followed if it is one of the chapter's rooms. Anything else is logged
// on entering and replaced by the desert.
TEST_F(TravelnotesTest, ASavedExitRoomThatIsNoRoomOfTheChapterReturnsToTheDesert) {
  enterFrom("rm_catacombs");
  auto e = progressTrack(h->pf.profiles.record(), "std")->get(kEvent).table();
  // The text ends a quoted room name and carries on with a call that marks the event done. Were it
  // ever pasted into a script, the event would be done at the end, which the last check rules out.
  e->set("exitroom", "rm_desert'); cmn.SetEventDone('win_travelnotes'); ('");
  reload();
  // The room change is run directly, so the exit room saved above stays in the entry as it is.
  h->run("cmn.GotoRoom('ho_travelnotes')");
  idle();
  ASSERT_EQ(room(), kScene);
  EXPECT_TRUE(h->logged("is no room of the chapter"));
  leave();
  EXPECT_EQ(room(), "rm_desert");
  EXPECT_FALSE(done(kEvent));
}

// Stage 5 comes after the last page: no page is drawn, the phrase's slot stays with the panel, and
// the jewel stone is the single find left, which wins the scene.
TEST_F(TravelnotesTest, EnteredAtStageFiveAfterAReloadOnlyTheJewelStoneIsLeft) {
  saveAt(5, allWordsBefore(5));
  enterFrom("rm_desert");
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(props(half(p, 1)).opacity, 0) << p;
    EXPECT_EQ(props(half(p, 2)).opacity, 0) << p;
  }
  EXPECT_EQ(parent(kSlot), "obj_int_taskpanel_tasks_line_1");
  EXPECT_TRUE(sceneField("hop_type").isNil());
  EXPECT_TRUE(props(kJewel).input);
  auto finds = findsSeen(*h);
  click(kJewel);
  ASSERT_EQ(finds->size(), 1u);
  EXPECT_EQ(finds->front().task, "jewelstone");
  EXPECT_FALSE(exists("spr_travelnotes_jewelstone_shadow"));
  EXPECT_TRUE(done(kEvent));
  EXPECT_TRUE(props("int_dialog_ho").visible);
}

// The eleven saved words leave only "tomb", whose find starts the last turn. The scene's fields
// are cleared as that turn begins, but the stone takes input only later, so the test looks once in
// between and once when all is still.
TEST_F(TravelnotesTest, TheLastPageTurnsToTheJewelStoneWhichIsInReachHalfASecondLater) {
  saveAt(4, {"bard", "key", "sailing", "storm", "attacked", "way", "circles", "crazy", "skeletons",
             "globe", "strong"});
  enterFrom("rm_desert");
  ASSERT_TRUE(h->hp.pointer().click(picture("tomb")));
  for (double t = 0; t < 5 && played(kTurn) == 0; t += 0.05) h->tick(0.05);
  ASSERT_EQ(played(kTurn), 1u);
  EXPECT_EQ(props(kPageTurn).sequence, "func_change4");
  EXPECT_TRUE(sceneField("hop_type").isNil());
  EXPECT_TRUE(sceneField("change_stage_anim_type").isNil());
  // Short of the half second, so the stone must still refuse input here.
  h->tick(0.3);
  EXPECT_FALSE(props(kJewel).input);
  idle();
  EXPECT_TRUE(props(kJewel).input);
  EXPECT_EQ(parent(kSlot), "obj_int_taskpanel_tasks_line_1");
  EXPECT_EQ(props(kSlotText).font_size, 20);
  EXPECT_EQ(props(kPanel).opacity, 1);
  EXPECT_EQ(props(kPageTurn).opacity, 1) << "the turn stays shown";
  EXPECT_FALSE(h->locked());
}

// Plays the scene through from the catacombs and checks the reward in the bar, the log and gate
// gone, and the win noted under playedhops, which the extras room's replays go by.
TEST_F(TravelnotesTest, TheWinFromTheCatacombsGivesTheThirdStoneAndTakesTheLogAndTheGate) {
  enterFrom("rm_catacombs");
  for (const auto& page : kWords)
    for (const char* w : page) find(w);
  click(kJewel);
  ASSERT_TRUE(done(kEvent));
  ASSERT_TRUE(props("int_dialog_ho").visible);
  closeCompletion();
  EXPECT_EQ(room(), "rm_catacombs");
  const Strings items = bar();
  EXPECT_NE(std::find(items.begin(), items.end(), "inv_jewelstone"), items.end());
  EXPECT_EQ(std::find(items.begin(), items.end(), "inv_travellog"), items.end());
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_EQ(props("inv_preciousstatuette_star_light").opacity, 0) << "one stone of three";
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"playedhops", kEvent}).num(0), 1);
}

// The scene is never entered here: the profile says it is won, and what the reload alone makes of
// the bar, the star and the gate is checked. The star needs all three stones, so it stays at 0 in
// the first pass and reaches 1 in the second.
TEST_F(TravelnotesTest, AfterAReloadTheRewardIsGivenAgainAndTheStarLightsWithAllThreeStones) {
  for (bool others : {false, true}) {
    SCOPED_TRACE(others ? "with the other two stones" : "the third stone alone");
    start(others ? Strings{"get_jewelstone1", "get_jewelstone2"} : Strings{});
    // Stage 6 lies past the jewel stone's stage 5, and the last argument marks the event done.
    saveAt(6, allWordsBefore(5), true);
    const Strings items = bar();
    EXPECT_NE(std::find(items.begin(), items.end(), "inv_jewelstone"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "inv_travellog"), items.end());
    EXPECT_EQ(props("inv_preciousstatuette_star_light").opacity, others ? 1 : 0);
    EXPECT_FALSE(exists(kEntryGate));
  }
}

// The first replay is given up on page 2 and the second is played to its end. Whatever the first
// one found, moved or hid must be back when the second opens.
TEST_F(TravelnotesTest, ASecondReplayInOneMenuVisitStartsOnPageOneWithEverythingBack) {
  startInExtras(h, *dir);
  // The scene is entered as already played, since the extras room is to offer it for replay.
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  // Runs the clock for a fixed time after the press. A failed ASSERT ends only this lambda, so the
  // test itself goes on to its next step.
  auto press = [this](const std::string& o, double seconds) {
    ASSERT_TRUE(h->hp.pointer().click(o)) << o;
    h->tick(seconds);
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    press("obj_extra_btn_hop", 0.5);
    // The scene is the tenth of the page, which keeps the one last shown.
    if (round == 1)
      for (int i = 0; i < 9; ++i) press("spr_extra_arr_hop_right", 0.5);
    press("obj_extra_btn_play", 3);
    ASSERT_EQ(room(), kScene);
    EXPECT_EQ(stage(), 1);
    for (const auto& page : kWords)
      for (const char* w : page) EXPECT_TRUE(exists(picture(w))) << w;
    for (const char* o : {"obj_travelnotes_key_2", "obj_travelnotes_attacked_2",
                          "obj_travelnotes_strong_2", kJewel, "spr_travelnotes_jewelstone_shadow"})
      EXPECT_TRUE(exists(o)) << o;
    EXPECT_EQ(props(kPageTurn).opacity, 0);
    EXPECT_EQ(props(kTaskPlace).opacity, 1);
    EXPECT_TRUE(props(half(1, 1)).input);
    if (round == 1) {
      for (const char* w : {"bard", "key", "sailing", "storm"}) press(picture(w), 2);
      ASSERT_EQ(stage(), 2);
      press(kExitGate, 0.5);
      press("dialog_common_button_left", 3);
      ASSERT_EQ(room(), "rm_extra");
      continue;
    }
    for (const auto& page : kWords)
      for (const char* w : page) press(picture(w), 2);
    // The last page's turn hands the jewel stone over half a second after the panel's change.
    h->tick(2);
    press(kJewel, 3);
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    EXPECT_FALSE(props(kExitGate).input);
  }
  // The replay keeps its progress apart from the story, so winning it must leave the story's event
  // not done.
  auto story = progressTrack(h->pf.profiles.record(), "std");
  EXPECT_NE(rt::getPath(rt::Value(story), {kEvent, "done"}).num(0), 1);
}

// Outside the scene the way in is the log in the bar, not a gate.
TEST_F(TravelnotesTest, TheWinsHintPointsAtTheTravelLogInTheInventory) {
  const rt::Value record = rt::getPath(h->rt.global("game"), {"hint", kEvent});
  EXPECT_EQ(record.get("type"), rt::Value("win"));
  EXPECT_EQ(record.get("room"), rt::Value("int_complex_inv"));
  EXPECT_EQ(record.get("zz"), rt::Value("inv_complex_travellog"));
  EXPECT_EQ(record.get("zz_gate"), rt::Value("inv_travellog"));
}

// Gathers the fixed objects, the eight page halves and the twelve word pictures, and checks that
// the test layout has them. A name newly used by the scene belongs in this list too.
TEST_F(TravelnotesTest, ItsStandInHoldsWhatTheSceneNames) {
  Strings named = {kExitGate,
                   "grm_travelnotes_catacombs_focus",
                   "tmr_travelnotes_timer",
                   kTaskPlace,
                   kPageTurn,
                   kJewel,
                   "spr_travelnotes_jewelstone_shadow",
                   "spr_travelnotes_win",
                   "obj_travelnotes_key_2",
                   "obj_travelnotes_attacked_2",
                   "obj_travelnotes_strong_2"};
  for (int p = 1; p <= 4; ++p)
    for (int k = 1; k <= 2; ++k) named.push_back(half(p, k));
  for (const auto& page : kWords)
    for (const char* w : page) named.push_back(picture(w));
  enterFrom("rm_desert");
  EXPECT_EQ(sceneStandInProblems(*h, level3::travelnotes::config(), named), Strings{});
  // The turn of page p plays the sequence func_change followed by p, so the animation needs one
  // for each of the four pages.
  Strings turns;
  for (const auto& [name, seq] : props(kPageTurn).sequences) turns.push_back(name);
  for (int p = 1; p <= 4; ++p)
    EXPECT_NE(std::find(turns.begin(), turns.end(), "func_change" + std::to_string(p)), turns.end())
        << p;
}

}  // namespace
}  // namespace qv::test
