// The fire circle, where the story ends: the room's declaration (its four story events), the
// guardian's two dialogues and the last one of the guardian and Zediza.
#pragma once

#include <functional>
#include <memory>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_kit.h"

namespace qv::level3::firecircle {

inline constexpr const char* kRoom = "rm_firecircle";
inline constexpr const char* kGame = "mg_cardgame";
inline constexpr const char* kClickArea = "obj_firecircle_clk_onguardian";
inline constexpr const char* kGuardianDialog = "obj_firecircle_dialog_guardian3";
inline constexpr const char* kBody = "anm_firecircle_dialog_guardian3_body";
inline constexpr const char* kBodyWithTable = "anm_firecircle_dialog_guardian3_body_2";
inline constexpr const char* kLastDialog = "obj_firecircle_dialog_guardianandzediza";
inline constexpr const char* kLipsync = "vid_firecircle_dialog_guardianandzediza_lipsync1";
inline constexpr const char* kZedizaHead = "anm_firecircle_dialog_guardianandzediza_zediza_head";
inline constexpr const char* kLastTimer = "tmr_firecircle_dialog_guardianandzediza_timer";
inline constexpr double kLipsyncTime = 6.6;

// The room's four story events in the order its Init writes them.
kit::RoomDecl declaration();

// The three dialogues. The guardian speaks twice on one strip: before the card game (its end
// opens the table and sends the player to the game) and after it (its end is the fire crossing);
// the guardian and Zediza speak after the crossing (its end is the outro).
class Dialogues : public std::enable_shared_from_this<Dialogues> {
 public:
  struct Endings {
    std::function<void()> toGame;    // the table stands open
    std::function<void()> crossing;  // the fire crossing begins
    std::function<void()> outro;     // the last dialogue has left the screen
  };
  Dialogues(Context& ctx, Endings endings);
  // Publishes the continues and the three skips.
  void install(const rt::Binder& op);
  // The guardian's dialogue n (1 before the game, 2 after it); the caller's lock is taken over.
  void guardian(int n);
  // The dialogue of the guardian and Zediza; the caller's lock is taken over.
  void guardianAndZediza();

 private:
  void guardianCloses(int n, bool skipped);
  void lastCloses(bool skipped);

  Context& ctx_;
  Endings endings_;
  std::shared_ptr<talk::Conversation> guardian_;
  std::shared_ptr<talk::Conversation> last_;
};

}  // namespace qv::level3::firecircle
