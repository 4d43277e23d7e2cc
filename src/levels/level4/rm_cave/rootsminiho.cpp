// The roots' mini-HO: each find pulses and fades its thing out (the companion of items 1, 2 and 5
// fading in), the interface's input off while any find still plays; the last find's end tests
// the board once, and all five found light the crystal.
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"

namespace qv::level4::cave {

namespace {

// Keeps the find-the-things board as five flags in the saved state: a click sets its flag at once,
// the animations follow, and the board is tested when the count of running finds falls back to
// zero. That test either aims the hint at the first thing still missing or locks input, plays the
// crystal and raises the event. When the zone opens again, `preOpen` redraws an unfinished board
// from the flags, or sets the won crystal glowing until it is taken.
constexpr const char* kCrystal = "anm_roots_litcrystal";
constexpr const char* kFoundSound = "aud_game_miniho_click";

}  // namespace

std::string miniHoItem(int i) {
  return "spr_roots_miniho_item_" + std::to_string(i);
}

bool miniHoCompanion(int i) {
  return i == 1 || i == 2 || i == 5;
}

RootsMiniHo::RootsMiniHo(Context& ctx)
    : ZonePuzzle(ctx, {.event = "win_roots2",
                       .zone = kRoots,
                       .room = kRoom,
                       .ready = "use_staffoftruth",
                       .table = "zz_roots2",
                       .start = std::vector<double>(kMiniHoItems, 0)}) {}

void RootsMiniHo::installControls(const rt::Binder& op) {
  op("ItemFound", [this](rt::Whole num) { itemFound(num); });
}

// Without a board nothing counts as found.
bool RootsMiniHo::found(int i) const {
  auto b = board();
  return b && b->get(i).num(0) == 1;
}

void RootsMiniHo::itemFound(int num) {
  if (num < 1 || num > kMiniHoItems) {
    ctx_.pf.log.write("[warning] rm_cave.zz_roots2: no item " + std::to_string(num));
    return;
  }
  // A repeated click on a found thing stops here, so `running_` counts a thing once.
  if (found(num) || !board()) return;
  // Two overlapping finds take `running_` through 1, 2, 1, 0: input goes off at the first and
  // returns at the last.
  if (++running_ == 1) calls::interface::interfaceSetInput(ctx_, false);
  calls::cmn::playAudio(ctx_, chan::snd, common_audio::path(kFoundSound));
  // The flag is set ahead of the fade, so a redraw in the middle of it already treats the thing as
  // found.
  board()->set(num, 1);
  const std::string item = miniHoItem(num);
  kit::put(ctx_, item, {{prop::input, false}});
  if (miniHoCompanion(num))
    kit::start(ctx_, kit::track(item + "_right", prop::opacity,
                                {{0, 0, {0}}, {0.8, 0, {0}}, {1.2, 0, {1}}}));
  kit::start(
      ctx_,
      kit::track(item, prop::scale,
                 {{0, 0, {1}}, {0.2, 0, {1.1}}, {0.4, 0, {1}}, {0.6, 0, {1.1}}, {0.8, 0, {1}}}));
  kit::chain(ctx_, {kit::track(item, prop::opacity, {{0, 0, {1}}, {0.8, 0, {1}}, {1.2, 0, {0}}})},
             [me = self<RootsMiniHo>()] { me->hoUnlock(); });
}

void RootsMiniHo::hoUnlock() {
  if (running_ > 0) --running_;
  if (running_ != 0) return;
  calls::interface::interfaceSetInput(ctx_, true);
  checkWin();
}

void RootsMiniHo::checkWin() {
  for (int i = 1; i <= kMiniHoItems; ++i) {
    if (found(i)) continue;
    // With items 1 and 3 found, the hint moves to item 2.
    kit::setHintField(ctx_, event(), "use_place", miniHoItem(i));
    return calls::cmn::lockInput(ctx_, false);
  }
  // This lock lasts until the crystal's animation ends and `win` releases it.
  calls::cmn::lockInput(ctx_, true);
  level4::playSfx(ctx_, "aud_zz_roots_crystalappear");
  kit::chain(ctx_, {kit::play(kCrystal)}, [me = self<RootsMiniHo>()] { me->win(); });
}

void RootsMiniHo::win() {
  calls::cmn::lockInput(ctx_, false);
  calls::cmn::setEventDone(ctx_, event());
  calls::cmn::callEventHandler(ctx_, event());
  kit::playFree(ctx_, kCrystal, "func_litcrystal_anm");
}

void RootsMiniHo::preOpen() {
  if (!won())
    drawScene();
  else if (!kit::done(ctx_, "get_litcrystal"))
    kit::playFree(ctx_, kCrystal, "func_litcrystal_anm");
}

void RootsMiniHo::drawScene() {
  for (int i = 1; i <= kMiniHoItems; ++i) {
    if (!found(i)) continue;
    if (ctx_.pf.scene.exists(miniHoItem(i))) ctx_.pf.scene.remove(miniHoItem(i));
    if (miniHoCompanion(i)) kit::put(ctx_, miniHoItem(i) + "_right", {{prop::opacity, 1}});
  }
}

}  // namespace qv::level4::cave
