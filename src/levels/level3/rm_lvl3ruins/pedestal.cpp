// The pedestal's two puzzles in the zone "zz_pedestal": the six-item search, lit by the old
// lighter, and the five-part cover, played once the hint parts are placed.
#include <cmath>

#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv::level3::ruins {

namespace {

constexpr const char* kPanel = "obj_pedestal_miniho_interface";
constexpr const char* kItems = "obj_pedestal_miniho";
constexpr const char* kFindSound = "aud_game_miniho_click";
constexpr const char* kWinSound = "aud_game_miniho_win";
// Time of the last key in a find's fades. The item, its shadow, its text and its line all end
// here, so the step chained to the item's fade runs when the others have finished too.
constexpr double kFound = 1.2;

constexpr const char* kParts = "obj_pedestal_cover_parts";
constexpr const char* kDragLayer = "obj_pedestal_cover_drag";
constexpr double kGlide = 0.3;
constexpr double kDisplacedWait = 0.1;
// Where the displaced part is dropped anew: the middle of the zone, near no place.
constexpr pf::Vec2 kDisplacedDrop = {512, 350};

std::string numbered(const char* stem, int n, const char* suffix = "") {
  return std::string(stem) + std::to_string(n) + suffix;
}
std::string line(int n) {
  return numbered("spr_pedestal_miniho_line_", n);
}
std::string text(int n) {
  return numbered("txt_pedestal_miniho_", n);
}

}  // namespace

std::string searchItem(int n) {
  return numbered("spr_pedestal_miniho_item_", n);
}
std::string coverPart(int n) {
  return numbered("spr_pedestal_cover_part_", n);
}
std::string coverTarget(int n) {
  return numbered("obj_pedestal_cover_partplace_", n);
}

// Each op is wrapped in `when(won, ...)`, so the list describes the zone after the win. It removes
// the same items and shadows that `drawScene` removes one by one while the search is still
// running.
kit::RoomDecl searchWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  EventDecl e{.name = kSearchWin, .family = Family::Plain};
  e.record = HintRecord{
      .type = "click", .usePlace = searchItem(1), .zz = kPedestal, .zzGate = kPedestalGate};
  const Cond won = ifDone({kSearchWin});
  std::vector<Op> ops;
  for (int n = 1; n <= kSearchItems; ++n) {
    ops.push_back(when(won, del(searchItem(n))));
    ops.push_back(when(won, del(searchItem(n) + "_sh")));
  }
  for (const char* o : {kPanel, kItems, "spr_lvl3ruins_pedestal_hoitems"})
    ops.push_back(when(won, del(o)));
  // The win's animation ends where a rebuilt zone shows it.
  ops.push_back(when(won, frameEnd("anm_pedestal_coveritems")));
  // With the search won, the bracelet is shown and takes input, and so does the spot where the
  // hint parts are used. That use, "use_hintpart", is what makes the cover puzzle ready.
  ops.push_back(when(won, activate("gfx_pedestal_antiquebracelet")));
  ops.push_back(when(won, input("spr_pedestal_antiquebracelet")));
  ops.push_back(when(won, input("obj_pedestal_use_hintpart")));
  e.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  d.events = {e};
  return d;
}

kit::RoomDecl coverWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  EventDecl e{.name = kCoverWin, .family = Family::Plain};
  // Part 1 and its place are just the starting hint; `checkWin` overwrites both fields with the
  // first part that is off its win place.
  e.record = HintRecord{.type = "use",
                        .invObj = coverPart(1),
                        .usePlace = coverTarget(1),
                        .zz = kPedestal,
                        .zzGate = kPedestalGate};
  const Cond won = ifDone({kCoverWin});
  e.parts = {PartDecl{
      .kind = PartKind::Only,
      .ops = {when(won, del(kPedestalGate)), when(won, del("spr_lvl3ruins_pedestal_cover_1")),
              when(won, del("spr_lvl3ruins_pedestal_cover_1_over")),
              when(won, set(kDoorsGate,
                            {{prop::active, true}, {prop::input, true}, {prop::opacity, 1}})),
              when(won, set("anm_lvl3ruins_pedestal_cover", {{prop::frame, 400}})),
              // The zone is never opened again; rebuilt, it holds what the win left in it.
              when(won, frameEnd("anm_pedestal_cover", "func_pedestalcover_open"))}}};
  // A won cover must not be dragged, so input goes off for each part, whatever `drawScene` gave
  // it. The ops are appended here because their number follows `kCoverParts`.
  for (int n = 1; n <= kCoverParts; ++n)
    e.parts[0].ops.push_back(when(won, input(coverPart(n), false)));
  d.events = {e};
  return d;
}

