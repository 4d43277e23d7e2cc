// Wrong use, black-bar texts and notes of `common_impl`, with a recording stand-in for the
// black-bar strip.
#include "shared/common/core_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNote = "obj_hall_note";
constexpr const char* kOther = "obj_hall_letter";
constexpr const char* kBackdrop = "spr_common_note_back";
// Set on both notes so that a test can tell whether a note got its own handler back after closing.
const rt::Value kOwnClick("rm_hall.close_note()");

class TextsTest : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    launch();
    // Put in after launch(), so black-bar calls made by the code under test land in `shown`, by
    // their first argument.
    h.rt.setGlobal("interface", rt::newTable());
    h.rt.module("interface")->set("BBTShow", rt::fn("BBTShow", [this](const rt::Args& a) {
                                    shown.push_back(rt::arg(a, 0).toString());
                                    return Value();
                                  }));
    onScreen = "rm_hall";
    auto& s = h.pf.scene;
    s.create("rm_hall", pf::ObjKind::Group, pf::roots::kLevelHub);
    s.create("zz_box", pf::ObjKind::Group, pf::roots::kLevelHub);
    for (const char* note : {kNote, kOther}) {
      s.create(note, pf::ObjKind::Sprite, "rm_hall");
      // The notes start hidden and deaf. Depth 5 is what the backdrop's expected depth of 4 is
      // measured from.
      s.set(note, rt::Table{{"opacity", 0}, {"input", false}, {"depth", 5}});
      s.setHandler(note, pf::PointerEvent::Up, kOwnClick);
    }
  }
  Value cmn(const std::string& fn, const rt::Args& a = {}) { return h.rt.call("cmn", fn, a); }
  // Lists the file names of started sounds in order, without their folders. For a path with no
  // slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  Lines played() {
    Lines out;
    for (const auto& e : h.pf.sound.history())
      if (e.op == "play") out.push_back(e.path.substr(e.path.rfind('/') + 1));
    return out;
  }
  // The texts switch is read from the custom table, which goes with game mode 3, so both have to
  // be set. The table is replaced whole.
  void customTextsOff() {
    record()->set("gamemode", 3);
    record()->set("custom_gamemode", rt::newTable({{"texts", 0}}));
  }
  std::string note() { return cmn("GetCurrentNote").str(); }

  Lines shown;
};

// Four calls, but two lines in `shown`: the wrong-use text and the door remark are missing, while
// the dialogue line and the note's text get through. Sounds do not follow the switch.
TEST_F(TextsTest, WithTextsOffOnlyRemarksGoQuiet) {
  customTextsOff();
  cmn("WrongApply");
  cmn("ShowBbt", {"door"});
  cmn("ShowDlgBbt", {"dlg_guard_phrase_1"});
  cmn("ShowNote", {kNote});
  EXPECT_EQ(shown, (Lines{"bbt_dlg_guard_phrase_1", "bbt_obj_hall_note"}));
  EXPECT_EQ(played(), (Lines{"aud_game_use_stuff_wrong", "aud_game_paper_1"}));
}

