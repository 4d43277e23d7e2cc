// The ruins from prepared profiles: the arrival once, the zone gates before and after the
// guardian's conversation, the conversation continued and skipped at each line with the first
// hint part, a re-entry while he holds it out, the mage statue's gifts in either order, the
// charged amulets in either order and both placed before an entry, each held against its replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"
#include "platform/headless/pointer.h"
#include "ruins_fixture.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

constexpr const char* kDialog = "obj_lvl3ruins_dialog_guardian2";
constexpr const char* kZoneGates[] = {"gzz_lvl3ruins_pedestal", "gzz_lvl3ruins_guardianstatue",
                                      "gzz_lvl3ruins_magestatue", "gzz_lvl3ruins_warriorstatue"};

// ---- the arrival and the guardian ----

TEST_F(RuinsTest, TheFirstEntryOpensTheRuinsOnTheMapAndSaysSoOnce) {
  resume(ruinsStep(0));
  const auto shown = [this] {
    return std::count(h->texts().begin(), h->texts().end(), "bbt_lvl3ruins_open");
  };
  EXPECT_TRUE(isDone("opn_lvl3ruins"));
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(mapRecord().substr(0, 2), "[1");
  enterRoom("rm_catacombs");
  enterRoom("rm_lvl3ruins");
  EXPECT_EQ(shown(), 1);
  expectReplaySame();
}

// Before the conversation the gates take no click, while an item whose drop tests a gate still
// opens its zone.
TEST_F(RuinsTest, BeforeTheConversationTheGatesTakeNoClickButADroppedItemOpensItsZone) {
  resume(ruinsStep(1));
  for (const char* gate : kZoneGates) {
    press(gate);
    EXPECT_EQ(zone(), "") << gate;
  }
  give("inv_magicglobe");
  drop("inv_magicglobe", "gzz_lvl3ruins_guardianstatue");
  EXPECT_EQ(zone(), "zz_guardianstatue");
  EXPECT_TRUE(inBar("inv_magicglobe"));
}

struct TalkCase {
  const char* name;
  int continues;  // lines continued before the skip; 3 plays all three
};

class GuardianTalk : public RuinsTest, public ::testing::WithParamInterface<TalkCase> {};

// Continued or skipped at any line, the conversation ends with the part held out, the zone
// gates alive and the task set; taking the part sends the group away.
TEST_P(GuardianTalk, EndsWithTheFirstHintPartHeldOutAndTheGatesAlive) {
  const auto& c = GetParam();
  resume(ruinsStep(1));
  newSounds();
  press("obj_lvl3ruins_clk_lvl3ruinsfirst_2");
  EXPECT_TRUE(isDone("clk_lvl3ruinsfirst"));
  EXPECT_EQ(currentTask(), 26);
  EXPECT_EQ(currentDialog(), kDialog);
  EXPECT_FALSE(interfaceInput());
  // Before he holds the part out it takes no press: taken now, his talk's end would mark the
  // dialogue current again with the part gone, and every later drop would be refused.
  press("spr_lvl3ruins_hintpart1");
  EXPECT_FALSE(isDone("get_hintpart1"));
  const char* voices[] = {"aud_3lvl_guardian_2_voc", "aud_3lvl_rick_3_voc",
                          "aud_3lvl_guardian_3_voc"};
  for (int n = 0; n < c.continues; ++n) {
    EXPECT_EQ(played(voices[n]), 1) << voices[n];
    continueDialogue();
    idle();
  }
  const bool skipped = c.continues < 3;
  if (skipped) {
    EXPECT_EQ(played(voices[c.continues]), 1);
    skipDialogue();
    idle();
  }
  EXPECT_EQ(played("aud_menu_clk"), skipped ? 1 : 0);
  EXPECT_EQ(played("aud_take_stuff_stranger"), 1);
  EXPECT_EQ(played("aud_tension_pluck_mus"), 1);
  EXPECT_TRUE(shownText("lvl3ruins_after_dialog"));
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(interfaceInput());
  EXPECT_FALSE(exists("anm_lvl3ruins_dialog_guardian2_body"));
  EXPECT_FALSE(exists("obj_lvl3ruins_clk_lvl3ruinsfirst_2"));
  EXPECT_EQ(parent("spr_lvl3ruins_hintpart1"), "obj_lvl3ruins_hintpart1_2");
  EXPECT_TRUE(input("anm_lvl3ruins_dialog_guardian2_body_2"));
  EXPECT_TRUE(input("obj_lvl3ruins_mushroms_touch_1"));
  EXPECT_EQ(currentDialog(), kDialog);
  expectReplaySame();
  press("spr_lvl3ruins_hintpart1");
  EXPECT_TRUE(isDone("get_hintpart1"));
  EXPECT_TRUE(inBar("inv_hintpart"));
  EXPECT_FALSE(exists(kDialog));
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(h->locked());
  expectReplaySame();
  // Rebuilt, the gates answer.
  press("gzz_lvl3ruins_magestatue");
  EXPECT_EQ(zone(), "zz_magestatue");
}

