// The tablet photo's puzzle (`complex_tabletphoto`), played like a minigame: three lights and
// Isaac's two notes, dragged and turned in 60-degree steps, reveal the five marks on the photo.
// A mark is found when its note lies within 10 px of the mark's target, turned to its step, under
// its light. All five found, the notes slide away and the vision takes the player to the ruins.
#pragma once

#include <memory>
#include <string>

#include "levels/level2/mod_inventory2/inventory2.h"
#include "platform/types.h"

namespace qv::level2::inventory2 {

inline constexpr const char* kTabletWin = "win_tabletphoto";
inline constexpr int kMarks = 5;
inline constexpr int kLights = 3;
inline constexpr int kNotes = 2;
inline constexpr int kSteps = 6;  // a step is 60 degrees

struct Mark {
  int light;
  int note;
  pf::Vec2 target;  // where its note lies, in the close-up's space
  int step;         // and how far it is turned
  pf::Vec2 picture;
};
inline constexpr Mark kMarkTable[kMarks] = {
    {1, 2, {85, -297}, 3, {136, -279}},    {2, 2, {4, -105}, 1, {1, -49}},
    {2, 1, {-179, -237}, 4, {-117, -269}}, {3, 2, {162, -210}, 5, {226, -178}},
    {3, 1, {-153, -3}, 1, {-100, -42}},
};
inline constexpr pf::Vec2 kNoteStarts[kNotes] = {{-360, -195}, {352, -229}};
inline constexpr int kNoteStartSteps[kNotes] = {4, 0};
// A note's target counts when its note lies strictly closer than this on both axes.
inline constexpr double kMarkTolerance = 10;

// The mark note k finds under light c; 0 for none.
int markOf(int note, int light);
std::string note(int k);
std::string lightButton(int c);

std::shared_ptr<CardPuzzle> makeTabletPhoto(Context& ctx);

}  // namespace qv::level2::inventory2
