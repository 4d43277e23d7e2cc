// The guardian's dialogue puzzle in the ruins, a board played in the room itself on the guardian's
// dialogue, in play once the all-seeing eye has raised him: of two pictures the player clicks one
// away, the other breaks into six parts spread over the screen, and each part is dragged back to
// within 40 px of its own target. The kept option and both pictures' part states are the very
// `state` of the entry "win_ruinsdialog", so the choice and every placed part are saved as they
// happen. The win hands over to the guardian's second dialogue, whose end raises the event. There
// is no reset and no skip.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "runtime/bind.h"

namespace qv::level2::ruins {

inline constexpr const char* kDialogWin = "win_ruinsdialog";
inline constexpr const char* kDialogBoard = "obj_ruins_dialog_guardian1_game";
inline constexpr int kDialogParts = 6;
// A part lies loose at its start or placed at its target.
inline constexpr int kLoose = 1;
inline constexpr int kPlaced = 2;
// A part let go at most this far from its own target is placed.
inline constexpr double kDialogReach = 40;

std::string dialogOption(int option);      // the click area
std::string dialogOptionAnim(int option);  // the picture, which breaks apart and grows on hover
std::string dialogParts(int option);       // the group of the option's parts
std::string dialogPart(int option, int part);
std::string dialogTarget(int option, int part);  // the marker the hint points at
// In game-field pixels: where a part of the kept option starts and where it belongs.
pf::Vec2 dialogStart(int option, int part);
pf::Vec2 dialogGoal(int option, int part);

// The event "win_ruinsdialog": its hint record (the choice, then the first loose part) and its
// part, which leaves the guardian's second picture with the sand.
kit::RoomDecl ruinsDialogWinDecl();

class RuinsDialog : public kit::ZonePuzzle {
 public:
  // `secondDialogue` starts the guardian's second dialogue, which releases the lock.
  RuinsDialog(Context& ctx, std::function<void()> secondDialogue);

  // The board lies on the guardian's dialogue, which is on screen from the entry's first frame:
  // it is judged as soon as it is drawn, so a board saved complete wins before the room is shown.
  void preOpen() override;
  void open() override {}

  void drawScene() override;
  void checkWin() override;

  void focusOption(int option, bool in);
  void chooseOption(int option);
  void focusPart(int part, bool in);
  void dragPart(int part);
  void dropPart(int part);

  // 0 before the choice, else the option being put together.
  int kept() const;
  int partState(int option, int part) const;

 protected:
  // The handlers the dialogue's layout calls, in the room's table.
  void installControls(const rt::Binder& op) override;
  void startBoard(rt::Table& b) override;
  void repairBoard() override;

 private:
  void win();

  std::function<void()> secondDialogue_;
};

}  // namespace qv::level2::ruins
