// The altar of elements in the ruins' zone "zz_altarofelements": once the moon metal, both
// spheres and the history textbook lie on it, four of its objects are dragged in five fixed
// actions (the metal into the pan, the pan onto the fire and then onto the cube, the cube onto
// the ice, the hammer onto the cube), each one a step of making the all-seeing eye. The next
// action is the very `state` list of the entry "win_altarofelements", raised at the drop. There
// is no reset and no skip, and the device's drag mode is left alone.
#pragma once

#include <memory>
#include <string>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level2::ruins {

inline constexpr const char* kAltar = "zz_altarofelements";
inline constexpr const char* kAltarGate = "gzz_ruins_altarofelements";
inline constexpr const char* kAltarWin = "win_altarofelements";
inline constexpr int kAltarActions = 5;
inline constexpr int kAltarObjects = 4;

// The objects by the numbers the layout passes: 1 metal, 2 pan, 3 cube, 4 hammer.
struct AltarObject {
  const char* word;
  pf::Vec2 home;  // in the zone's space
};
const AltarObject& altarObject(int num);
std::string altarPicture(int num);

// One action: the object dragged and the target it must overlap.
struct AltarAction {
  int object;
  const char* target;  // the target's full name
};
const AltarAction& altarAction(int action);

// The event "win_altarofelements": its hint record (on the next action) and its part, which
// leaves the eye made on the altar, in the zone and in the room.
kit::RoomDecl altarWinDecl();

class AltarOfElements : public kit::ZonePuzzle {
 public:
  explicit AltarOfElements(Context& ctx);

  // The four items lie on the altar and it is not won yet.
  bool playable() const;
  // The zone is drawn at every opening, also once won.
  void preOpen() override;
  void open() override;
  // The room's picture of the altar follows the zone.
  void preClose() override;
  // The altar's picture in the room, from the board: the room's entry draws it too.
  void drawSceneLoc();

  void startDrag(int num);
  void drag();
  void drop();

  // The next action, 1 to 5; 6 once all five are done.
  int next() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  void succeed(int action, int num);
  void fail(int num);
  void win();

  int dragItem_ = 0;
};

}  // namespace qv::level2::ruins
