/*
 * Drives the interface facade by operation name and compares the text of the calls that arrive at
 * fake widget modules. Plain forwards are rows of a table, while operations with state get tests
 * of their own: who holds the inventory's input, how the zoom-zone frame is sized, how tutorial
 * pages wait for one another, and how long hover fades run. The fakes append to a shared call
 * list, so a test that looks at one step clears that list first. Time moves only through `h.tick`,
 * which is why the timer and fade tests can check the state just before and just after a change.
 */
#include "facade_fixture.h"

namespace qv::test {
namespace {

// Each row holds the operation, its arguments, the widget identifier, the module and the exact
// call text expected there. The cheater rows have a null identifier. The facade may fill in,
// reorder or drop arguments: DialogShow with only `str_rules` gains 512,384,nil,
// DialogCharacterShow passes `dlg_1` ahead of `obj_who`, and CheaterStep drops its room. Since nil
// is spelled out, an empty slot as in `int_popup.Show(pop_gate,a,,,,)` means a value that prints
// as nothing, not nil.
const ForwardCase kForwardCases[] = {
    {"BBTShow",
     {"bbt_gate"},
     "InterfaceWidget_BlackBarText",
     "int_blackbartext",
     "int_blackbartext.Show(bbt_gate,{})"},
    {"DialogShow",
     {"str_rules"},
     "InterfaceWidget_Dialog",
     "int_dialog",
     "int_dialog.Show(str_rules,512,384,nil)"},
    {"DialogShow",
     {"str_rules", 100, 200},
     "InterfaceWidget_Dialog",
     "int_dialog",
     "int_dialog.Show(str_rules,100,200,nil)"},
    {"DialogHide", {}, "InterfaceWidget_Dialog", "int_dialog", "int_dialog.Hide()"},
    {"DialogHoShow",
     {},
     "InterfaceWidget_DialogHo",
     "int_dialog_ho",
     "int_dialog_ho.Show(spr_exhibits_win)"},
    {"DialogVideoShow",
     {"vid_intro"},
     "InterfaceWidget_DialogVideo",
     "int_dialog_video",
     "int_dialog_video.Show(vid_intro,0,nil,0)"},
    {"DialogVideoHide",
     {},
     "InterfaceWidget_DialogVideo",
     "int_dialog_video",
     "int_dialog_video.Hide()"},
    {"DialogVideoSubtitleShow",
     {"sub_1"},
     "InterfaceWidget_DialogVideo",
     "int_dialog_video",
     "int_dialog_video.ShowSubtitle(,{show=1,text_id=sub_1})"},
    {"DialogVideoSubtitleHide",
     {},
     "InterfaceWidget_DialogVideo",
     "int_dialog_video",
     "int_dialog_video.HideSubtitle()"},
    {"DialogCharacterShow",
     {"obj_who", "dlg_1", "clk", "skp", 10, 20},
     "InterfaceWidget_DialogCharacter",
     "int_dialog_character",
     "int_dialog_character.Show(dlg_1,obj_who,clk,skp,10,20)"},
    {"DialogCharacterHide",
     {},
     "InterfaceWidget_DialogCharacter",
     "int_dialog_character",
     "int_dialog_character.Hide()"},
    {"DialogStoryShow",
     {"obj_story", "dlg_2", "clk", "skp"},
     "InterfaceWidget_DialogStory",
     "int_dialog_story",
     "int_dialog_story.Show(dlg_2,obj_story,clk,skp,0,0)"},
    {"DialogStoryHide",
     {},
     "InterfaceWidget_DialogStory",
     "int_dialog_story",
     "int_dialog_story.Hide()"},
    {"ShowFrameSubroom",
     {"o", "p", "s"},
     "InterfaceWidget_FrameSubroom",
     "int_frame_subroom",
     "int_frame_subroom.Show(o,p,s)"},
    {"HideFrameSubroom",
     {"o", "p", "s"},
     "InterfaceWidget_FrameSubroom",
     "int_frame_subroom",
     "int_frame_subroom.Hide(o,p,s)"},
    {"BlockSubroomClose",
     {true},
     "InterfaceWidget_FrameSubroom",
     "int_frame_subroom",
     "int_frame_subroom.BlockClose(true)"},
    {"WindowShow",
     {"assets/x", "mod_x", "wnd_x", "fn"},
     "InterfaceWidget_Window",
     "int_window",
     "int_window.Show({window_name=wnd_x,window_module_path=assets/x,window_module_name=mod_x,"
     "func=fn,window_pos_beg={x=512,y=384},window_pos_end={x=512,y=384}})"},
    {"WindowHide",
     {"wnd_x"},
     "InterfaceWidget_Window",
     "int_window",
     "int_window.Hide({window_name=wnd_x})"},
    {"PopupShow",
     {"pop_gate", "a"},
     "InterfaceWidget_Popup",
     "int_popup",
     "int_popup.Show(pop_gate,a,,,,)"},
    {"PopupHide", {}, "InterfaceWidget_Popup", "int_popup", "int_popup.Hide()"},
    {"ComplexInvShow",
     {"inv_box"},
     "InterfaceWidget_ComplexInv",
     "int_complex_inv",
     "int_complex_inv.Show(inv_box)"},
    {"ComplexInvHide",
     {},
     "InterfaceWidget_ComplexInv",
     "int_complex_inv",
     "int_complex_inv.Hide()"},
    {"PanelNotificationShow",
     {"achiev", "data"},
     "InterfaceWidget_PanelNotification",
     "int_panel_notification",
     "int_panel_notification.Show(achiev,data)"},
    {"PanelNotificationHide",
     {},
     "InterfaceWidget_PanelNotification",
     "int_panel_notification",
     "int_panel_notification.Hide()"},
    {"MapShow", {}, "InterfaceWidget_Map", "int_map", "int_map.Show()"},
    {"StrategyGuideShow",
     {4},
     "InterfaceWidget_StrategyGuide",
     "int_strategy_guide",
     "int_strategy_guide.Show(4)"},
    {"CheaterStep", {"rm_alley"}, nullptr, "cheater", "cheater.Step()"},
    {"CheaterUpdateRoom", {"rm_alley"}, nullptr, "cheater", "cheater.UpdateRoom(rm_alley)"},
    {"CheaterUpdateSubroom", {"zz_box"}, nullptr, "cheater", "cheater.StartUpdateSubroom(zz_box)"},
};

TEST_F(FacadeTest, DialogAndWidgetForwardsFillTheirDefaults) {
  expectForwards(kForwardCases);
}

TEST_F(FacadeTest, DialoguesAndVideosTakeTheInventorysInputBeforeOrAfterTheirCall) {
  add("InterfaceWidget_Inventory", "int_inventory");
  struct Case {
    const char* op;
    const char* id;
    const char* module;
    bool before;  // the inventory's input when the widget is called
    bool after;
  };
  // The two flags together tell when the switch happens, because each run starts from the opposite
  // of `after`. DialogVideoShow starts at true and the widget already sees false, so the switch
  // comes before the call. DialogCharacterShow starts at true and the widget still sees true, so
  // it comes after. Only the character dialog switches afterwards, for both Show and Hide.
  const Case cases[] = {
      {"DialogVideoShow", "InterfaceWidget_DialogVideo", "int_dialog_video", false, false},
      {"DialogVideoHide", "InterfaceWidget_DialogVideo", "int_dialog_video", true, true},
      {"DialogCharacterShow", "InterfaceWidget_DialogCharacter", "int_dialog_character", true,
       false},
      {"DialogCharacterHide", "InterfaceWidget_DialogCharacter", "int_dialog_character", false,
       true},
      {"DialogStoryShow", "InterfaceWidget_DialogStory", "int_dialog_story", false, false},
      {"DialogStoryHide", "InterfaceWidget_DialogStory", "int_dialog_story", true, true},
  };
  // This loop has to run before the next one, whose `add` calls register the dialogs that must be
  // absent here.
  for (const auto& c : cases) {
    // Without the dialog the switch still happens.
    call("WidgetSetInput", {"InterfaceWidget_Inventory", !c.after});
    call(c.op);
    EXPECT_EQ(props("int_inventory").input, c.after) << c.op << " without the dialog";
  }
  for (const auto& c : cases) {
    // Stays empty when the widget's handler is never reached, and an empty optional equals neither
    // true nor false, so a lost call fails the comparison too.
    std::optional<bool> seen;
    // The widget's own method is plain Show or Hide, taken from the end of the operation's name:
    // DialogStoryHide calls Hide.
    const std::string op = std::string(c.op).ends_with("Show") ? "Show" : "Hide";
    add(c.id, c.module, {{op, [&](const rt::Args&) {
                            seen = props("int_inventory").input;
                            return rt::Value();
                          }}});
    call("WidgetSetInput", {"InterfaceWidget_Inventory", !c.after});
    call(c.op);
    EXPECT_EQ(seen, c.before) << c.op;
    EXPECT_EQ(props("int_inventory").input, c.after) << c.op;
  }
}

// ---- zoom-zone frame ----

TEST_F(FacadeTest, FrameIsSizedFromTheOpenZone) {
  add("InterfaceWidget_FrameSubroom", "int_frame_subroom");
  // Answers 1 for `zz_wide` and 2 for other zones, so both orientations are covered by one fake.
  fake("common_impl", {{"GetScrollSubroomOrient", [](const rt::Args& a) {
                          return rt::Value(rt::arg(a, 0) == rt::Value("zz_wide") ? 1 : 2);
                        }}});
  // Builds a zone out of names derived from one stem. The back picture is 1400 by 600 in every
  // zone, so a result without those numbers shows that the picture was not consulted. The
  // `obj_<stem>_background` group is what makes a zone count as scrolling.
  auto zoneWith = [&](const std::string& stem, bool scrolls, std::optional<pf::Rect> clip,
                      std::optional<pf::Rect> hit) {
    make("zz_" + stem, pf::ObjKind::Group, pf::roots::kLevelHub);
    if (clip) scene().peekEdit("zz_" + stem)->clip = clip;
    if (hit) scene().peekEdit("zz_" + stem)->hit = hit;
    make("spr_" + stem + "_back", pf::ObjKind::Sprite, "zz_" + stem);
    scene().set("spr_" + stem + "_back", rt::Table{{"width", 1400}, {"height", 600}});
    if (scrolls) make("obj_" + stem + "_background", pf::ObjKind::Group, "zz_" + stem);
  };
  zoneWith("wide", true, std::nullopt, std::nullopt);
  // The 10 by 10 clip is there to be ignored: a scrolling zone is measured by its back picture.
  zoneWith("tall", true, pf::Rect{0, 0, 10, 10}, std::nullopt);
  // Has both rectangles with different sizes, which settles that the clip wins over the hit area.
  zoneWith("clipped", false, pf::Rect{0, 0, 300, 200}, pf::Rect{0, 0, 50, 50});
  zoneWith("hit", false, std::nullopt, pf::Rect{0, 0, 50, 40});
  zoneWith("plain", false, std::nullopt, std::nullopt);

  struct Case {
    rt::Value zone;
    rt::Args args;
    const char* construct;
  };
  // A scrolling zone keeps one side of its back picture and gets 512 for the other: orientation 1
  // turns 1400x600 into 512x600, orientation 2 into 1400x512. Otherwise the size comes from the
  // clip, then the hit area, then the arguments, and is 0,0 when there are none. The third and
  // fourth arguments pass through, or arrive as nil.
  const Case cases[] = {
      {"zz_wide", {640, 480, "ext", 1}, "int_frame_subroom.Construct(512,600,ext,1)"},
      {"zz_tall", {640, 480}, "int_frame_subroom.Construct(1400,512,nil,nil)"},
      {"zz_clipped", {640, 480}, "int_frame_subroom.Construct(300,200,nil,nil)"},
      {"zz_hit", {640, 480}, "int_frame_subroom.Construct(50,40,nil,nil)"},
      {"zz_plain", {640, 480}, "int_frame_subroom.Construct(640,480,nil,nil)"},
      {"zz_plain", {}, "int_frame_subroom.Construct(0,0,nil,nil)"},
      {rt::Value(), {640, 480}, "int_frame_subroom.Construct(640,480,nil,nil)"},
  };
  const char* controls[] = {
      "obj_int_frame_subroom_frame_button_down",  "obj_int_frame_subroom_frame_button_top",
      "obj_int_frame_subroom_frame_button_right", "obj_int_frame_subroom_frame_button_left",
      "obj_int_frame_subroom_frame_gate_top",     "obj_int_frame_subroom_frame_gate_bot",
      "obj_int_frame_subroom_frame_gate_left",    "obj_int_frame_subroom_frame_gate_right"};
  for (const char* c : controls) make(c, pf::ObjKind::Sprite, "int_frame_subroom");

  for (const auto& c : cases) {
    // Switched on again before each case, since the previous one left them off and the checks
    // below would then pass without the facade doing anything.
    for (const char* ctl : controls)
      scene().set(ctl, rt::Table{{"active", true}, {"visible", true}, {"input", true}});
    zone = c.zone;
    clearCalls();
    call("ConstructFrameSubroom", c.args);
    // The frame is constructed last; a scrolling zone causes calls to `common_impl` before it, so
    // the position from the front differs between cases.
    EXPECT_EQ(calls.back(), c.construct) << c.zone.toString();
    for (const char* ctl : controls) {
      EXPECT_FALSE(props(ctl).active || props(ctl).visible || props(ctl).input) << ctl;
    }
  }
  // Comes from the last case, where the zone is nil: it is logged, yet the frame is still built
  // from the arguments.
  EXPECT_TRUE(h.logged("no zoom zone is open"));
}

TEST_F(FacadeTest, ScrollingZoneHasItsScrollControlsSet) {
  add("InterfaceWidget_FrameSubroom", "int_frame_subroom");
  fake("common_impl", {{"GetScrollSubroomOrient", [](const rt::Args&) { return rt::Value(1); }}});
  make("zz_shelf", pf::ObjKind::Group, pf::roots::kLevelHub);
  make("obj_shelf_background", pf::ObjKind::Group, "zz_shelf");
  zone = "zz_shelf";
  call("ConstructFrameSubroom", {100, 100});
  // The order matters: the orientation is asked first, and its answer, 1 here, becomes the first
  // argument of the call that sets the scroll controls.
  EXPECT_EQ(calls[0], "common_impl.GetScrollSubroomOrient(zz_shelf)");
  EXPECT_EQ(calls[1], "common_impl.SubroomScrollButtSet(1,zz_shelf)");
}

// ---- tutorial ----

// The overlay as the facade sees it: a page is taken only when closed, hidden only when shown.
class TutorialTest : public FacadeTest {
 protected:
  void SetUp() override {
    // GoogleTest runs only the most derived SetUp, so the base one is called by hand, before `add`
    // and `make` use the fixture.
    FacadeTest::SetUp();
    add("InterfaceWidget_Tutorial", "int_tutorial",
        {{"IsActive", [this](const rt::Args&) { return rt::Value(phase != "closed"); }},
         {"Show",
          [this](const rt::Args& a) {
            // The comma keeps both assignments under the one condition, so a Show that comes while
            // the overlay is not closed changes neither the phase nor the page. The call is still
            // recorded, which lets `shows` reveal it.
            if (phase == "closed") phase = "showing", page = rt::arg(a, 0).toString();
            return rt::Value();
          }},
         {"Hide",
          [this](const rt::Args&) {
            if (phase == "shown") phase = "closing";
            return rt::Value();
          }},
         {"ForceShowEnd",
          [this](const rt::Args&) {
            if (phase == "showing") phase = "shown";
            return rt::Value();
          }},
         {"ForceHideEnd", [this](const rt::Args&) {
            if (phase == "closing") phase = "closed";
            return rt::Value();
          }}});
    // Waiting pages are retried on this timer; without it a waiting page is dropped, as the last
    // tutorial test shows.
    make("tmr_int_tutorial", pf::ObjKind::Timer, "int_top");
  }
  // The running fade ends.
  void fadeEnds() {
    // One call moves the overlay one step: showing ends as shown and closing ends as closed, while
    // closed and shown stay as they are.
    if (phase == "showing") phase = "shown";
    if (phase == "closing") phase = "closed";
  }
  // Keeps only the Show calls, in order, so tests need not depend on how often the facade asks
  // IsActive or hides. `rfind` with position 0 is a prefix test.
  std::vector<std::string> shows() {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("int_tutorial.Show(", 0) == 0) out.push_back(c);
    return out;
  }

