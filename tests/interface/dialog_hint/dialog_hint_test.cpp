// The hint-elsewhere dialog: the miniature named by the current track's chapter and the saved
// variant, the fade in, the hide at once whether shown or not, travel from inside a zone, and
// the back key's hide while the dialog is shown.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_dialog_hint";
constexpr const char* kMiniature = "spr_int_dialog_hint";
constexpr const char* kShowSound = "snd assets/levels/common/audio/aud_game_hint_go_other_zone";
constexpr const char* kTravelSound =
    "snd assets/levels/common/audio/aud_game_hint_go_other_zone_go";

class DialogHintTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    call("interface_impl", "DialogHintAdd");
    auto common = rt::newTable();
    common->set("IsInSubRoom", rt::fn("common.IsInSubRoom",
                                      [this](const rt::Args&) { return rt::Value(zoneOpen); }));
    common->set("CloseSubRoom", rt::fn("common.CloseSubRoom", [this](const rt::Args&) {
                  steps.push_back("zone closed");
                  zoneOpen = false;
                  return rt::Value();
                }));
    common->set("GotoRoom", rt::fn("common.GotoRoom", [this](const rt::Args& a) {
                  steps.push_back("goto " + rt::arg(a, 0).toString() +
                                  (rt::arg(a, 2).truthy() ? " dontsave" : ""));
                  return rt::Value();
                }));
    h.rt.setGlobal("common", common);
    track("std", "level1");
  }
  void track(const char* type, const char* chapter) {
    auto record = h.pf.profiles.record();
    record->set("currentprogress", type);
    record->set(
        "progress",
        rt::newTable({{type, rt::newTable({{"common", rt::newTable({{"chapter", chapter}})}})}}));
  }
  void showFor(const char* room, const char* event = "use_key") {
    rt::ensureTable(impl, "show_hint")->set("dialog", event);
    dispatch([&] { h.pf.bus.send("Command_DialogHint_Show", rt::newTable({{"room", room}})); });
  }
  void hideMessage() {
    dispatch([&] { h.pf.bus.send("Command_DialogHint_Hide", rt::newTable()); });
  }
  rt::Value dialogEvent() { return rt::getPath(rt::Value(impl), {"show_hint", "dialog"}); }

  bool zoneOpen = false;
  std::vector<std::string> steps;
};

TEST_F(DialogHintTest, TheMiniatureOfTheRoomInTheCurrentTracksChapter) {
  struct Case {
    const char* type;
    const char* chapter;
    rt::Value stored;
    const char* picture;
  };
  const Case cases[] = {
      {"std", "level1", 3, "assets/levels/level1/rm_alley/miniback3"},
      {"std", "level1", false, "assets/levels/level1/rm_alley/miniback"},
      {"std", "level1", rt::Value(), "assets/levels/level1/rm_alley/miniback"},
      {"ext", "level4", 2, "assets/levels/level4/rm_alley/miniback2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    track(c.type, c.chapter);
    h.pf.profiles.record()->set("rooms_minibacks", rt::newTable({{"rm_alley", c.stored}}));
    showFor("rm_alley");
    EXPECT_EQ(props(kMiniature).resource, c.picture);
    hideMessage();
  }
}

TEST_F(DialogHintTest, FadesInWithItsSoundAndHidesAtOnceClearingTheOpenMark) {
  showFor("rm_alley");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kShowSound), 1);
  tick(0.15);
  EXPECT_GT(props(kRoot).opacity, 0);
  EXPECT_LT(props(kRoot).opacity, 1);
  hideMessage();
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_FALSE(props(kRoot).input);
  EXPECT_EQ(dialogEvent(), rt::Value(false));
  tick(0.3);  // the stopped fade does not bring it back
  EXPECT_FALSE(props(kRoot).visible);
  showFor("rm_alley");
  EXPECT_EQ(props(kRoot).opacity, 0);
  tick(0.35);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kRoot).input);
}

TEST_F(DialogHintTest, AHideWhileHiddenChangesNothingSeen) {
  hideMessage();
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_EQ(dialogEvent(), rt::Value(false));
}

TEST_F(DialogHintTest, APressOnTheMiniatureOrTheTeleportTravelsAndClosesAnOpenZone) {
  for (const char* control : {kMiniature, "obj_int_dialog_hint_teleport"}) {
    SCOPED_TRACE(control);
    steps.clear();
    zoneOpen = true;
    showFor("rm_alley");
    tick(0.35);
    dispatch([&] { click(control); });
    EXPECT_EQ(steps, (std::vector<std::string>{"zone closed", "goto rm_alley"}));
    EXPECT_FALSE(props(kRoot).visible);
    EXPECT_EQ(dialogEvent(), rt::Value(false));
    EXPECT_EQ(sounds.back(), kTravelSound);
  }
}

TEST_F(DialogHintTest, TheBackKeyWhileShownHidesItAndDoesNothingElse) {
  add("InterfaceWidget_Window");
  h.rt.setGlobal("game", rt::newTable({{"room_names", rt::newList({"rm_alley"})}}));
  showFor("rm_alley");
  tick(0.35);
  EXPECT_TRUE(call("int_window", "GetIntShown").truthy());
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(call("int_window", "GetIntShown").truthy());  // nothing left to close
}

TEST_F(DialogHintTest, TheCloseControlHidesThroughInterfaceImplAndItsHoverFades) {
  showFor("rm_alley");
  tick(0.35);
  pointTo("obj_int_dialog_hint_close");
  tick(0.35);
  EXPECT_EQ(props("spr_int_dialog_hint_close_focus").opacity, 1);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  dispatch([&] { click("obj_int_dialog_hint_close"); });
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace qv::test