// ---- the search ----

PedestalSearch::PedestalSearch(Context& ctx)
    : FlagPuzzle(ctx,
                 {.event = kSearchWin,
                  .zone = kPedestal,
                  .room = kRoom,
                  .ready = "use_oldlighter3",
                  .winDecl = searchWinDecl},
                 kSearchItems, searchItem) {}

void PedestalSearch::installControls(const rt::Binder& op) {
  op("ItemFound", [this](rt::Whole n) { itemFound(n); });
}

// The interface stays off while any find animates; the zone's items stay clickable.
void PedestalSearch::holdInput() {
  // Finds can overlap, so they are counted and the first one alone switches the interface off. Two
  // overlapping finds count 1, 2, then 1, 0 as they end, and the interface returns at 0.
  if (++animating_ == 1) calls::interface::interfaceSetInput(ctx_, false);
}

void PedestalSearch::releaseInput() {
  // The first test keeps the count from going below zero. While another find is still animating
  // this returns early, so the win is checked after the last fade and the win sequence does not
  // start over a vanishing item.
  if (animating_ > 0 && --animating_ > 0) return;
  calls::interface::interfaceSetInput(ctx_, true);
  checkWin();
}

void PedestalSearch::itemFound(int n) {
  auto b = board();
  // These refusals must stay ahead of `holdInput`: a return after it would leave the count raised
  // with no animation to lower it, and the interface would stay off.
  if (n < 1 || n > kSearchItems || !b || won() || found(n)) return;
  holdInput();
  common_audio::playSfx(ctx_, kFindSound);
  // The find is recorded before its animation starts, so the board does not depend on the fade
  // being played to its end.
  b->set(n, 1);
  auto& s = ctx_.pf.scene;
  const std::string item = searchItem(n);
  if (s.exists(item)) s.setProp(item, prop::input, false);
  // Fully visible until 0.8, then gone by 1.2. The hold leaves time for the two pulses in scale,
  // and the item and its shadow share these keys so that they vanish together.
  const std::vector<pf::Key> fading = {{0, 0, {1}}, {0.8, 0, {1}}, {kFound, 0, {0}}};
  kit::start(ctx_, kit::track(item, prop::scale,
                              {{0, 0, {1, 1}},
                               {0.2, 0, {1.1, 1.1}},
                               {0.4, 0, {1, 1}},
                               {0.6, 0, {1.1, 1.1}},
                               {0.8, 0, {1, 1}}}));
  kit::start(ctx_, kit::track(item + "_sh", prop::opacity, fading));
  kit::start(ctx_,
             kit::track(text(n), prop::tint,
                        {{0, 0, {1, 1, 1}}, {0.8, 0, {1, 1, 1}}, {kFound, 0, {0.4, 0.4, 0.4}}}));
  kit::start(ctx_,
             kit::track(line(n), prop::opacity, {{0, 0, {0}}, {0.8, 0, {0}}, {kFound, 0, {1}}}));
  // Of the tracks started for a find, this one carries the follow-up: its end gives back the hold
  // taken above. `keep` holds the puzzle alive until then, since the callback uses `this`.
  kit::chain(ctx_, {kit::track(item, prop::opacity, fading)},
             [this, keep = self<PedestalSearch>()] { releaseInput(); });
}

// Puts found items straight into the state their animation ends in: item and shadow gone, text
// tinted 0.4, line at opacity 1. Change the last keys in `itemFound` and these values together, or
// a reopened zone will look different from one just played.
void PedestalSearch::drawScene() {
  auto& s = ctx_.pf.scene;
  for (int n = 1; n <= kSearchItems; ++n) {
    if (!found(n)) continue;
    s.remove(searchItem(n));
    s.remove(searchItem(n) + "_sh");
    if (s.exists(text(n))) s.set(text(n), rt::Table{{prop::tint, rt::newList({0.4, 0.4, 0.4})}});
    if (s.exists(line(n))) s.setProp(line(n), prop::opacity, 1);
  }
}

