// Name and text helpers of `common_impl`, the creation of missing event entries for one track,
// and the plane-geometry table `math`.
#include <cmath>
#include <numbers>

#include "levels/common/common_impl/common_impl.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

struct Point {
  double x, y;
};
Point point(const rt::Value& p) {
  return {p.get(1).num(), p.get(2).num()};
}
rt::Value pair(double x, double y) {
  return rt::newList({x, y});
}

double segmentLength(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

Point circlePoint(double cx, double cy, double radius, double angle) {
  return {cx - radius * std::cos(angle), cy + radius * std::sin(angle)};
}

rt::TablePtr mathTable() {
  auto math = rt::newTable();
  auto add = [&](const char* name, rt::NativeFn f) {
    math->set(name, rt::bind(std::string("math.") + name, std::move(f)));
  };
  add("FindSegmentPoint", [](const rt::Args& a) {
    const Point p = point(rt::arg(a, 0)), q = point(rt::arg(a, 1));
    const double d = rt::arg(a, 2).num();
    return pair((p.x + d * q.x) / (1 + d), (p.y + d * q.y) / (1 + d));
  });
  add("FindSegmentLength", [](const rt::Args& a) {
    return rt::Value(segmentLength(point(rt::arg(a, 0)), point(rt::arg(a, 1))));
  });
  add("FindLineIntersection", [](const rt::Args& a) {
    const auto [x1, y1] = point(rt::arg(a, 0));
    const auto [x2, y2] = point(rt::arg(a, 1));
    const auto [x3, y3] = point(rt::arg(a, 2));
    const auto [x4, y4] = point(rt::arg(a, 3));
    const double x = ((x3 * y4 - x4 * y3) * (x2 - x1) - (x1 * y2 - x2 * y1) * (x4 - x3)) /
                     ((y1 - y2) * (x4 - x3) - (y3 - y4) * (x2 - x1));
    const double y = ((x4 * y3 - x3 * y4) - (y3 - y4) * x) / (x4 - x3);
    return pair(x, y);
  });
  add("FindTriangleApexAng", [](const rt::Args& a) {
    const Point pa = point(rt::arg(a, 0)), pb = point(rt::arg(a, 1)), pc = point(rt::arg(a, 2));
    const double sa = segmentLength(pb, pc), sb = segmentLength(pa, pc), sc = segmentLength(pa, pb);
    return rt::Value(std::acos((sb * sb + sc * sc - sa * sa) / (2 * sb * sc)));
  });
  add("FindCirclePoint", [](const rt::Args& a) {
    const Point p = circlePoint(rt::arg(a, 0).num(), rt::arg(a, 1).num(), rt::arg(a, 2).num(),
                                rt::arg(a, 3).num());
    return pair(p.x, p.y);
  });
  add("FindIrregularCirclePoint", [](const rt::Args& a) {
    const Point centre = point(rt::arg(a, 0)), start = point(rt::arg(a, 3));
    const double beta = std::atan(-start.y / start.x);
    const double angle = rt::arg(a, 2).num() + beta - (start.x > 0 ? std::numbers::pi : 0);
    const Point p = circlePoint(centre.x, centre.y, rt::arg(a, 1).num(), angle);
    return pair(p.x, p.y);
  });
  return math;
}

}  // namespace

std::string findStringLastSub(std::string_view text, std::string_view separator) {
  if (separator.empty()) return std::string(text);
  for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator))
    text.remove_prefix(at + separator.size());
  return std::string(text);
}

std::vector<std::string> stringDivide(std::string_view text) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  for (;;) {
    const auto at = text.find('_');
    pieces.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return pieces;
}

void createMenuProgress(Context& ctx, const rt::Value& type) {
  auto game = gameTable(ctx);
  auto names = game ? game->get("progress_names").table() : nullptr;
  if (!names) return;
  auto track = progressTrack(savedState(ctx), type);
  if (!track) {
    ctx.pf.log.write("common_impl.CreateMenuProgress: the saved record has no '" + type.toString() +
                     "' track; no entries made");
    return;
  }
  for (const auto& event : names->list())
    if (!track->get(event).isTable()) track->set(event, rt::newTable({{"done", 0}, {"start", 0}}));
}

void installImplHelpers(rt::Table& impl, CommonImplState& st, Context& ctx) {
  impl.set("FindStringLastSub", rt::bind("common_impl.FindStringLastSub", [&st](const rt::Args& a) {
             st.objectPostfix =
                 findStringLastSub(rt::arg(a, 0).toString(), rt::arg(a, 1).toString());
             return rt::Value(st.objectPostfix);
           }));
  impl.set("GetObjectPostfix", rt::bind("common_impl.GetObjectPostfix", [&st](const rt::Args& a) {
             st.objectPostfix = findStringLastSub(rt::arg(a, 0).str(), "_");
             return rt::Value(st.objectPostfix);
           }));
  impl.set("CreateMenuProgress",
           rt::bind("common_impl.CreateMenuProgress",
                    [&ctx](const rt::Args& a) { createMenuProgress(ctx, rt::arg(a, 0)); }));
  impl.set("math", mathTable());
}

}  // namespace qv
