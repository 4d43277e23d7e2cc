// What a hidden-object scene and a minigame share as modules: the script module "<kind>_<stem>"
// playing the one event "win_<stem>", whose declaration (hint record and parts) a toolkit room
// holds for the frame to install and for the chapter's checker to read.
#pragma once

#include <memory>
#include <string>

#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/self.h"
#include "shared/script_module.h"

namespace qv::kit {

class FrameModule : public ScriptModule, public EventFrame, public KeptBySelf<FrameModule> {
 public:
  // The win event as the chapter's checker reads it (record and parts).
  const RoomView& view() const { return room_->view(); }

 protected:
  FrameModule(Context& ctx, const std::string& kind, const std::string& stem, RoomDecl decl)
      : ScriptModule(ctx, kind + "_" + stem),
        EventFrame(ctx, "win_" + stem),
        room_(std::make_shared<Room>(ctx, std::move(decl))) {}

  Room& room() { return *room_; }

 private:
  std::shared_ptr<Room> room_;
};

}  // namespace qv::kit
