// The lounge of the party: Zediza's opening, the fortune teller's booth and the photo booth with
// their items, Ridezov's thread through the playing area into the video game and his first
// conversation after it, and the tablet photo's vision resumed here.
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
inline constexpr const char* kBooth = "zz_fortunetellerbooth";
inline constexpr const char* kBoothGate = "gzz_lounge_fortunetellerbooth";
inline constexpr const char* kPlayingArea = "zz_playingarea";
inline constexpr const char* kPlayingAreaGate = "gzz_lounge_playingarea";
inline constexpr const char* kPhotoBooth = "zz_photobooth";
inline constexpr const char* kPhotoBoothGate = "gzz_lounge_photobooth";
inline constexpr const char* kGameGate = "gmg_lounge_videogame";
inline constexpr const char* kNote = "obj_fortunetellerbooth_note";
// Where the prediction card's hint points: the card in the oracle, or on the open note.
inline constexpr const char* kCardInOracle = "spr_fortunetellerbooth_card";
inline constexpr const char* kCardOnNote = "spr_fortunetellerbooth_predictioncard";

// The room's events and their parts, for the chapter's checker.
kit::RoomDecl declaration();

// Ridezov's first conversation: Rick's sequence or the first continue hands over to the second
// phrase, which ends by its timer.
class Ridezov1 : public std::enable_shared_from_this<Ridezov1> {
 public:
  explicit Ridezov1(Context& ctx);
  // Publishes `dialog_ridezov1_beg`, `skip_dlg_ridezov1` and the continue.
  void install(const rt::Binder& op);
  // The conversation's start, once his group has faded in; the caller holds the lock.
  void begin();

 private:
  void rickEnds();
  void handOver();
  void ends();
  void skip();

  Context& ctx_;
  std::shared_ptr<talk::Conversation> talk_;
  bool handedOver_ = false;
  bool skipped_ = false;
};

// ---- Ridezov's thread (`ridezov.cpp`) ----
// From the gamepad's click until both of his items are taken, his conversation is the current
// dialogue whenever the player is in the lounge, which refuses every item drop there.
bool dialogueMarked(Context& ctx);
// The playing area's hooks: the first visit's scene, his holding out the card, his game, the
// joystick scene that offers the gamepad.
void playingAreaPreOpen(Context& ctx);
void playingAreaOpen(Context& ctx);
// He reacts in the room to the prediction card; input stays locked until it ends.
void withCardScene(Context& ctx);
// After the video game: his group comes into the room, and `talk` starts the conversation.
void afterGameScene(Context& ctx, std::function<void()> talk);
// Publishes the thread's handlers (the card, the gamepad, the pocket, the two items).
void installRidezov(Context& ctx, const rt::Binder& op);

}  // namespace qv::level2::lounge
