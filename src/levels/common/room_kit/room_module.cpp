/*
 * Wires a room module into the script runtime and supplies small steps for entering a room.
 * `install` builds the declared room if there is a view, binds its rows, then the puzzles'
 * controls, then the room's own handlers. The lifecycle hooks bound last call the virtual methods
 * later.
 */
#include "levels/common/room_kit/room_module.h"

#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/subroom.h"

namespace qv::kit {

void ambienceAlone(Context& ctx, const std::string& path) {
  calls::cmn::stopAllEnvBut(ctx, path);
  calls::cmn::playAudio(ctx, chan::env, path);
}

void playMorph(Context& ctx, int n) {
  if (calls::common_impl::isMorphAvailable(ctx, n)) calls::common_impl::animMorphObject(ctx, n);
}

bool firstOpening(Context& ctx, std::string_view stem) {
  const std::string event = "opn_" + std::string(stem);
  if (done(ctx, event)) return false;
  // Marked done before the handler runs, so code it reaches already finds the event done. For stem
  // "yard" the event is "opn_yard" and the text "yard_open".
  calls::cmn::setEventDone(ctx, event);
  calls::cmn::callEventHandler(ctx, event);
  calls::cmn::showBbt(ctx, std::string(stem) + "_open");
  return true;
}

const ZoneHooks& ZoneHooks::on(const char* hook, std::function<void()> f) const {
  setZoneHook(ctx_, zone_, hook, [owner = owner_, f = std::move(f)] {
    // `f` usually captures a bare `this`; `keep` holds the module alive until `f` returns, while
    // the weak capture avoids prolonging its life between calls.
    if (auto keep = owner.lock()) f();
  });
  return *this;
}

void RoomModule::install(const rt::Binder& op) {
  if (view_) {
    // `rowHooks` is virtual, so it is asked here and not in the constructor, where a derived
    // room's override would not be reached.
    room_ = std::make_shared<Room>(ctx_, view_, rowHooks());
    room_->install(op);
  }
  for (const auto& p : puzzles_) p->install(op.table());
  installRoom(op);
  op(hook::kInit, [this] {
    init();
    if (room_) room_->declare();
  });
  op(hook::kLoad, [this] {
    for (const auto& p : puzzles_) p->load();
    load();
  });
  op(hook::kPreOpen, [this] { preOpen(); });
  op(hook::kOpen, [this] { open(); });
  op(hook::kPreClose, [this] { preClose(); });
  op(hook::kClose, [this] { close(); });
}

ZoneHooks RoomModule::zone(const std::string& name) {
  calls::subroom::define(ctx_, name);
  // Needs a shared pointer to own the module already: called from a constructor, the weak pointer
  // would be empty and the zone's hooks would silently do nothing.
  return ZoneHooks(ctx_, name, weak_from_this());
}

}  // namespace qv::kit
