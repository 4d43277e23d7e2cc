// Frame grids and frame sizes.
#include "interface_fixture.h"

namespace qv::test {
namespace {

// An axis is never smaller than two corners plus the middle: 2 x 89 + 4 = 182 across and 2 x 64 +
// 4 = 132 down, so 301 x 100 becomes 301 x 132. The outer vertices use the floored half, 150
// instead of 150.5, although g.w stays 301; the inner ones lie one corner further in, at 150 - 89
// = 61.
TEST(FrameGrid, RaisesToItsMinimumAndFloorsOddHalves) {
  struct Case {
    GridSizes sizes;
    double w, h;
    // Expected column and row positions of the 4 x 4 vertices, which are stored row by row, hence
    // the index 4 * row + col.
    double xs[4], ys[4];
  };
  const Case cases[] = {
      {{301, 100, 89, 64, 4, 4}, 301, 132, {-150, -61, 61, 150}, {-66, -2, 2, 66}},
      {{100, 300, 89, 64, 4, 4}, 182, 300, {-91, -2, 2, 91}, {-150, -86, 86, 150}},
      {{500, 301, 20, 20, 0, 0}, 500, 301, {-250, -230, 230, 250}, {-150, -130, 130, 150}},
  };
  for (const auto& c : cases) {
    const GridLayout g = frameGrid(c.sizes);
    EXPECT_EQ(g.w, c.w);
    EXPECT_EQ(g.h, c.h);
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col)
        EXPECT_EQ(g.vertices[4 * row + col], (pf::Vec2{c.xs[col], c.ys[row]}))
            << "vertex " << 4 * row + col << " of a " << c.sizes.gridW << " x " << c.sizes.gridH
            << " grid";
  }
}

class FrameGridSet : public InterfaceTest {
 protected:
  // FrameGridSet takes only the bare name and finds its objects through the prefixes "grd_" and
  // "pnt_", so these names must match that scheme.
  void layout(const std::string& name, bool secondTopRight = false) {
    scene().create("grd_" + name, pf::ObjKind::Grid, pf::roots::kInterfaceHub);
    for (const char* s :
         {"_mid", "_top", "_bot", "_lft", "_rgt", "_lft_top", "_rgt_top", "_lft_bot", "_rgt_bot"})
      scene().create("pnt_" + name + s, pf::ObjKind::Group, pf::roots::kInterfaceHub);
    if (secondTopRight)
      scene().create("pnt_" + name + "_rgt_top2", pf::ObjKind::Group, pf::roots::kInterfaceHub);
  }
  static rt::Value sizes(double w, double h) {
    return rt::newTable({{"grid_w", w},
                         {"grid_h", h},
                         {"corner_w", 89},
                         {"corner_h", 64},
                         {"mid_w", 4},
                         {"mid_h", 4}});
  }
  pf::Vec2 at(const std::string& anchor) { return {props(anchor).x, props(anchor).y}; }
};

// The requested height of 100 is raised to 132 here too, which puts the top and bottom anchors at
// -66 and 66. The width's half keeps its fraction, 150.5, unlike the vertices of frameGrid.
TEST_F(FrameGridSet, PlacesHitRectangleAndAnchorsWithUnflooredHalves) {
  layout("int_dialog");
  call("FrameGridSet", {"int_dialog", sizes(301, 100)});
  EXPECT_EQ(props("grd_int_dialog").hit, (pf::Rect{-150.5, -66, 301, 132}));
  const std::pair<const char*, pf::Vec2> anchors[] = {
      {"_mid", {0, 0}},           {"_top", {0, -66}},         {"_bot", {0, 66}},
      {"_lft", {-150.5, 0}},      {"_rgt", {150.5, 0}},       {"_lft_top", {-150.5, -66}},
      {"_rgt_top", {150.5, -66}}, {"_lft_bot", {-150.5, 66}}, {"_rgt_bot", {150.5, 66}},
  };
  for (const auto& [suffix, pos] : anchors)
    EXPECT_EQ(at(std::string("pnt_int_dialog") + suffix), pos) << suffix;
}

TEST_F(FrameGridSet, OnlyTheZoneFrameHasASecondTopRightAnchor) {
  // Both grids get the extra anchor object, so the popup's staying at (0, 0) depends on the grid's
  // name, not on an absent object.
  layout("int_frame_subroom", true);
  layout("int_popup", true);
  call("FrameGridSet", {"int_frame_subroom", sizes(400, 300)});
  call("FrameGridSet", {"int_popup", sizes(400, 300)});
  EXPECT_EQ(at("pnt_int_frame_subroom_rgt_top2"), (pf::Vec2{200, -150}));
  EXPECT_EQ(at("pnt_int_popup_rgt_top2"), (pf::Vec2{0, 0}));
}

TEST_F(FrameGridSet, MissingSizesAreLoggedAndChangeNothing) {
  layout("int_dialog");
  call("FrameGridSet", {"int_dialog"});
  EXPECT_TRUE(h.logged("interface.FrameGridSet: no sizes given for the grid 'int_dialog'"));
  EXPECT_EQ(props("grd_int_dialog").hit, std::nullopt);
}

TEST_F(InterfaceTest, GetParamsForGridFromTheImplementationsConstants) {
  struct Case {
    const char* what;
    rt::TablePtr constants;
    double contentW, contentH, w, h;
  };
  // The unnamed numbers are the content size, then the expected size. Traced: 20 + 10 = 30 is
  // raised to 100; 600 + 20 = 620 is cut to 500; 50 is raised to 300, then cut to 200. A fixed
  // height of 0 counts as not given, so 40 stays.
  const Case cases[] = {
      {"fixed width, the border not added",
       rt::newTable({{"GRID_FIXED_W", 500}, {"GRID_BORDER_W", 20}}), 800, 30, 500, 30},
      {"border then minimum", rt::newTable({{"GRID_BORDER_H", 10}, {"GRID_MIN_H", 100}}), 10, 20,
       10, 100},
      {"border then maximum", rt::newTable({{"GRID_BORDER_W", 20}, {"GRID_MAX_W", 500}}), 600, 0,
       500, 0},
      {"the maximum wins over the minimum",
       rt::newTable({{"GRID_MIN_W", 300}, {"GRID_MAX_W", 200}, {"GRID_FIXED_H", 0}}), 50, 40, 200,
       40},
      {"no constants", rt::newTable(), 123, 45, 123, 45},
  };
  for (const auto& c : cases) {
    // The function receives the implementation's name and looks the constants up by it, so each
    // case publishes its own table under the same name.
    h.rt.publish("int_grid_impl", c.constants);
    const rt::Value r = call("GetParamsForGrid", {"int_grid_impl", c.contentW, c.contentH});
    EXPECT_EQ(r["width"], rt::Value(c.w)) << c.what;
    EXPECT_EQ(r["height"], rt::Value(c.h)) << c.what;
  }
}

}  // namespace
}  // namespace qv::test
