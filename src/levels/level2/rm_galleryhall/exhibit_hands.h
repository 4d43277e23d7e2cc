// The statue of four hands in the gallery hall's exhibit zone "zz_lvl2exhibit": once the strange
// photo is placed, each click turns one hand a tenth of a radian its own way until it stands at
// its target, and the four at their targets bring the statue alive and reveal the sword
// figurine and the antique comb. The clicks given to each hand are the very `state` list of the
// entry "win_lvl2exhibit". The zone has no Reset or Skip.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level2::galleryhall {

inline constexpr const char* kRoom = "rm_galleryhall";
inline constexpr const char* kExhibit = "zz_lvl2exhibit";
inline constexpr const char* kExhibitGate = "gzz_galleryhall_lvl2exhibit";
inline constexpr const char* kExhibitWin = "win_lvl2exhibit";
inline constexpr int kHands = 4;

struct Hand {
  double base;  // the rest angle, in radians
  int dir;      // +1 turns up, -1 the other way
  int clicks;   // to the target
};
const Hand& hand(int num);
// The angle a hand stands at after `clicks` clicks.
double handAngle(int num, int clicks);
std::string handPicture(int num);
// The hint's click target of a hand.
std::string handTarget(int num);

// The event "win_lvl2exhibit": its hint record and its part, which removes the puzzle and shows
// the statue alive with the two items it reveals.
kit::RoomDecl exhibitWinDecl();

class ExhibitHands : public kit::ZonePuzzle {
 public:
  explicit ExhibitHands(Context& ctx);

  void clickHand(int num);
  std::array<int, kHands> counts() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
};

}  // namespace qv::level2::galleryhall
