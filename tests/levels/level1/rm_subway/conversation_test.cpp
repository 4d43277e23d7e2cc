// Zediza's two conversations in the subway: the first after the scare, its sequel after the
// bracelet; each continued or skipped, each left by closing the game, and the drops she refuses
// while she waits.
#include <algorithm>

#include "levels/level1/rm_subway/rm_subway.h"
#include "platform/types.h"
#include "subway_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kSkip = "spr_character_dialog_skip";
constexpr const char* kClip1 = "vid_subway_dialog_zediza2_lipsync1";
constexpr const char* kClip2 = "vid_subway_dialog_zediza2_lipsync2";
constexpr const char* kHead = "anm_subway_dialog_zediza2_head";
constexpr const char* kBody = "anm_subway_dialog_zediza2_body";
constexpr const char* kBody2 = "anm_subway_dialog_zediza2_body_2";

// The alley's bracelet in the bar (a function: the phases are built in another file).
Strings braceletHeld() {
  return plus(kZedizaWaits, {"get_zedizasbracelet"});
}

class Conversation : public SubwayTest {
 protected:
  // Ticks until the line is on screen (the phrase has begun).
  void untilLine(const std::string& line) {
    for (int i = 0; i < 100 && !shownText(line); ++i) h->tick(0.1);
    ASSERT_TRUE(shownText(line)) << line;
  }
  // The first entry, up to Zediza's first phrase.
  void firstTalk() {
    start(kBeforeSubway);
    h->run("cmn.GotoRoom('rm_subway')");
    untilLine("dlg_zediza2_phrase_1");
  }
  // The bracelet given, up to the sequel's first phrase.
  void sequel() {
    start(braceletHeld());
    enter();
    h->run("int_blackbartext.Hide()");
    idle();
    ASSERT_TRUE(h->hp.pointer().drag("inv_zedizasbracelet", level1::subway::kBraceletPlace));
    untilLine("dlg_zediza2_phrase_2");
  }
  std::string skipHandler() const {
    return h->hp.scene().handler(kSkip, pf::PointerEvent::Down).toString();
  }
  bool interfaceInput() const { return h->props(pf::roots::kInterfaceHub).input; }
  int textCount(const std::string& id) const {
    const auto& t = h->texts();
    return static_cast<int>(std::count(t.begin(), t.end(), "bbt_" + id));
  }
};

TEST_F(Conversation, TheFirstTalkEndsWithZedizaWaitingForTheBracelet) {
  for (bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped during the clip" : "continued");
    firstTalk();
    EXPECT_TRUE(done("opn_subway"));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(interfaceInput());
    EXPECT_EQ(skipHandler(), "rm_subway.skip_dlg_zediza2()");
    h->tick(1);
    if (skipped) {
      // The strip lies where Zediza's group puts it; its button's binding is run instead.
      h->run(skipHandler());
      h->tick(0.05);
      EXPECT_FALSE(exists(kClip1)) << "the clip goes with the skip";
      EXPECT_EQ(opacity(kHead), 1);
    } else {
      h->run("rm_subway.dlg_zediza2_continue(1)");
    }
    idle();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(interfaceInput());
    EXPECT_TRUE(shownText("subway_open"));
    EXPECT_EQ(opacity(level1::subway::kBraceletPlace), 1);
    EXPECT_TRUE(takesInput(level1::subway::kBraceletPlace));
    EXPECT_TRUE(takesInput(level1::subway::kDialog));
    EXPECT_FALSE(exists("anm_subway_scare"));
    EXPECT_EQ(currentDialog(), level1::subway::kDialog);
  }
}

