// The lounge on the room frame; for now its part is Ridezov's first conversation
// (`ridezov1_dialogue.cpp`).
#include "levels/level2/rm_lounge/rm_lounge.h"

#include "levels/common/room_kit/room_module.h"

namespace qv {

namespace level2::lounge {

kit::RoomDecl declaration() {
  return {.room = kRoom};
}

namespace {

class RmLounge : public kit::RoomModule {
 public:
  explicit RmLounge(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        ridezov1_(std::make_shared<Ridezov1>(ctx)) {}

 protected:
  void installRoom(const rt::Binder& op) override { ridezov1_->install(op); }

 private:
  std::shared_ptr<Ridezov1> ridezov1_;
};

}  // namespace

}  // namespace level2::lounge

void registerRmLounge(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::lounge::RmLounge>(ctx, assetPath, name);
}

}  // namespace qv
