// Arthur's lab from prepared profiles: the key phase with every drop refused, the zones opened by
// drops on their gates in their forms, the locker's fork with and without the gloves and its list
// only after the fork, the machine's items in every order behind its cover, the takes that close
// their zones, the entries each recovery path resumes with, and the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "platform/headless/pointer.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kTable = "zz_labtable";
constexpr const char* kTableGate = "gzz_arthurslab_labtable";
constexpr const char* kLocker = "zz_lockerwithchemicals";
constexpr const char* kLockerGate = "gzz_arthurslab_lockerwithchemicals";
constexpr const char* kMachine = "zz_radioactivitydatingmachine";
constexpr const char* kMachineGate = "gzz_arthurslab_radioactivitydatingmachine";
constexpr const char* kDialog1 = "obj_arthurslab_dialog_darinaandarthur1";
constexpr const char* kKeyBody = "anm_arthurslab_dialog_darinaandarthur1_darina_body_2";
constexpr const char* kScreen = "obj_radioactivitydatingmachine_minigame_screen";
constexpr const char* kTake = "aud_game_take_stuff";
constexpr const char* kStartUp = "aud_zz_radioactivitydatingmachine_startmmg";

bool has(const Strings& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// ---- the key phase ----

TEST_F(LabTest, WhileDarinaHoldsTheKeyOutEveryDropIsRefusedAlsoAfterComingBack) {
  resume(atTheKey());
  EXPECT_EQ(currentDialog(), kDialog1);
  EXPECT_EQ(opacity(kKeyBody), 1);
  EXPECT_TRUE(input(kKeyBody));
  EXPECT_FALSE(exists("anm_arthurslab_dialog_darinaandarthur1_darina_body"));
  EXPECT_FALSE(h->locked());
  give("inv_importantartifacts");
  give("inv_machinekey");
  for (bool again : {false, true}) {
    SCOPED_TRACE(again ? "after leaving and coming back" : "first entry");
    if (again) {
      enterRoom("rm_lvl4arthursstudy");
      // Leaving the room clears the current dialogue and coming back sets it again, so the key
      // phase has to be re-established by the entry and does not merely survive from the first
      // one.
      EXPECT_EQ(currentDialog(), "");
      enterRoom("rm_arthurslab");
      EXPECT_EQ(currentDialog(), kDialog1);
    }
    // Reading the count also restarts it. This discarded read drops whatever came before, so both
    // passes of the loop expect 3 and not 3 and then 6.
    wrongUses();
    drop("inv_importantartifacts", kMachineGate);
    drop("inv_machinekey", kLockerGate);
    // The third target is not a gate, which shows that the refusal covers the room as well as the
    // zones' entrances.
    drop("inv_machinekey", "spr_arthurslab_back");
    EXPECT_EQ(wrongUses(), 3);
    EXPECT_EQ(zone(), "");
  }
}

// At the console from a profile saved at the key offer: every drop onto a lab place is the
// wrong use until the key's picture is clicked, and then the same drop opens its zone.
TEST_F(LabTest, TheConsolesDropsAreRefusedUntilTheKeyHeldOutIsTaken) {
  resume(atTheKey());
  give("inv_importantartifacts");
  EXPECT_EQ(currentDialog(), kDialog1);
  // This string hides the fixture's drop method for the rest of the test, so the drags below go
  // through the console.
  const std::string drop = std::string("drag inv_importantartifacts ") + kMachineGate;
  // The console's list of sounds holds every play since the launch.
  const auto wrongSounds = [this] {
    const std::string all = console("sounds");
    const std::string wrong = "play snd assets/levels/common/audio/aud_game_use_stuff_wrong";
    int n = 0;
    // Each search starts one character past the last match, so the loop moves on and ends when no
    // further match is found.
    for (auto at = all.find(wrong); at != std::string::npos; at = all.find(wrong, at + 1)) ++n;
    return n;
  };
  // A black-bar text left lying over the bar is clicked away first, as a person does.
  const auto clearTheBar = [this] {
    constexpr const char* kText = "obj_int_blackbartext_transpanent";
    // The checks run left to right, so the shown state and the input flag are asked for only once
    // the object is known to exist.
    if (h->hp.scene().exists(kText) && h->hp.scene().isShown(kText) && h->props(kText).input) {
      console(std::string("click ") + kText);
      console("tick 1");
    }
  };
  for (const char* place : {kMachineGate, kLockerGate, kTableGate}) {
    SCOPED_TRACE(place);
    clearTheBar();
    // The total keeps growing over the three places, so each drag is judged by its own difference:
    // with 1 counted before the second place, 2 is expected after it.
    const int before = wrongSounds();
    console(std::string("drag inv_importantartifacts ") + place);
    console("tick 3");
    EXPECT_EQ(wrongSounds(), before + 1);
    EXPECT_EQ(zone(), "");
  }
  console("click spr_arthurslab_machinekey");
  console("tick 1");
  EXPECT_NE(console("state progress.ext.get_machinekey").find("\"done\": 1"), std::string::npos);
  // Cleared once more after the key's take, so that a text over the bar cannot catch the last drag
  // and make the opened gate look refused.
  clearTheBar();
  console(drop);
  console("tick 1");
  EXPECT_EQ(zone(), kMachine);
}

TEST_F(LabTest, TakingTheKeyFadesDarinaOutAndFreesTheDrops) {
  resume(atTheKey());
  // Empties the list of sounds gathered on entry, so the take sound found below can only come from
  // the click.
  heard();
  h->hp.pointer().click("spr_arthurslab_machinekey");
  tick(0.05);
  // The event counts as done 0.05 s after the click, while the room is still locked and the
  // conversation's group still exists. Progress is therefore not tied to the end of the fade.
  EXPECT_TRUE(isDone("get_machinekey"));
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(exists("gfx_arthurslab_machinekey"));
  EXPECT_TRUE(has(heard(), kTake));
  // At 0.05 + 0.4 = 0.45 s the fade must still be running. The next tick brings the clock to 0.55
  // s, and after the idle wait both the lock and the group must be gone.
  tick(0.4);
  EXPECT_TRUE(h->locked());
  EXPECT_TRUE(exists(kDialog1));
  tick(0.1);
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists(kDialog1));
  EXPECT_TRUE(inBar("inv_machinekey"));
  expectReplaySame();
  drop("inv_machinekey", kMachineGate);
  EXPECT_EQ(zone(), kMachine);
}

