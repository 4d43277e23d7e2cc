// Zediza's conversations in the alley: the phrases and their timer, the continue and the skip
// at every phrase, the artifact list's drop, the hand-over and the address taken.
#include <algorithm>
#include <sstream>

#include "alley_fixture.h"
#include "app/console.h"
#include "levels/level1/rm_alley/rm_alley.h"
#include "support/strings.h"

namespace qv::test {
namespace {

constexpr const char* kVoice1 = "assets/levels/level1/audio/voc/aud_1lvl_zediza_1_voc";
constexpr const char* kVoice3 = "assets/levels/level1/audio/voc/aud_1lvl_zediza_3_voc";
constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";
constexpr const char* kTakePaper = "assets/levels/level1/audio/sfx/aud_rm_alley_zediza_take_paper";
constexpr const char* kHead = "anm_alley_dialog_zediza1_head";
constexpr const char* kPlace = "obj_alley_use_artifactlist";

class TalkTest : public AlleyTest {
 protected:
  // Clicks Zediza and waits until her first phrase plays.
  void startTalk() {
    replay(kZedizaWaits);
    call("clk_alleyfirst");
    h->tick(0.6);
    ASSERT_FALSE(locked());
  }
  void next(int afterPhrase) {
    h->run("rm_alley.dlg_zediza1_continue(" + std::to_string(afterPhrase) + ")");
  }
  // The fade of the voice now stopped, or -1 when none stopped.
  double voiceStopFade(const std::string& path) {
    double fade = -1;
    for (const auto& e : h->hp.sound().history())
      if (e.op == "stop" && e.path == path) fade = e.fade;
    return fade;
  }
  bool lineShown(int k) { return shownText("dlg_zediza1_phrase_" + std::to_string(k)); }
  std::string continueBinding() {
    return h->hp.scene().handler("spr_character_dialog_continue", pf::PointerEvent::Up).toString();
  }
  // The first conversation's end as the last continue leaves it.
  void expectFirstTalkOver() {
    EXPECT_TRUE(h->hp.scene().handler("gzz_alley_sand", pf::PointerEvent::Up).isString());
    EXPECT_EQ(h->props(kPlace).opacity, 1);
    EXPECT_TRUE(h->props(kPlace).input);
    EXPECT_TRUE(shownText("alley_after_dialog"));
    EXPECT_EQ(h->props(kHead).opacity, 1);
    EXPECT_EQ(currentDialog(), level1::alley::kDialog);
    EXPECT_FALSE(locked());
  }
};

TEST_F(TalkTest, ZedizaFadesInAndHerFirstPhrasePlaysWithTheStrip) {
  startTalk();
  EXPECT_TRUE(done("clk_alleyfirst"));
  EXPECT_FALSE(exists("obj_alley_clk_alleyfirst_2"));
  EXPECT_EQ(h->props(level1::alley::kDialog).opacity, 1);
  EXPECT_TRUE(lineShown(1));
  EXPECT_TRUE(h->hp.video().playing("vid_alley_dialog_zediza1_lipsync1"));
  EXPECT_EQ(currentDialog(), level1::alley::kDialog);
  EXPECT_EQ(continueBinding(), "rm_alley.dlg_zediza1_continue(1)");
  EXPECT_EQ(h->hp.scene().handler("spr_character_dialog_skip", pf::PointerEvent::Down).toString(),
            "rm_alley.skip_dlg_zediza1()");
}

TEST_F(TalkTest, AContinueBeforeThePhraseTimerEndsGoesOn) {
  startTalk();
  h->tick(2);
  next(1);
  EXPECT_TRUE(lineShown(2));
  EXPECT_FALSE(exists("vid_alley_dialog_zediza1_lipsync1"));
  EXPECT_EQ(voiceStopFade(kVoice1), 0.5);
  EXPECT_EQ(h->props(kHead).opacity, 1);
  // A stale click on the phrase already left does nothing.
  next(1);
  EXPECT_FALSE(lineShown(3));
  next(2);
  EXPECT_TRUE(lineShown(3));
  EXPECT_EQ(h->hp.scene().parent("vid_alley_dialog_zediza1_lipsync2"),
            "obj_alley_dialog_zediza1_head");
  EXPECT_EQ(h->props(kHead).opacity, 0);
  // Phrase 3's timer ends the mouth, not the phrase.
  h->tick(8.6);
  EXPECT_FALSE(exists("vid_alley_dialog_zediza1_lipsync2"));
  EXPECT_EQ(h->props(kHead).opacity, 1);
  EXPECT_EQ(continueBinding(), "rm_alley.dlg_zediza1_continue(3)");
  next(3);
  idle();
  expectFirstTalkOver();
  EXPECT_FALSE(done("use_artifactlist"));
}

TEST_F(TalkTest, ASkipAtAnyPhraseEndsLikeTheLastContinue) {
  for (int phrase : {1, 2, 3}) {
    SCOPED_TRACE("phrase " + std::to_string(phrase));
    launch(true);
    startTalk();
    for (int k = 1; k < phrase; ++k) next(k);
    newSounds();
    call("skip_dlg_zediza1");
    EXPECT_EQ(count(newSounds(), kClick), 1);
    const char* voices[] = {kVoice1, "assets/levels/level1/audio/voc/aud_1lvl_rick_4_voc",
                            "assets/levels/level1/audio/voc/aud_1lvl_zediza_2_voc"};
    EXPECT_EQ(voiceStopFade(voices[phrase - 1]), 1);
    // Input stays locked until the artifact list's place has faded in.
    h->tick(0.25);
    EXPECT_TRUE(locked());
    idle();
    expectFirstTalkOver();
    for (int k = 1; k <= 3; ++k)
      EXPECT_FALSE(exists("vid_alley_dialog_zediza1_lipsync" + std::to_string(k)) &&
                   h->hp.video().playing("vid_alley_dialog_zediza1_lipsync" + std::to_string(k)));
  }
}

TEST_F(TalkTest, TheArtifactListBeforeTheFirstConversationIsAWrongUse) {
  replay(kZedizaWaits);
  give("inv_artifactlist");
  drop("inv_artifactlist", kPlace);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_FALSE(done("use_artifactlist"));
  EXPECT_TRUE(inBar("inv_artifactlist"));
}

TEST_F(TalkTest, WhileZedizaStandsOnlyTheArtifactListOnHerPasses) {
  replay(kTalked);
  give("inv_awl");
  give("inv_artifactlist");
  drop("inv_awl", "gzz_alley_van");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(zone(), "");
  // A missed drop of the list leaves the other drops free until the alley is entered again.
  drop("inv_artifactlist", "gzz_alley_bars");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(currentDialog(), "");
  drop("inv_awl", "gzz_alley_van");
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_EQ(zone(), "zz_van");
  closeZone();
  h->run("cmn.GotoRoom('rm_arthursstudy')");
  idle();
  enter();
  EXPECT_EQ(currentDialog(), level1::alley::kDialog);
}

TEST_F(TalkTest, TheArtifactListStartsTheSecondConversationAndItsContinueTheHandOver) {
  replay(kTalked);
  give("inv_artifactlist");
  newSounds();
  h->run("int_blackbartext.Hide()");
  h->hp.pointer().drag("inv_artifactlist", kPlace);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(inBar("inv_artifactlist"));
  h->tick(2);  // her take of the list
  EXPECT_TRUE(done("use_artifactlist"));
  EXPECT_TRUE(lineShown(4));
  EXPECT_EQ(h->props(kHead).opacity, 0);
  EXPECT_EQ(h->hp.scene().handler("spr_character_dialog_skip", pf::PointerEvent::Down).toString(),
            "rm_alley.skip_dlg_zediza2()");
  EXPECT_EQ(continueBinding(), "rm_alley.dlg_zediza1_continue(4)");
  next(4);
  EXPECT_EQ(count(newSounds(), kTakePaper), 1);
  EXPECT_EQ(voiceStopFade(kVoice3), 0.5);
  idle();
  EXPECT_TRUE(shownText("alley_after_dialog_2"));
  EXPECT_EQ(h->props("anm_alley_dialog_zediza1_body_2").opacity, 1);
  EXPECT_EQ(currentDialog(), level1::alley::kDialog);
  EXPECT_FALSE(locked());
}

// Once she holds the address out, taking it is the alley's next step, before what the zones hold.
TEST_F(TalkTest, TheHintOffersTheListAndThenTheAddress) {
  replay(kTalked);
  give("inv_artifactlist");
  EXPECT_EQ(h->rt.call("common_impl", "FindCurrentHintPlace", {"rm_alley"}).toString(),
            "use_artifactlist");
  drop("inv_artifactlist", kPlace);
  next(4);
  idle();
  EXPECT_EQ(h->rt.call("common_impl", "FindCurrentHintPlace", {"rm_alley"}).toString(),
            "get_galleryaddress");
}

TEST_F(TalkTest, ASkipDuringThePhraseOfTheListEndsLikeTheHandOver) {
  replay(kTalked);
  give("inv_artifactlist");
  drop("inv_artifactlist", kPlace);
  ASSERT_TRUE(lineShown(4));
  newSounds();
  call("skip_dlg_zediza2");
  const Strings sounds = newSounds();
  EXPECT_EQ(count(sounds, kClick), 1);
  EXPECT_EQ(count(sounds, kTakePaper), 1);
  EXPECT_EQ(voiceStopFade(kVoice3), 1);
  EXPECT_TRUE(locked());
  idle();
  EXPECT_FALSE(locked());
  EXPECT_TRUE(shownText("alley_after_dialog_2"));
  EXPECT_FALSE(exists("vid_alley_dialog_zediza1_lipsync3"));
  EXPECT_EQ(h->hp.scene().parent("spr_alley_galleryaddress"), "obj_alley_galleryaddress_2");
  // A second press of the hidden strip's skip does nothing.
  newSounds();
  call("skip_dlg_zediza2");
  EXPECT_EQ(count(newSounds(), kClick), 0);
}

TEST_F(TalkTest, TakingTheAddressFadesZedizaAwayAndHerPartWaitsForTheCarPark) {
  replay(plus(kTalked, {"use_artifactlist"}));
  call("get_galleryaddress");
  EXPECT_TRUE(done("get_galleryaddress"));
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(exists("anm_alley_zediza"));
  EXPECT_TRUE(locked());
  h->tick(0.25);
  EXPECT_TRUE(exists(level1::alley::kDialog));
  idle();
  EXPECT_FALSE(exists(level1::alley::kDialog));
  EXPECT_TRUE(inBar("inv_galleryaddress"));
  // Shown only when the car park is next entered.
  auto& s = h->hp.scene();
  s.create("anm_parkinglot_zediza", pf::ObjKind::FrameAnim, "");
  s.set("anm_parkinglot_zediza", rt::Table{{"opacity", 0}});
  h->run("common.CallRoomEventHandlers('rm_alley')");
  EXPECT_EQ(h->props("anm_parkinglot_zediza").opacity, 0);
  h->run("common.CallRoomEventHandlers('rm_parkinglot')");
  EXPECT_EQ(h->props("anm_parkinglot_zediza").opacity, 1);
}

// The address lies in her hand only once she has taken the list: a click where it will be does
// nothing before.
TEST_F(TalkTest, TheAddressIsTakenOnlyOnceSheHoldsItOut) {
  for (const bool handedOver : {false, true}) {
    SCOPED_TRACE(handedOver ? "held out" : "before the list");
    launch(true);
    replay(handedOver ? plus(kTalked, {"use_artifactlist"}) : kTalked);
    h->run("int_blackbartext.Hide()");
    h->hp.pointer().click("spr_alley_galleryaddress");
    idle();
    EXPECT_EQ(done("get_galleryaddress"), handedOver);
  }
}

// The same from the console, as a person plays it: the list dragged onto her before she has spoken
// is a wrong use; once her conversation is clicked through, the same drag starts the list's
// phrase, and after it the hint offers the address.
TEST_F(TalkTest, AtTheConsoleTheListIsRefusedBeforeTheTalkAndLeadsToTheAddressAfter) {
  replay(kZedizaWaits);
  give("inv_artifactlist");
  std::ostringstream out;
  app::Console console(h->game, out);
  auto run = [&](const std::string& line) {
    out.str("");
    EXPECT_TRUE(console.execute(line)) << line;
    idle();
    return out.str();
  };
  const std::string dragList = std::string("drag inv_artifactlist ") + kPlace;
  h->run("int_blackbartext.Hide()");
  run(dragList);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar("inv_artifactlist"));
  EXPECT_FALSE(done("use_artifactlist"));

  run("click obj_alley_clk_alleyfirst_2");
  EXPECT_TRUE(done("clk_alleyfirst"));
  // Her phrases go on by the strip's continue button, which shows at the screen's edge though
  // her group stands at her place in the alley.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(lineShown(k));
    run("click obj_character_dialog_continue");
  }
  expectFirstTalkOver();

  h->run("int_blackbartext.Hide()");
  run(dragList);
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_TRUE(done("use_artifactlist"));
  EXPECT_TRUE(lineShown(4));
  run("click obj_character_dialog_continue");
  EXPECT_EQ(run("call common_impl.FindCurrentHintPlace('rm_alley')"), "= get_galleryaddress\n");
}

}  // namespace
}  // namespace qv::test
