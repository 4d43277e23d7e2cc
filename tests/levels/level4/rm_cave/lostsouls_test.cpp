// The lost souls as a person meets them: the vessel set on the obelisk, the zone's closing that
// raises them, the girl's two phrases with their lip-sync (a continue before and after each
// phrase's time), a skip in each phrase, the voices' fades, and what the end leaves: the girl
// holding the symbol out, drops refused until the cave is left.
#include <gtest/gtest.h>

#include <string>

#include "cave_fixture.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"

namespace qv::test {
namespace {

constexpr const char* kDialog = "obj_cave_dialog_lostsouls";
constexpr const char* kHolding = "anm_cave_dialog_lostsouls_girl_body_2";
constexpr const char* kHead = "anm_cave_dialog_lostsouls_girl_head";
constexpr const char* kLipsync1 = "vid_cave_dialog_lostsouls_lipsync1";
constexpr const char* kLipsync2 = "vid_cave_dialog_lostsouls_lipsync2";
constexpr const char* kContinue = "obj_character_dialog_continue";
constexpr const char* kSkip = "spr_character_dialog_skip";
constexpr const char* kVoice1 = "assets/levels/level4/audio/voc/aud_4lvl_lostsoul_1_voc";
constexpr const char* kVoice2 = "assets/levels/level4/audio/voc/aud_4lvl_lostsoul_2_voc";

const Strings kVesselReady = {
    "opn_cave",        "get_soulvessel1", "use_soulvessel1", "get_soulvessel2", "get_keypart1",
    "get_soulvessel3", "use_litcrystal",  "use_spear",       "get_potionvial",  "get_snakehead"};

class LostSouls : public CaveTest {
 protected:
  // The vessel dropped on the obelisk, played on the clock until phrase 1 begins.
  void setVessel() {
    resume(kVesselReady);
    openZone("zz_lvl4obelisk");
    h->run("int_blackbartext.Hide()");
    ASSERT_TRUE(h->hp.pointer().drag("inv_soulvessel", "obj_lvl4obelisk_use_soulvessel3"));
    double t = 0;
    while (!shownText("dlg_lostsouls_phrase_1") && t < 30) {
      tick(0.05);
      t += 0.05;
    }
    ASSERT_TRUE(shownText("dlg_lostsouls_phrase_1"));
    // The strip slides in over 0.5 s before its buttons can be pressed.
    tick(0.6);
  }
  void click(const char* button) {
    EXPECT_TRUE(h->hp.pointer().click(button)) << button;
    tick(0.05);
  }
  // The voice stopped with its fade, last of all the stops of that voice.
  double stopFade(const std::string& voice) const {
    double fade = -1;
    for (const auto& e : h->hp.sound().history())
      if (e.op == "stop" && e.path == voice) fade = e.fade;
    return fade;
  }
  void expectHoldingOut() {
    EXPECT_TRUE(isDone("opn_caveaftervessel"));
    EXPECT_FALSE(isDone("get_guardianssymbol"));
    EXPECT_EQ(opacity(kHolding), 1);
    EXPECT_TRUE(input(kHolding));
    EXPECT_EQ(parent("obj_cave_guardianssymbol"), kHolding);
    EXPECT_EQ(parent("obj_cave_dialog_lostsouls_girl_head"), kHolding);
    EXPECT_FALSE(exists("anm_cave_dialog_lostsouls_girl_body"));
    EXPECT_EQ(currentDialog(), kDialog);
    EXPECT_EQ(textCount("cave_after_dialog"), 1);
    EXPECT_FALSE(locked());
  }
};

TEST_F(LostSouls, TheVesselRaisesTheSoulsAndTheLockIsHandedOnToTheConversation) {
  resume(kVesselReady);
  openZone("zz_lvl4obelisk");
  h->run("int_blackbartext.Hide()");
  heard();
  ASSERT_TRUE(h->hp.pointer().drag("inv_soulvessel", "obj_lvl4obelisk_use_soulvessel3"));
  tick(0.05);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(isDone("use_soulvessel3")) << "set done at the end of the vessel's animation";
  EXPECT_FALSE(inBar("inv_soulvessel"));
  double t = 0;
  while (!isDone("opn_caveaftervessel") && t < 10) {
    EXPECT_TRUE(locked());
    tick(0.05);
    t += 0.05;
  }
  EXPECT_TRUE(isDone("use_soulvessel3"));
  EXPECT_EQ(zone(), "");
  EXPECT_EQ(played("aud_rm_cave_move_1"), 1);
  EXPECT_EQ(opacity("anm_cave_lostsouls"), 1);
  EXPECT_EQ(opacity("spr_cave_lvl4obelisk_soulvessel"), 1);
  EXPECT_TRUE(locked()) << "through the souls' rise";
  while (!shownText("dlg_lostsouls_phrase_1") && t < 30) {
    tick(0.05);
    t += 0.05;
  }
  EXPECT_FALSE(locked());
  EXPECT_EQ(parent(kDialog), "rm_cave");
  EXPECT_EQ(opacity(kDialog), 1);
  EXPECT_EQ(currentDialog(), kDialog);
  EXPECT_EQ(played("aud_talk_1_mus"), 1);
  EXPECT_EQ(played("aud_4lvl_lostsoul_1_voc"), 1);
  // The symbol in the speaking girl's hands is out of reach until she holds it out.
  const auto symbol = h->hp.pointer().centreOf("spr_cave_guardianssymbol");
  ASSERT_TRUE(symbol);
  EXPECT_NE(h->hp.pointer().objectAt(symbol->x, symbol->y), "spr_cave_guardianssymbol");
}

TEST_F(LostSouls, AContinueBeforeAndAfterEachPhrasesTimeLeadsOnWithTheVoiceFadedHalfASecond) {
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "after the phrase's time" : "before it");
    setVessel();
    EXPECT_TRUE(exists(kLipsync1));
    tick(late ? 6.5 : 3);
    EXPECT_EQ(exists(kLipsync1), !late);
    if (late) {
      EXPECT_EQ(opacity(kHead), 1);
    }
    click(kContinue);
    EXPECT_FALSE(exists(kLipsync1));
    EXPECT_TRUE(shownText("dlg_lostsouls_phrase_2"));
    EXPECT_EQ(played("aud_4lvl_lostsoul_2_voc"), 1);
    EXPECT_EQ(parent(kLipsync2), "obj_cave_dialog_lostsouls_girl_head");
    EXPECT_DOUBLE_EQ(stopFade(kVoice1), 0.5);
    // The phrase's timer now runs 12.4 s for the second lip-sync.
    tick(12.2);
    EXPECT_TRUE(exists(kLipsync2));
    if (late) {
      tick(0.3);
      EXPECT_FALSE(exists(kLipsync2));
    }
    click(kContinue);
    EXPECT_FALSE(exists(kLipsync2));
    EXPECT_DOUBLE_EQ(stopFade(kVoice2), 0.5);
    EXPECT_EQ(played("aud_rm_cave_move_2"), 1);
    EXPECT_EQ(h->props("anm_cave_dialog_lostsouls_girl_body").sequence, "func_amulet_get");
    EXPECT_FALSE(locked()) << "a continue keeps the scene unlocked through the hand-over";
    idle();
    expectHoldingOut();
  }
}