// The key's take deletes the conversation's group that the custom mode's glint update walks.
TEST_F(LabTest, OnceTheKeyIsTakenTheGlintUpdateMissesNoConversationGroup) {
  const std::string missing = std::string("no object '") + kDialog1 + "'";
  resume(atTheKey());
  h->hp.pointer().click("spr_arthurslab_machinekey");
  idle();
  ASSERT_FALSE(exists(kDialog1));
  // Calls the update directly after the group is gone, so the check does not depend on the update
  // happening to run by itself.
  run("common_impl.DialogCustomUpdate()");
  EXPECT_FALSE(h->logged(missing));
  // The second case builds the room from a profile that already has the key, so here the group is
  // not deleted by a click but absent from the entry on.
  resume(afterTheKey());
  EXPECT_FALSE(h->logged(missing));
}

// ---- drops on the gates ----

struct GateCase {
  const char* item;
  const char* gate;
  const char* zone;
  bool free;  // the zone opened with its own frame
};

// Runs the one test body below once for each row of the table, with a fresh profile every time.
class LabGates : public LabTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LabGates, ADropOnAGateOpensItsZoneInItsFormAndNothingElse) {
  const auto& c = GetParam();
  resume(afterTheKey());
  give(c.item);
  // Restarts the count of wrong uses, so the zero expected at the end speaks for this drop alone.
  wrongUses();
  drop(c.item, c.gate);
  EXPECT_EQ(zone(), c.zone);
  EXPECT_EQ(freeFrame(c.zone), c.free);
  // The gate opens the zone but does not use the item up: it stays in the bar and its use event
  // stays open. Cutting the four characters of "inv_" gives the event's name, so inv_gloves is
  // checked as use_gloves.
  EXPECT_TRUE(inBar(c.item));
  EXPECT_FALSE(isDone("use_" + std::string(c.item).substr(4)));
  EXPECT_EQ(wrongUses(), 0);
}

