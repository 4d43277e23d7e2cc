// The stage platform's screen in the party room's zone "zz_stageplatform": once the flash drive
// is in, five items are dragged each onto its own place; when all five stand there the zone
// closes and the crowd walks to the stage (the room's close plays that). The placed flags are
// the very `state` list of the entry "win_stageplatform", so each placement is saved at its drop.
// There is no reset and no skip.
#pragma once

#include <array>
#include <memory>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level2::party {

inline constexpr const char* kStageplatform = "zz_stageplatform";
inline constexpr const char* kStageplatformGate = "gzz_party_stageplatform";
inline constexpr const char* kStageplatformWin = "win_stageplatform";
inline constexpr int kStageItems = 5;

// Points of the puzzle's layers, whose origin is the zone's centre.
struct StageItem {
  pf::Vec2 home, place;
  // Where the shadow lies once placed: items 1 and 5 only.
  bool shadowMoves;
  pf::Vec2 shadow;
  // Item 4 has no shadow; the shadows of items 2 and 3 go with their placement.
  bool hasShadow;
};
const StageItem& stageItem(int num);
std::string stageItemPicture(int num);
std::string stageItemPlace(int num);

// The event "win_stageplatform": its hint record (on the first unplaced item) and its part,
// which leaves the solved screen and the scenery's items to take.
kit::RoomDecl stagePlatformWinDecl();

class StagePlatform : public kit::ZonePuzzle {
 public:
  explicit StagePlatform(Context& ctx);

  // While the puzzle is on screen the device's drag mode is off; the win or the zone's close
  // turns it on again.
  void open() override;
  void preClose() override;

  void startDrag(int num);
  void useItem(int num);

  std::array<bool, kStageItems> placed() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  bool playing() const;
};

}  // namespace qv::level2::party