TEST_F(LostSouls, ASkipInEitherPhraseFadesTheVoiceOverASecondAndEndsAsAPlayedOneDoes) {
  for (int phrase : {1, 2}) {
    SCOPED_TRACE("phrase " + std::to_string(phrase));
    setVessel();
    if (phrase == 2) click(kContinue);
    const int clicks = played("aud_menu_clk");
    click(kSkip);
    EXPECT_EQ(played("aud_menu_clk"), clicks + 1);
    EXPECT_TRUE(locked()) << "the skip holds the scene locked through the hand-over";
    EXPECT_FALSE(exists(kLipsync1));
    // Skipped in phrase 1, the second lip-sync was never attached into the head.
    if (phrase == 1) {
      EXPECT_EQ(parent(kLipsync2), kDialog);
    } else {
      EXPECT_FALSE(exists(kLipsync2));
    }
    EXPECT_DOUBLE_EQ(stopFade(phrase == 1 ? kVoice1 : kVoice2), 1.0);
    EXPECT_EQ(played("aud_4lvl_lostsoul_2_voc"), phrase == 2 ? 1 : 0);
    EXPECT_EQ(played("aud_rm_cave_move_2"), 1);
    idle();
    expectHoldingOut();
    expectReplaySame();
  }
}

TEST_F(LostSouls, TheGirlRefusesEveryDropWhileSheHoldsTheSymbolOutUntilTheCaveIsLeft) {
  setVessel();
  click(kSkip);
  idle();
  give("inv_woodendisk");
  wrongUses();
  drop("inv_woodendisk", "gzz_cave_roots");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(zone(), "");
  enterRoom("rm_lvl4desert");
  EXPECT_EQ(currentDialog(), "");
  enterRoom("rm_cave");
  EXPECT_EQ(currentDialog(), kDialog);
  press("spr_cave_guardianssymbol");
  EXPECT_EQ(currentDialog(), "");
  drop("inv_woodendisk", "gzz_cave_roots");
  EXPECT_EQ(zone(), "zz_roots");
}

}  // namespace
}  // namespace qv::test
