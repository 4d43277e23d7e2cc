// Notched-phone fixes, the zoom switch and the video resize.
#include "platform/messages.h"
#include "port_fixture.h"

namespace qv::test {
namespace {

using PortScreen = PortTest;

// Launches as an "ios" device with a notch and builds gate strips with a given hit area.
class NotchedPhone : public PortTest {
 protected:
  NotchedPhone() : PortTest(onPlatform("ios")) {}
  void SetUp() override {
    // The model must be answered before the launch, so that whatever the framework start asks
    // already sees the notched phone.
    h.hp.mobile().setAnswer("device_model", "iPhone X");
    PortTest::SetUp();
  }
  // With a height of 142 the area runs from -142 to 0, so its lower edge lies on the object's own
  // origin.
  void strip(const std::string& name, const std::string& parent, double w, double hgt) {
    scene().create(name, pf::ObjKind::Group, parent);
    scene().setProp(name, "hit", rt::newTable({{"x", -512}, {"y", -142}, {"w", w}, {"h", hgt}}));
  }
  // An object without a hit area gives an empty rectangle, which fails the comparison instead of
  // the access.
  pf::Rect hit(const std::string& name) { return props(name).hit.value_or(pf::Rect{}); }
};

TEST_F(NotchedPhone, BottomBackgroundIsCreatedOnce) {
  port("fixUI");
  // This reference is used only until the sprite is removed further down.
  const auto& bg = props("spr_bottom_background_ui");
  EXPECT_EQ(scene().parent("spr_bottom_background_ui"), pf::roots::kInterfaceHub);
  EXPECT_EQ(bg.kind, pf::ObjKind::Sprite);
  EXPECT_EQ(bg.x, 512);
  EXPECT_NEAR(bg.y, 775.28, 1e-9);
  EXPECT_EQ(bg.depth, -20);
  EXPECT_FALSE(bg.input);
  EXPECT_EQ(bg.resource, "assets/interface/resources/bottom_background");

  // Removing the sprite shows that "once" is remembered apart from the sprite: a mere check for
  // its existence would create it again here.
  scene().remove("spr_bottom_background_ui");
  port("fixUI");
  EXPECT_FALSE(scene().exists("spr_bottom_background_ui"));
}

TEST_F(NotchedPhone, BottomGatesReachFurtherUp) {
  object("rm_alley");
  strip("grm_alley_parkinglot", "rm_alley", 1024, 142);
  // Has the size of a bottom gate but not the name, so it must stay as it is, while the search
  // still goes on into its children.
  strip("obj_alley_gates", "rm_alley", 1024, 142);
  strip("grm_alley_deep", "obj_alley_gates", 1024, 142);  // found in the subtree
  strip("grm_alley_narrow", "rm_alley", 1024, 140);
  port("fixGrmInput", {"rm_alley"});
  // The top moves from -142 to -162 and the height grows from 142 to 162, so the lower edge stays
  // at 0 and the area gains 20 at the top.
  EXPECT_EQ(hit("grm_alley_parkinglot"), (pf::Rect{-512, -162, 1024, 162}));
  EXPECT_EQ(hit("grm_alley_deep"), (pf::Rect{-512, -162, 1024, 162}));
  EXPECT_EQ(hit("obj_alley_gates"), (pf::Rect{-512, -142, 1024, 142})) << "not a gate";
  // Only the full strip size is extended; a height of 140 is enough to be left alone.
  EXPECT_EQ(hit("grm_alley_narrow"), (pf::Rect{-512, -142, 1024, 140}));

  h.hp.mobile().setAnswer("device_model", "iPhone 8");
  // A new strip is needed, since the ones above have already been changed. It also shows that the
  // model is asked at each call.
  strip("grm_alley_other", "rm_alley", 1024, 142);
  port("fixGrmInput", {"rm_alley"});
  EXPECT_EQ(hit("grm_alley_other"), (pf::Rect{-512, -142, 1024, 142}));
}

TEST_F(PortScreen, OtherDevicesGetNoBottomBackground) {
  h.hp.mobile().setAnswer("device_model", "iPhone X");  // the desktop has no notch
  port("fixUI");
  EXPECT_FALSE(scene().exists("spr_bottom_background_ui"));
}

TEST_F(PortScreen, PinchZoomOnlyInHiddenObjectScenes) {
  rt::Value recorded;
  // Stands in for the room that Scale falls back on when it is given none.
  h.rt.module("common")->set("GetCurrentRoom",
                             rt::fn("GetCurrentRoom", [&](const rt::Args&) { return recorded; }));
  rt::Value zoom;
  h.pf.bus.subscribe(pf::msg::kZoomSwitch, rt::fn("zoom", [&](const rt::Args& a) {
                       zoom = rt::arg(a, 0).get("zoom");
                       return rt::Value();
                     }));
  struct Case {
    rt::Value enable, room, recorded;
    bool on;
  };
  // Zoom needs the number 1 and a room starting with "ho_"; true doesn't count as 1. A room that
  // is passed is used directly, otherwise the recorded one decides, and with neither the result is
  // off.
  const Case cases[] = {
      {1, "ho_exhibits", rt::Value(), true},  {1, "rm_alley", rt::Value(), false},
      {0, "ho_exhibits", rt::Value(), false}, {true, "ho_exhibits", rt::Value(), false},
      {1, rt::Value(), "ho_snacks", true},    {1, rt::Value(), "rm_party", false},
      {1, rt::Value(), rt::Value(), false},  // "rm_intro"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enable.toString() + " " + c.room.toString() + " " + c.recorded.toString());
    recorded = c.recorded;
    // Cleared before each call, so a message that was never sent fails the check instead of
    // passing on the last row's value.
    zoom = rt::Value();
    port("Scale", {c.enable, c.room});
    EXPECT_EQ(zoom, rt::Value(c.on));
    // The platform switch must be the last device call made by Scale and agree with the message.
    const auto& last = h.hp.mobile().history().back();
    EXPECT_EQ(last.op, "multitouch");
    EXPECT_EQ(rt::arg(last.args, 0), rt::Value(c.on));
  }
}

TEST_F(PortScreen, IntroVideosAreDoubledOnce) {
  for (const char* name : {"vid_intro_video", "vid_intro_logo_music_water", "vid_menu_other"})
    scene().create(name, pf::ObjKind::Video, pf::roots::kLevelHub);
  // Sets the layout's scale for this video, which the resize looks for. Doubling gives 2.666, and
  // the offset is halved from 10 to 5.
  scene().set("vid_intro_video",
              rt::Table{{"scale_x", 1.333}, {"scale_y", 1.333}, {"offset_x", 10}, {"offset_y", 0}});
  // The two axes are doubled separately, 1 to 2 and 0.5 to 1, and the offset goes from -6 to -3.
  scene().set("vid_intro_logo_music_water",
              rt::Table{{"scale_x", 1}, {"scale_y", 0.5}, {"offset_x", 0}, {"offset_y", -6}});
  // The second entry must change nothing. A resize that ignored the present scale would reach
  // 5.332 and an offset of 2.5.
  for (int entry = 0; entry < 2; ++entry) {
    port("VideoResizeInRoom", {"rm_intro"});
    EXPECT_NEAR(props("vid_intro_video").scale_x, 2.666, 1e-9);
    EXPECT_NEAR(props("vid_intro_video").scale_y, 2.666, 1e-9);
    EXPECT_EQ(props("vid_intro_video").offset, (pf::Vec2{5, 0}));
    EXPECT_EQ(props("vid_intro_logo_music_water").scale_x, 2);
    EXPECT_EQ(props("vid_intro_logo_music_water").scale_y, 1);
    EXPECT_EQ(props("vid_intro_logo_music_water").offset, (pf::Vec2{0, -3}));
  }
  // Only the layout's scale matches: a video already scaled otherwise is left alone.
  scene().create("vid_menu_water", pf::ObjKind::Video, pf::roots::kLevelHub);
  scene().setProp("vid_menu_water", "scale_x", 1.5);
  // Also passes names that have no videos to resize, one of them without an underscore; these must
  // do nothing.
  for (const char* room : {"rm_menu", "inventory1", "rm"}) port("VideoResizeInRoom", {room});
  EXPECT_EQ(props("vid_menu_water").scale_x, 1.5);
  // A video that isn't one of those to resize keeps its scale, even though its name fits the room.
  EXPECT_EQ(props("vid_menu_other").scale_x, 1);
}

TEST_F(PortScreen, MissingVideoIsSkipped) {
  scene().create("vid_intro_video", pf::ObjKind::Video, pf::roots::kLevelHub);
  scene().set("vid_intro_video", rt::Table{{"scale_x", 1.333}, {"scale_y", 1.333}});
  // The absent second video must not keep the first from being resized.
  port("VideoResizeInRoom", {"rm_intro"});  // vid_intro_logo_music_water is absent
  EXPECT_NEAR(props("vid_intro_video").scale_x, 2.666, 1e-9);
}

}  // namespace
}  // namespace qv::test
