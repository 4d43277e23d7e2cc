// The exhibit in the cave: twelve things on a text task list, six of them behind covers that a
// click opens (marked until then), five of those covers closing back once their thing is found;
// then the door opens on the ice spell, the scene's reward.
#pragma once

#include <array>
#include <string>

#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level4::lvl4exhibit {

// The first stage's tasks in the task list's order.
inline constexpr std::array<const char*, 12> kTasks = {"ring",      "medallion", "scepter", "ball",
                                                       "statuette", "candle",    "flask",   "skull",
                                                       "emerald",   "cannon",    "star",    "rope"};

// A cover, by its number (its place here plus one, the argument of `clk_anim`): the thing it
// hides, and its place in the close-back lists (0: it stays open once its thing is found).
struct Cover {
  const char* name;
  const char* uncovers;
  int closeBack;
};
inline constexpr std::array<Cover, 6> kCovers = {{
    {"cloth", "ring", 0},
    {"wall", "cannon", 1},
    {"roof", "star", 2},
    {"roof2", "emerald", 3},
    {"tower", "scepter", 4},
    {"platform", "candle", 5},
}};
inline constexpr int kCloseBacks = 5;

std::string coverEvent(const Cover& c);      // "clk_holvl4<cover>"
std::string coverArea(const Cover& c);       // its click area
std::string coverAnimation(const Cover& c);  // its animation
// The close-back frame sequence of close-back index k ("func_ho_anm_22" for k = 1).
std::string closeBackSequence(int k);

// The scene on its frame: stem, exit room, two stages, sounds, the thirteen tasks' objects with
// their shadows, and the win's effects (the ice spell, the cave's gate gone).
hoframe::Config config();
// The six cover events (hint records and parts), declared by the scene's `Init`.
kit::RoomDecl declaration();

// The exhibit: the first closed cover clicked once no thing of the scene can be found.
solve::Solver solver();

}  // namespace qv::level4::lvl4exhibit
