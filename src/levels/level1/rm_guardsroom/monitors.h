// The security monitors' camera switches in the guards' room: once the printout is taken, all
// three cameras must be off at once; the camera screen then shows camera 3 with the door opening
// and the zone closes itself. The three flags are the very `state` of the entry "win_monitors".
// There is no reset and no skip.
#pragma once

#include <functional>
#include <memory>

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"

namespace qv::guards {

inline constexpr int kCameras = 3;

// The win's hint record (the first camera still on) and its part, which opens the way to the
// showroom. The zone's gate is not the win's: it goes with the eye of Horus as well.
kit::EventDecl monitorsWin();

class Monitors : public std::enable_shared_from_this<Monitors> {
 public:
  // `won` runs as the win is set done, before the screen's last steps.
  Monitors(Context& ctx, std::function<void()> won);

  // Camera 1 on the screen at every level load.
  void init();
  // {1, 1, 1} when the entry has none, or when a damaged profile holds anything else.
  void load();
  void clickScreen(int num);
  void clickButton(int num);
  void drawScene();
  void checkWin();

  bool on(int camera) const;
  int screen() const { return screen_; }

 private:
  void doorStep();

  Context& ctx_;
  std::function<void()> won_;
  kit::PuzzleState state_;
  int screen_ = 1;
};

}  // namespace qv::guards
