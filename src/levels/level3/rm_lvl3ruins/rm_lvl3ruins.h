// The ruins: the room's declaration (its takes, its eight uses, the guardian's first click and
// the story steps), the guardian's conversation, and the pedestal's two puzzles played one after
// the other in the same zone: the six-item search and the five-part cover.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "levels/level3/rm_desert/flag_board.h"
#include "platform/types.h"
#include "shared/solvers.h"

namespace qv::level3::ruins {

inline constexpr const char* kRoom = "rm_lvl3ruins";
inline constexpr const char* kPedestal = "zz_pedestal";
inline constexpr const char* kPedestalGate = "gzz_lvl3ruins_pedestal";
inline constexpr const char* kGuardianStatue = "zz_guardianstatue";
inline constexpr const char* kGuardianGate = "gzz_lvl3ruins_guardianstatue";
inline constexpr const char* kMageStatue = "zz_magestatue";
inline constexpr const char* kMageGate = "gzz_lvl3ruins_magestatue";
inline constexpr const char* kWarriorStatue = "zz_warriorstatue";
inline constexpr const char* kWarriorGate = "gzz_lvl3ruins_warriorstatue";
inline constexpr const char* kDialog = "obj_lvl3ruins_dialog_guardian2";
inline constexpr const char* kDoorsGate = "gho_lvl3ruins_doors";
inline constexpr const char* kTree = "anm_lvl3ruins_tree_open";
inline constexpr const char* kAfterAmulets = "opn_lvl3ruinsafteramulets";

// The room's takes, uses and click in the order its Init writes them, then its story steps.
kit::RoomDecl declaration();
// The three statues faded out for the tree, which shows.
void statuesGiveWay(Context& ctx);

// ---- the search ----
inline constexpr const char* kSearchWin = "win_pedestal";
inline constexpr int kSearchItems = 6;
std::string searchItem(int n);  // item n's picture
kit::RoomDecl searchWinDecl();

// The six things listed on the pedestal's panel: a find animates its picture away and strikes its
// line through; finds may overlap, the interface's input stays off while any animates, and the
// win test waits for the last of them. The flags are the very `state` of "win_pedestal".
class PedestalSearch : public desert::FlagPuzzle {
 public:
  explicit PedestalSearch(Context& ctx);

  void itemFound(int n);
  bool found(int n) const { return flag(n); }
  // Finds animating now.
  int animating() const { return animating_; }

  void checkWin() override;

 protected:
  void installControls(const rt::Binder& op) override;
  void drawScene() override;

 private:
  void holdInput();
  void releaseInput();

  int animating_ = 0;
};

// ---- the cover ----
inline constexpr const char* kCoverWin = "win_pedestal2";
inline constexpr int kCoverParts = 5;
// The places in the parts' container, place n at kCoverPlaces[n - 1].
inline constexpr pf::Vec2 kCoverPlaces[kCoverParts] = {
    {-150, 35}, {-10, 103}, {115, 45}, {72, -103}, {-76, -82}};
// Part i lies on its win place when it lies on place kCoverSolved[i - 1].
inline constexpr int kCoverSolved[kCoverParts] = {2, 4, 5, 3, 1};
// A drop counts for a place strictly inside this distance in x and in y.
inline constexpr double kCoverReach = 30;
// The pointer in the open zone, moved into the parts' space.
inline constexpr pf::Vec2 kCoverOffset = {-512 + 15, -350 + 5};
std::string coverPart(int n);
std::string coverTarget(int n);  // the hint's target for part n: its win place
kit::RoomDecl coverWinDecl();

// The five cover parts, swapped by dragging one onto the place of another until each lies on its
// win place. The board is the very `state` of "win_pedestal2": the place each part lies on.
class PedestalCover : public kit::ZonePuzzle {
 public:
  explicit PedestalCover(Context& ctx);

  void startDrag(int n);
  // The drop at `at` in the game field, or at the pointer.
  void stopDrag(int n, std::optional<pf::Vec2> at = std::nullopt);
  // The place part n lies on, as saved.
  int placeOf(int n) const;
  bool onWinPlace(int n) const { return placeOf(n) == kCoverSolved[n - 1]; }

  void checkWin() override;

 protected:
  void installControls(const rt::Binder& op) override;
  // A saved board that is no arrangement of the five places starts again.
  void repairBoard() override;
  void drawScene() override;

 private:
  void glide(int n, pf::Vec2 from, pf::Vec2 to, std::function<void()> then);
};

// ---- the guardian ----
// The guardian's three lines, continued or skipped, both ending with the first hint part held
// out and the zone gates alive.
class GuardianTalk : public std::enable_shared_from_this<GuardianTalk> {
 public:
  explicit GuardianTalk(Context& ctx);
  // Publishes the continues and the skip.
  void install(const rt::Binder& op);
  // The conversation begins; it takes over the caller's lock.
  void begin();

 private:
  void closes(bool skipped);

  Context& ctx_;
  std::shared_ptr<talk::Conversation> talk_;
};

// The pedestal's cover: the first part off its win place dragged onto that place.
solve::Solver coverSolver();

}  // namespace qv::level3::ruins
