// The zoom zones' grow and shrink: opacity, position and scale of the zone, the dim under it,
// and the same three key lists handed to the zone frame.
#include <memory>

#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kBlack = "spr_subroom_black_screen";

// Opacity the dim reaches, and the lengths of the grow and the shrink. `Init` puts these defaults
// back.
struct SubroomImplState {
  double blackAlpha = 0.8;
  double showTime = 0.5;
  double hideTime = 0.5;
};

// The frame anchors, in the order they are hung on the frame's grid.
constexpr const char* kAnchors[] = {
    "pnt_int_frame_subroom_rgt_bot", "pnt_int_frame_subroom_rgt_top",
    "pnt_int_frame_subroom_lft_top", "pnt_int_frame_subroom_lft_bot",
    "pnt_int_frame_subroom_top",     "pnt_int_frame_subroom_bot",
    "pnt_int_frame_subroom_lft",     "pnt_int_frame_subroom_rgt"};
// The frame's anchors hang on one of these two grids; `Show` picks it by its `free` flag and hides
// the other.
constexpr const char* kZoneGrid = "grd_int_frame_subroom_impl";
constexpr const char* kWidgetGrid = "grd_int_frame_subroom";

// The first three lists drive the zone and are also handed to the frame, so both move alike. `dim`
// is for the black screen alone.
struct Move {
  std::vector<pf::Key> opacity, position, scale, dim;
};

// One run of the zone's tracks; the opacity track's end tells `subroom`.
void play(Context& ctx, const rt::Value& id, const std::string& zone, const Move& m) {
  // One end callback is enough because `makeMove` gives the four tracks the same length. `id` is
  // captured by value, as the callback runs after this function has returned.
  auto& anim = ctx.pf.anim;
  anim.animate(
      zone, pf::Channel::Opacity, m.opacity, false,
      rt::bind("subroom_impl.end", [&ctx, id] { return calls::subroom::eventAnimEnd(ctx, id); }));
  anim.animate(zone, pf::Channel::Position, m.position, false, {});
  anim.animate(zone, pf::Channel::Scale, m.scale, false, {});
  anim.animate(kBlack, pf::Channel::Opacity, m.dim, false, {});
}

// The grow runs from the start point to the end point and eases in; the shrink goes back.
Move makeMove(const SubroomImplState& st, bool grow, pf::Vec2 beg, pf::Vec2 end) {
  // With the defaults, growing takes 0.5, brings scale and opacity from 0 to 1 and the dim from 0
  // to 0.8.
  if (grow) {
    const double t = st.showTime;
    return {twoKeys(t, 0, {0}, 1, {1}), twoKeys(t, 0, {beg.x, beg.y}, 1, {end.x, end.y}),
            twoKeys(t, 0, {0, 0}, 1, {1, 1}), twoKeys(t, 0, {0}, 0, {st.blackAlpha})};
  }
  // The points keep their meaning when shrinking: with a start of (100, 200) and an end of (500,
  // 400), the zone travels from (500, 400) back to (100, 200). A caller therefore passes them to
  // `Hide` in the same order as to `Show`.
  const double t = st.hideTime;
  return {twoKeys(t, 0, {1}, 0, {0}), twoKeys(t, 0, {end.x, end.y}, 0, {beg.x, beg.y}),
          twoKeys(t, 0, {1, 1}, 0, {0, 0}), twoKeys(t, 0, {st.blackAlpha}, 0, {0})};
}

// False (logged) without both points.
bool start(Context& ctx, const SubroomImplState& st, const rt::Value& step, const rt::Value& where,
           const rt::Value& from, const rt::Value& to, bool grow, Move& m) {
  // Both points are read before anything is animated, so a failed call leaves the zone and the dim
  // untouched and `m` unfilled. Callers must check the result before using `m`.
  const std::string zone = where.toString();
  pf::Vec2 beg, end;
  if (!readPoint(from, beg) || !readPoint(to, end)) {
    ctx.pf.log.write(std::string("subroom_impl.") + (grow ? "Show" : "Hide") + ": '" + zone +
                     "' needs a start and an end point");
    return false;
  }
  m = makeMove(st, grow, beg, end);
  play(ctx, step, zone, m);
  return true;
}

// Hands the frame the same keys the zone was given, converted by `keyList`; the dim is left out.
void frame(Context& ctx, bool grow, const Move& m) {
  if (grow)
    calls::interface::showFrameSubroom(ctx, keyList(m.opacity), keyList(m.position),
                                       keyList(m.scale));
  else
    calls::interface::hideFrameSubroom(ctx, keyList(m.opacity), keyList(m.position),
                                       keyList(m.scale));
}

// The operations share one state object by reference.
rt::TablePtr build(Context& ctx, const std::shared_ptr<SubroomImplState>& sp) {
  auto table = rt::newTable();
  SubroomImplState& st = *sp;
  const rt::Binder op(*table, "subroom_impl");
  op("Init", [&st] {
    // Assigns into the existing object rather than replacing it, so `Show` and `Hide` see the
    // restored defaults through the references they hold.
    st = SubroomImplState{};
    return rt::Value();
  });
  op("Show", [&ctx, &st](const rt::Value& step, const rt::Value& zone, const rt::Value& from,
                         const rt::Value& to, rt::Flag free) {
    Move m;
    // Without usable points the anchors, grids and frame stay as they were.
    if (!start(ctx, st, step, zone, from, to, true, m)) return;
    const char* grid = free ? kZoneGrid : kWidgetGrid;
    // Hung again on each showing, since the previous one may have used the other grid.
    for (const char* anchor : kAnchors) ctx.pf.scene.attach(anchor, grid);
    ctx.pf.scene.set(grid, rt::Table{{prop::visible, true}});
    // The grid not chosen is hidden, so a frame left from a showing of the other kind does not
    // remain visible.
    ctx.pf.scene.set(free ? kWidgetGrid : kZoneGrid, rt::Table{{prop::visible, false}});
    frame(ctx, true, m);
  });
  op("Hide", [&ctx, &st](const rt::Value& step, const rt::Value& zone, const rt::Value& from,
                         const rt::Value& to) {
    Move m;
    // Neither anchors nor grid visibility change here: the shrink plays on whichever grid the last
    // `Show` chose.
    if (start(ctx, st, step, zone, from, to, false, m)) frame(ctx, false, m);
  });
  // Publishes the dim's object name, so scripts can refer to it without repeating the string.
  table->set("BLACK", kBlack);
  return table;
}

}  // namespace

// Ties the state type to `build`, which receives the shared state and returns the module's table.
void registerSubroomImpl(Context& ctx, const char* assetPath, const char* name) {
  registerWithState<SubroomImplState>(ctx, assetPath, name, build);
}

}  // namespace qv