TEST_F(Conversation, TheSequelHasItsOwnSkipAndEndsWithTheTextbookHeldOut) {
  struct Case {
    const char* name;
    int continues;  // continue clicks before the skip; 2 plays it out
  };
  const Case cases[] = {{"skipped in the phrase without a clip", 0},
                        {"skipped during the clip", 1},
                        {"played out", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sequel();
    EXPECT_TRUE(done("use_zedizasbracelet")) << "set as she takes it";
    EXPECT_EQ(skipHandler(), "rm_subway.skip_dlg_zediza2_2()");
    // The first talk's skip has nothing to end now.
    const int opened = textCount("subway_open");
    h->run("rm_subway.skip_dlg_zediza2()");
    EXPECT_EQ(textCount("subway_open"), opened);
    EXPECT_TRUE(exists(kBody));
    for (int k = 0; k < c.continues; ++k) {
      h->run("rm_subway.dlg_zediza2_continue(" + std::to_string(k + 2) + ")");
      h->tick(0.5);
    }
    if (c.continues == 1) {
      EXPECT_EQ(h->hp.scene().parent(kClip2), "obj_subway_dialog_zediza2_head");
      EXPECT_EQ(opacity(kHead), 0);
    }
    if (c.continues < 2) {
      h->run(skipHandler());
      h->tick(0.05);
      // Only a playing clip goes; the sequel's first phrase has none.
      EXPECT_EQ(exists(kClip2), c.continues == 0);
      EXPECT_EQ(opacity(kHead), 1);
    }
    idle();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(interfaceInput());
    EXPECT_TRUE(shownText("subway_after_dialog"));
    EXPECT_EQ(count(h->soundsPlayed(), "assets/levels/level1/audio/sfx/aud_rm_subway_take_stuff"),
              1);
    EXPECT_FALSE(exists(kBody));
    EXPECT_TRUE(takesInput(kBody2));
    EXPECT_EQ(h->hp.scene().parent("spr_subway_historytextbook"), "obj_subway_historytextbook");
    EXPECT_EQ(currentDialog(), level1::subway::kDialog);
  }
  // She hands the textbook over and leaves.
  click("spr_subway_historytextbook");
  EXPECT_TRUE(inBar("inv_historytextbook"));
  EXPECT_FALSE(exists(level1::subway::kDialog));
  EXPECT_EQ(currentDialog(), "");
}

TEST_F(Conversation, AGameLeftDuringATalkComesBackToItsEnd) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "the sequel" : "the first talk");
    if (second)
      sequel();
    else
      firstTalk();
    reload();
    enter();
    const Strings sounds = newSounds();
    EXPECT_EQ(count(sounds, "assets/levels/level1/audio/sfx/aud_rm_subway_scare"), 0);
    EXPECT_FALSE(shownText(second ? "dlg_zediza2_phrase_2" : "dlg_zediza2_phrase_1"))
        << "the talk is not played again";
    EXPECT_FALSE(locked());
    EXPECT_EQ(currentDialog(), level1::subway::kDialog);
    EXPECT_TRUE(takesInput(level1::subway::kDialog));
    if (second) {
      EXPECT_FALSE(exists(kBody));
      EXPECT_TRUE(takesInput(kBody2));
      EXPECT_FALSE(exists(level1::subway::kBraceletPlace));
    } else {
      EXPECT_TRUE(takesInput(level1::subway::kBraceletPlace));
    }
  }
}

TEST_F(Conversation, WhileSheWaitsOnlyTheBraceletIsTakenAndAMissLiftsTheRefusalUntilReentry) {
  start(plus(kZedizaWaits, {"get_zedizasbracelet", "get_token", "clk_poweron"}));
  enter();
  ASSERT_EQ(currentDialog(), level1::subway::kDialog);
  drop("inv_token", level1::subway::kTurnstileGate);
  EXPECT_EQ(zone(), "") << "refused while she waits";
  EXPECT_EQ(wrongUses(), 1);
  // The bracelet dropped beside her: refused, and the marker stays clear.
  drop("inv_zedizasbracelet", level1::subway::kTurnstileGate);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(currentDialog(), "");
  drop("inv_token", level1::subway::kTurnstileGate);
  EXPECT_EQ(zone(), level1::subway::kTurnstile);
  h->run("common.CloseSubRoom()");
  idle();
  enter("rm_neargallery");
  enter();
  EXPECT_EQ(currentDialog(), level1::subway::kDialog);
}

}  // namespace
}  // namespace qv::test
