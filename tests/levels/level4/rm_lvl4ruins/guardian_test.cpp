// The guardian and the magic sand played as a person plays them: the eye on the guardian and the
// conversation's three phrases, continued or skipped in each phrase into the same offer; a
// profile saved during the conversation; every drop refused during the offer and free in
// another room; the sand's take on the clock into the car view; the map unfolded before the sand
// counts, and the departure to the desert.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/pointer.h"
#include "platform/types.h"
#include "ruins_fixture.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kDialog = "obj_lvl4ruins_dialog_guardian4";
constexpr const char* kBody = "anm_lvl4ruins_dialog_guardian4_body";
constexpr const char* kSandBody = "anm_lvl4ruins_dialog_guardian4_body_2";
constexpr const char* kEye = "inv_lvl4allseeingeye";
constexpr const char* kEyePlace = "obj_lvl4ruins_use_lvl4allseeingeye";
constexpr const char* kSand = "inv_lvl4magicsand";
constexpr const char* kSandPicture = "spr_lvl4ruins_lvl4magicsand";
constexpr const char* kSandPlace = "obj_lvl4ruins_use_lvl4magicsand";
constexpr const char* kUnfold = "obj_lvl4ruins_clk_unfoldmap";
constexpr const char* kCar = "obj_lvl4ruins_in_car";
constexpr const char* kDark = "spr_lvl4ruins_dark";
constexpr const char* kContinue = "obj_character_dialog_continue";
constexpr const char* kSkip = "spr_character_dialog_skip";
constexpr const char* kRuinsEnv = "aud_rm_lvl4ruins_env";

const char* const kVoices[] = {"aud_4lvl_guardian_1_voc", "aud_4lvl_zediza_1_voc",
                               "aud_4lvl_guardian_2_voc"};

Strings inTheOffer() {
  return plus(atTheGuardian(), {"use_lvl4allseeingeye"});
}
Strings inTheCar() {
  return plus(inTheOffer(), {"get_lvl4magicsand"});
}

class GuardianTest : public RuinsTest {
 protected:
  // The eye dropped on the guardian, played until the conversation's first phrase.
  void giveTheEye() {
    drop(kEye, kEyePlace);
    ASSERT_TRUE(shownText("dlg_guardian4_phrase_1"));
  }
  // The interface's widgets take input (the conversation switches them off).
  bool interfaceInput() const { return h->props(pf::roots::kInterfaceHub).input; }
  // The fade of the last voice stopped.
  double lastVoiceFade() const {
    double fade = -1;
    for (const auto& e : h->pf.sound.history())
      if (e.op == "stop" && e.channel == "voc") fade = e.fade;
    return fade;
  }
  // The guardian holding the sand out, as the conversation's end leaves him.
  void expectOffer() {
    EXPECT_TRUE(isDone("use_lvl4allseeingeye"));
    EXPECT_FALSE(isDone("get_lvl4magicsand"));
    EXPECT_FALSE(exists(kBody));
    EXPECT_FALSE(exists("anm_lvl4ruins_lvl4guardian_1"));
    EXPECT_EQ(opacity("anm_lvl4ruins_lvl4guardian_2"), 1);
    EXPECT_EQ(opacity(kDialog), 1);
    EXPECT_EQ(opacity(kSandBody), 1);
    EXPECT_TRUE(input(kSandBody));
    EXPECT_EQ(parent("obj_lvl4ruins_lvl4magicsand"), kSandBody);
    EXPECT_EQ(parent("obj_lvl4ruins_dialog_guardian4_flame"), kSandBody);
    EXPECT_EQ(currentDialog(), kDialog);
    EXPECT_EQ(currentTask(), 45);
    EXPECT_TRUE(interfaceInput());
    EXPECT_FALSE(h->locked());
  }
};

