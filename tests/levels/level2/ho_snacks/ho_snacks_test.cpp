// The snacks scene in the story and in the extras room's replays: the item panel's seven places,
// the finds with and without a shadow, a re-entry, a scene entered done, the reward in the party,
// and replays rebuilt from the layout without touching the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "levels/level2/ho_snacks/ho_snacks.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "snacks_fixture.h"
#include "support/game_entry.h"
#include "support/hint_player.h"
#include "support/scene_standin.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level2::snacks::kItems;

const Strings kAll(std::begin(kItems), std::end(kItems));

Strings without(Strings from, const Strings& gone) {
  std::erase_if(from, [&gone](const std::string& s) {
    return std::find(gone.begin(), gone.end(), s) != gone.end();
  });
  return from;
}

// The first `n` snacks of the panel's order.
Strings first(std::size_t n) {
  return {kAll.begin(), kAll.begin() + static_cast<long>(std::min(n, kAll.size()))};
}

std::string icons(const Strings& items) {
  std::string line = "ItemPanelShow";
  for (const auto& i : items) line += " itm_snacks_" + i;
  return line;
}

bool holds(const Strings& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

TEST_F(SnacksTest, SevenOfTheTwelveTakeClicksAndEachOfTheFirstFiveFindsBringsTheNextOne) {
  enter();
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(panels(), Strings{icons(kAll)});
  EXPECT_EQ(clickable(), first(7));
  // Found out of the panel's order: each find while seven or more remain opens the next listed.
  const Strings order = {"cupcake", "cocktail1", "donuts",    "canape",
                         "apple",   "icecream2", "cocktail3", "sharkfin"};
  Strings found;
  for (const auto& item : order) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(holds(clickable(), item));
    find(item);
    found.push_back(item);
    EXPECT_FALSE(exists("spr_snacks_" + item));
    EXPECT_EQ(clickable(), without(first(7 + std::min<std::size_t>(found.size(), 5)), found));
  }
}

TEST_F(SnacksTest, TheCanapeHasNoShadowAndIsRecordedLikeTheOthers) {
  enter();
  find("cocktail1");
  ASSERT_TRUE(h->hp.pointer().click("spr_snacks_canape"));
  // Its caption floats where it was found.
  ASSERT_TRUE(exists("txt_snacks_canape_name"));
  EXPECT_EQ(props("txt_snacks_canape_name").text, "tsk_snacks_canape");
  idle();
  EXPECT_FALSE(exists("spr_snacks_cocktail1_shadow"));
  for (const auto& item : without(kAll, {"cocktail1", "canape"}))
    EXPECT_TRUE(exists("spr_snacks_" + item + "_shadow")) << item;
  EXPECT_EQ(entryOn("std"), R"({"done":0,"start":1,"unmark":{},"found":[)"
                            R"({"item":"itm_snacks_cocktail1","object":"spr_snacks_cocktail1"},)"
                            R"({"item":"itm_snacks_canape","object":"spr_snacks_canape"}]})");
}

TEST_F(SnacksTest, AReEntryAfterFiveFindsListsSevenAndShowsNothingFound) {
  const Strings five = {"cocktail1", "canape", "lollipop", "donuts", "sharkfin"};
  for (bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "after a level load" : "in the same game");
    start();
    if (reloaded) {
      saveWith(five);
    } else {
      enter();
      for (const auto& item : five) find(item);
      click(kExitGate);
    }
    panels();
    enter();
    ASSERT_EQ(onScreen(), kScene);
    const Strings left = without(kAll, five);
    EXPECT_EQ(panels(), Strings{icons(left)});
    EXPECT_EQ(clickable(), left);
    for (const auto& item : five)
      for (const std::string& o :
           {"spr_snacks_" + item, "spr_snacks_" + item + "_shadow", "itm_snacks_" + item})
        EXPECT_FALSE(exists(o)) << o;
  }
}

TEST_F(SnacksTest, EnteredDoneItShowsTheCompletionAtOnceAndNoPanel) {
  // Saved done, the level load has given the reward and taken the party's gate: the scene is
  // entered by the framework's room change alone.
  saveWith(kAll, true);
  ASSERT_FALSE(exists(kEntryGate));
  h->run("cmn.GotoRoom('ho_snacks')");
  // The completion comes as the scene is put up, with no lock or wait of its own.
  for (int i = 0; i < 40 && onScreen() != kScene; ++i) h->tick(0.05);
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_TRUE(props("int_dialog_ho").visible);
  idle();
  EXPECT_EQ(panels(), Strings{});
  EXPECT_TRUE(props("int_dialog_ho").visible);
  closeCompletion();
  EXPECT_EQ(onScreen(), "rm_party");
}

