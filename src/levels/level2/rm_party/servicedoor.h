// The service door's keypad in the party room's zone "zz_servicedoor": five digits entered one
// by one open the door to the gallery hall. The digits entered so far are the very `state` list
// of the entry "win_servicedoor", so they survive leaving the zone and restarting the game. A
// wrong full entry is cut back to its correct leading digits; the zone has Reset and Skip.
#pragma once

#include <memory>
#include <vector>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level2::party {

inline constexpr const char* kServicedoor = "zz_servicedoor";
inline constexpr const char* kServicedoorGate = "gzz_party_servicedoor";
inline constexpr const char* kServicedoorWin = "win_servicedoor";
// The door code, first digit first.
inline constexpr int kDoorCode[] = {2, 7, 4, 9, 3};
inline constexpr int kCodeLength = 5;

std::string digitButton(int digit);

// The event "win_servicedoor": its hint record and its part, which opens the way to the
// gallery hall.
kit::RoomDecl serviceDoorWinDecl();

class ServiceDoor : public kit::ZonePuzzle {
 public:
  explicit ServiceDoor(Context& ctx);

  // The keypad takes digits once the make-up brush is used and until the door is open.
  bool live() const;
  void preOpen() override;
  // Shows the minigame buttons and judges what was entered.
  void open() override;
  // Hides the buttons, which keeps the skip time.
  void preClose() override;

  void focusButton(int num, bool in);
  void clickButton(int num);
  void reset() override;
  void skip() override;

  std::vector<int> entered() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  void startConditions();
  void win();
};

}  // namespace qv::level2::party
