// Ridezov's study: its frame, Zediza's fifth conversation (one phrase at each of its three
// entries) and the puzzles it hosts.
#pragma once

#include <memory>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_kit.h"
#include "runtime/bind.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::ridezovsstudy {

inline constexpr const char* kRoom = "rm_ridezovsstudy";
inline constexpr const char* kDialog = "obj_ridezovsstudy_dialog_zediza5";

kit::RoomDecl declaration();

// Zediza's fifth conversation: entry n (1 to 3, kept as `phrase_num` of the room) speaks phrase
// n; the first two fade a use place in, the third hands over to the throwing game.
class Zediza5 : public std::enable_shared_from_this<Zediza5> {
 public:
  explicit Zediza5(Context& ctx);
  // Publishes `dialog_zediza5_beg(n)`, `skip_dlg_zediza5` and the continue.
  void install(const rt::Binder& op);
  // Entry n begins; the caller holds the lock, which the conversation releases.
  void beginEntry(int n) { begin(rt::Value(n)); }

 private:
  void begin(const rt::Value& entry);
  int entry() const;
  void closes(bool skipped);
  void ends();
  void toTheGame();

  Context& ctx_;
  std::shared_ptr<talk::Conversation> talk_;
};

// The lamp tree: the lowest lamp not in place selected, then swapped with the one on its
// socket.
solve::Solver treeSolver();
// Ridezov's sentence puzzle: the right picture of the first frame not yet right dragged onto
// it; and, answered before any hint, its continue area whenever a press reaches it.
solve::Solver ridezov2Solver();
solve::Solver ridezov2Continue();

}  // namespace qv::level2::ridezovsstudy
