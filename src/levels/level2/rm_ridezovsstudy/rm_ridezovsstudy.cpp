// Ridezov's study on the room frame; for now its part is Zediza's fifth conversation
// (`zediza5_dialogue.cpp`).
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"

#include "levels/common/room_kit/room_module.h"

namespace qv {

namespace level2::ridezovsstudy {

kit::RoomDecl declaration() {
  return {.room = kRoom};
}

namespace {

class RmRidezovsstudy : public kit::RoomModule {
 public:
  explicit RmRidezovsstudy(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        zediza5_(std::make_shared<Zediza5>(ctx)) {}

 protected:
  void installRoom(const rt::Binder& op) override { zediza5_->install(op); }
  void init() override {
    if (auto t = table()) t->set("phrase_num", 0);
  }

 private:
  std::shared_ptr<Zediza5> zediza5_;
};

}  // namespace

}  // namespace level2::ridezovsstudy

void registerRmRidezovsstudy(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::ridezovsstudy::RmRidezovsstudy>(ctx, assetPath, name);
}

}  // namespace qv
