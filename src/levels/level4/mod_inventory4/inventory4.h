// Chapter 4's inventory module `inventory4`: the nine close-up items, each a card on the close-up
// panel declared on the chapter-content toolkit, and the antique box's slot puzzle played on its
// card like a minigame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/vocabulary.h"
#include "platform/types.h"

namespace qv::level4::inventory4 {

inline constexpr const char* kModule = "inventory4";
inline constexpr const char* kBox = "antiquebox";
inline constexpr const char* kBoxCard = "inv_complex_antiquebox";
inline constexpr const char* kBoxWin = "win_antiquebox";

// The cards in the order their events are declared: briefcase, cracked mask, antique box,
// Arthur's notes, old backpack, wood piece, ancient book, stone part, broken vessel.
std::vector<kit::RoomDecl> cardDecls();

// The uses on the cards, with the tool each takes and the uses it follows.
extern const std::vector<kit::CardUse> kCardUses;

// ---- the antique box's puzzle ----
inline constexpr int kPieces = 7;
inline constexpr int kSlots = 36;
// A piece lands on a slot whose centre lies strictly closer than this on both axes.
inline constexpr double kSlotReach = 30;
// From the game field to the puzzle group's space.
inline constexpr pf::Vec2 kPointerOffset = {496 - 512, 423 - 384};
extern const pf::Vec2 kPieceStarts[kPieces];
extern const pf::Vec2 kSlotPlaces[kSlots];
inline constexpr int kWinningSlots[kPieces] = {1, 3, 6, 13, 19, 35, 36};

std::string piece(int i);
// The first slot, in slot order, whose window holds the point; 0 for none.
int slotAt(pf::Vec2 p);

// The puzzle on the antique box's card (`complex_antiquebox`), its board the very `state` of
// the win's entry.
class AntiqueBox : public std::enable_shared_from_this<AntiqueBox> {
 public:
  explicit AntiqueBox(Context& ctx);
  // From the inventory's Init: the win's record and part, the puzzle's memory afresh.
  void declare();
  void install(rt::Table& module);

  // Scroll and both halves in, and not won.
  bool running() const;
  // The board bound from the win's entry, a fresh one when it has none.
  void bind();
  // The card's opening: the board bound, and once per showing of a running puzzle its buttons,
  // the drawing and the win test (true when it ran them; the test releases the lock).
  bool opening();
  // The scroll's use has just ended: the puzzle's buttons come up on the pieces' start places.
  void started();
  // The card's close while the puzzle runs.
  void closing();

 private:
  void focus(int i, bool enter);
  void startDrag(int i);
  void onDrag(int i);
  void stopDrag(int i);
  void reset();
  void skip();
  void draw();
  void checkWin();
  void win();
  void showButtons();
  int slotOf(int i) const;
  pf::Vec2 pointer() const;
  rt::TablePtr entry() const;
  std::shared_ptr<AntiqueBox> self() { return shared_from_this(); }

  Context& ctx_;
  kit::PuzzleState state_;
  std::shared_ptr<kit::Room> win_;
  bool shown_ = false;  // the buttons are up for the open card
};

}  // namespace qv::level4::inventory4
