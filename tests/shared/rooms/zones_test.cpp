/*
 * Checks how a zone opens over the hall and closes again, by running the script calls and moving
 * time on by hand. An opening records the zone, freezes the room and grows the zone for half a
 * second before its Open hook; a closing clears the record at once but releases the room only when
 * the shrink has ended. Spies and hooks write to one list that take() empties, so a check sees
 * just what came since the last one, and many tests call take() merely to drop the opening's
 * lines.
 */
#include "platform/headless/bus.h"
#include "platform/headless/pointer.h"
#include "platform/headless/services.h"
#include "platform/messages.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// A point as a script list; the "record" case below passes one with named x and y instead.
rt::Value pt(double x, double y) {
  return rt::newList({x, y});
}

class Zones : public RoomsTest {
 protected:
  // Position as one text, so that x and y are compared together.
  std::string at(const std::string& obj) {
    const auto& p = props(obj);
    return rt::formatNumber(p.x) + "," + rt::formatNumber(p.y);
  }
  // Nil while no zone is recorded as open.
  rt::Value recorded() { return h.rt.global("cmn").get("current_zz"); }
  void open(const rt::Args& args) { call("cmn", "GotoSubRoom", args); }
  // True only when both flags are off. Its negation would already hold with one of them on, so the
  // tests of a released room check both flags directly.
  bool roomFrozen() { return !props("rm_hall").active && !props("rm_hall").input; }
  // Leaves out the lines of port and interface spies, so a test can count zone hooks alone.
  std::vector<std::string> hooks() { return takeOnly("zz_"); }
};

TEST_F(Zones, GrowsOverTheFrozenRoomInHalfASecond) {
  spy("interface", "ConstructFrameSubroom");
  spy("interface", "ShowFrameSubroom");
  open({"zz_hall_box", pt(100, 200)});
  // Keys begin with their time: the frame's position runs from 100,200 at 0 to 512,350 at 0.5.
  // With no end point given, 512,350 is the default.
  EXPECT_EQ(take(),
            (Lines{"interface.ShowFrameSubroom({{0 0 0} {0.5 1 1}},{{0 0 100 200} {0.5 "
                   "1 512 350}},{{0 0 0 0} {0.5 1 1 1}})",
                   "interface.ConstructFrameSubroom(500,400,nil,nil)", "zz_hall_box.PreOpen"}));
  EXPECT_EQ(recorded(), rt::Value("zz_hall_box"));
  EXPECT_TRUE(call("common", "IsInSubRoom").truthy());
  EXPECT_TRUE(roomFrozen());
  EXPECT_EQ(scene().parent("zz_hall_box"), "subroom");
  EXPECT_EQ(scene().parent("spr_subroom_black_screen"), "subroom");
  EXPECT_TRUE(props("subroom").visible && props("subroom").active && props("subroom").input);
  // No clicks reach the zone while it grows; input comes on with Open.
  EXPECT_FALSE(props("zz_hall_box").input);
  EXPECT_TRUE(props("zz_hall_box").cached);
  EXPECT_EQ(props("zz_hall_box").depth, 1);
  EXPECT_EQ(at("zz_hall_box"), "100,200");
  EXPECT_EQ(props("zz_hall_box").scale_x, 0);
  tick(0.25);
  // Half of the final 0.8 at half the time, so the fade is linear.
  EXPECT_NEAR(opacity("spr_subroom_black_screen"), 0.4, 1e-9);
  // Stops at 0.49 to show that Open doesn't come early; the next step reaches 0.5.
  tick(0.24);
  EXPECT_EQ(hooks(), Lines{});
  tick(0.01);
  EXPECT_EQ(takeTimed(), Lines{"1 zz_hall_box.Open"});
  EXPECT_TRUE(props("zz_hall_box").input);
  EXPECT_FALSE(props("zz_hall_box").cached);
  EXPECT_EQ(at("zz_hall_box"), "512,350");
  EXPECT_EQ(props("zz_hall_box").scale_x, 1);
  EXPECT_EQ(opacity("zz_hall_box"), 1);
  EXPECT_NEAR(opacity("spr_subroom_black_screen"), 0.8, 1e-9);
  EXPECT_TRUE(roomFrozen());
}

