// The broken plane's puzzle (`complex_brokenplane`) on the scheme panel: four find stages, one
// find each, then the assembly stage, in which the four parts are dragged onto their places in
// the scheme. All four placed, the plane moves out of the scheme into the close-up.
#pragma once

#include <memory>
#include <string>

#include "levels/level2/mod_inventory2/inventory2.h"
#include "platform/types.h"

namespace qv::level2::inventory2 {

inline constexpr const char* kPlaneWin = "win_brokenplane";
inline constexpr int kFindStages = 4;
inline constexpr int kAssembly = 5;
inline constexpr int kParts = 4;
// The find of each find stage: candidate k of "spr_complex_brokenplane_miniho_item_<stage>_<k>".
inline constexpr int kRightFinds[kFindStages] = {3, 1, 1, 3};
// The parts' homes and places in the assembly stage, whose origin is the game-field point
// `kAssemblyOrigin`.
inline constexpr pf::Vec2 kPartHomes[kParts] = {
    {-298, -211}, {-243, 197}, {-425, -129}, {-356, 21}};
inline constexpr pf::Vec2 kPartPlaces[kParts] = {{146, 95}, {56, 85}, {-175, 28}, {160, -55}};
inline constexpr pf::Vec2 kAssemblyOrigin = {512, 323};
// A release counts for a place when it lies strictly closer than this on both axes.
inline constexpr double kPlaceTolerance = 50;

std::string findOf(int stage);  // the hinted candidate of a find stage
std::string planePart(int i);   // the draggable part i
std::string placedPart(int i);  // its picture in its place
// The first place (1 to 4) whose tolerance holds the point of the assembly stage; 0 for none.
int placeAt(pf::Vec2 p);
// How long a part released at `p` flies home: at 1300 px a second, between 0.15 s and 0.4 s.
double flightHome(int part, pf::Vec2 p);

std::shared_ptr<CardPuzzle> makeBrokenPlane(Context& ctx);

}  // namespace qv::level2::inventory2
