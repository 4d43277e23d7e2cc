// Chapter 1's inventory module `inventory1`: the seven close-up items, each a card on the
// close-up panel declared on the chapter-content toolkit, and the two puzzles played on cards
// (the ancient tablet's words and the folder's photos).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"

namespace qv::level1::inventory1 {

inline constexpr const char* kTabletCard = "inv_complex_ancienttablet";
inline constexpr const char* kFolderCard = "inv_complex_folder";
inline constexpr const char* kPurseCard = "inv_complex_manpurse";
inline constexpr const char* kSmallCard = "spr_complex_manpurse_businesscard_small";

// The cards in the order their events are declared: man purse, broken arm, necklace, folder,
// stick, ancient tablet, chain.
std::vector<kit::RoomDecl> cardDecls();
// The puzzles' wins, each bound to its card; declared before the cards' events.
kit::RoomDecl tabletWinDecl();
kit::RoomDecl folderWinDecl();

// The word tiles of the tablet: where each lies, its scale, and which word it shows.
struct Tile {
  double x, y, scale;
  int word;
};
extern const Tile kTiles[15];
// The right tiles, in the order of the words they are found for (flags and word lines 1 to 5).
inline constexpr int kRightTiles[5] = {1, 3, 4, 12, 13};

// The photo each note takes, the photos' places and the notes' drop areas (close-up space).
inline constexpr int kNotePhoto[5] = {4, 3, 2, 1, 5};
struct Area {
  double x0, x1, y0, y1;
};
extern const Area kNoteAreas[5];
// The note whose area holds the point strictly inside, the earliest first; 0 for none.
int noteAt(double x, double y);

// The ancient tablet: fifteen tiles, five right words.
class Tablet : public std::enable_shared_from_this<Tablet> {
 public:
  explicit Tablet(Context& ctx);
  void declare();  // its win's record and parts
  void install(rt::Table& module);
  // The opening's share: state bound and drawn, and the win test once per opening.
  void opening();
  // The close hook's share.
  void closing();

  void focus(int num, bool enter);
  void press(int num);
  void putBack(int num);
  void checkWin();

 private:
  void draw();
  bool found(int i) const;
  Context& ctx_;
  kit::PuzzleState state_;
  std::shared_ptr<kit::Room> win_;
  bool shown_ = false;  // this opening has run the win test
};

// The folder: five photos onto the five notes they belong to.
class Folder : public std::enable_shared_from_this<Folder> {
 public:
  explicit Folder(Context& ctx);
  void declare();
  void install(rt::Table& module);
  void opening();

  void focus(int num, bool enter);
  void startDrag(int num);
  void drop(int num);
  void checkWin();

 private:
  void draw();
  void scalePhoto(int num, double to);
  bool matched(int note) const;
  Context& ctx_;
  kit::PuzzleState state_;
  std::shared_ptr<kit::Room> win_;
};

using kit::fade;
using kit::hoverFade;
using kit::setHintField;

}  // namespace qv::level1::inventory1
