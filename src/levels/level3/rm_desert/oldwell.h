// The old well's ring puzzle in the zone "zz_oldwell": three rings on one centre, each turned by
// dragging it round, until all three stand upright. It plays like a minigame inside the zone
// (minigame buttons, reset, skip, the no-skip achievement); the rings' angles are the very
// `state` list of the entry "win_oldwell".
#pragma once

#include <array>
#include <memory>

#include "levels/common/room_kit/zone_puzzle.h"
#include "platform/types.h"

namespace qv::level3::desert {

inline constexpr const char* kOldWellWin = "win_oldwell";
inline constexpr int kRings = 3;
// The rings turn about this point of the game field: the open zone's centre (512, 350) moved by
// (129, 20).
inline constexpr pf::Vec2 kRingCentre = {641, 370};
// A ring stands upright within this of angle 0, once normalised.
inline constexpr double kTolerance = 0.2;
inline constexpr std::array<double, kRings> kRingStart = {1, 2, 3};

std::string ring(int n);
// The stored angle brought near the range (-2π, 2π): whole turns off, and an angle within 0.1 of
// a full turn taken to just round 0.
double normalizedAngle(double a);
// The turn a drag makes from its start vector to the pointer's, both measured from the centre
// pixel: the angle between them, counter-clockwise on screen positive; 0 when either is the
// centre pixel itself.
double dragTurn(pf::Vec2 start, pf::Vec2 now);

// The event "win_oldwell": its hint record and its part, which leaves the skeleton's hands to
// click and the well's miniature in the room view.
kit::RoomDecl oldWellWinDecl();

class OldWell : public kit::ZonePuzzle {
 public:
  explicit OldWell(Context& ctx);

  // The three things the mechanism lacks are in.
  bool ready() const;
  void open() override;
  void preClose() override;
  void close() override;

  void focusCircle(int n, bool enter);
  void clickCircle(int n);
  void startDragCircle();
  void onDragCircle();
  void stopDragCircle();

 protected:
  void installControls(const rt::Binder& op) override;
  void init() override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;
  void reset() override;
  void skip() override;

 private:
  double angle(int n) const;
  void setAngle(int n, double a);
  void normalize(int n);
  void winSequence();
  void win();
  pf::Vec2 fromCentre() const;

  int num_ = 0;
  double startAng_ = 0;
  pf::Vec2 startDr_{};
  double checkAng_ = 0;
};

}  // namespace qv::level3::desert