  // Runs in a ring: closed, showing, shown, closing, closed. Each handler accepts just one
  // starting phase and ignores the rest.
  std::string phase = "closed";
  // The last page accepted by Show. Closing does not empty it, so a test that must know whether
  // the page is still up checks `phase` as well.
  std::string page;
};

TEST_F(TutorialTest, APageTakesTheDefaultsAndItsStoredArrowsOnce) {
  // This is the table the facade itself reads, not a copy: the arrows put in below reach the Show
  // call, and their removal is visible through the same handle.
  auto stored = h.rt.module("interface")->get("tutorial_arrows_show").table();
  ASSERT_TRUE(stored);
  stored->set("str_tutor_3", rt::newList({rt::newTable({{"pos_x", -320}, {"ang", 1.57}})}));
  call("TutorialShow", {"str_tutor_3"});
  EXPECT_EQ(shows(), std::vector<std::string>{
                         "int_tutorial.Show(str_tutor_3,false,{512,384},{{pos_x=-320,ang=1.57}})"});
  // Arrows are used up by the first showing, which is why the second Show of the same page below
  // ends in nil.
  EXPECT_FALSE(stored->has("str_tutor_3"));

  fadeEnds();
  call("TutorialHide");
  fadeEnds();
  clearCalls();
  call("TutorialShow", {"str_tutor_3", 1, 500, 470});
  EXPECT_EQ(shows(), std::vector<std::string>{"int_tutorial.Show(str_tutor_3,1,{500,470},nil)"});
}

TEST_F(TutorialTest, ARequestWhileAPageIsUpWaitsUntilTheOverlayHasClosed) {
  call("TutorialShow", {"str_a", 1});
  fadeEnds();
  clearCalls();
  call("TutorialShow", {"str_b", 1, 500, 470});
  // The second request itself started the closing; no TutorialHide was called. The new page must
  // not be sent yet, because the overlay would ignore it.
  EXPECT_EQ(phase, "closing");
  EXPECT_TRUE(shows().empty());
  h.tick(0.1);
  EXPECT_TRUE(shows().empty()) << "still closing: tried again later";
  fadeEnds();
  h.tick(0.1);
  EXPECT_EQ(shows(), std::vector<std::string>{"int_tutorial.Show(str_b,1,{500,470},nil)"});
  EXPECT_EQ(page, "str_b");
}

TEST_F(TutorialTest, OfRequestsWaitingTogetherOnlyTheLastComesUp) {
  call("TutorialShow", {"str_a"});
  fadeEnds();
  call("TutorialShow", {"str_b"});
  call("TutorialShow", {"str_c"});
  fadeEnds();
  clearCalls();
  // Far longer than the retry needed in the previous test, so a `str_b` that was still waiting
  // would have time to cause a second Show.
  h.tick(0.5);
  EXPECT_EQ(shows().size(), 1u);
  EXPECT_EQ(page, "str_c");
}

TEST_F(TutorialTest, APendingRetryDoesNotReplaceANewerPage) {
  call("TutorialShow", {"str_a"});
  fadeEnds();
  call("TutorialShow", {"str_b"});  // waits on the timer
  fadeEnds();                       // closed before the timer's tick
  call("TutorialShow", {"str_c"});  // served at once
  fadeEnds();
  h.tick(0.5);
  EXPECT_EQ(page, "str_c");
  // The page name alone would not catch a late retry of `str_b`: the overlay refuses a Show while
  // a page is up, so `page` would stay `str_c`. A retry that began to hide it would leave the
  // phase at closing.
  EXPECT_EQ(phase, "shown");
}

TEST_F(TutorialTest, AForcedPageReplacesThePageUp) {
  for (const char* phaseUp : {"showing", "shown"}) {
    // Set directly, because the first round leaves a forced page up and the second needs a closed
    // overlay.
    phase = "closed";
    call("TutorialShow", {"str_a"});
    if (std::string(phaseUp) == "shown") fadeEnds();
    ASSERT_EQ(phase, phaseUp);
    // The final true is the force flag. Over a page still showing, the overlay accepts only this
    // path: end the showing, hide, end the hiding, show the new page, end its showing. Leaving out
    // the first step would make Hide do nothing and the new Show be refused.
    call("TutorialShow", {"str_b", 1, 512, 384, rt::Value(), true});
    EXPECT_EQ(page, "str_b") << "over a page " << phaseUp;
    EXPECT_EQ(phase, "shown") << "the forced page's showing phase is ended";
  }
}

TEST_F(TutorialTest, HideWithForceClosesAtOnce) {
  call("TutorialShow", {"str_a"});
  fadeEnds();
  call("TutorialHide");
  EXPECT_EQ(phase, "closing");
  fadeEnds();
  call("TutorialShow", {"str_b"});
  fadeEnds();
  call("TutorialHide", {true});
  // Reached without `fadeEnds`, unlike the plain hide above, which stops at closing.
  EXPECT_EQ(phase, "closed");
}

TEST_F(TutorialTest, WithoutTheRetryTimerTheWaitingPageIsDroppedWithALogLine) {
  scene().remove("tmr_int_tutorial");
  call("TutorialShow", {"str_a"});
  fadeEnds();
  call("TutorialShow", {"str_b"});
  fadeEnds();
  h.tick(1);
  // `str_a` was closed by the request for `str_b`, but `page` keeps its name since no later Show
  // was accepted.
  EXPECT_EQ(page, "str_a");
  EXPECT_TRUE(h.logged("the page 'str_b' is dropped"));
}

// ---- custom widgets, close-up view, guide ----

TEST_F(FacadeTest, CustomAddersDeclareTheirIdentifierAndAddAtDepthZero) {
  struct Case {
    const char* adder;
    const char* id;
    const char* module;
  };
  for (const auto& c : {Case{"ButtonLockAdd", "InterfaceWidget_BtnLock", "int_button_lock"},
                        Case{"ComplexInvAdd", "InterfaceWidget_ComplexInv", "int_complex_inv"},
                        Case{"PanelNotificationAdd", "InterfaceWidget_PanelNotification",
                             "int_panel_notification"}}) {
    // Starts as text so that an Init that is never called cannot pass for depth 0.
    rt::Value depth = "none";
    const std::string module = c.module;
    // `module` is captured by copy, but `depth` by reference, so Init may run only within this
    // round of the loop, where the adder calls it.
    h.module(std::string("assets/shared/interface/") + c.module, c.module,
             [&, module](rt::Table& t) {
               t.set("Init", rt::fn("init", [&, module](const rt::Args& a) {
                       depth = rt::arg(a, 0);
                       if (!scene().exists(module))
                         scene().create(module, pf::ObjKind::Group, pf::roots::kInterfaceHub);
                       return rt::Value();
                     }));
             });
    call(c.adder);
    // The adder defines a global whose value is its own name, so scripts can use the identifier
    // after that.
    EXPECT_EQ(h.rt.global(c.id), rt::Value(c.id));
    EXPECT_EQ(depth, rt::Value(0)) << c.adder;
    call("WidgetSetInput", {c.id, false});
    EXPECT_FALSE(props(c.module).input) << "registered under " << c.id;
  }
}

TEST_F(FacadeTest, CurrentCloseUpIsNamedOnlyWhileFullyShown) {
  EXPECT_EQ(call("GetCurrentComplexInv"), rt::Value(""));
  bool onScreenNow = false;
  add("InterfaceWidget_ComplexInv", "int_complex_inv",
      {{"IsOnScreen", [&](const rt::Args&) { return rt::Value(onScreenNow); }},
       {"GetCurrentName", [](const rt::Args&) { return rt::Value("inv_complex_box"); }}});
  // The widget is registered now but reports that it is not on screen, so its name must still be
  // withheld.
  EXPECT_EQ(call("GetCurrentComplexInv"), rt::Value(""));
  onScreenNow = true;
  EXPECT_EQ(call("GetCurrentComplexInv"), rt::Value("inv_complex_box"));
}

TEST_F(FacadeTest, GuideOpensAtTheGivenPageElseTheLastShownElseTheContents) {
  add("InterfaceWidget_StrategyGuide", "int_strategy_guide");
  struct Case {
    rt::Value page, saved;
    const char* expected;
  };
  // Page 0 is a real page and must win over the saved 5, so a test for zero instead of nil would
  // break the first case. With no page given the saved 5 is used, and with neither the guide gets
  // -1.
  for (const auto& c : {Case{0, 5, "int_strategy_guide.Show(0)"},
                        Case{rt::Value(), 5, "int_strategy_guide.Show(5)"},
                        Case{rt::Value(), rt::Value(), "int_strategy_guide.Show(-1)"}}) {
    record->set("strategy_guide_page", c.saved);
    clearCalls();
    call("StrategyGuideShow", c.page.isNil() ? rt::Args{} : rt::Args{c.page});
    EXPECT_EQ(calls, std::vector<std::string>{c.expected});
  }
}

// ---- hover fades ----

TEST_F(FacadeTest, HoverFadesRunAtTheSpeedOfAFullFadeFromWhereThePictureStands) {
  for (int i = 0; i < 5; ++i) h.pf.cursors.load("assets/cursors/c" + std::to_string(i), 2);
  h.rt.setGlobal("CURSOR_DEFAULT", 1);
  h.rt.setGlobal("CURSOR_HAND", 4);
  make("spr_guide_next_focus");
  make("spr_other_focus");
  const std::string focus = "spr_guide_next_focus";
  // Brackets the end of a fade within 0.02 s on either side: for 0.15 it is still running at 0.13
  // and finished at 0.17. Expected times under 0.02 skip the first check, as there is no earlier
  // moment to look at.
  auto fadeTakes = [&](double seconds, double to) {
    h.tick(std::max(0.0, seconds - 0.02));
    EXPECT_TRUE(seconds < 0.02 || h.pf.anim.running(focus, pf::Channel::Opacity)) << seconds;
    h.tick(0.04);
    EXPECT_FALSE(h.pf.anim.running(focus, pf::Channel::Opacity)) << seconds;
    EXPECT_EQ(props(focus).opacity, to);
  };

  scene().setProp(focus, "opacity", 0.5);
  call("ButtonMouseEnterAnim", {"btn_guide_next", "anim"});
  EXPECT_EQ(h.pf.cursors.current(), 4);
  // A full fade takes 0.3 s, so the half from 0.5 to 1 takes 0.15 s.
  fadeTakes(0.15, 1);

  call("ButtonMouseEnterAnim", {"btn_guide_next"});
  fadeTakes(0, 1);  // already opaque: a fade of no length

  call("ButtonMouseLeaveAnim", {"btn_guide_next"});
  EXPECT_EQ(h.pf.cursors.current(), 1);
  h.tick(0.1);
  const double a = props(focus).opacity;
  // The leave fade must be caught midway; at either end the next step would not test an
  // interruption.
  ASSERT_GT(a, 0);
  ASSERT_LT(a, 1);
  call("ButtonMouseEnterAnim", {"btn_guide_next"});  // interrupted: on from a
  // Only the remaining part is timed: from an opacity of 0.6, for example, it would take 0.4 * 0.3
  // = 0.12 s. A fade restarted from 0 or given a fixed length would end at another time.
  fadeTakes((1 - a) * 0.3, 1);

  // A focus picture given by name wins over the sender's.
  call("ButtonMouseLeaveAnim", {"btn_guide_next", "", "spr_other_focus"});
  // The sender's own picture must stay still; checking only the named one would miss a fade
  // started on both.
  EXPECT_FALSE(h.pf.anim.running(focus, pf::Channel::Opacity));
  EXPECT_TRUE(h.pf.anim.running("spr_other_focus", pf::Channel::Opacity));
}

}  // namespace
}  // namespace qv::test
