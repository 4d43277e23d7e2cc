// The lounge of the party, begun: Ridezov's first conversation, after the video game's win.
#pragma once

#include <functional>
#include <memory>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_kit.h"
#include "runtime/bind.h"
#include "shared/context.h"

namespace qv::level2::lounge {

inline constexpr const char* kRoom = "rm_lounge";
inline constexpr const char* kDialog = "obj_lounge_dialog_ridezov1";

// The room's events and their parts, for the chapter's checker.
kit::RoomDecl declaration();

// Ridezov's first conversation: Rick's sequence or the first continue hands over to the second
// phrase, which ends by its timer.
class Ridezov1 : public std::enable_shared_from_this<Ridezov1> {
 public:
  explicit Ridezov1(Context& ctx);
  // Publishes `dialog_ridezov1_beg`, `skip_dlg_ridezov1` and the continue.
  void install(const rt::Binder& op);

 private:
  void begin();
  void rickEnds();
  void handOver();
  void ends();
  void skip();

  Context& ctx_;
  std::shared_ptr<talk::Conversation> talk_;
  bool handedOver_ = false;
  bool skipped_ = false;
};

}  // namespace qv::level2::lounge