void PedestalSearch::checkWin() {
  // Reached after each batch of finds. With items left, or the search already won, it just unlocks
  // input.
  if (!allSetElseHint() || won())
    return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  common_audio::playSfx(ctx_, kWinSound);
  kit::chain(ctx_,
             {kit::track(kPanel, prop::y, {{0, 0, {0}}, {0.6, 0, {120}}}),
              kit::sound(sfx("aud_zz_pedestal_items")), kit::play("anm_pedestal_coveritems")},
             [c = &ctx_] {
               // The event is marked done when the chain ends, not when the last item is found,
               // and before its handler runs. The callback captures the context alone and so does
               // not need the puzzle object.
               calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
               calls::cmn::setEventDone(*c, kSearchWin);
               calls::cmn::callEventHandler(*c, kSearchWin);
             });
}

// ---- the cover ----

PedestalCover::PedestalCover(Context& ctx)
    // Played in the pedestal's zone too; its controls are published as "zz_pedestal2".
    : ZonePuzzle(ctx, {.event = kCoverWin,
                       .zone = "zz_pedestal2",
                       .room = kRoom,
                       .ready = "use_hintpart",
                       .winDecl = coverWinDecl,
                       .start = {1, 2, 3, 4, 5}}) {}

void PedestalCover::installControls(const rt::Binder& op) {
  op("StartDrag", [this](rt::Whole n) { startDrag(n); });
  op("StopDrag", [this](rt::Whole n) { stopDrag(n); });
}

// Places count from 1, and 0 means no board or no number there. Test for a value below 1 before
// using `kCoverPlaces[place - 1]`.
int PedestalCover::placeOf(int n) const {
  auto b = board();
  return b ? static_cast<int>(b->get(n).num(0)) : 0;
}

// Accepts a saved board only if it is a permutation of the places. 2, 1, 3, 5, 4 passes; 2, 2, 3,
// 5, 4 fails at the second part because place 2 is already seen; 1.5 fails as not whole. A missing
// board or a wrong length also restarts it.
void PedestalCover::repairBoard() {
  auto b = board();
  bool seen[kCoverParts] = {};
  bool intact = b && static_cast<int>(b->list().size()) == kCoverParts;
  for (int n = 1; intact && n <= kCoverParts; ++n) {
    const rt::Value v = b->get(n);
    const double p = v.num(0);
    // The order matters: the range test comes before `seen` is indexed, so a bad saved number
    // cannot reach outside the array.
    intact = v.isNumber() && p >= 1 && p <= kCoverParts && p == std::floor(p) &&
             !seen[static_cast<int>(p) - 1];
    if (intact) seen[static_cast<int>(p) - 1] = true;
  }
  if (intact) return;
  restartBoard("the saved cover is no arrangement of its five places; it starts again");
}

// The only step that sets the parts' input: a part that reaches its win place during one
// opening stays draggable until the next.
void PedestalCover::drawScene() {
  auto& s = ctx_.pf.scene;
  for (int n = 1; n <= kCoverParts; ++n) {
    const std::string part = coverPart(n);
    const int p = placeOf(n);
    // A part without a valid place is left where it is, as there is no position to look up for it.
    if (!s.exists(part) || p < 1) continue;
    const pf::Vec2 at = kCoverPlaces[p - 1];
    s.set(part, rt::Table{{prop::x, at.x}, {prop::y, at.y}, {prop::input, !onWinPlace(n)}});
  }
}

// Also called by `stopDrag` for the displaced part, so it must work without a player's press. The
// part moves to the drag layer here and back to the parts' layer in `stopDrag`.
void PedestalCover::startDrag(int n) {
  if (n < 1 || n > kCoverParts) return;
  setCursor(ctx_, "CURSOR_DEFAULT");
  playSfx(ctx_, "aud_mmg_zz_pedestal_take");
  if (ctx_.pf.scene.exists(coverPart(n))) ctx_.pf.scene.attach(coverPart(n), kDragLayer);
}

void PedestalCover::glide(int n, pf::Vec2 from, pf::Vec2 to, std::function<void()> then) {
  kit::chain(ctx_, {kit::slide(coverPart(n), from, to, kGlide)}, std::move(then));
}

