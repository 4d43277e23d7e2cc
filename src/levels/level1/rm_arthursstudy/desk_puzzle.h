// The desk computer's keypad in Arthur's study: a four-digit code typed like a calculator's
// display, the newest digit at the right. The digits entered so far are the very `state` of the
// entry "win_arthursdesk", so they are kept with the profile. The keypad never releases the input
// lock after a digit: the note's automatic entry holds it through all four and the win lifts it.
#pragma once

#include <memory>
#include <vector>

#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/context.h"

namespace qv::level1::arthursstudy {

inline constexpr const char* kDeskEvent = "win_arthursdesk";
inline constexpr int kDeskCode[] = {3, 7, 5, 9};

// The board is an empty list when the entry has none yet.
class DeskPuzzle : public kit::ZonePuzzle {
 public:
  explicit DeskPuzzle(Context& ctx);

  // One press of a digit's button.
  void clickCode(int digit);
  // The note's entry: "win_arthursdesk" done, then the code's digits one a second.
  void enterCode();

  std::vector<int> entered() const;

 protected:
  void installControls(const rt::Binder& op) override;
  // The entered digits as stars in their slots.
  void drawScene() override;
  // Judges the digits entered: the hint's next button, the win, or a wrong digit rolled back.
  void checkWin() override;

 private:
  void typeFrom(std::size_t next);
  void win();
  void wrong(int count);
};

}  // namespace qv::level1::arthursstudy