// Each item appears in one row only, so the item's name without its prefix is a unique test name,
// as the test library requires. Four items lead to the machine and two each to the locker and the
// table.
INSTANTIATE_TEST_SUITE_P(
    Zones, LabGates,
    ::testing::Values(GateCase{"inv_machinekey", kMachineGate, kMachine, true},
                      GateCase{"inv_importantartifacts", kMachineGate, kMachine, true},
                      GateCase{"inv_machineinstruction", kMachineGate, kMachine, true},
                      GateCase{"inv_chemicalsolution", kMachineGate, kMachine, true},
                      GateCase{"inv_pitchfork", kLockerGate, kLocker, true},
                      GateCase{"inv_listofchemicals", kLockerGate, kLocker, true},
                      GateCase{"inv_gloves", kTableGate, kTable, false},
                      GateCase{"inv_chemicalset", kTableGate, kTable, false}),
    [](const auto& info) { return std::string(info.param.item).substr(4); });

// ---- the locker ----

TEST_F(LabTest, TheLockersFirstOpeningPlaysArthursRemarkOnce) {
  resume(afterTheKey());
  // Clears the entry's sounds. The call after the first opening clears the list again, so the last
  // check hears the second opening only.
  heard();
  openZone(kLocker);
  EXPECT_TRUE(isDone("opn_lockerwithchemicals"));
  EXPECT_TRUE(shownText("lockerwithchemicals_arthur_voc"));
  EXPECT_TRUE(has(heard(), "aud_4lvl_arthur_2_voc"));
  closeZone();
  openZone(kLocker);
  EXPECT_FALSE(has(heard(), "aud_4lvl_arthur_2_voc"));
  // The count is still 1 after two openings, so the text was not shown again either.
  EXPECT_EQ(textCount("lockerwithchemicals_arthur_voc"), 1);
}

TEST_F(LabTest, TheForkOpensTheDoorsTakingTheGlovesFirstWhenTheyStillLieThere) {
  for (bool glovesTaken : {false, true}) {
    SCOPED_TRACE(glovesTaken ? "gloves taken" : "gloves still there");
    // Both profiles mark the locker's first opening as done, which keeps Arthur's remark out of
    // the sounds compared below. They differ only in whether the gloves were taken before.
    resume(plus(afterTheKey(), glovesTaken ? Strings{"opn_lockerwithchemicals", "get_gloves"}
                                           : Strings{"opn_lockerwithchemicals"}));
    give("inv_pitchfork");
    openZone(kLocker);
    heard();
    drop("inv_pitchfork", "obj_lockerwithchemicals_use_pitchfork");
    EXPECT_TRUE(isDone("use_pitchfork"));
    // Holds on both passes, but for different reasons: the profile sets it on one, and the fork's
    // drop has to set it on the other. The take sound tells them apart.
    EXPECT_TRUE(isDone("get_gloves"));
    EXPECT_TRUE(inBar("inv_gloves"));
    EXPECT_FALSE(inBar("inv_pitchfork"));
    // Stored once because reading the list empties it, and several checks need the same sounds.
    const Strings sounds = heard();
    EXPECT_EQ(has(sounds, kTake), !glovesTaken);
    EXPECT_TRUE(has(sounds, "aud_use_pitchfork"));
    if (!glovesTaken) {
      // Compares positions in the list, so the take must be heard before the fork. Both sounds
      // were found above, so neither search can return the end of the list and distort the
      // comparison.
      EXPECT_LT(std::find(sounds.begin(), sounds.end(), kTake) - sounds.begin(),
                std::find(sounds.begin(), sounds.end(), "aud_use_pitchfork") - sounds.begin());
    }
    // The doors' change is a swap: the first picture is deleted and the second is fully visible.
    EXPECT_FALSE(exists("spr_arthurslab_lockerwithchemicals_glass_1"));
    EXPECT_EQ(opacity("spr_arthurslab_lockerwithchemicals_glass_2"), 1);
    EXPECT_TRUE(input("obj_lockerwithchemicals_use_listofchemicals"));
    EXPECT_FALSE(h->locked());
    expectReplaySame(kLocker);
  }
}

