// The getting-ready scene: Zediza gets ready for the party. Stage 1 is the laptop's chain (the
// papers, the lid, the power button, the password typed on the on-screen keyboard, the e-mail,
// the phone's connector, the download), stage 2 the phone, stage 3 the wardrobe; the win plays
// Zediza at the mirror and the video to the party, gives the invitations and goes there.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::gettingready {

// Key numbers of the laptop's keyboard: the letters A to Z, then the backspace key and OK.
inline constexpr int kLetters = 26;
inline constexpr int kBackspace = 27;
inline constexpr int kOk = 28;
inline constexpr std::size_t kPasswordLength = 6;
// The login password, by key number only: its letters exist only on the screen.
inline constexpr std::array<int, kPasswordLength> kPassword = {4, 1, 14, 3, 5, 18};

// The scene on its frame: stem, exit room, stages, sounds, task objects and the win's effects.
hoframe::Config config();
// The three clicks of the laptop's chain (hint records and parts).
kit::RoomDecl declaration();

// The scene's in-scene clicks (the papers, the keys the keyboard's hint names, the phone's
// connector), each once the chain has made it reachable; the panel's tasks are left to the hint.
solve::Solver solver();

}  // namespace qv::level2::gettingready
