// Isaac's room on the room frame; for now its part is Ridezov's third conversation
// (`ridezov3_dialogue.cpp`).
#include "levels/level2/rm_isaacsroom/rm_isaacsroom.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/rm_isaacsroom/ridezov3_dialogue.h"

namespace qv {

namespace level2::isaacsroom {

kit::RoomDecl declaration() {
  return {.room = kRoom};
}

namespace {

class RmIsaacsroom : public kit::RoomModule {
 public:
  explicit RmIsaacsroom(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, ridezov3())) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    std::weak_ptr<talk::Conversation> weak = talk_;
    talk_->onClose([weak](int) {
      if (auto t = weak.lock()) t->end(ridezov3Ending(), false);
    });
    // The caller holds the lock; the conversation releases it.
    op("dialog_ridezov3_beg", [this] { talk_->start(1); });
    op("skip_dlg_ridezov3", [this] {
      if (talk_->current() == 0) return;
      talk_->skip();
      talk_->end(ridezov3Ending(), true);
    });
  }

 private:
  std::shared_ptr<talk::Conversation> talk_;
};

}  // namespace

}  // namespace level2::isaacsroom

void registerRmIsaacsroom(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::isaacsroom::RmIsaacsroom>(ctx, assetPath, name);
}

}  // namespace qv