TEST_F(LabTest, TheListBeforeTheForkIsAWrongUseAndAfterItFreesTheFlasks) {
  resume(plus(afterTheKey(), {"opn_lockerwithchemicals"}));
  give("inv_listofchemicals");
  openZone(kLocker);
  wrongUses();
  drop("inv_listofchemicals", "obj_lockerwithchemicals_use_listofchemicals");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar("inv_listofchemicals"));
  closeZone();

  // Starts over from a new profile with the fork already used, so the only difference that matters
  // to the same drop is the opened locker.
  resume(plus(afterTheKey(), {"opn_lockerwithchemicals", "get_gloves", "use_pitchfork"}));
  give("inv_listofchemicals");
  openZone(kLocker);
  wrongUses();
  drop("inv_listofchemicals", "obj_lockerwithchemicals_use_listofchemicals");
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_TRUE(isDone("use_listofchemicals"));
  for (const char* flask :
       {"obj_lockerwithchemicals_flask_green", "obj_lockerwithchemicals_flask_pink",
        "obj_lockerwithchemicals_flask_blue"})
    EXPECT_TRUE(input(flask)) << flask;
  expectReplaySame(kLocker);
}

// A locker won but left before its hand-over gives the instruction at its next opening.
TEST_F(LabTest, ALockerWonBeforeItsHandOverHandsTheInstructionOverOnTheNextOpening) {
  // The win is recorded but get_machineinstruction is not, which is the state of a game left
  // between the two.
  resume(plus(afterTheKey(), {"opn_lockerwithchemicals", "get_gloves", "use_pitchfork",
                              "use_listofchemicals", "win_lockerwithchemicals"}));
  heard();
  openZone(kLocker);
  EXPECT_TRUE(isDone("get_machineinstruction"));
  EXPECT_TRUE(inBar("inv_machineinstruction"));
  EXPECT_TRUE(has(heard(), kTake));
  EXPECT_FALSE(h->locked());
  // The zone and its gate stay because the chemical set has not been taken yet. Closing here would
  // put it out of reach.
  EXPECT_EQ(zone(), kLocker);
  EXPECT_TRUE(exists(kLockerGate));
}

// ---- takes that close their zones ----

// The locker's win hands the instruction over at once, so the set is the second take.
TEST_F(LabTest, TheLockerClosesWithTheSecondOfItsTwoTakesAndTheTableWithTheSolution) {
  resume(plus(afterTheKey(), {"opn_lockerwithchemicals", "get_gloves", "use_pitchfork",
                              "use_listofchemicals", "win_lockerwithchemicals"}));
  openZone(kLocker);
  EXPECT_TRUE(isDone("get_machineinstruction"));
  EXPECT_EQ(zone(), kLocker);
  press("obj_lockerwithchemicals_chemicalset");
  EXPECT_TRUE(inBar("inv_chemicalset"));
  // With both takes done the zone closes by itself, and its gate is deleted so that it cannot be
  // opened again.
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kLockerGate));
  EXPECT_FALSE(exists("obj_arthurslab_lockerwithchemicals_flasks"));
  expectReplaySame();

  // The table's half starts from its own flags, without any of the locker's events, so the closing
  // shown here depends on the table alone.
  resume(plus(afterTheKey(), {"use_gloves", "use_chemicalset", "win_labtable"}));
  openZone(kTable);
  press("obj_labtable_flask");
  EXPECT_TRUE(inBar("inv_chemicalsolution"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kTableGate));
  EXPECT_FALSE(exists("spr_arthurslab_labtable_chemicalsolution_2"));
  expectReplaySame();
}

