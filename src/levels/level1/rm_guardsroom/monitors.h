// The security monitors' camera switches in the guards' room: once the printout is taken, all
// three cameras must be off at once; the camera screen then shows camera 3 with the door opening
// and the zone closes itself. The three flags are the very `state` of the entry "win_monitors".
// There is no reset and no skip.
#pragma once

#include <functional>
#include <memory>

#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/context.h"

namespace qv::level1::guardsroom {

inline constexpr int kCameras = 3;

// The win's hint record (the first camera still on) and its part, which opens the way to the
// showroom. The zone's gate is not the win's: it goes with the eye of Horus as well.
kit::EventDecl monitorsWin();

// The board is {1, 1, 1} when the entry has none, or when a damaged profile holds anything else.
class Monitors : public kit::ZonePuzzle {
 public:
  // `won` runs as the win is set done, before the screen's last steps.
  Monitors(Context& ctx, std::function<void()> won);

  void clickScreen(int num);
  void clickButton(int num);

  bool on(int camera) const;
  int screen() const { return screen_; }

 protected:
  void installControls(const rt::Binder& op) override;
  // Camera 1 on the screen at every level load.
  void init() override { screen_ = 1; }
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  void doorStep();

  std::function<void()> won_;
  int screen_ = 1;
};

}  // namespace qv::level1::guardsroom
