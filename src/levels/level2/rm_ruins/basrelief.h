// The bas-relief in the ruins' zone "zz_basrelief": once the old chain and the wheel have opened
// its door, it is solved in three stages shown one at a time: three parts of the relief clicked,
// five loose pieces dragged each to within 25 px of its place, then six pieces dragged each onto
// its place's area. The stage and its parts' flags are the very `state` of the entry
// "win_basrelief", so a part or a piece is saved as it is clicked or let go, and a stage change
// before the door animation that follows it. There is no reset and no skip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/zone_puzzle.h"
#include "levels/level2/rm_ruins/drag_support.h"

namespace qv::level2::ruins {

inline constexpr const char* kBasrelief = "zz_basrelief";
inline constexpr const char* kBasreliefGate = "gzz_ruins_basrelief";
inline constexpr const char* kBasreliefWin = "win_basrelief";
inline constexpr int kStages = 3;

// How many parts stage s has: 3, 5, 6.
int stageParts(int stage);
std::string stageGroup(int stage);
std::string stage1Click(int part);
std::string stage1Anim(int part);
std::string reliefPiece(int stage, int piece);
std::string reliefPlace(int stage, int piece);
// Where a piece of stage 2 or 3 belongs and where a refused one flies back to, in the zone's
// space; the layout starts the loose pieces there.
pf::Vec2 piecePlace(int stage, int piece);
pf::Vec2 pieceReturn(int stage, int piece);
// The pointer is held inside the relief while a piece is dragged.
inline constexpr Bounds kReliefClamp = {-140, 335, -200, 210};
// Stage 2 takes a piece let go strictly within this many pixels of its place on both axes.
inline constexpr double kStage2Reach = 25;

// The event "win_basrelief": its hint record (on the current stage's first part left) and its
// part, which takes the relief away from the fire sphere.
kit::RoomDecl basreliefWinDecl();

class Basrelief : public kit::ZonePuzzle {
 public:
  explicit Basrelief(Context& ctx);

  // The chain and the wheel are in and the relief is not solved yet.
  bool playable() const;
  // While the relief is on screen the device's drag mode is off; every close turns it on.
  void preOpen() override;
  void open() override;
  void preClose() override;

  void clickPart(int part);
  void startDrag(int piece);
  void drag();
  void endDrag();

  int stage() const;
  std::vector<int> flags() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void startBoard(rt::Table& b) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  void completeStage(int stage);
  void setFlag(int part);

  int dragItem_ = 0;
  // The last point `drag` gave the dragged piece: where a release lets it go.
  pf::Vec2 dragItemPos_{};
};

}  // namespace qv::level2::ruins
