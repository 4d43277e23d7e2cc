// The vending machine's keypad in the guards' room: two buttons of a code, entered in any order,
// each once, make the machine give out the seeds and the hook. The buttons entered so far are the
// very `state` of the entry "win_vendingmachine", so they are kept with the profile. There is no
// reset and no skip.
#pragma once

#include <memory>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"

namespace qv::guards {

// The code; its order only decides which button the hint asks for first.
inline constexpr int kVendingCode[] = {7, 2};
// The keypad's buttons are numbered 1 to 9.
inline constexpr int kKeypadButtons = 9;

std::string keypadButton(int num);

// The win's hint record (the code's next button) and its part, which leaves the seeds and the
// hook ready to take.
kit::EventDecl vendingWin();

class VendingMachine : public std::enable_shared_from_this<VendingMachine> {
 public:
  explicit VendingMachine(Context& ctx);

  // An empty list when the entry has none; entries that are no button of the code, or repeat
  // one, are dropped from a damaged profile.
  void load();
  // Pointer enter (true) or leave on a button: its highlight turns from where it stands.
  void focusButton(int num, bool in);
  // A code button not yet entered is kept at once; any other press flashes its error twice,
  // with input locked, and keeps what was entered.
  void clickCode(int num);
  // The display drawn from the buttons entered.
  void drawScene();
  // Aims the hint at the first code button not entered and releases the lock, or wins.
  void checkWin();

  std::vector<int> entered() const;

 private:
  void win();

  Context& ctx_;
  kit::PuzzleState state_;
};

}  // namespace qv::guards
