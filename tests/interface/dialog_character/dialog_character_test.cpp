// The character dialogue: a speaker taken into the widget's layer, phrases in a fixed 500 by
// 300 box changed with a short fade, the caller's continue and skip functions called back, and
// on phones the analytics of a dialogue shown and closed.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_dialog_character";
constexpr const char* kImpl = "int_dialog_character_impl";
constexpr const char* kGrid = "grd_int_dialog_character";
constexpr const char* kPhrase = "txt_int_dialog_character";
constexpr const char* kField = "obj_int_dialog_character_input";
constexpr const char* kSkip = "obj_int_dialog_character_skip";
constexpr const char* kSpeaker = "spr_alley_zediza";
constexpr const char* kOther = "spr_alley_isaac";

class CharacterTest : public OverlayTest {
 protected:
  explicit CharacterTest(HarnessOptions o = {}) : OverlayTest(std::move(o)) {}
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_DialogCharacter", 600);
    for (const char* s : {kSpeaker, kOther}) {
      scene().create(s, pf::ObjKind::Sprite, pf::roots::kLevelHub);
      scene().set(s, rt::Table{{"width", 100}, {"height", 200}});
    }
  }
  void show(const std::string& text, const std::string& speaker, rt::Value x = 300,
            rt::Value y = 200, const std::string& tag = "") {
    call("interface", "DialogCharacterShow",
         {speaker, text, counter("continue" + tag), counter("skip" + tag), x, y});
  }
  void hide() { call("interface", "DialogCharacterHide"); }
  bool pageInput() { return props(kImpl).input; }
};

TEST_F(CharacterTest, ThePhraseBoxIsAlways500By300) {
  for (const std::string& text : {std::string("Hi"), std::string(400, 'x')}) {
    SCOPED_TRACE(text.size());
    show(text, kSpeaker);
    EXPECT_EQ(props(kGrid).hit, (pf::Rect{-250, -150, 500, 300}));
    EXPECT_EQ(props("pnt_int_dialog_character_rgt_bot").x, 250);
    EXPECT_EQ(props(kGrid).x, 300);
    EXPECT_EQ(props(kGrid).y, 200);
  }
}

TEST_F(CharacterTest, ShowContinueSkipAndHideOnTheClock) {
  show("dlg_zediza1_phrase_1", kSpeaker);
  EXPECT_EQ(props(kPhrase).text, "dlg_zediza1_phrase_1");
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_FALSE(pageInput());
  EXPECT_EQ(shownTop(), rt::Value(kRoot));
  EXPECT_EQ(scene().parent(kSpeaker), kRoot);
  EXPECT_EQ(props(kSpeaker).depth, -1000);
  tick(0.3);
  click(kField);  // no input while the dialogue fades in
  EXPECT_TRUE(calls.empty());
  tick(0.3);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(pageInput());
  click(kField);
  click(kSkip);
  EXPECT_EQ(calls, (std::map<std::string, int>{{"continue", 1}, {"skip", 1}}));
  EXPECT_TRUE(port->get("skip_click").truthy());

  hide();
  EXPECT_FALSE(pageInput());
  EXPECT_EQ(shownTop(), rt::Value());
  EXPECT_EQ(scene().parent(kSpeaker), kRoot);  // still shown while the dialogue fades out
  tick(0.6);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(props(kRoot).input);
  EXPECT_EQ(scene().parent(kSpeaker), "");
  EXPECT_TRUE(scene().exists(kSpeaker));  // the caller's object, never deleted
  call(kRoot, "ContinueClick");
  EXPECT_EQ(calls["continue"], 1);
  hide();  // nothing runs: ignored
  EXPECT_EQ(shownTop(), rt::Value());
}

// The same speaker named again changes the phrase: out in up to 0.4 s, in again in up to
// 0.4 s; the functions of the start stay, and so does a coordinate not given.
TEST_F(CharacterTest, APhraseChangeKeepsTheFunctionsAndTheCoordinatesNotGiven) {
  show("dlg_zediza1_phrase_1", kSpeaker);
  tick(0.6);
  show("dlg_zediza1_phrase_2", kSpeaker, 400, rt::Value(), "_new");
  EXPECT_FALSE(pageInput());
  tick(0.39);
  EXPECT_EQ(props(kPhrase).text, "dlg_zediza1_phrase_1");
  click(kField);
  tick(0.01);
  EXPECT_EQ(props(kPhrase).text, "dlg_zediza1_phrase_2");
  EXPECT_EQ(props(kGrid).x, 400);
  EXPECT_EQ(props(kGrid).y, 200);
  EXPECT_FALSE(pageInput());
  tick(0.4);
  EXPECT_EQ(props(kGrid).opacity, 1);
  EXPECT_TRUE(pageInput());
  click(kField);
  EXPECT_EQ(calls, (std::map<std::string, int>{{"continue", 1}}));
  EXPECT_EQ(shownTop(), rt::Value(kRoot));
}

// Another speaker starts a dialogue of its own: the earlier speaker leaves the layer, and the
// dialogue stays listed once.
TEST_F(CharacterTest, ANewSpeakerDetachesThePreviousOne) {
  show("dlg_zediza1_phrase_1", kSpeaker);
  tick(0.6);
  show("dlg_isaac1_phrase_1", kOther, rt::Value(), rt::Value(), "_isaac");
  EXPECT_EQ(scene().parent(kSpeaker), "");
  EXPECT_EQ(scene().parent(kOther), kRoot);
  EXPECT_EQ(props(kRoot).opacity, 0);
  tick(0.6);
  click(kField);
  EXPECT_EQ(calls["continue_isaac"], 1);
  hide();
  EXPECT_EQ(shownTop(), rt::Value());
  tick(0.6);
  EXPECT_EQ(scene().parent(kOther), "");
}

