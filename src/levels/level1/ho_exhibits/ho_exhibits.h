// Exhibits, the hidden-object scene of the showroom: twelve exhibits, six of which the player
// frees first by dragging a loose object of the scene onto its place; then six pieces of a picture
// dragged onto their marks behind the secret door; then the ancient tablet, the close-up item the
// win gives.
#pragma once

#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::exhibits {

// The scene on its frame: stem, exit room, stages, sounds, task objects and the win's effects.
hoframe::Config config();
// The scene's further events: the six in-scene uses (hint records and parts) and the first
// entry's changes to the guards' room and the showroom.
kit::RoomDecl declaration();

// A puzzle piece: where it waits, turned, and the mark it belongs on (game-field pixels).
struct Piece {
  double startX, startY, startAngle, targetX, targetY;
};
inline constexpr int kPieces = 6;
inline constexpr Piece kPiece[kPieces] = {
    {806, 493, -0.69, 603, 455}, {803, 161, -0.35, 472, 316}, {774, 370, -0.35, 402, 490},
    {876, 398, -0.39, 372, 218}, {803, 290, 0, 571, 138},     {916, 276, -0.96, 289, 375},
};
// A drop counts within this distance of the mark, the boundary included.
inline constexpr double kHitRadius = 40;
// A missed piece flies home at this many seconds per pixel, never longer than the cap.
inline constexpr double kFlightPerPixel = 0.002;
inline constexpr double kFlightCap = 0.5;

// Each loose object still lying about dragged onto its use place, then each picture piece not
// yet in its slot dragged onto its mark; the finds are left to the panel.
solve::Solver solver();

}  // namespace qv::level1::exhibits