TEST_F(GuardianTest, TheEyeOnlyOnTheGuardianLeadsIntoTheConversationAfterHisAnimation) {
  resume(atTheGuardian());
  ASSERT_TRUE(inBar(kEye));
  wrongUses();
  drop(kEye, "spr_lvl4ruins_back");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar(kEye));
  EXPECT_FALSE(h->locked());

  // The wrong use's text lies over the bar until it is clicked away.
  run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(kEye, kEyePlace));
  tick(0.05);
  EXPECT_FALSE(inBar(kEye));
  EXPECT_FALSE(exists(kEyePlace));
  EXPECT_EQ(currentTask(), 45);
  EXPECT_EQ(played("aud_use_lvl4allseeingeye"), 1);
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(isDone("use_lvl4allseeingeye"));
  tick(1);
  // Done at the animation's end, but the offer waits for the conversation's end.
  EXPECT_TRUE(isDone("use_lvl4allseeingeye"));
  EXPECT_TRUE(exists(kBody));
  EXPECT_EQ(opacity("anm_lvl4ruins_lvl4guardian_1"), 0);
  EXPECT_EQ(opacity("anm_lvl4ruins_lvl4guardian_2"), 1);
  EXPECT_EQ(parent(kDialog), "rm_lvl4ruins");
  EXPECT_LT(opacity(kDialog), 1);
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(shownText("dlg_guardian4_phrase_1"));
  tick(0.6);
  EXPECT_TRUE(shownText("dlg_guardian4_phrase_1"));
  EXPECT_EQ(played(kVoices[0]), 1);
  EXPECT_EQ(currentDialog(), kDialog);
  EXPECT_FALSE(interfaceInput());
  EXPECT_FALSE(h->locked());
}

// Continued to its end, or skipped in any phrase: the same offer, the same after-text.
TEST_F(GuardianTest, ContinuedOrSkippedInAnyPhraseTheConversationEndsInTheSameOffer) {
  for (int skipAt : {0, 1, 2, 3}) {
    SCOPED_TRACE(skipAt == 0 ? "continued" : "skipped in phrase " + std::to_string(skipAt));
    resume(atTheGuardian());
    giveTheEye();
    for (int phrase = 1; phrase <= 3; ++phrase) {
      EXPECT_TRUE(shownText("dlg_guardian4_phrase_" + std::to_string(phrase)));
      EXPECT_EQ(played(kVoices[phrase - 1]), 1);
      if (phrase == skipAt) break;
      click(kContinue);
      EXPECT_DOUBLE_EQ(lastVoiceFade(), 0.5);
    }
    const int clicks = played("aud_menu_clk");
    if (skipAt > 0) {
      click(kSkip);
      EXPECT_TRUE(h->locked());
      EXPECT_DOUBLE_EQ(lastVoiceFade(), 1);
    }
    EXPECT_EQ(played("aud_menu_clk"), clicks + (skipAt > 0 ? 1 : 0));
    EXPECT_EQ(played("ad_rm_lvl4ruins_take_stuff"), 1);
    EXPECT_EQ(h->props(kBody).sequence, "func_guardian_bag_appearance");
    EXPECT_EQ(textCount("lvl4ruins_after_dialog"), 0);
    idle();
    expectOffer();
    EXPECT_EQ(textCount("lvl4ruins_after_dialog"), 1);
    expectReplaySame();
  }
}

// The conversation never plays again: a profile saved during it comes back with the offer.
TEST_F(GuardianTest, AProfileSavedDuringTheConversationLoadsWithTheOffer) {
  resume(atTheGuardian());
  giveTheEye();
  click(kContinue);
  reload();
  idle();
  expectOffer();
  EXPECT_FALSE(exists("obj_lvl4ruins_use_lvl4allseeingeye"));
  EXPECT_EQ(textCount("lvl4ruins_after_dialog"), 0);
  EXPECT_FALSE(shownText("dlg_guardian4_phrase_1"));
}