TEST_F(LabTest, TheGlovesAndTheSetInEitherOrderMakeTheTableReady) {
  for (bool glovesFirst : {true, false}) {
    SCOPED_TRACE(glovesFirst ? "gloves first" : "set first");
    resume(afterTheKey());
    give("inv_gloves");
    give("inv_chemicalset");
    openZone(kTable);
    const Strings order =
        glovesFirst ? Strings{"gloves", "chemicalset"} : Strings{"chemicalset", "gloves"};
    drop("inv_" + order[0], "obj_labtable_use_" + order[0]);
    // After one drop, whichever it was, the gloves' animation is still there and the minigame
    // takes no input. Only the second drop removes the one and enables the other.
    EXPECT_TRUE(exists("anm_labtable_gloves"));
    EXPECT_FALSE(input("obj_labtable_minigame"));
    drop("inv_" + order[1], "obj_labtable_use_" + order[1]);
    EXPECT_FALSE(exists("anm_labtable_gloves"));
    EXPECT_TRUE(input("obj_labtable_minigame"));
    // From here on the checks are the same for both orders, so the finished table must not show
    // which item came first.
    EXPECT_EQ(h->props("anm_labtable_reagents").sequence, "func_pink_reagent");
    EXPECT_EQ(h->props("anm_labtable_reagents").frame, 0);
    EXPECT_EQ(opacity("spr_arthurslab_labtable_glove_2"), 1);
    EXPECT_EQ(opacity("spr_arthurslab_labtable_chemicalset_1"), 1);
    expectReplaySame(kTable);
  }
}

// ---- the dating machine's items ----

// Behind the closed cover its places take no input: the drop test refuses the item.
TEST_F(LabTest, AMachineItemOnItsPlaceBeforeTheKeyIsRefusedWithoutALock) {
  resume(afterTheKey());
  give("inv_importantartifacts");
  openZone(kMachine);
  wrongUses();
  // Empties the sounds of the zone's opening before the drop whose silence is checked.
  heard();
  drop("inv_importantartifacts", "obj_radioactivitydatingmachine_use_importantartifacts");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_FALSE(isDone("use_importantartifacts"));
  EXPECT_FALSE(has(heard(), "aud_use_importantartifacts"));
  EXPECT_FALSE(h->locked());
}

TEST_F(LabTest, TheThreeMachineItemsInEveryOrderStartTheMachineOnlyWithTheThird) {
  Strings items = {"importantartifacts", "machineinstruction", "chemicalsolution"};
  // Stepping through permutations reaches all of them only from the sorted order, here
  // chemicalsolution, importantartifacts, machineinstruction. The loop then covers 3! = 6 orders
  // and ends when the sequence wraps round.
  std::sort(items.begin(), items.end());
  do {
    SCOPED_TRACE(items[0] + ", " + items[1] + ", " + items[2]);
    resume(afterTheKey());
    give("inv_machinekey");
    for (const auto& i : items) give("inv_" + i);
    openZone(kMachine);
    // The key has to go in first, because the items' places take no input while the cover is
    // closed. The assertion stops the test here, as the drops below would mean nothing without it.
    drop("inv_machinekey", "obj_radioactivitydatingmachine_use_machinekey");
    ASSERT_TRUE(isDone("use_machinekey"));
    heard();
    for (std::size_t k = 0; k < items.size(); ++k) {
      drop("inv_" + items[k], "obj_radioactivitydatingmachine_use_" + items[k]);
      EXPECT_TRUE(isDone("use_" + items[k]));
      // The index counts from 0, so 2 is the last drop. For the first two the start-up sound, the
      // screen and the minigame's input must all be absent, and with the third all three appear
      // together.
      const bool third = k == 2;
      EXPECT_EQ(has(heard(), kStartUp), third) << items[k];
      EXPECT_EQ(opacity(kScreen), third ? 1 : 0) << items[k];
      EXPECT_EQ(input("obj_radioactivitydatingmachine_minigame"), third) << items[k];
    }
    EXPECT_FALSE(exists("spr_arthurslab_radioactivitydatingmachine_artifacts_1"));
    EXPECT_EQ(opacity("spr_arthurslab_radioactivitydatingmachine_artifacts_2"), 1);
    EXPECT_FALSE(exists("anm_radioactivitydatingmachine_cover"));
    expectReplaySame(kMachine);
  } while (std::next_permutation(items.begin(), items.end()));
}

