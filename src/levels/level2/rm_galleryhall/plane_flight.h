// The remote-controlled plane's flight in the gallery hall, once the plane is sent up: holding
// one of four arrows pans the camera view 3 px per drag update, and a release with the view in
// the window around its centre brings the plane to the lift's panel, whose button starts the
// lift and opens the way onto the gondola. The stage and the view's place are the very `state`
// of the entry "win_plane"; the room's table publishes the controls as `az_plane`.
#pragma once

#include <memory>
#include <string>

#include "levels/common/room_kit/event_frame.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "platform/types.h"

namespace qv::level2::galleryhall {

inline constexpr const char* kPlaneWin = "win_plane";
inline constexpr const char* kPlaneControls = "az_plane";
inline constexpr const char* kPlaneView = "obj_galleryhall_plane_back";
inline constexpr const char* kPlanePicture = "spr_galleryhall_plane_back";
inline constexpr const char* kLiftButton = "obj_galleryhall_plane_button_win";
// Where the view starts: on both upper bounds.
inline constexpr pf::Vec2 kPlaneStart = {427, 269};
inline constexpr double kPlaneStep = 3;

// Arrow 1 moves x up, 2 y up, 3 x down, 4 y down, one step per drag update.
bool arrowMovesX(int arrow);
double arrowStep(int arrow);
// A value the view may stand at on its axis: strictly inside the bounds.
bool insideBounds(bool x, double v);
// Both axes strictly inside the window around the centre.
bool insideWindow(pf::Vec2 at);
// The arrow that leads toward the window from a place outside it.
int arrowTowardWindow(pf::Vec2 at);
std::string arrowButton(int arrow);

// The event "win_plane": its hint record and its part, which removes the view and leaves the
// lift up with the gondola taking clicks.
kit::RoomDecl planeWinDecl();

struct PlaneBoard {
  int stage = 1;
  pf::Vec2 at = kPlaneStart;  // stage 1
  bool pressed = false;       // stage 2: the lift button pressed
};

// A board of the hall itself on the zone-puzzle frame, in play once the plane is up.
class PlaneFlight : public kit::ZonePuzzle {
 public:
  explicit PlaneFlight(Context& ctx);

  // The plane is up and the flight not yet won.
  bool flying() const;
  void drawScene() override;
  // The camera's endless sway; it ends with the view.
  void planeCamera();
  void checkWin() override;

  void focusArrow(int num, bool in);
  void clickArrow(int num);
  void movePlane();
  void stopMoving();
  void clickButton();

  PlaneBoard read() const;

 protected:
  // The public table `az_plane` with the controls.
  void installControls(const rt::Binder& op) override;
  // No arrow held.
  void init() override;
  void startBoard(rt::Table& b) override;
  // A damaged profile starts the flight again.
  void repairBoard() override;

 private:
  void write(const PlaneBoard& b);
  void startFlight();
  void toLift(pf::Vec2 from);
  void win();

  int currentArrow_ = 0;
};

}  // namespace qv::level2::galleryhall