TEST_F(GuardianTest, DuringTheOfferEveryDropInTheRuinsIsRefusedAndElsewhereItIsNot) {
  resume(inTheOffer());
  expectOffer();
  give("inv_doorring");
  for (bool again : {false, true}) {
    SCOPED_TRACE(again ? "after leaving and coming back" : "first entry");
    if (again) {
      enterRoom("rm_lvl4desert");
      EXPECT_EQ(currentDialog(), "");
      enterRoom("rm_lvl4ruins");
      EXPECT_EQ(currentDialog(), kDialog);
    }
    wrongUses();
    drop("inv_doorring", "gzz_lvl4ruins_lvl4basrelief");
    drop("inv_doorring", "spr_lvl4ruins_back");
    EXPECT_EQ(wrongUses(), 2);
    EXPECT_EQ(zone(), "");
    EXPECT_TRUE(inBar("inv_doorring"));
  }
}

// The lock holds only for the group's fade; the dark comes and goes with input free.
TEST_F(GuardianTest, TheSandsTakeFadesTheGuardianOutAndTurnsTheRoomIntoTheCar) {
  resume(inTheOffer());
  click(kSandPicture);
  EXPECT_TRUE(isDone("get_lvl4magicsand"));
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(exists("gfx_lvl4ruins_lvl4magicsand"));
  EXPECT_FALSE(exists("anm_lvl4ruins_dialog_guardian4_flame"));
  EXPECT_EQ(played("aud_game_take_stuff"), 1);
  tick(0.4);
  EXPECT_TRUE(h->locked());
  tick(0.1);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(exists(kDialog));
  tick(0.5);
  EXPECT_EQ(opacity(kDark), 1);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(exists(kDialog));
  tick(0.55);
  EXPECT_FALSE(exists(kDialog));
  EXPECT_EQ(parent(kCar), "rm_lvl4ruins");
  EXPECT_EQ(opacity(kCar), 1);
  EXPECT_TRUE(input(kUnfold));
  EXPECT_GT(opacity(kDark), 0);
  idle();
  EXPECT_EQ(opacity(kDark), 0);
  EXPECT_TRUE(inBar(kSand));
  EXPECT_EQ(
      rt::getPath(rt::Value(h->pf.profiles.record()), {"rooms_minibacks", "rm_lvl4ruins"}).num(0),
      2);
  EXPECT_FALSE(ambience(kRuinsEnv));
  expectReplaySame();
  enterRoom("rm_lvl4desert");
  enterRoom("rm_lvl4ruins");
  EXPECT_TRUE(ambience(kRuinsEnv));
}

TEST_F(GuardianTest, TheSandCountsOnlyOnTheUnfoldedMapAndLeadsToTheDesert) {
  resume(inTheCar());
  ASSERT_TRUE(inBar(kSand));
  wrongUses();
  drop(kSand, "anm_lvl4ruins_in_car_map");
  drop(kSand, kSandPlace);
  EXPECT_EQ(wrongUses(), 2);
  EXPECT_TRUE(inBar(kSand));

  press(kUnfold);
  EXPECT_TRUE(isDone("clk_unfoldmap"));
  EXPECT_EQ(played("aud_clk_unfoldmap"), 1);
  EXPECT_FALSE(exists("anm_lvl4ruins_in_car_map"));
  EXPECT_EQ(opacity("anm_lvl4ruins_in_car_map_2"), 1);
  EXPECT_TRUE(input(kSandPlace));
  expectReplaySame();

  const std::string before = mapRecord("rm_lvl4ruins");
  EXPECT_TRUE(h->hp.pointer().drag(kSand, kSandPlace));
  tick(0.05);
  EXPECT_FALSE(inBar(kSand));
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(mapRecord("rm_lvl4ruins"), "[1,1,0,1,2]") << "was " << before;
  tick(2);
  EXPECT_TRUE(isDone("use_lvl4magicsand"));
  EXPECT_EQ(opacity("anm_lvl4ruins_in_car_map_3"), 1);
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_EQ(onScreen(), "rm_lvl4desert");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->props("rm_lvl4ruins").tint, (pf::Color{0, 0, 0}));
}

}  // namespace
}  // namespace qv::test
