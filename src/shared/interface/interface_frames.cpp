// Nine-slice frame grids of `interface`: `FrameGridSet` and `GetParamsForGrid`.
#include <algorithm>
#include <cmath>

#include "platform/names.h"
#include "shared/interface/mod_interface.h"

namespace qv {

namespace {

// One named point of a frame. The suffix completes the name of the scene object, and the fractions
// count from the frame's centre, so fx runs from -0.5 at the left edge to 0.5 at the right.
struct Anchor {
  const char* suffix;
  double fx, fy;  // position as a fraction of the frame's width and height
};
const Anchor kAnchors[] = {
    {"_mid", 0, 0},          {"_top", 0, -0.5},       {"_bot", 0, 0.5},
    {"_lft", -0.5, 0},       {"_rgt", 0.5, 0},        {"_lft_top", -0.5, -0.5},
    {"_rgt_top", 0.5, -0.5}, {"_lft_bot", -0.5, 0.5}, {"_rgt_bot", 0.5, 0.5},
};
// The zoom-zone frame carries its close button on a second top-right anchor.
constexpr const char* kFrameWithSecondAnchor = "int_frame_subroom";
const Anchor kSecondTopRight{"_rgt_top2", 0.5, -0.5};

// Lays out the grid and the anchor points of one frame. The scene objects are reached purely by
// name: grd_ plus the name, and pnt_ plus the name and suffix.
void frameGridSet(Context& ctx, const std::string& name, const rt::Value& sizes) {
  if (!sizes.isTable()) {
    ctx.pf.log.write("interface.FrameGridSet: no sizes given for the grid '" + name + "'");
    return;
  }
  const GridLayout g =
      frameGrid({sizes["grid_w"].num(), sizes["grid_h"].num(), sizes["corner_w"].num(),
                 sizes["corner_h"].num(), sizes["mid_w"].num(), sizes["mid_h"].num()});
  auto& scene = ctx.pf.scene;
  const std::string grid = "grd_" + name;
  auto vertices = rt::newTable();
  for (const auto& v : g.vertices) vertices->push(rt::newTable({{"x", v.x}, {"y", v.y}}));
  scene.setProp(grid, "vertices", vertices);
  // The hit area uses exact halves, not floored ones: with a width of 101 it starts at -50.5,
  // while the leftmost vertices sit at -50.
  scene.setProp(grid, "hit", rectTable({-g.w / 2, -g.h / 2, g.w, g.h}));
  auto place = [&](const Anchor& a) {
    scene.set("pnt_" + name + a.suffix, rt::Table{{prop::x, a.fx * g.w}, {prop::y, a.fy * g.h}});
  };
  for (const auto& a : kAnchors) place(a);
  if (name == kFrameWithSecondAnchor) place(kSecondTopRight);
}

// One axis of a frame for content of `size`, from the implementation's GRID_* constants.
double frameSide(const rt::Value& impl, double size, const std::string& axis) {
  // A positive fixed side wins outright; content size, border and limits are then not looked at.
  const double fixed = impl["GRID_FIXED_" + axis].num(0);
  if (fixed > 0) return fixed;
  double v = size + impl["GRID_BORDER_" + axis].num(0);
  const double lo = impl["GRID_MIN_" + axis].num(0);
  const double hi = impl["GRID_MAX_" + axis].num(0);
  // A limit of 0 is switched off. Size 300 with border 40, minimum 200 and maximum 320 gives 340,
  // cut to 320. The maximum is applied last, so it wins if the limits cross.
  if (lo > 0 && v < lo) v = lo;
  if (hi > 0 && v > hi) v = hi;
  return v;
}

}  // namespace

GridLayout frameGrid(GridSizes s) {
  GridLayout g;
  // Two corners plus the middle set the least size: gridW 100 with cornerW 40 and midW 60 gives
  // 140.
  g.w = std::max(s.gridW, 2 * s.cornerW + s.midW);
  g.h = std::max(s.gridH, 2 * s.cornerH + s.midH);
  // Floored halves: an odd size loses its last pixel on the right and at the bottom.
  const double l = -std::floor(g.w / 2), r = std::floor(g.w / 2);
  const double t = -std::floor(g.h / 2), b = std::floor(g.h / 2);
  // For w = 140 and cornerW = 40 the columns are -70, -30, 30 and 70, so the corners keep their
  // size and the middle takes the rest.
  const double xs[4] = {l, l + s.cornerW, r - s.cornerW, r};
  const double ys[4] = {t, t + s.cornerH, b - s.cornerH, b};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) g.vertices[4 * row + col] = {xs[col], ys[row]};
  return g;
}

rt::TablePtr rectTable(const pf::Rect& r) {
  return rt::newTable({{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
}

void installInterfaceFrames(rt::Table& t, InterfaceState& /*st*/, Context& ctx) {
  const rt::Binder op(t, "interface");
  op("FrameGridSet", [&ctx](const rt::Value& name, const rt::Value& sizes) {
    frameGridSet(ctx, name.toString(), sizes);
  });
  op("GetParamsForGrid",
     [&ctx](const rt::Value& module, const rt::Value& width, const rt::Value& height) {
       const rt::Value impl = ctx.rt.global(module.toString());
       return rt::Value(rt::newTable({{"width", frameSide(impl, width.num(), "W")},
                                      {"height", frameSide(impl, height.num(), "H")}}));
     });
}

}  // namespace qv
