// The calendar on Ridezov's table in the study's zone "zz_ridezovstable": the calendar part sits
// on one of fourteen slots, and slot 7 opens the calendar box. In play the second of the two
// items laid on the table sets slot 7 at once; the part is dragged only when the zone opens on a
// profile saved with both items placed and no win. The slot is the very `state` list of the
// entry "win_ridezovstable".
#pragma once

#include <memory>

#include "levels/common/room_kit/zone_puzzle.h"
#include "platform/types.h"

namespace qv::level2::ridezovsstudy {

inline constexpr const char* kTable = "zz_ridezovstable";
inline constexpr const char* kTableGate = "gzz_ridezovsstudy_ridezovstable";
inline constexpr const char* kTableWin = "win_ridezovstable";
inline constexpr const char* kCalendarPart = "spr_ridezovstable_minigame_calendarpart";
inline constexpr const char* kCalendarHandle = "obj_ridezovstable_minigame_calendarpartdrag";
inline constexpr const char* kCalendarWinPlace = "obj_ridezovstable_minigame_winplace";
inline constexpr int kCalendarSlots = 14;
inline constexpr int kCalendarWinSlot = 7;

// A slot's point in the zone's space (origin at the game field's (512, 350)); 0 is the home point.
pf::Vec2 calendarSlot(int slot);

// The event "win_ridezovstable": its hint record (the part onto the win place) and its part,
// which leaves the box open and the part on the winning slot.
kit::RoomDecl calendarWinDecl();

class Calendar : public kit::ZonePuzzle {
 public:
  explicit Calendar(Context& ctx);

  // Both items are on the table and the box is shut.
  bool playable() const;
  void open() override;

  void startDrag();
  void onDrag();
  void stopDrag();
  // The second item laid on the table puts the part on the winning slot and judges it.
  void placeOnWinningSlot();

  int slot() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void drawScene() override;
  void checkWin() override;

 private:
  pf::Vec2 dragPoint() const;
  void put(pf::Vec2 at);
};

}  // namespace qv::level2::ridezovsstudy