// ---- entries that resume a story beat ----

TEST_F(LabTest, AnEntryAfterTheFirstConversationBeganShowsDarinasEndPoseWithoutRepeatingIt) {
  resume(atTheKey());
  // Neither the closing remark nor the first phrase is shown, so the entry jumps to the end pose
  // without running the conversation's steps.
  EXPECT_FALSE(shownText("arthurslab_after_dialog"));
  EXPECT_FALSE(shownText("dlg_darinaandarthur1_phrase_1"));
  EXPECT_EQ(opacity(kDialog1), 1);
  EXPECT_EQ(parent(kDialog1), "rm_arthurslab");
  EXPECT_EQ(parent("obj_arthurslab_machinekey"), kKeyBody);
  EXPECT_TRUE(exists("spr_arthurslab_machinekey"));
  EXPECT_EQ(currentTask(), 42);
  EXPECT_EQ(mapRecord("rm_arthurslab").substr(0, 2), "[1");
}

TEST_F(LabTest, AnEntryAfterTheMachinesWinStartsTheSecondConversation) {
  // The machine's win is set without opn_arthurslabdlg, and this pair of flags is what makes the
  // entry start the conversation. The entry then sets the second flag itself.
  resume(plus(afterTheKey(), {"win_radioactivitydatingmachine"}));
  EXPECT_TRUE(isDone("opn_arthurslabdlg"));
  EXPECT_EQ(parent("obj_arthurslab_dialog_darinaandarthur2"), "rm_arthurslab");
  EXPECT_TRUE(shownText("dlg_darinaandarthur2_phrase_1"));
  EXPECT_EQ(currentDialog(), "obj_arthurslab_dialog_darinaandarthur2");
}

// From then on every entry replays the wait, without the car, on the way to the observation.
TEST_F(LabTest, EveryEntryAfterTheSecondConversationBeganReplaysTheWaitIntoTheObservation) {
  // With opn_arthurslabdlg also set, the same entry skips the conversation's phrases and ends in
  // the observation.
  resume(plus(afterTheKey(), {"win_radioactivitydatingmachine", "opn_arthurslabdlg"}));
  EXPECT_EQ(onScreen(), "ho_observation");
  EXPECT_EQ(played("aud_vid_waiting_voc"), 1);
  EXPECT_EQ(played("aud_zediza_anim_car_outside"), 0);
  EXPECT_FALSE(shownText("dlg_darinaandarthur2_phrase_1"));
  enterRoom("rm_arthurslab");
  EXPECT_EQ(onScreen(), "ho_observation");
  // The count runs on from the first entry, so 2 means that coming back played the wait exactly
  // once more.
  EXPECT_EQ(played("aud_vid_waiting_voc"), 2);
}

// ---- touches ----

TEST_F(LabTest, TheTouchesShowTheirTextsAndPlayOnEveryClick) {
  // The locker's first opening is marked as done so that Arthur's remark does not mix with the
  // touches' own texts and sounds.
  resume(plus(afterTheKey(), {"opn_lockerwithchemicals"}));
  for (const Touch& t : {
           Touch{kTable, "obj_labtable_touch_1", "obj_labtable_use_gloves", "aud_xx_zz_labtable"},
           Touch{kTable, "obj_labtable_touch_2", "obj_labtable_use_chemicalset",
                 "aud_xx_zz_labtable"},
           Touch{kLocker, "obj_lockerwithchemicals_touch_doors",
                 "obj_lockerwithchemicals_use_pitchfork", "aud_xx_zz_lockerwithchemicals_doors"},
           Touch{kMachine, "anm_radioactivitydatingmachine_cover",
                 "obj_radioactivitydatingmachine_use_machinekey",
                 "aud_xx_zz_radioactivitydatingmachine_door"},
       })
    expectTouchRepeats(t);
}

}  // namespace
}  // namespace qv::test
