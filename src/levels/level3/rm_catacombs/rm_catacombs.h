// The catacombs: the room's declaration (the lighter's light points, the obelisk, the fallen zone
// and the tombstone with their takes and uses, the first arrival), the light that follows the
// pointer in the dark, and the guardian encounter `mmg_lvl3guard` laid over the room.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "platform/types.h"
#include "shared/solvers.h"

namespace qv::level3::catacombs {

inline constexpr const char* kRoom = "rm_catacombs";
inline constexpr const char* kObelisk = "zz_obelisk";
inline constexpr const char* kObeliskGate = "gzz_catacombs_obelisk";
inline constexpr const char* kFallen = "zz_fallen";
inline constexpr const char* kFallenGate = "gzz_catacombs_fallen";
inline constexpr const char* kTombstone = "zz_tombstone";
inline constexpr const char* kTombstoneGate = "gzz_catacombs_tombstone";
inline constexpr const char* kDarkPlace = "obj_catacombs_use_oldlighter2";
inline constexpr const char* kLight = "obj_catacombs_lighter";
inline constexpr const char* kTimer = "tmr_catacombs_timer";
inline constexpr const char* kRuinsGate = "grm_catacombs_lvl3ruins";
inline constexpr const char* kDialog = "obj_catacombs_dialog_lvl3guard";
inline constexpr const char* kContinue = "obj_catacombs_dialog_lvl3guard_continue";
inline constexpr const char* kGuardWin = "win_lvl3guard";
inline constexpr int kLightPoints = 3;

// Light point n (1 to 3), its event and its darkness.
std::string lightPoint(int n);
std::string lightEvent(int n);
std::string darkness(int n);
// Every light point clicked: the room is lit.
bool lit(Context& ctx);

// Where the light stands for a pointer at `at`: floored to whole pixels, then held inside the
// room's picture.
pf::Vec2 lightAt(pf::Vec2 at);

// The catacombs' events in the order their Init writes them, the first arrival last.
kit::RoomDecl declaration();
// The encounter's win: its hint record and the part that opens the way to the ruins.
kit::RoomDecl guardWinDecl();

// ---- the guardian encounter ----
inline constexpr int kGuardScenes = 2;
inline constexpr int kGuardItems = 3;
// Where each item of each scene starts, and goes back to after a wrong drop.
inline constexpr std::array<std::array<pf::Vec2, kGuardItems>, kGuardScenes> kItemsStart = {{
    {{{948, 509}, {871, 168}, {796, 573}}},
    {{{389, 525}, {619, 261}, {474, 440}}},
}};
std::string guardScene(int s);
std::string guardItem(int s, int i);
std::string guardTarget(int s, int i);
std::string guardPlaced(int s, int i);

// The encounter, a board played in the room itself from the summoning staff's use until its win:
// its saved board is the very `state` of the entry "win_lvl3guard", the current scene (1 or 2)
// and the placed flags of each scene's three items; its controls are the table `mmg_lvl3guard`.
class Lvl3Guard : public kit::ZonePuzzle {
 public:
  explicit Lvl3Guard(Context& ctx);

  // The spirit rises and the guardian comes forth; phrase 1 follows.
  void appear();
  // Phrase n (1 to 4) of the guardian, and what its continue control leads to.
  void continued(int n);

  int scene() const;
  bool placed(int s, int i) const;

 protected:
  void installControls(const rt::Binder& op) override;
  void startBoard(rt::Table& t) override;
  // A damaged board starts the encounter's puzzle afresh rather than reading nonsense.
  void repairBoard() override;
  // The saved scene redrawn at an entry while the encounter runs.
  void drawScene() override;
  // The current scene judged: the hint moved on, the scene change or the win, else the lock
  // released.
  void checkWin() override;

 private:
  void phrase(int n);
  void clickItem(int i);
  void startDrag(int i);
  void stopDrag(int i);
  void setPlaced(int s, int i);
};

// The guardian's encounter as a player plays it: the continue control pressed whenever a press
// reaches it, and the first item of the current scene not yet placed dragged onto its own target.
solve::Solver guardContinue();
solve::Solver guardSolver();

}  // namespace qv::level3::catacombs
