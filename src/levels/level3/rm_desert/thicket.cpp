/*
 * Runs the thicket's search as a row of five flags: a find sets its flag and plays the item's
 * animation, and the end of that animation asks checkWin whether the row is full. A full row fades
 * the plants, records the win and calls its handler, whose effects thicketWinDecl holds as data.
 * Input is locked at each find and given back by checkWin, at once or after the fade. drawScene
 * removes the objects of the flags already set.
 */
#include "levels/level3/rm_desert/thicket.h"

#include <string>

#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/common_audio.h"

namespace qv::level3::desert {

namespace {

constexpr const char* kPlants = "anm_thicket_plants";
constexpr const char* kPanel = "obj_thicket_miniho_interface";
constexpr const char* kWinSound = "aud_game_miniho_win";
// Items 1 and 4 cast a shadow.
constexpr bool kShadow[kThicketItems] = {true, false, false, true, false};

// Builds an item's object name: part("spr", 4, "_sh") gives "spr_thicket_miniho_item_4_sh".
std::string part(const char* kind, int n, const char* suffix = "") {
  return std::string(kind) + "_thicket_miniho_item_" + std::to_string(n) + suffix;
}
std::string panelItem(int n) {
  return "spr_thicket_miniho_panelitem_" + std::to_string(n);
}
// Items count from 1 and the table from 0, so the range test must come before the lookup.
bool hasShadow(int n) {
  return n >= 1 && n <= kThicketItems && kShadow[n - 1];
}

}  // namespace

std::string thicketItem(int n) {
  return part("obj", n, "_clk");
}

kit::RoomDecl thicketWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  EventDecl e{.name = kThicketWin, .family = Family::Plain};
  e.record = HintRecord{
      .type = "click", .usePlace = thicketItem(1), .zz = kThicket, .zzGate = kThicketGate};
  // Each op below waits for the recorded win, so running this part earlier leaves the scene alone.
  const Cond won = ifDone({kThicketWin});
  e.parts = {PartDecl{.kind = PartKind::Only,
                      .ops = {when(won, del(kPlants)), when(won, del(kPanel)),
                              when(won, del("spr_desert_thicket_miniho")),
                              when(won, input("obj_thicket_underplants")),
                              when(won, input("obj_thicket_underplants_2"))}}};
  d.events = {e};
  return d;
}

Thicket::Thicket(Context& ctx)
    : FlagPuzzle(ctx,
                 {.event = kThicketWin,
                  .zone = kThicket,
                  .room = kRoom,
                  .ready = "use_machete",
                  .winDecl = thicketWinDecl},
                 kThicketItems, thicketItem) {}

void Thicket::installControls(const rt::Binder& op) {
  op("ItemFound", [this](rt::Whole n) { itemFound(n); });
}

void Thicket::itemFound(int n) {
  auto b = board();
  // These exits come before the lock, so a refused call cannot leave input held.
  if (n < 1 || n > kThicketItems || !b || won()) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  playSfx(ctx_, "aud_use_machete");
  b->set(n, 1);
  if (hasShadow(n)) kit::start(ctx_, kit::fade(part("spr", n, "_sh"), 1, 0, 0.3));
  kit::start(ctx_, kit::fade(panelItem(n), 1, 0, 0.3));
  if (ctx_.pf.scene.exists(thicketItem(n)))
    ctx_.pf.scene.setProp(thicketItem(n), prop::input, false);
  kit::chain(ctx_, {kit::play(part("anm", n))}, [self = self<Thicket>()] { self->checkWin(); });
}

void Thicket::drawScene() {
  auto& s = ctx_.pf.scene;
  for (int n = 1; n <= kThicketItems; ++n) {
    if (!found(n)) continue;
    s.remove(part("anm", n));
    s.remove(thicketItem(n));
    s.remove(panelItem(n));
    if (hasShadow(n)) s.remove(part("spr", n, "_sh"));
  }
}

void Thicket::checkWin() {
  if (!allSetElseHint() || won())
    return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  common_audio::playSfx(ctx_, kWinSound);
  // The win is recorded before the handler is called because the handler's ops test for it.
  kit::chain(ctx_, {kit::fade(kPlants, 1, 0, 0.6)}, [c = &ctx_] {
    calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
    calls::cmn::setEventDone(*c, kThicketWin);
    calls::cmn::callEventHandler(*c, kThicketWin);
  });
}

}  // namespace qv::level3::desert
