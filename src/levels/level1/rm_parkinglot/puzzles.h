// The car park's puzzles and Arthur's first dialogue, kept apart from the room's own events and
// sequences: the repair-works circuit in the zone "zz_repairworks", the cable-detector scan on
// the scan layer, and the picture-strip dialogue that opens a new game. The room module owns one
// `Puzzles`, publishes its handlers into its own table and hands it the steps of its own that
// these puzzles lead into.
#pragma once

#include <functional>
#include <memory>

#include "runtime/value.h"
#include "shared/context.h"

namespace qv::strip {
class Strip;
}

namespace qv::parking {

class Repairworks;
class Scan;

// The room's sequences that the puzzles and the dialogue end in.
struct RoomSteps {
  // Dialogue 1 has ended, the drive-off video played and the HUD is back.
  std::function<void()> phoneAndSand;
  // The circuit is won and its zone closed: the lock and the held achievement pop-ups are
  // carried into the alarm-off sequence.
  std::function<void()> alarmOff;
  // The scan has found the cable ("use_researcherswin" is done): the hint rows the scan
  // appended are taken back.
  std::function<void()> hintBack;
  // A take of the room by its handler name ("get_wrench" when the circuit opens without it).
  std::function<void(const char*)> take;
};

class Puzzles : public std::enable_shared_from_this<Puzzles> {
 public:
  Puzzles(Context& ctx, RoomSteps steps);

  // Publishes the public handlers into the room module's table: the circuit's public table
  // `zz_repairworks` (OpenMmg, Reset, Skip, FocusPart, RotatePart), the scan's drag handlers
  // and the dialogue's.
  void install(rt::Table& module);
  // The room's Init: the circuit's constants and private table (Init_Repairworks).
  void init();
  // The room's Load: the circuit's state bound to its saved entry; the scan's fields reset.
  void load();

  // The zone "zz_repairworks" hooks' shares.
  void repairworksPreOpen();
  void repairworksPreClose();
  void repairworksClose();
  // The access card's use hands its lock on to the circuit's opening.
  void openRepairworks();

  // Dialogue 1, from the room's opening (a new game after the intro, or a dialogue left before
  // its first click area took input).
  void startArthurDialogue1();

 private:
  Context& ctx_;
  RoomSteps steps_;
  std::shared_ptr<Repairworks> repairworks_;
  std::shared_ptr<Scan> scan_;
  std::shared_ptr<strip::Strip> dialogue1_;
};

}  // namespace qv::parking
