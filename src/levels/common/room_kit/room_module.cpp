#include "levels/common/room_kit/room_module.h"

#include "shared/calls/subroom.h"

namespace qv::kit {

const ZoneHooks& ZoneHooks::on(const char* hook, std::function<void()> f) const {
  setZoneHook(ctx_, zone_, hook, [owner = owner_, f = std::move(f)] {
    if (auto keep = owner.lock()) f();
  });
  return *this;
}

void RoomModule::install(const rt::Binder& op) {
  if (view_) {
    room_ = std::make_shared<Room>(ctx_, view_, rowHooks());
    room_->install(op);
  }
  installRoom(op);
  op(hook::kInit, [this] {
    init();
    if (room_) room_->declare();
  });
  op(hook::kLoad, [this] { load(); });
  op(hook::kPreOpen, [this] { preOpen(); });
  op(hook::kOpen, [this] { open(); });
  op(hook::kPreClose, [this] { preClose(); });
  op(hook::kClose, [this] { close(); });
}

ZoneHooks RoomModule::zone(const std::string& name) {
  calls::subroom::define(ctx_, name);
  return ZoneHooks(ctx_, name, weak_from_this());
}

}  // namespace qv::kit