INSTANTIATE_TEST_SUITE_P(Lines, GuardianTalk,
                         ::testing::Values(TalkCase{"SkippedAtLine1", 0},
                                           TalkCase{"SkippedAtLine2", 1},
                                           TalkCase{"SkippedAtLine3", 2},
                                           TalkCase{"ContinuedToTheEnd", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// While he holds the part out every drop is refused; leaving clears the mark and the next entry
// sets it again.
TEST_F(RuinsTest, ReenteredWhileTheGuardianHoldsThePartOutEveryDropIsRefused) {
  resume(ruinsStep(2));
  EXPECT_EQ(currentDialog(), kDialog);
  give("inv_magicglobe");
  drop("inv_magicglobe", "gzz_lvl3ruins_guardianstatue");
  EXPECT_EQ(zone(), "");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar("inv_magicglobe"));
  enterRoom("rm_catacombs");
  EXPECT_EQ(currentDialog(), "");
  enterRoom("rm_lvl3ruins");
  EXPECT_EQ(currentDialog(), kDialog);
  press("spr_lvl3ruins_hintpart1");
  EXPECT_TRUE(isDone("get_hintpart1"));
  EXPECT_EQ(currentDialog(), "");
}

// ---- the statues ----

struct OrderCase {
  const char* name;
  const char* first;
  const char* second;
};

class MageStatueGifts : public RuinsTest, public ::testing::WithParamInterface<OrderCase> {};

// The second of the staff and the scroll reveals the amulet; the first leaves its hand at the
// end of its sequence.
TEST_P(MageStatueGifts, TheSecondOfStaffAndScrollRevealsTheAmulet) {
  const auto& c = GetParam();
  resume(ruinsStep(9));
  const std::string first = std::string("inv_") + c.first;
  const std::string second = std::string("inv_") + c.second;
  give(first);
  openZone("zz_magestatue");
  drop(first, std::string("obj_magestatue_use_") + c.first);
  EXPECT_TRUE(isDone(std::string("use_") + c.first));
  EXPECT_EQ(played("aud_zz_magestatue_deactivation"), 0);
  EXPECT_TRUE(exists("anm_magestatue_hand_1"));
  EXPECT_FALSE(input("anm_magestatue_amuletwithhands"));
  expectReplaySame("zz_magestatue");
  give(second);
  drop(second, std::string("obj_magestatue_use_") + c.second);
  EXPECT_EQ(played("aud_zz_magestatue_deactivation"), 1);
  EXPECT_FALSE(exists("anm_magestatue_hand_1"));
  EXPECT_FALSE(exists("anm_magestatue_hand_2"));
  EXPECT_EQ(opacity("anm_magestatue_amuletwithhands"), 1);
  EXPECT_FALSE(h->locked());
  press("spr_magestatue_magicamulet");
  EXPECT_TRUE(inBar("inv_magicamulet"));
  expectReplaySame("zz_magestatue");
}

INSTANTIATE_TEST_SUITE_P(Orders, MageStatueGifts,
                         ::testing::Values(OrderCase{"StaffFirst", "magicstaff", "spellscroll"},
                                           OrderCase{"ScrollFirst", "spellscroll", "magicstaff"}),
                         [](const auto& info) { return std::string(info.param.name); });

class JewelAndFire : public RuinsTest, public ::testing::WithParamInterface<OrderCase> {};

// Whichever of the jewel stone and the fire is taken second closes the zone for good.
TEST_P(JewelAndFire, TakingTheSecondClosesTheMageStatueForGood) {
  const auto& c = GetParam();
  resume(ruinsStep(10));
  openZone("zz_magestatue");
  EXPECT_TRUE(input("obj_magestatue_jewelstone1"));
  press(c.first);
  EXPECT_EQ(zone(), "zz_magestatue");
  EXPECT_TRUE(exists("gzz_lvl3ruins_magestatue"));
  press(c.second);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_lvl3ruins_magestatue"));
  EXPECT_TRUE(inBar("inv_jewelstone"));
  EXPECT_TRUE(inBar("inv_magicfire"));
  EXPECT_FALSE(h->locked());
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(Orders, JewelAndFire,
                         ::testing::Values(OrderCase{"JewelFirst", "spr_magestatue_jewelstone1",
                                                     "obj_magestatue_magicfire"},
                                           OrderCase{"FireFirst", "obj_magestatue_magicfire",
                                                     "spr_magestatue_jewelstone1"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AmuletCase {
  const char* name;
  const char* firstZone;
  const char* firstItem;
  const char* secondZone;
  const char* secondItem;
};

std::string placeOf(const std::string& zone, const std::string& item) {
  return "obj_" + zone.substr(3) + "_use_" + item.substr(4);
}

class ChargedAmulets : public RuinsTest, public ::testing::WithParamInterface<AmuletCase> {};

// After the first amulet the closing zone only unlocks; after the second the statues give way and
// the closing opens the tree onto the fire circle's gate; the map's tasks go from 2 to 0.
TEST_P(ChargedAmulets, TheSecondOpensTheTreeOnTheClosing) {
  const auto& c = GetParam();
  resume(ruinsStep(11));
  EXPECT_EQ(mapRecord().substr(0, 6), "[1,0,2");
  give(c.firstItem);
  openZone(c.firstZone);
  drop(c.firstItem, placeOf(c.firstZone, c.firstItem));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(played("aud_rm_lvl3ruins_light"), 0);
  EXPECT_EQ(opacity("obj_lvl3ruins_guardianstatue"), 1);
  EXPECT_EQ(mapRecord().substr(0, 6), "[1,0,1");
  expectReplaySame();
  give(c.secondItem);
  openZone(c.secondZone);
  drop(c.secondItem, placeOf(c.secondZone, c.secondItem));
  EXPECT_EQ(zone(), "");
  EXPECT_EQ(played("aud_rm_lvl3ruins_light"), 1);
  EXPECT_TRUE(isDone("opn_lvl3ruinsafteramulets"));
  EXPECT_FALSE(exists("obj_lvl3ruins_magestatue"));
  EXPECT_TRUE(input("grm_lvl3ruins_firecircle"));
  EXPECT_EQ(opacity("grm_lvl3ruins_firecircle"), 1);
  EXPECT_EQ(opacity("anm_lvl3ruins_tree_open"), 1);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(mapRecord().substr(0, 6), "[1,1,0");
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ChargedAmulets,
    ::testing::Values(AmuletCase{"GuardianFirst", "zz_guardianstatue", "inv_chargedguardianamulet",
                                 "zz_warriorstatue", "inv_chargedwarrioramulet"},
                      AmuletCase{"WarriorFirst", "zz_warriorstatue", "inv_chargedwarrioramulet",
                                 "zz_guardianstatue", "inv_chargedguardianamulet"}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile saved with both amulets in and the tree still closed: the entry hides the statues,
// plays the tree and shows the gate.
TEST_F(RuinsTest, BothAmuletsPlacedBeforeAnEntryOpenTheTreeAtTheEntry) {
  resume(plus(ruinsStep(11), {"use_chargedguardianamulet", "use_chargedwarrioramulet"}));
  EXPECT_TRUE(isDone("opn_lvl3ruinsafteramulets"));
  EXPECT_EQ(played("aud_rm_lvl3ruins_light"), 1);
  EXPECT_FALSE(exists("obj_lvl3ruins_warriorstatue"));
  EXPECT_TRUE(input("grm_lvl3ruins_firecircle"));
  EXPECT_FALSE(h->locked());
  expectReplaySame();
}

// A reload rebuilds what each step left without playing it again: the guardian waiting with the
// part, and at the end the tree open, the statues and their gates gone.
TEST_F(RuinsTest, AReloadRebuildsEachStepWithoutItsSoundsOrAnimations) {
  resume(ruinsStep(2));
  EXPECT_EQ(opacity(kDialog), 1);
  EXPECT_TRUE(input("anm_lvl3ruins_dialog_guardian2_body_2"));
  EXPECT_FALSE(exists("anm_lvl3ruins_dialog_guardian2_body"));
  EXPECT_EQ(parent("spr_lvl3ruins_hintpart1"), "obj_lvl3ruins_hintpart1_2");
  EXPECT_EQ(played("aud_take_stuff_stranger"), 0);
  EXPECT_EQ(played("aud_tension_pluck_mus"), 0);
  press("gzz_lvl3ruins_pedestal");
  EXPECT_EQ(zone(), "zz_pedestal");
  resume(plus(ruinsStep(11), {"use_chargedguardianamulet", "use_chargedwarrioramulet",
                              "opn_lvl3ruinsafteramulets"}));
  EXPECT_EQ(played("aud_rm_lvl3ruins_light"), 0);
  EXPECT_EQ(played("aud_rm_lvl3ruins_open_luke"), 0);
  EXPECT_FALSE(exists(kDialog));
  for (const char* gone :
       {"obj_lvl3ruins_guardianstatue", "gzz_lvl3ruins_guardianstatue", "gzz_lvl3ruins_magestatue",
        "gzz_lvl3ruins_warriorstatue", "gzz_lvl3ruins_pedestal", "gho_lvl3ruins_doors"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_GE(h->props("anm_lvl3ruins_tree_open").frame, 9);  // its sequence's last
  EXPECT_FALSE(h->props("anm_lvl3ruins_tree_open").playing);
  EXPECT_TRUE(input("grm_lvl3ruins_sanctuary"));
  EXPECT_TRUE(input("grm_lvl3ruins_firecircle"));
  EXPECT_FALSE(h->locked());
}

// ---- the touches ----

TEST_F(RuinsTest, TheMushroomsTouchedPlayTheirSoundAndTakeInputAgainAfterwards) {
  resume(ruinsStep(3));
  for (int n : {1, 2}) {
    const std::string area = "obj_lvl3ruins_mushroms_touch_" + std::to_string(n);
    newSounds();
    press(area);
    EXPECT_EQ(countOf(newSounds(), n == 1 ? "aud_xx_rm_lvl3ruins_left_mushrooms"
                                          : "aud_xx_rm_lvl3ruins_right_mushrooms"),
              1);
    EXPECT_TRUE(input(area));
  }
}

}  // namespace
}  // namespace qv::test