// Requests that come while a fade runs. `at` counts from the first Show; "hide" closes, "A" or
// "B" shows a phrase for that speaker. Whatever happened, the dialogue is listed once at most.
TEST_F(CharacterTest, RequestsDuringTheFades) {
  struct Step {
    double at;
    const char* what;
    const char* phrase = "";
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool open;
    const char* phrase;
    const char* speakerParent;  // of kSpeaker ("A")
  };
  const Case cases[] = {
      {"a hide during the fade-in", {{0, "A", "p1"}, {0.3, "hide"}}, false, "p1", ""},
      {"a show during the fade-out",
       {{0, "A", "p1"}, {0.6, "hide"}, {0.9, "A", "p2"}},
       true,
       "p2",
       kRoot},
      {"another speaker during a phrase change",
       {{0, "A", "p1"}, {0.6, "A", "p2"}, {0.7, "B", "b1"}},
       true,
       "b1",
       ""},
      {"another speaker while a phrase change fades out with the dialogue",
       {{0, "A", "p1"}, {0.6, "A", "p2"}, {0.65, "hide"}, {0.7, "B", "b1"}},
       true,
       "b1",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double now = 0;
    for (const Step& st : c.steps) {
      tick(st.at - now);
      now = st.at;
      if (std::string(st.what) == "hide")
        hide();
      else
        show(st.phrase, std::string(st.what) == "A" ? kSpeaker : kOther);
    }
    tick(2);
    EXPECT_EQ(props(kRoot).active, c.open);
    EXPECT_EQ(pageInput(), c.open);
    EXPECT_EQ(props(kPhrase).text, c.phrase);
    EXPECT_EQ(props(kGrid).opacity, 1);
    EXPECT_EQ(scene().parent(kSpeaker), c.speakerParent);
    EXPECT_EQ(shownTop(), c.open ? rt::Value(kRoot) : rt::Value());
    hide();
    tick(0.6);
    EXPECT_EQ(shownTop(), rt::Value());
    EXPECT_NE(scene().parent(kSpeaker), kRoot);
    EXPECT_NE(scene().parent(kOther), kRoot);
  }
}

TEST_F(CharacterTest, PressesWithoutFunctionsOnlySetTheSkipFlag) {
  call("interface", "DialogCharacterShow", {kSpeaker, "p1"});
  tick(0.6);
  click(kField);
  click(kSkip);
  EXPECT_TRUE(port->get("skip_click").truthy());
  EXPECT_TRUE(pageInput());
}

// The highlight swings in 0.3 s from where it stands, eased out on the way in and in on the way
// out.
TEST_F(CharacterTest, TheSkipButtonHighlightsUnderThePointer) {
  show("p1", kSpeaker);
  tick(0.6);
  pointTo(kSkip);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.15);
  EXPECT_NEAR(props("txt_int_dialog_character_skip_focus").opacity, 0.75, 1e-9);
  pointTo("");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(0.75 * 0.3);
  EXPECT_NEAR(props("txt_int_dialog_character_skip_focus").opacity, 0, 1e-9);
}

TEST_F(CharacterTest, TheSkipButtonKeepsToTheRightOfAWideScreen) {
  EXPECT_EQ(props(kSkip).x, 977);
  wideScreen(1366);
  EXPECT_EQ(props(kSkip).x, 1148);
  EXPECT_EQ(props(kImpl).x, 0);  // the implementation itself is not shifted
}

TEST_F(CharacterTest, TheDesktopSendsNoAnalytics) {
  show("dlg_zediza1_phrase_1", kSpeaker);
  tick(0.6);
  hide();
  tick(0.6);
  EXPECT_TRUE(analytics().empty());
  EXPECT_TRUE(h.hp.cache().history().empty());
}

class PhoneCharacterTest : public CharacterTest {
 protected:
  PhoneCharacterTest() : CharacterTest(onPlatform("android")) {}
};

// Event 11 at every Show, phrase changes included; 12 once at the end of the hide, "yes" only
// after a skip press, which the end of the hide clears. Both carry the fields of the video
// dialog's events of the same numbers ("name", "skip").
TEST_F(PhoneCharacterTest, AnalyticsOfADialogueShownAndClosed) {
  for (bool skipped : {true, false}) {
    SCOPED_TRACE(skipped);
    const std::size_t before = analytics().size();
    show("dlg_zediza1_phrase_1", kSpeaker);
    tick(0.6);
    show("dlg_zediza1_phrase_2", kSpeaker);
    tick(0.8);
    if (skipped) click(kSkip);
    hide();
    tick(0.6);
    const std::vector<std::string> all = analytics();
    const std::vector<std::string> sent(all.begin() + before, all.end());
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "11 spr_alley_zediza", "11 spr_alley_zediza",
                        skipped ? "12 spr_alley_zediza yes" : "12 spr_alley_zediza no"}));
    EXPECT_FALSE(port->get("skip_click").truthy());
  }
  EXPECT_EQ(h.hp.cache().history().back(), "clear_unused");
  EXPECT_EQ(h.hp.cache().history().front(), "unload spr_alley_zediza");
}

}  // namespace
}  // namespace qv::test
