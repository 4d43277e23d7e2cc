// The magnifier search on the table: the map dragged under the fixed glass within its range, the
// hint following the map's offset, the six finds, and the search fading away at the win.
#include <cmath>
#include <string>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4arthursstudy/rm_lvl4arthursstudy.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv::level4::arthursstudy {

namespace {

constexpr const char* kEffect = "anm_tablewithartifacts_p_mho";
// Board positions count from 1: the found flags sit at 1 to 6 and the offset list at 7, which is
// also the board's full length.
constexpr int kOffsetAt = kItems + 1;

std::string panelIcon(int i) {
  return "spr_tablewithartifacts_miniho_panelitem_" + std::to_string(i);
}

// Both ends are excluded: an x of 223 passes and 224 does not.
bool inside(pf::Vec2 p) {
  return p.x > kMinX && p.x < kMaxX && p.y > kMinY && p.y < kMaxY;
}

// The finite test matters because infinity equals its own floor and would otherwise pass as whole.
bool wholeNumber(const rt::Value& v) {
  return v.isNumber() && std::isfinite(v.num()) && v.num() == std::floor(v.num());
}

}  // namespace

TableSearch::TableSearch(Context& ctx)
    : ZonePuzzle(ctx,
                 {.event = kSearchWin, .zone = kTable, .room = kRoom, .winDecl = searchWinDecl}) {}

void TableSearch::installControls(const rt::Binder& op) {
  op("StartMapDrag", [this] { startMapDrag(); });
  op("MapDrag", [this] { mapDrag(); });
  op("CheckHint", [this] { checkHint(); });
  op("ItemFound", [this](rt::Whole num) { itemFound(num); });
}

// A fresh board is six zeros and {0, 0}. That offset lies in no item's window, so the hint starts
// on the glass.
void TableSearch::startBoard(rt::Table& b) {
  for (int i = 1; i <= kItems; ++i) b.push(0);
  b.push(rt::Value(rt::newList({0, 0})));
}

// A board that is not six flags and an offset of whole pixels inside the range could not have
// been saved by play: it starts again.
void TableSearch::repairBoard() {
  auto s = board();
  // Each later test runs only while `sound` holds, so a null or short board is not indexed.
  bool sound = s && s->length() == static_cast<std::size_t>(kOffsetAt);
  for (int i = 1; sound && i <= kItems; ++i) {
    const rt::Value f = s->get(i);
    sound = f == rt::Value(0) || f == rt::Value(1);
  }
  const auto at = sound ? s->get(kOffsetAt).table() : nullptr;
  sound = at && at->length() == 2 && wholeNumber(at->get(1)) && wholeNumber(at->get(2)) &&
          inside({at->get(1).num(), at->get(2).num()});
  if (sound && !savedBoardUnreadable()) return;
  // No board and no unreadable save means there is nothing to repair, so no restart is made.
  if (!s && !savedBoardUnreadable()) return;
  restartBoard("the saved search is damaged; it starts again");
}

bool TableSearch::found(int i) const {
  auto s = board();
  return s && s->get(i) == rt::Value(1);
}

pf::Vec2 TableSearch::offset() const {
  auto s = board();
  auto at = s ? s->get(kOffsetAt).table() : nullptr;
  if (!at) return {};
  return {at->get(1).num(0), at->get(2).num(0)};
}

// Windows can overlap, and the lower number wins. At {20, 200} both item 1 (4 and 57 away) and
// item 6 (12 and 61 away) qualify: item 1 is named until it is found, then item 6.
std::string TableSearch::hintTarget() const {
  const pf::Vec2 at = offset();
  for (int i = 1; i <= kItems; ++i) {
    const pf::Vec2 h = kHintOffsets[i - 1];
    if (!found(i) && std::abs(at.x - h.x) < kWindow && std::abs(at.y - h.y) < kWindow)
      return searchItem(i);
  }
  return kGlass;
}

// Flooring keeps every dragged offset in whole pixels, which `repairBoard` demands of a saved one.
pf::Vec2 TableSearch::pointer() const {
  const pf::Vec2 p = ctx_.pf.pointer.position();
  return {std::floor(p.x) - kZoneCentre.x, std::floor(p.y) - kZoneCentre.y};
}

