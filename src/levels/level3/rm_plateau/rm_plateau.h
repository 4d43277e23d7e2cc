// The plateau: the room's declaration (its takes, uses and the plate's click, its story steps and
// the zone end of Zediza's things), the bag lock in that zone, and the two conversations with
// Ridezov and Zediza.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/solvers.h"

namespace qv::level3::plateau {

inline constexpr const char* kRoom = "rm_plateau";
inline constexpr const char* kStuff = "zz_zedizasstuff";
inline constexpr const char* kStuffGate = "gzz_plateau_zedizasstuff";
inline constexpr const char* kDebris = "zz_debris";
inline constexpr const char* kDebrisGate = "gzz_plateau_debris";
inline constexpr const char* kGameGate = "gmg_plateau_deactivation";
inline constexpr const char* kDialog1 = "obj_plateau_dialog_zedizaandridezov1";
inline constexpr const char* kDialog2 = "obj_plateau_dialog_zedizaandridezov2";

// The bag lock: the order its buttons open in, first press first.
inline constexpr const char* kLockWin = "win_zedizasstuff";
inline constexpr int kLockOrder[] = {2, 4, 1, 3};
inline constexpr int kLockButtons = 4;
std::string lockButton(int n);

// The plateau's takes, uses and click in the order its Init writes them, then its story steps.
kit::RoomDecl declaration();
// The lock's win: its hint record and the part that opens the bag.
kit::RoomDecl lockWinDecl();

// The four buttons on Zediza's bag. The right presses so far are the very `state` list of the
// entry "win_zedizasstuff", always a beginning of the order; a wrong press only shakes its
// button. The buttons answer once the bag code is used.
class BagLock : public kit::ZonePuzzle {
 public:
  explicit BagLock(Context& ctx);

  void clickButton(int num);
  // The right presses saved so far.
  std::vector<int> pressed() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
};

// The two conversations: the first (after the scroll) ends in the scene with the bag code, the
// second (after the activation) with the cracked, trembling ground.
class Dialogues : public std::enable_shared_from_this<Dialogues> {
 public:
  // `tremor` starts the room's tremor, which the second conversation's closing sets off.
  Dialogues(Context& ctx, std::function<void()> tremor);
  // Publishes the bodies' continues and the two skips.
  void install(const rt::Binder& op);
  // Dialogue n (1 or 2) begins; the caller holds the lock, which the conversation releases.
  void begin(int n);

 private:
  void closes(int n, bool skipped);

  Context& ctx_;
  std::function<void()> tremor_;
  std::array<std::shared_ptr<talk::Conversation>, 2> talk_;
};

// The bag lock as a player opens it: the next button of the module's own order after the
// presses saved, once it takes input.
solve::Solver lockSolver();

}  // namespace qv::level3::plateau