// The port steps and the project hook come first, each with what the caller gave; the zone is
// recorded as open before any of it is shown.
TEST_F(Zones, OpeningRunsThePortStepsAndTheHookBeforeTheZone) {
  for (const char* op : {"CheaterUpdateSubroom", "ShowFrameSubroom", "ConstructFrameSubroom"})
    spy("interface", op);
  spy("port", "TapDown");
  spy("port", "Scale");
  spy("common_impl", "GotoSubRoom");
  h.rt.module("subroom_impl")->set("Show", rt::fn("subroom_impl.Show.spy", [this](const rt::Args&) {
                                     note("subroom_impl.Show, recorded " + recorded().toString());
                                     return rt::Value();
                                   }));
  // Earlier messages stay on the bus, so only those after this count belong to the opening.
  const std::size_t sentBefore = h.hp.bus().sent().size();
  // False stands for a start point not given, the point is the end, and the last true reaches
  // ConstructFrameSubroom as its fourth argument. The project hook gets the first three.
  open({"zz_hall_box", false, pt(600, 300), true});
  EXPECT_EQ(take(),
            (Lines{"interface.CheaterUpdateSubroom(zz_hall_box)", "port.TapDown(0.5)",
                   "port.Scale(0)", "common_impl.GotoSubRoom(zz_hall_box,false,{600 300})",
                   "subroom_impl.Show, recorded zz_hall_box",
                   "interface.ConstructFrameSubroom(500,400,nil,true)", "zz_hall_box.PreOpen"}));
  const auto& sent = h.hp.bus().sent();
  EXPECT_EQ(Lines(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end()),
            Lines{pf::msg::kZoomReset});
}

TEST_F(Zones, TheFrameShrinksWithTheSameKeys) {
  spy("interface", "HideFrameSubroom");
  // With both points given, the shrink must run from 600,300 back to 100,200, the grow's keys with
  // their values exchanged.
  open({"zz_hall_box", pt(100, 200), pt(600, 300)});
  tick(0.5);
  take();
  run("common.CloseSubRoom()");
  EXPECT_EQ(take(), (Lines{"zz_hall_box.PreClose",
                           "interface.HideFrameSubroom({{0 0 1} {0.5 0 0}},{{0 0 600 300} {0.5 0 "
                           "100 200}},{{0 0 1 1} {0.5 0 0 0}})"}));
}

// `flag` is pasted into the script call as text. `grid` is the one that must be shown and carry
// the anchors, `otherGrid` the one that must be hidden.
struct FrameCase {
  const char* what;
  const char* flag;
  const char* grid;
  const char* otherGrid;
  const char* groupParent;
};

