// The statue's fan in the study's zone "zz_statue": once the wine glass and the fan are in the
// statue's hands and the tree is lit, two clicks turn the fan and release the statue's light.
// The clicks are the very `state` list of the entry "win_statue".
#pragma once

#include <memory>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level2::ridezovsstudy {

inline constexpr const char* kStatue = "zz_statue";
inline constexpr const char* kStatueGate = "gzz_ridezovsstudy_statue";
inline constexpr const char* kStatueWin = "win_statue";
inline constexpr const char* kFan = "spr_statue_lefthand_fan";
inline constexpr int kFanClicks = 2;
inline constexpr double kFanStep = 0.15;  // radians a click turns the fan

// The event "win_statue": its hint record (the fan's click area) and its part, which leaves the
// ray in the room and, with the tree lit, opens the stained glass.
kit::RoomDecl statueWinDecl();

class Statue : public kit::ZonePuzzle {
 public:
  explicit Statue(Context& ctx);

  // Both items are in the statue's hands and its light is not yet released.
  bool playable() const;
  void preOpen() override;
  void open() override;

  void clickFan();
  int clicks() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void drawScene() override;
  void checkWin() override;

 private:
};

}  // namespace qv::level2::ridezovsstudy