TEST_F(SnacksTest, TheWinGivesTheSharkFinAndGivesTheBarBackUnlessItsGlassIsTaken) {
  for (bool glassTaken : {false, true}) {
    SCOPED_TRACE(glassTaken ? "the wine glass taken" : "the wine glass still at the bar");
    start(glassTaken ? Strings{"get_wineglass"} : Strings{});
    enter();
    for (const auto& item : kAll) find(item);
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_TRUE(isDone(kEvent));
    EXPECT_TRUE(props("int_dialog_ho").visible);
    closeCompletion();
    EXPECT_EQ(onScreen(), "rm_party");
    EXPECT_TRUE(holds(inventoryItems(*h), "inv_sharkfin"));
    EXPECT_FALSE(exists(kEntryGate));
    const auto& bar = props(kBarGate);
    EXPECT_EQ(bar.active, !glassTaken);
    EXPECT_EQ(bar.input, !glassTaken);
    EXPECT_EQ(bar.opacity, glassTaken ? 0 : 1);
    auto played = rt::getPath(rt::Value(h->pf.profiles.record()), {"playedhops", kEvent});
    EXPECT_EQ(played.num(0), 1);
  }
}

// Two replays in one stay of the menu level: the second finds in place what the first took, and
// neither gives the prize or writes the story's entry.
TEST_F(SnacksTest, EachReplayStartsFromTheLayoutAndLeavesTheStoryAlone) {
  startInExtras(h, *dir);
  auto record = h->pf.profiles.record();
  rt::ensureTable(record, "playedhops")->set(kEvent, 1);
  // The story stands halfway through the scene, which no replay may touch.
  rt::ensureTable(progressTracks(record), "std")
      ->set(
          kEvent,
          rt::newTable(
              {{"done", 0},
               {"start", 1},
               {"found", rt::newList({rt::Value(rt::newTable(
                             {{"item", "itm_snacks_apple"}, {"object", "spr_snacks_apple"}}))})}}));
  const std::string story = entryOn("std");
  auto press = [this](const std::string& o, double seconds) {
    ASSERT_TRUE(h->hp.pointer().click(o)) << o;
    h->tick(seconds);
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    press("obj_extra_btn_hop", 0.5);
    // The scene is the sixth of the page, which keeps the one last shown.
    if (round == 1)
      for (int i = 0; i < 5; ++i) press("spr_extra_arr_hop_right", 0.5);
    press("obj_extra_btn_play", 3);
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(clickable(), first(7));
    for (const auto& item : kAll) {
      EXPECT_TRUE(exists("itm_snacks_" + item)) << item;
      if (item != "canape") {
        EXPECT_TRUE(exists("spr_snacks_" + item + "_shadow")) << item;
      }
    }
    EXPECT_TRUE(exists("obj_snacks_apple"));
    EXPECT_TRUE(props("int_button_hint").visible);
    if (round == 1) {
      for (const char* item : {"apple", "cocktail1", "canape"}) {
        press(std::string("spr_snacks_") + item, 2);
      }
      // The exit gate asks before the replay is given up.
      press(kExitGate, 0.5);
      EXPECT_EQ(onScreen(), kScene);
      press("dialog_common_button_left", 3);
      ASSERT_EQ(onScreen(), "rm_extra");
      continue;
    }
    for (const auto& item : kAll) press("spr_snacks_" + item, 2);
    EXPECT_FALSE(props(kExitGate).input);
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    press("obj_int_dialog_secretroom_button", 3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  EXPECT_FALSE(holds(inventoryItems(*h), "inv_sharkfin"));
  EXPECT_EQ(entryOn("std"), story);
}

// The scene needs no solver: the hint-following player finds the twelve in the panel's order, the
// ones beyond the seventh as they take clicks, and answers the completion.
TEST_F(SnacksTest, TheHintFollowingPlayerFinishesTheSceneAndComesBackWithTheSharkFin) {
  enter();
  HintPlayer player(*h);
  ASSERT_TRUE(player.play(100, [](Harness& g) {
    return g.rt.call("room", "GetCurrent") == rt::Value("rm_party");
  })) << player.stop().text();
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_TRUE(holds(inventoryItems(*h), "inv_sharkfin"));
}

TEST_F(SnacksTest, ItsStandInHoldsWhatTheSceneNames) {
  Strings named = {"grm_snacks_party", "grm_snacks_party_focus", "spr_snacks_win",
                   "obj_snacks_items", "tmr_snacks_timer"};
  for (const auto& task : level2::snacks::config().tasks) {
    for (const auto& o : task.objects) named.push_back(o);
    if (task.shadow) named.push_back("spr_snacks_" + task.name + "_shadow");
    named.push_back("itm_snacks_" + task.name);
  }
  enter();
  EXPECT_EQ(sceneStandInProblems(*h, level2::snacks::config(), named), Strings{});
}

}  // namespace
}  // namespace qv::test