class FramePlacement : public Zones, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FramePlacement, AnchorsHangOnTheChosenGrid) {
  const auto& c = GetParam();
  run(std::string("cmn.GotoSubRoom('zz_hall_box', false, false, ") + c.flag + ")");
  const Lines anchors = {"pnt_int_frame_subroom_rgt_bot", "pnt_int_frame_subroom_rgt_top",
                         "pnt_int_frame_subroom_lft_top", "pnt_int_frame_subroom_lft_bot",
                         "pnt_int_frame_subroom_top",     "pnt_int_frame_subroom_bot",
                         "pnt_int_frame_subroom_lft",     "pnt_int_frame_subroom_rgt"};
  // Hung in this order: the grid's last eight children.
  const auto kids = scene().children(c.grid);
  // Has to end the test on failure: with fewer than eight children, `kids.end() - 8` would point
  // before the start.
  ASSERT_GE(kids.size(), anchors.size());
  EXPECT_EQ(Lines(kids.end() - 8, kids.end()), anchors);
  EXPECT_TRUE(props(c.grid).visible);
  EXPECT_FALSE(props(c.otherGrid).visible);
  // A free zone carries the frame group itself; otherwise it stays with the widget.
  EXPECT_EQ(scene().parent("obj_int_frame_subroom"), c.groupParent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePlacement,
    ::testing::Values(FrameCase{"free_zone", "true", "grd_int_frame_subroom_impl",
                                "grd_int_frame_subroom", "zz_hall_box"},
                      FrameCase{"widget_frame", "nil", "grd_int_frame_subroom",
                                "grd_int_frame_subroom_impl", "int_frame_subroom_impl"}),
    [](const auto& info) { return std::string(info.param.what); });

// An empty `beg` or `end` is nil, which counts as not given, just as false does. `chapterPoint`
// adds an end point for the zone to the game table.
struct PointCase {
  const char* what;
  rt::Value beg, end;
  bool chapterPoint;
  const char* start;
  const char* stop;
};

class Points : public Zones, public ::testing::WithParamInterface<PointCase> {};

TEST_P(Points, StartAtThePointerAndEndAtTheChapterGivenOrDefaultPoint) {
  const auto& c = GetParam();
  if (c.chapterPoint)
    h.rt.global("game").table()->set("zz_end_pos",
                                     rt::newTable({{"zz_hall_box", rt::newList({200, 250})}}));
  // Moved before the opening, since the pointer's place is the start when the caller gives none.
  h.hp.pointer().move(321, 432);
  open({"zz_hall_box", c.beg, c.end});
  EXPECT_EQ(at("zz_hall_box"), c.start);
  tick(0.5);
  EXPECT_EQ(at("zz_hall_box"), c.stop);
  // The shrink goes back to the start point wherever the pointer is now.
  h.hp.pointer().move(10, 10);
  run("common.CloseSubRoom()");
  tick(0.5);
  EXPECT_EQ(at("zz_hall_box"), c.start);
}

// In "chapter_wins" the caller asks for 700,300 but the zone stops at 200,250, the point the
// chapter holds under the zone's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Points,
    ::testing::Values(
        PointCase{"none", {}, {}, false, "321,432", "512,350"},
        PointCase{"false", false, false, false, "321,432", "512,350"},
        PointCase{"given", pt(40, 50), pt(700, 300), false, "40,50", "700,300"},
        PointCase{"record", rt::newTable({{"x", 40}, {"y", 50}}), {}, false, "40,50", "512,350"},
        PointCase{"chapter_wins", {}, pt(700, 300), true, "321,432", "200,250"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Zones, ClosingShrinksThenReleasesTheRoom) {
  run("cmn.GotoSubRoom('zz_hall_box')");
  tick(0.5);
  take();
  run("common.CloseSubRoom()");
  // The record is empty as soon as closing starts, though the zone is still on screen and the room
  // frozen.
  EXPECT_FALSE(call("common", "IsInSubRoom").truthy());
  EXPECT_TRUE(call("common", "GetCurrentSubRoom").isNil());
  EXPECT_EQ(hooks(), Lines{"zz_hall_box.PreClose"});
  EXPECT_FALSE(props("zz_hall_box").input);
  // Still shrinking: another opening is refused and leaves the record empty.
  run("cmn.GotoSubRoom('zz_hall_box')");
  EXPECT_TRUE(recorded().isNil());
  EXPECT_TRUE(roomFrozen());
  tick(0.25);
  // Halfway through the shrink the screen has gone from 0.8 to 0.4 and the zone from 1 to 0.5.
  EXPECT_NEAR(opacity("spr_subroom_black_screen"), 0.4, 1e-9);
  EXPECT_NEAR(opacity("zz_hall_box"), 0.5, 1e-9);
  tick(0.24);
  EXPECT_EQ(hooks(), Lines{});
  tick(0.01);
  EXPECT_EQ(hooks(), Lines{"zz_hall_box.Close"});
  // Both are taken out of the tree, but the zone's object lives on, which lets it be opened again
  // below.
  EXPECT_EQ(scene().parent("zz_hall_box"), "");
  EXPECT_EQ(scene().parent("spr_subroom_black_screen"), "");
  EXPECT_TRUE(scene().exists("zz_hall_box"));
  // With `||` inside, this holds only if all three flags are off.
  EXPECT_FALSE(props("subroom").visible || props("subroom").active || props("subroom").input);
  EXPECT_TRUE(props("rm_hall").active && props("rm_hall").input);
  // Nothing is unloaded on the default platform; the phone cases at the end cover the rest.
  EXPECT_TRUE(h.hp.cache().history().empty());
  // Closed: the next opening is taken.
  run("cmn.GotoSubRoom('zz_hall_box')");
  EXPECT_EQ(recorded(), rt::Value("zz_hall_box"));
}

TEST_F(Zones, ASecondZoneIsRefusedWhileOneIsOpen) {
  // Given a scene object so that the refusal can come only from the open zone, not from a missing
  // object.
  scene().create("zz_other", pf::ObjKind::Group, "rm_hall");
  spy("port", "TapDown");
  run("cmn.GotoSubRoom('zz_hall_box')");
  tick(0.5);
  take();
  run("cmn.GotoSubRoom('zz_other')");
  // The port steps still ran; nothing of the zone did.
  EXPECT_EQ(take(), Lines{"port.TapDown(0.5)"});
  EXPECT_EQ(recorded(), rt::Value("zz_hall_box"));
  EXPECT_EQ(scene().parent("zz_other"), "rm_hall");
}

// The shrink takes the grow's tracks over: `Open` never follows `PreClose`.
TEST_F(Zones, ClosingWhileGrowingNeverOpens) {
  run("cmn.GotoSubRoom('zz_hall_box')");
  tick(0.2);
  run("common.CloseSubRoom()");
  // Longer than the 0.3 left of the grow and than the whole shrink, so an Open still pending would
  // show up in the list.
  tick(1);
  EXPECT_EQ(hooks(), (Lines{"zz_hall_box.PreOpen", "zz_hall_box.PreClose", "zz_hall_box.Close"}));
  EXPECT_FALSE(props("subroom").visible);
  EXPECT_TRUE(props("rm_hall").active && props("rm_hall").input);
  EXPECT_FALSE(props("zz_hall_box").input);
}

// `code` is run 0.2 seconds into the shrink.
struct ShrinkCase {
  const char* what;
  const char* code;
  const char* logs;  // "" when nothing is logged
};

class DuringTheShrink : public Zones, public ::testing::WithParamInterface<ShrinkCase> {};

// What arrives while the zone shrinks changes nothing: one PreClose, one shrink, no Open, and the
// zone closes when the first shrink ends.
TEST_P(DuringTheShrink, NothingElseHappensToTheZone) {
  run("cmn.GotoSubRoom('zz_hall_box')");
  tick(0.5);
  // Taken before the replacement, so the spy can pass the call on and the shrink really runs.
  const rt::Value hide = h.rt.module("subroom_impl")->get("Hide");
  h.rt.module("subroom_impl")
      ->set("Hide", rt::fn("subroom_impl.Hide.spy", [this, hide](const rt::Args& a) {
              note("subroom_impl.Hide");
              return hide.call(a);
            }));
  take();
  run("subroom.Close()");
  tick(0.2);
  run(GetParam().code);
  // Covers the first close as well as the code under test; a second PreClose or Hide would make
  // the list longer.
  EXPECT_EQ(take(), (Lines{"zz_hall_box.PreClose", "subroom_impl.Hide"}));
  EXPECT_FALSE(props("zz_hall_box").input);
  if (*GetParam().logs) {
    EXPECT_TRUE(h.logged(GetParam().logs));
  }
  // Completes 0.5 seconds counted from the first close. A shrink started anew at 0.2 would end
  // only at 0.7, and Close would be missing here.
  tick(0.3);
  EXPECT_EQ(hooks(), Lines{"zz_hall_box.Close"});
  EXPECT_TRUE(props("rm_hall").active && props("rm_hall").input);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuringTheShrink,
    ::testing::Values(ShrinkCase{"a_second_close", "subroom.Close()", ""},
                      ShrinkCase{"a_stray_show_end", "subroom.EventAnimEnd('show')",
                                 "[debug] subroom.EventAnimEnd: 'show' does not fit the zone's "
                                 "state"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Zones, ClosingWithNoZoneOpenStillRunsThePortSteps) {
  spy("port", "TapDown");
  spy("port", "Scale");
  run("common.CloseSubRoom()");
  // Closing passes 1 to Scale where opening passes 0, and does so even with nothing to close.
  EXPECT_EQ(take(), (Lines{"port.TapDown(0.5)", "port.Scale(1)"}));
  EXPECT_TRUE(recorded().isNil());
  EXPECT_TRUE(props("rm_hall").active && props("rm_hall").input);
}

TEST_F(Zones, AZoneWithoutSceneObjectOpensNothing) {
  run("cmn.GotoSubRoom('zz_nowhere')");
  EXPECT_TRUE(recorded().isNil());
  // The room must not be frozen on this path, since no zone would follow whose closing could
  // release it.
  EXPECT_TRUE(props("rm_hall").active && props("rm_hall").input);
  EXPECT_TRUE(h.logged("common.GotoSubRoom: the zone 'zz_nowhere' has no scene object"));
}

TEST_F(Zones, ZoneWithoutHookTableOpensAndCloses) {
  // Removes the hook table but not the scene object, so the zone can still be shown.
  h.rt.setGlobal("zz_hall_box", {});
  run("cmn.GotoSubRoom('zz_hall_box')");
  tick(0.5);
  run("common.CloseSubRoom()");
  tick(0.5);
  EXPECT_EQ(hooks(), Lines{});
  // Input is back only after the shrink has ended, so this also proves that the whole course ran
  // without hooks.
  EXPECT_TRUE(props("rm_hall").input);
}

class PhoneZones : public RoomsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Static because it is called for the base class's constructor argument, before this object
  // exists; GetParam is static too and can be used there.
  static HarnessOptions options() {
    HarnessOptions o;
    o.build.platform = GetParam();
    return o;
  }
  PhoneZones() : RoomsTest(options()) {}
};

TEST_P(PhoneZones, TexturesAreUnloadedOnPhonesOnly) {
  run("cmn.GotoSubRoom('zz_hall_box')");
  tick(0.5);
  run("common.CloseSubRoom()");
  tick(0.5);
  const bool phone = std::string(GetParam()) != "pc";
  // The zone's own textures go first, then whatever is unused; on "pc" the history must stay
  // empty.
  const Lines expected = phone ? Lines{"unload zz_hall_box", "clear_unused"} : Lines{};
  EXPECT_EQ(h.hp.cache().history(), expected);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PhoneZones, ::testing::Values("pc", "ios", "android"));

}  // namespace
}  // namespace qv::test
