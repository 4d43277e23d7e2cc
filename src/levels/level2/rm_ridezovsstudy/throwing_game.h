// The throwing game in the study, once Zediza's third entry has ended: three items lie ready to
// throw at Rick, one a click; he dodges the first two throws, whatever their order, and the
// third hits him. Its win plays the jump video that leads into Ridezov's sentence puzzle. The
// thrown flags are the very `state` list of the entry "win_zediza5", kept as `state` of the
// room's table `mmg_zediza5`. There is no reset, skip or info.
#pragma once

#include <memory>
#include <string>

#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "runtime/bind.h"
#include "shared/context.h"

namespace qv::level2::ridezovsstudy {

class Ridezov2Puzzle;

inline constexpr const char* kThrowWin = "win_zediza5";
inline constexpr const char* kThrowGame = "mmg_zediza5";
inline constexpr int kThrowItems = 3;

std::string throwItem(int n);

// The event "win_zediza5": its hint record (the next item to throw) and its two parts, the
// study's miniature and the room's, which puts Ridezov's dialogue in the game's place.
kit::RoomDecl throwWinDecl();

class ThrowingGame : public kit::ZonePuzzle {
 public:
  ThrowingGame(Context& ctx, std::shared_ptr<Ridezov2Puzzle> next);

  // The thrown items gone from the scene.
  void drawScene() override;
  void checkWin() override;
  void clickItem(int n);
  // The jump video, then Ridezov's dialogue faded in and his first line; the room publishes it
  // as `dialog_zediza5_vid`.
  void jumpVideo();

  int thrown() const;
  bool isThrown(int n) const;

 protected:
  // `mmg_zediza5.ClickItem`.
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;

 private:
  std::shared_ptr<Ridezov2Puzzle> next_;
};

}  // namespace qv::level2::ridezovsstudy