TEST_F(TextsTest, TheWrongUseTextHoldsRemarksOffForAShortWhile) {
  struct Case {
    const char* name;
    std::vector<double> wrongUsesAt;
    double remarkAt;
    bool remarkShown;
  };
  // In the third case the remark comes 0.25 s after the second use and is dropped; a lock that
  // still ran from the first use would have ended at 0.3 and let it through. In the fourth, 0.5 -
  // 0.2 gives the full 0.3 s.
  const Case cases[] = {
      {"a remark within 0.3 s is dropped", {0}, 0.2, false},
      {"a later one is shown", {0}, 0.3, true},
      {"a second wrong use restarts the lock", {0, 0.2}, 0.45, false},
      {"which ends 0.3 s after it", {0, 0.2}, 0.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets the lock left by the previous case run out before its lines are cleared.
    h.tick(1);
    shown.clear();
    double now = 0;
    for (double at : c.wrongUsesAt) {
      // Case times count from the start of the case, while tick() takes a step, hence the
      // difference: uses at 0 and 0.2 and a remark at 0.45 give steps of 0, 0.2 and 0.25.
      h.tick(at - now);
      now = at;
      cmn("WrongApply");
    }
    h.tick(c.remarkAt - now);
    cmn("ShowBbt", {"door"});
    // The wrong use before it has left a line, so back() has something to read; when the remark is
    // dropped, that earlier line is still the last.
    EXPECT_EQ(shown.back() == "bbt_door", c.remarkShown);
    // Dialogue lines pass the lock.
    cmn("ShowDlgBbt", {"guard_voc", 2});
    EXPECT_EQ(shown.back(), "bbt_guard_voc");
  }
  // Idle, the lock timer is kept off the timer group.
  h.tick(1);
  EXPECT_NE(h.pf.scene.parent("tmr_common_wrongapply_bbt_lock"), "cmn_timers");
}

// The argument mutes the sound but not the lock: the door remark is dropped, and the timer sits in
// cmn_timers while it runs.
TEST_F(TextsTest, AQuietWrongUseStillShowsItsText) {
  cmn("WrongApply", {true});
  cmn("ShowBbt", {"door"});
  EXPECT_EQ(shown, (Lines{"bbt_wrongapply"}));
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(h.pf.scene.parent("tmr_common_wrongapply_bbt_lock"), "cmn_timers");
}

TEST_F(TextsTest, ANoteOpensOverItsBackdropInTheZoneOnScreen) {
  // The empty string stands for no zone: current_zz is then nil and the backdrop is expected under
  // the room.
  for (const char* zone : {"", "zz_box"}) {
    SCOPED_TRACE(*zone ? "in a zone" : "in the room");
    h.rt.module("cmn")->set("current_zz", *zone ? Value(zone) : Value());
    cmn("ShowNote", {kNote, false, Value(), true});
    EXPECT_EQ(note(), kNote);
    EXPECT_EQ(h.pf.scene.parent(kBackdrop), *zone ? zone : "rm_hall");
    EXPECT_EQ(h.props(kBackdrop).depth, 4);
    EXPECT_TRUE(h.props(kNote).input);
    // The opening fade takes 0.3 s and ends with the backdrop half opaque and the note fully so.
    h.tick(0.3);
    EXPECT_EQ(h.props(kBackdrop).opacity, 0.5);
    EXPECT_EQ(h.props(kNote).opacity, 1);
    // With 0 the note closes at once, so the checks follow without a tick. The backdrop must be
    // off its parent before the next round puts it elsewhere.
    cmn("HideNote", {0});
    EXPECT_EQ(note(), "");
    EXPECT_EQ(h.pf.scene.parent(kBackdrop), "");
  }
}

TEST_F(TextsTest, ClosingANote) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, int>> hides;  // at, hide_anm
    double currentUntil;                        // GetCurrentNote names it until then
  };
  // In the second case the fade begun at 0.1 ends at 0.4 and the note stays current until then. In
  // the third the hide at 0.1 ends everything on the spot, so currentUntil equals the last hide
  // time and the waiting block is passed over.
  const Case cases[] = {
      {"a fade", {{0, 1}}, 0.3},
      {"twice within 0.3 s: both fades finish", {{0, 1}, {0.1, 1}}, 0.4},
      {"at once during a fade", {{0, 1}, {0.1, 0}}, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cmn("ShowNote", {kNote});
    // Lets the opening fade finish, so that each case closes a fully shown note.
    h.tick(0.3);
    double now = 0;
    for (auto [at, anm] : c.hides) {
      h.tick(at - now);
      now = at;
      cmn("HideNote", {anm});
      if (anm == 1) {
        EXPECT_TRUE(h.pf.scene.handler(kNote, pf::PointerEvent::Up).isNil());  // deaf while fading
      }
    }
    // Brackets the end of the fade by 0.01 s on each side. For the single fade the steps are 0.29
    // and 0.02: current at 0.29, gone at 0.31.
    if (c.currentUntil > now) {
      EXPECT_EQ(note(), kNote);
      h.tick(c.currentUntil - now - 0.01);
      EXPECT_EQ(note(), kNote);
      h.tick(0.02);
    }
    EXPECT_EQ(note(), "");
    // In the second case the second hide finds the note without a handler; this check shows that
    // the nil is not what gets put back.
    EXPECT_EQ(h.pf.scene.handler(kNote, pf::PointerEvent::Up), kOwnClick);
    EXPECT_FALSE(h.props(kNote).input);
    EXPECT_EQ(h.props(kNote).opacity, 0);
    EXPECT_EQ(h.pf.scene.parent(kBackdrop), "");
    // Lets a fade that was cut short run past its old end before the note is opened again.
    h.tick(1);
  }
  // Nothing open: nothing to close.
  cmn("HideNote", {1});
  // The cases add 1, 2 and 1 fades, which makes 4; the hide at once and the hide with no note open
  // add no sound.
  const Lines sounds = played();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "aud_game_paper_2"), 4);  // one per fade
}

TEST_F(TextsTest, NoDropCountsWhileANoteIsOpen) {
  // The stub accepts every drop, so a refusal below can come only from the open note.
  h.rt.module("common")->set(
      "ApplyObj", rt::fn("common.ApplyObj", [](const rt::Args&) { return Value(true); }));
  EXPECT_TRUE(cmn("ApplyObj", {"inv_key", "obj_hall_lock"}).truthy());
  cmn("ShowNote", {kNote});
  EXPECT_FALSE(cmn("ApplyObj", {"inv_key", "obj_hall_lock"}).truthy());
  cmn("HideNote", {1});
  EXPECT_FALSE(cmn("ApplyObj", {"inv_key", "obj_hall_lock"}).truthy());  // still fading
  h.tick(0.3);
  EXPECT_TRUE(cmn("ApplyObj", {"inv_key", "obj_hall_lock"}).truthy());
}

// The fault the notes had: the old note's fade end cleared the current note, so a note opened
// meanwhile could never be closed and its backdrop stayed.
TEST_F(TextsTest, ANoteOpenedWhileAnotherFadesOutStaysCurrentAndCloses) {
  cmn("ShowNote", {kOther});
  h.tick(0.3);
  cmn("HideNote", {1});
  // The old note is 0.1 s into its 0.3 s fade when the next one opens, so its fade ends in the
  // middle of the following tick.
  h.tick(0.1);
  cmn("ShowNote", {kNote});
  h.tick(0.3);
  EXPECT_EQ(note(), kNote);
  // The old note gets its handler back even though it is no longer the current one.
  EXPECT_EQ(h.pf.scene.handler(kOther, pf::PointerEvent::Up), kOwnClick);
  // Both notes share one backdrop, so the end of the old fade must leave it to the new note.
  EXPECT_EQ(h.props(kBackdrop).opacity, 0.5);
  cmn("HideNote", {1});
  h.tick(0.3);
  EXPECT_EQ(note(), "");
  EXPECT_EQ(h.pf.scene.handler(kNote, pf::PointerEvent::Up), kOwnClick);
  EXPECT_EQ(h.pf.scene.parent(kBackdrop), "");
}

}  // namespace
}  // namespace qv::test