// Ends a drag at the pointer, or at `at` when the code itself drops a part. Dropped near another
// movable part it swaps places with it; otherwise it glides back to its own place. Both paths end
// in `checkWin`, which deals with the input lock taken here.
void PedestalCover::stopDrag(int n, std::optional<pf::Vec2> at) {
  auto b = board();
  if (n < 1 || n > kCoverParts || !b) return;
  auto& s = ctx_.pf.scene;
  if (s.exists(coverPart(n))) s.attach(coverPart(n), kParts);
  const pf::Vec2 field = at ? *at : ctx_.pf.pointer.position();
  const pf::Vec2 drop = {std::floor(field.x) + kCoverOffset.x,
                         std::floor(field.y) + kCoverOffset.y};
  int target = 0;
  for (int i = 1; i <= kCoverParts && !target; ++i) {
    // Parts already on their win place are no targets, so a solved part cannot be pushed out. The
    // dragged part is skipped too: dropped near its own place, it simply glides home.
    if (i == n || onWinPlace(i) || placeOf(i) < 1) continue;
    const pf::Vec2 p = kCoverPlaces[placeOf(i) - 1];
    // The reach is a square around the place with its edge excluded, and the lowest-numbered part
    // within reach wins.
    if (std::abs(drop.x - p.x) < kCoverReach && std::abs(drop.y - p.y) < kCoverReach) target = i;
  }
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  if (!target) {
    playSfx(ctx_, "aud_mmg_zz_pedestal_drop");
    const int own = placeOf(n);
    glide(n, drop, own >= 1 ? kCoverPlaces[own - 1] : drop,
          [this, keep = self<PedestalCover>()] { checkWin(); });
    return;
  }
  // Keep the old place before the board is written. If part 2 on place 4 is dropped on part 5 on
  // place 1, the board ends with part 2 on 1 and part 5 on 4.
  const int mine = placeOf(n);
  b->set(n, placeOf(target));
  b->set(target, mine);
  playSfx(ctx_, "aud_mmg_zz_pedestal_insert");
  // `placeOf(n)` already reads the swapped board here, so the part glides to the place it has just
  // won.
  glide(n, drop, kCoverPlaces[placeOf(n) - 1], [this, keep = self<PedestalCover>(), target] {
    calls::port::callFuncTimer(
        ctx_, kDisplacedWait,
        rt::trigger("rm_lvl3ruins.zz_pedestal2.displaced", [this, keep, target] {
          // The displaced part goes through an ordinary drag and drop. With no place in reach of
          // that point it finds no target, glides to its new place and runs `checkWin`. A drop
          // point within reach of a movable part, offset included, would start another swap.
          startDrag(target);
          stopDrag(target, kDisplacedDrop);
        }));
  });
}

void PedestalCover::checkWin() {
  for (int n = 1; n <= kCoverParts; ++n) {
    if (onWinPlace(n)) continue;
    // The hint follows the first part off its win place: with parts 1 and 2 home and 3 away, it
    // names part 3 and place 3.
    kit::setHintField(ctx_, kCoverWin, "inv_obj", coverPart(n));
    kit::setHintField(ctx_, kCoverWin, "use_place", coverTarget(n));
    return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  }
  if (won()) return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  // This lock outlasts the method. The room's `pedestalClose` lifts it after the cover's animation
  // and, where it plays, the Doors gate's fade.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  ctx_.pf.mobile.request("drag_mode", {1});
  // Must be done before the zone closes, because `pedestalClose` returns early unless this event
  // is done. The event's handler is called there, not here.
  calls::cmn::setEventDone(ctx_, kCoverWin);
  playSfx(ctx_, "aud_mmg_zz_pedestal_win");
  auto& s = ctx_.pf.scene;
  for (const char* o : {"spr_lvl3ruins_pedestal_cover_1", "spr_lvl3ruins_pedestal_cover_1_over"})
    if (s.exists(o)) s.setProp(o, prop::opacity, 0);
  kit::chain(ctx_, {kit::play("anm_pedestal_cover", "func_pedestalcover_open")},
             [c = &ctx_] { calls::common::closeSubRoom(*c); });
}

}  // namespace qv::level3::ruins
