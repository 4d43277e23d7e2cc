/*
 * Each click saves its berry's flag first and only then plays the flight, and the end of that
 * flight calls checkWin. Input stays locked from the click until checkWin, so berries fly one at a
 * time. Once all three flags are set, checkWin marks the win event done and raises its handler,
 * whose parts come from totemWinDecl. drawScene rebuilds the same picture from the saved flags
 * alone, without any flight.
 */
#include "levels/level3/rm_desert/ancienttotem.h"

#include <string>

#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"

namespace qv::level3::desert {

namespace {

constexpr const char* kShadow = "spr_ancienttotem_berries_sh";
// The last 0.1 s of the flight, from kHold to kFlight, swaps the flying berry for its gathered
// picture.
constexpr double kFlight = 0.5;
constexpr double kHold = 0.4;
constexpr pf::Vec2 kPoints[kBerries] = {{360, 194}, {399, 224}, {324, 198}};

std::string gatheredBerry(int n) {
  return "spr_ancienttotem_berry_2_" + std::to_string(n);
}
std::string roomBerry(int n) {
  return "spr_desert_ancienttotem_berry_" + std::to_string(n) + "_2";
}
// An opacity held at its first value until 0.4 s, at its second at 0.5 s.
kit::Step late(const std::string& object, double from, double to) {
  return kit::track(object, prop::opacity,
                    {{0, 0, {from}}, {kHold, 0, {from}}, {kFlight, 0, {to}}});
}

}  // namespace

std::string berry(int n) {
  return "spr_ancienttotem_berry_" + std::to_string(n);
}

// Berries count from 1, so berry 2 reads kPoints[1], {399, 224}; a number outside 1 to 3 gives the
// default point instead of reading past the array.
pf::Vec2 berryPoint(int n) {
  return n >= 1 && n <= kBerries ? kPoints[n - 1] : pf::Vec2{};
}

kit::RoomDecl totemWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  EventDecl e{.name = kTotemWin, .family = Family::Plain};
  e.record = HintRecord{.type = "click", .usePlace = berry(1), .zz = kTotem, .zzGate = kTotemGate};
  std::vector<Op> ops;
  for (int n = 1; n <= kBerries; ++n) {
    ops.push_back(del(berry(n)));
    ops.push_back(del(roomBerry(n)));
    ops.push_back(show(gatheredBerry(n)));
  }
  ops.push_back(show(kShadow));
  ops.push_back(input("obj_ancienttotem_berries"));
  ops.push_back(set("gfx_ancienttotem_berries", {{prop::active, true}, {prop::visible, true}}));
  ops.push_back(show("spr_desert_ancienttotem_berries"));
  ops.push_back(show("spr_desert_ancienttotem_berries_sh"));
  PartDecl part{.kind = PartKind::Only};
  // Each op is tied to the win itself, so the handler changes nothing unless the event is already
  // done when it runs.
  for (auto& op : ops) part.ops.push_back(when(ifDone({kTotemWin}), std::move(op)));
  e.parts = {std::move(part)};
  d.events = {e};
  return d;
}

AncientTotem::AncientTotem(Context& ctx)
    : FlagPuzzle(ctx,
                 {.event = kTotemWin,
                  .zone = kTotem,
                  .room = kRoom,
                  .ready = "use_longbranch",
                  .winDecl = totemWinDecl},
                 kBerries, berry) {}

void AncientTotem::installControls(const rt::Binder& op) {
  op("ClickBerry", [this](rt::Whole n) { clickBerry(n); });
}

void AncientTotem::clickBerry(int n) {
  auto b = board();
  if (n < 1 || n > kBerries || !b || won()) return;
  auto& s = ctx_.pf.scene;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  b->set(n, 1);
  // The shadow belongs to berry 2 whatever the order of the clicks; drawScene keeps the same rule.
  if (n == 2) kit::start(ctx_, late(kShadow, 0, 1));
  playSfx(ctx_, "aud_mmg_zz_ancienttotem_clickberry");
  s.remove(roomBerry(n));
  if (s.exists(berry(n))) s.setProp(berry(n), prop::input, false);
  const pf::Vec2 to = berryPoint(n);
  kit::start(ctx_, kit::track(berry(n), "position", {{0, 0, {0, 0}}, {kFlight, 0, {to.x, to.y}}}));
  kit::start(ctx_, late(gatheredBerry(n), 0, 1));
  // This track also ends at 0.5 s, so the check comes when the berry has landed.
  kit::chain(ctx_, {late(berry(n), 1, 0)}, [self = self<AncientTotem>()] { self->checkWin(); });
}

void AncientTotem::drawScene() {
  auto& s = ctx_.pf.scene;
  for (int n = 1; n <= kBerries; ++n) {
    if (!gathered(n)) continue;
    if (s.exists(berry(n))) s.set(berry(n), rt::Table{{prop::opacity, 0}, {prop::input, false}});
    if (s.exists(gatheredBerry(n))) s.setProp(gatheredBerry(n), prop::opacity, 1);
    if (n == 2 && s.exists(kShadow)) s.setProp(kShadow, prop::opacity, 1);
  }
}

void AncientTotem::checkWin() {
  const bool all = allSetElseHint();
  // The release stands before the early return, so a click that leaves berries over frees the
  // input too.
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  if (!all || won()) return;
  // Done must come before the handler, because the ops of totemWinDecl test this very event.
  calls::cmn::setEventDone(ctx_, kTotemWin);
  calls::cmn::callEventHandler(ctx_, kTotemWin);
}

}  // namespace qv::level3::desert
