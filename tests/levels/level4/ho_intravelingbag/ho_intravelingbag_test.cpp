// The travelling bag on the bonus chapter's track and in the extras room's replays: the item
// panel's seven places, the finds with and without a shadow, a re-entry, the bag entered done,
// the knife and Zediza's car in the car park, a replay that leaves the story alone, and the scene
// held against its rebuild.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "bag_fixture.h"
#include "levels/level4/ho_intravelingbag/ho_intravelingbag.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/live_replay.h"
#include "support/scene_standin.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level4::intravelingbag::kItems;

const Strings kAll(std::begin(kItems), std::end(kItems));

Strings without(Strings from, const Strings& gone) {
  std::erase_if(from, [&gone](const std::string& s) {
    return std::find(gone.begin(), gone.end(), s) != gone.end();
  });
  return from;
}

bool holds(const Strings& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

TEST_F(BagTest, SevenTakeClicksAndTheCombAndTiaraLeaveNoShadowToDelete) {
  enter();
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(clickable(), Strings(kAll.begin(), kAll.begin() + 7));
  for (const char* item : {"haircomb", "bottle"}) find(item);
  EXPECT_EQ(clickable(), without(Strings(kAll.begin(), kAll.begin() + 9), {"haircomb", "bottle"}));
  EXPECT_FALSE(exists("spr_intravelingbag_bottle_shadow"));
  find("tiara");
  for (const auto& item : without(kAll, {"bottle", "haircomb", "tiara"}))
    EXPECT_TRUE(exists("spr_intravelingbag_" + item + "_shadow")) << item;
  EXPECT_EQ(entryOn("ext"),
            R"({"done":0,"start":1,"unmark":{},"found":[)"
            R"({"item":"itm_intravelingbag_haircomb","object":"spr_intravelingbag_haircomb"},)"
            R"({"item":"itm_intravelingbag_bottle","object":"spr_intravelingbag_bottle"},)"
            R"({"item":"itm_intravelingbag_tiara","object":"spr_intravelingbag_tiara"}]})");
  // The story plays on the bonus track alone.
  EXPECT_EQ(entryOn("std"), "null");
}

TEST_F(BagTest, AReEntryAfterFiveFindsListsTheSevenLeftWithNothingFoundShown) {
  const Strings five = {"bottle", "haircomb", "ring", "spoon", "tiara"};
  saveWith(five);
  enter();
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(clickable(), without(kAll, five));
  for (const auto& item : five)
    for (const std::string& o : {"spr_intravelingbag_" + item, "itm_intravelingbag_" + item,
                                 "spr_intravelingbag_" + item + "_shadow"})
      EXPECT_FALSE(exists(o)) << o;
}

TEST_F(BagTest, TheWinGivesTheKnifeAndTakesTheBagOffZedizasCarPlayedOrEnteredDone) {
  for (bool enteredDone : {false, true}) {
    SCOPED_TRACE(enteredDone ? "entered done" : "played to the last find");
    start();
    if (enteredDone) {
      // Saved done before the dialog was closed: the level load gives the reward at once.
      saveWith(kAll, true);
      h->run("cmn.GotoRoom('ho_intravelingbag')");
      idle();
    } else {
      enter();
      for (const auto& item : kAll) find(item);
      EXPECT_TRUE(isDone(kEvent));
    }
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_TRUE(props("int_dialog_ho").visible);
    closeCompletion();
    EXPECT_EQ(onScreen(), "rm_lvl4parkinglot");
    EXPECT_TRUE(holds(inventoryItems(*h), "inv_lvl4antiqueknife"));
    EXPECT_FALSE(exists(kEntryGate));
    EXPECT_EQ(props(kCarPicture).opacity, 0);
    // Played to its end, the scene is open to the extras room's replays.
    if (!enteredDone) {
      EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"playedhops", kEvent}).num(0), 1);
    }
    // The car park the win returns to is the one a game rebuilt from the profile shows.
    EXPECT_EQ(rebuiltDifferences(
                  h,
                  [](Harness& g) {
                    Strings out = levelState(g, "rm_lvl4parkinglot", {});
                    std::erase_if(out,
                                  [](const std::string& l) { return l.find("_focus ") != l.npos; });
                    return out;
                  },
                  [this] { reload(); }, kCarPicture),
              Strings{});
  }
}

TEST_F(BagTest, AReplayFindsAllTwelveAndLeavesTheBonusTrackAlone) {
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  const std::string story = entryOn("ext");
  auto press = [this](const std::string& o, double seconds) {
    ASSERT_TRUE(h->hp.pointer().click(o)) << o;
    h->tick(seconds);
  };
  press("obj_extra_btn_hop", 0.5);
  // The scene is the twelfth of the list.
  for (int i = 0; i < 11; ++i) press("spr_extra_arr_hop_right", 0.5);
  press("obj_extra_btn_play", 3);
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(clickable(), Strings(kAll.begin(), kAll.begin() + 7));
  for (const auto& item : kAll) press("spr_intravelingbag_" + item, 2);
  EXPECT_FALSE(props(kExitGate).input);
  EXPECT_TRUE(props("int_dialog_secretroom").visible);
  EXPECT_FALSE(holds(inventoryItems(*h), "inv_lvl4antiqueknife"));
  EXPECT_EQ(entryOn("ext"), story);
  press("obj_int_dialog_secretroom_button", 3);
  EXPECT_EQ(onScreen(), "rm_extra");
}

TEST_F(BagTest, TheBagHalfSearchedIsTheBagAsRebuilt) {
  enter();
  for (const char* item : {"sword", "bottle", "goblet"}) find(item);
  EXPECT_EQ(rebuiltDifferences(
                h,
                [](Harness& g) {
                  Strings out = levelState(g, kScene, {});
                  // The item panel keeps the scene's icon holder lent to the interface once
                  // it has shown it.
                  std::erase_if(out, [](const std::string& line) {
                    return line.find("_focus ") != line.npos ||
                           line.rfind("obj_intravelingbag_items ", 0) == 0;
                  });
                  return out;
                },
                [this] { reload(); }, "spr_intravelingbag_mirror"),
            Strings{});
}

TEST_F(BagTest, ItsStandInHoldsWhatTheSceneNames) {
  const Strings named = {kExitGate, "grm_intravelingbag_lvl4parkinglot_focus",
                         "tmr_intravelingbag_timer", "obj_intravelingbag_items",
                         "spr_intravelingbag_win"};
  EXPECT_EQ(sceneStandInProblems(*h, level4::intravelingbag::config(), named), Strings{});
}

}  // namespace
}  // namespace qv::test
