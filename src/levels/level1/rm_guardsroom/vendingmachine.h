// The vending machine's keypad in the guards' room: two buttons of a code, entered in any order,
// each once, make the machine give out the seeds and the hook. The buttons entered so far are the
// very `state` of the entry "win_vendingmachine", so they are kept with the profile. There is no
// reset and no skip.
#pragma once

#include <memory>
#include <vector>

#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/context.h"

namespace qv::level1::guardsroom {

// The code; its order only decides which button the hint asks for first.
inline constexpr int kVendingCode[] = {7, 2};
// The keypad's buttons are numbered 1 to 9.
inline constexpr int kKeypadButtons = 9;

std::string keypadButton(int num);

// The win's hint record (the code's next button) and its part, which leaves the seeds and the
// hook ready to take.
kit::EventDecl vendingWin();

// The board is an empty list when the entry has none; entries that are no button of the code,
// or repeat one, are dropped from a damaged profile.
class VendingMachine : public kit::ZonePuzzle {
 public:
  explicit VendingMachine(Context& ctx);

  // Pointer enter (true) or leave on a button: its highlight turns from where it stands.
  void focusButton(int num, bool in);
  // A code button not yet entered is kept at once; any other press flashes its error twice,
  // with input locked, and keeps what was entered.
  void clickCode(int num);

  std::vector<int> entered() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  // The display drawn from the buttons entered.
  void drawScene() override;
  // Aims the hint at the first code button not entered and releases the lock, or wins.
  void checkWin() override;

 private:
  void win();
};

}  // namespace qv::level1::guardsroom
