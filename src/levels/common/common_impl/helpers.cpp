// Name and text helpers of `common_impl`, the creation of missing event entries for one track,
// and the plane-geometry table `math`.
#include <cmath>
#include <numbers>

#include "levels/common/common_impl/common_impl.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Offers scripts text splitting, the filling of a progress track, and plane geometry on points
// passed as two-element lists. The geometry functions unpack such lists into Point, calculate in
// doubles and pack the result again; they keep no state. The two postfix calls do: each leaves its
// result in the shared CommonImplState as well as returning it. createMenuProgress works on the
// saved record and adds only what is absent.
struct Point {
  double x, y;
};
// Script lists count from 1, so x is element 1 and y is element 2.
Point point(const rt::Value& p) {
  return {p.get(1).num(), p.get(2).num()};
}
rt::Value pair(double x, double y) {
  return rt::newList({x, y});
}

double segmentLength(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// Cosine is subtracted, so angle 0 lies left of the centre: centre (0, 0) and radius 10 give (-10,
// 0) at angle 0 and (0, 10) at a quarter turn.
Point circlePoint(double cx, double cy, double radius, double angle) {
  return {cx - radius * std::cos(angle), cy + radius * std::sin(angle)};
}

rt::TablePtr mathTable() {
  auto math = rt::newTable();
  auto add = [&](const char* name, auto f) {
    math->set(name, rt::bind(std::string("math.") + name, std::move(f)));
  };
  add("FindSegmentPoint", [](const rt::Value& from, const rt::Value& to, const rt::Value& ratio) {
    const Point p = point(from), q = point(to);
    const double d = ratio.num();
    // The ratio is the part before the point over the part after it, not a fraction of the whole:
    // from (0, 0) to (9, 0) with ratio 2 gives 18 / 3 = 6, and ratio 1 gives the middle.
    return pair((p.x + d * q.x) / (1 + d), (p.y + d * q.y) / (1 + d));
  });
  add("FindSegmentLength", [](const rt::Value& from, const rt::Value& to) {
    return rt::Value(segmentLength(point(from), point(to)));
  });
  add("FindLineIntersection",
      [](const rt::Value& p1, const rt::Value& p2, const rt::Value& p3, const rt::Value& p4) {
        const auto [x1, y1] = point(p1);
        const auto [x2, y2] = point(p2);
        const auto [x3, y3] = point(p3);
        const auto [x4, y4] = point(p4);
        // Both lines count as endless. The line through (0, 0) and (2, 2) and the one through (0,
        // 2) and (2, 0) give x = -8 / -8 = 1; y is then read off the second line as (4 - 2) / 2 =
        // 1.
        const double x = ((x3 * y4 - x4 * y3) * (x2 - x1) - (x1 * y2 - x2 * y1) * (x4 - x3)) /
                         ((y1 - y2) * (x4 - x3) - (y3 - y4) * (x2 - x1));
        const double y = ((x4 * y3 - x3 * y4) - (y3 - y4) * x) / (x4 - x3);
        return pair(x, y);
      });
  add("FindTriangleApexAng", [](const rt::Value& apex, const rt::Value& b, const rt::Value& c) {
    const Point pa = point(apex), pb = point(b), pc = point(c);
    const double sa = segmentLength(pb, pc), sb = segmentLength(pa, pc), sc = segmentLength(pa, pb);
    // Law of cosines, in radians. Apex (0, 0) with (3, 0) and (0, 4) has sides 5, 4 and 3, so the
    // cosine is (16 + 9 - 25) / 24 = 0 and the angle is pi / 2.
    return rt::Value(std::acos((sb * sb + sc * sc - sa * sa) / (2 * sb * sc)));
  });
  add("FindCirclePoint",
      [](const rt::Value& x, const rt::Value& y, const rt::Value& radius, const rt::Value& angle) {
        const Point p = circlePoint(x.num(), y.num(), radius.num(), angle.num());
        return pair(p.x, p.y);
      });
  add("FindIrregularCirclePoint", [](const rt::Value& middle, const rt::Value& radius,
                                     const rt::Value& turn, const rt::Value& from) {
    const Point centre = point(middle), start = point(from);
    const double beta = std::atan(-start.y / start.x);
    // The start point is used as an offset from the centre. The arctangent covers only half a
    // circle, so a start right of the centre is shifted by pi to match circlePoint, whose zero is
    // on the left. With turn 0, centre (0, 0), radius 10 and start (3, 4) the result is (6, 8).
    const double angle = turn.num() + beta - (start.x > 0 ? std::numbers::pi : 0);
    const Point p = circlePoint(centre.x, centre.y, radius.num(), angle);
    return pair(p.x, p.y);
  });
  return math;
}

}  // namespace

std::string findStringLastSub(std::string_view text, std::string_view separator) {
  // An empty separator is found at position 0 and removes nothing, so without this return the loop
  // would never end.
  if (separator.empty()) return std::string(text);
  for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator))
    text.remove_prefix(at + separator.size());
  return std::string(text);
}

std::vector<std::string> stringDivide(std::string_view text) {
  std::vector<std::string> pieces;
  // Empty text gives no pieces at all, while empty pieces inside a text are kept: "a__b" gives
  // "a", "" and "b", and "a_" gives "a" and "".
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
    ctx.pf.log.write("common_impl.CreateMenuProgress: the saved record has no '" +
                     rt::excerpt(type.toString()) + "' track; no entries made");
    return;
  }
  // Existing entries stay as they are, so a repeated call never resets progress.
  for (const auto& event : names->list())
    if (!track->get(event).isTable()) track->set(event, rt::newTable({{"done", 0}, {"start", 0}}));
}

void installImplHelpers(rt::Table& impl, CommonImplState& st, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("FindStringLastSub", [&st](const rt::Value& text, const rt::Value& sub) {
    st.objectPostfix = findStringLastSub(text.toString(), sub.toString());
    return rt::Value(st.objectPostfix);
  });
  op("GetObjectPostfix", [&st](const rt::Value& obj) {
    st.objectPostfix = findStringLastSub(obj.str(), "_");
    return rt::Value(st.objectPostfix);
  });
  op("CreateMenuProgress", [&ctx](const rt::Value& menu) { createMenuProgress(ctx, menu); });
  impl.set("math", mathTable());
}

}  // namespace qv
