// The black screen of the room switch. `change_inprogress` sits on the module table because the
// item drop test reads it there.
#include <memory>

#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/room.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kBlack = "spr_room_black_screen";

struct RoomImplState {
  double fadeTime = 1.0;  // both halves together
};

// The handlers live inside the table they write to, so they hold it by a weak pointer. A strong
// one would make the table own itself, and it would never be freed.
rt::TablePtr build(Context& ctx) {
  auto table = rt::newTable();
  auto st = std::make_shared<RoomImplState>();
  std::weak_ptr<rt::Table> self = table;
  auto setBusy = [self](bool on) {
    if (auto t = self.lock()) t->set("change_inprogress", on);
  };
  // Each half lasts fadeTime / 2, so a fadeTime of 1.0 gives 0.5 to darken and 0.5 to clear. The
  // time is read when the fade starts, not when the handler is bound.
  auto fade = [&ctx, st](double from, double to, pf::Handler end) {
    placeRoomBlack(ctx, kBlack);
    ctx.pf.anim.animate(kBlack, pf::Channel::Opacity, twoKeys(st->fadeTime / 2, 0, {from}, 0, {to}),
                        false, std::move(end));
  };
  const rt::Binder op(*table, "room_impl");
  op("Init", [st, setBusy, self] {
    st->fadeTime = 1.0;
    if (auto t = self.lock()) t->set("BLACK_NAME", kBlack);
    setBusy(false);
    return rt::Value();
  });
  // The flag goes up before the fade starts, and nothing here takes it down again: it stays true
  // through the switch until the end of HideBlack or a new Init.
  op("ShowBlack", [&ctx, fade, setBusy](const rt::Value& id) {
    setBusy(true);
    fade(0, 1, rt::bind("room_impl.ShowBlack.end", [&ctx, id] {
           return calls::room::eventAnimEnd(ctx, id);
         }));
  });
  // The step's end runs before the flag clears.
  op("HideBlack", [&ctx, fade, setBusy](const rt::Value& id) {
    fade(1, 0, rt::bind("room_impl.HideBlack.end", [&ctx, id, setBusy] {
           calls::room::eventAnimEnd(ctx, id);
           setBusy(false);
           return rt::Value();
         }));
    return rt::Value();
  });
  // Both fields are also set at build time, so a reader finds them even before Init has run.
  table->set("BLACK_NAME", kBlack);
  table->set("change_inprogress", false);
  return table;
}

}  // namespace

void registerRoomImpl(Context& ctx, const char* assetPath, const char* name) {
  ctx.rt.registerModule(assetPath, name, [&ctx](rt::Runtime&) { return build(ctx); });
}

}  // namespace qv
