// The desk computer's keypad in Arthur's study: a four-digit code typed like a calculator's
// display, the newest digit at the right. The digits entered so far are the very `state` of the
// entry "win_arthursdesk", so they are kept with the profile. The keypad never releases the input
// lock after a digit: the note's automatic entry holds it through all four and the win lifts it.
#pragma once

#include <memory>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"

namespace qv::study {

inline constexpr const char* kDeskEvent = "win_arthursdesk";
inline constexpr int kDeskCode[] = {3, 7, 5, 9};

class DeskPuzzle : public std::enable_shared_from_this<DeskPuzzle> {
 public:
  explicit DeskPuzzle(Context& ctx) : ctx_(ctx), state_(ctx, kDeskEvent) {}

  // An empty list when the entry has none yet, then bound to the entry's own table.
  void load();
  // The entered digits as stars in their slots.
  void drawScene();
  // One press of a digit's button.
  void clickCode(int digit);
  // Judges the digits entered: the hint's next button, the win, or a wrong digit rolled back.
  void checkWin();
  // The note's entry: "win_arthursdesk" done, then the code's digits one a second.
  void enterCode();

  std::vector<int> entered() const;

 private:
  void typeFrom(std::size_t next);
  void win();
  void wrong(int count);

  Context& ctx_;
  kit::PuzzleState state_;
};

}  // namespace qv::study