void TableSearch::place(pf::Vec2 at) {
  for (const char* layer : {kMap, kItemsLayer})
    if (ctx_.pf.scene.exists(layer))
      ctx_.pf.scene.set(layer, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
}

void TableSearch::drawScene() {
  auto& scene = ctx_.pf.scene;
  // The effect is kept aside for the next find.
  if (scene.exists(kEffect)) scene.attach(kEffect, kSearch);
  // `itemFound` leaves a found item in the scene with its input off; it is removed here, at the
  // next draw.
  for (int i = 1; i <= kItems; ++i) {
    if (!found(i)) continue;
    scene.remove(searchItem(i));
    scene.remove(panelIcon(i));
  }
  place(offset());
}

// Records the press point and the map's offset at that moment; `mapDrag` measures from both, so it
// depends on this having run first.
void TableSearch::startMapDrag() {
  if (!board() || won()) return;
  dif_ = pointer();
  startPos_ = offset();
  setCursor(ctx_, "CURSOR_DEFAULT");
  level4::playSfx(ctx_, "aud_mmg_zz_tablewithartifacts_click");
  ctx_.pf.pointer.startDrag(kMapHandle);
}

void TableSearch::mapDrag() {
  auto s = board();
  if (!s || won() || ctx_.pf.pointer.dragged() != kMapHandle) return;
  const pf::Vec2 now = pointer();
  // Measured from the press, not from the last move: pressed at {100, 50} with the map at {0, 0},
  // a pointer at {130, 40} gives {30, -10}.
  const pf::Vec2 to = {startPos_.x + now.x - dif_.x, startPos_.y + now.y - dif_.y};
  // A candidate outside either range holds the map on both axes.
  if (!inside(to)) return;
  // The board is written on each accepted move, so the offset is already stored when the drag
  // ends.
  s->set(kOffsetAt, rt::Value(rt::newList({to.x, to.y})));
  place(to);
}

void TableSearch::checkHint() {
  // The game started this drag, so it ends it.
  if (ctx_.pf.pointer.dragged() == kMapHandle) ctx_.pf.pointer.stopDrag();
  if (!board() || won()) return;
  // Once all six are found the loop falls through and the hint stays as it was.
  for (int i = 1; i <= kItems; ++i)
    if (!found(i)) return kit::setHintField(ctx_, kSearchWin, "use_place", hintTarget());
}

void TableSearch::itemFound(int num) {
  auto s = board();
  if (!s || won() || num < 1 || num > kItems || found(num)) return;
  calls::cmn::lockInput(ctx_, true);
  level4::playSfx(ctx_, "aud_mmg_zz_tablewithartifacts_take");
  // The flag is set before the effect plays, so a repeated call for this item is turned away above
  // and `hintTarget` skips it.
  s->set(num, 1);
  kit::start(ctx_, kit::fade(panelIcon(num), 1, 0, 0.3));
  auto& scene = ctx_.pf.scene;
  const std::string item = searchItem(num);
  if (scene.exists(kEffect) && scene.exists(item)) {
    scene.attach(kEffect, item);
    scene.set(kEffect, rt::Table{{prop::x, 0}, {prop::y, 0}});
  }
  if (scene.exists(item)) scene.setProp(item, prop::input, false);
  kit::chain(ctx_, {kit::play(kEffect)}, [self = self<TableSearch>()] { self->checkWin(); });
}

void TableSearch::checkWin() {
  // `itemFound` and the room's `showSearch` arrive with input locked, so each early return here
  // must unlock it.
  if (won() || !board()) return calls::cmn::lockInput(ctx_, false);
  for (int i = 1; i <= kItems; ++i) {
    if (found(i)) continue;
    kit::setHintField(ctx_, kSearchWin, "use_place", hintTarget());
    return calls::cmn::lockInput(ctx_, false);
  }
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::playAudio(ctx_, chan::snd, common_audio::path("aud_game_miniho_win"));
  auto& scene = ctx_.pf.scene;
  for (const char* o : {kScroll, "anm_tablewithartifacts_scroll_loupe"})
    if (scene.exists(o)) scene.setProp(o, prop::opacity, 0);
  if (scene.exists("obj_tablewithartifacts_forbrushmagnifier"))
    scene.setProp("obj_tablewithartifacts_forbrushmagnifier", prop::opacity, 1);
  // The win is recorded only after the fade. Until then the board holds six found flags with the
  // event undone, and a later call of this check runs the win again.
  kit::chain(ctx_, {kit::fade(kSearch, 1, 0, 0.6)}, [self = self<TableSearch>()] {
    Context& ctx = self->ctx_;
    calls::cmn::lockInput(ctx, false);
    ctx.pf.mobile.request("drag_mode", {1});
    calls::cmn::setEventDone(ctx, kSearchWin);
    calls::cmn::callEventHandler(ctx, kSearchWin);
  });
}

}  // namespace qv::level4::arthursstudy
