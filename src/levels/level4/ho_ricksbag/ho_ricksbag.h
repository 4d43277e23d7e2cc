// Rick's bag, the scene behind the plateau's pit: in stage 1 four doors over the task panel, the
// fifth battery and the fifth candy opening the knife's and the key's doors, the tools unlocking
// the other two doors and their three lines each, six tasks waiting off the panel; in stage 2 the
// box and its bell. The reward is one part of the bell.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/solvers.h"

namespace qv::level4::ricksbag {

inline constexpr const char* kStem = "ricksbag";
inline constexpr const char* kEvent = "win_ricksbag";
inline constexpr const char* kKnife = "spr_ricksbag_knife";
inline constexpr const char* kKey = "spr_ricksbag_key";
inline constexpr const char* kKeyHitPart = "obj_ricksbag_key_2";
inline constexpr const char* kKnifePlace = "obj_ricksbag_use_knife";
inline constexpr const char* kKeyPlace = "obj_ricksbag_use_key";
inline constexpr const char* kBox = "anm_ricksbag_box";
inline constexpr const char* kBell = "spr_ricksbag_bell";
inline constexpr const char* kDoors = "obj_ricksbag_doors";
inline constexpr const char* kTaskList = "obj_int_taskpanel_tasks";
inline constexpr int kCounted = 5;

// Stage 1's tasks in panel order: line 1 the batteries, line 8 the candies, the knife door's
// lines 2, 4 and 6, the key door's 3, 5 and 7, then the six that wait off the panel.
inline constexpr std::array<const char*, 14> kTasks = {
    "battery", "sock",    "tincan", "belt",  "scissors", "totem", "ship",
    "candy",   "unicorn", "watch",  "skull", "lighter",  "flask", "crystal"};
// The knife door's tasks, then the key door's.
inline constexpr std::array<const char*, 3> kKnifeTasks = {"sock", "belt", "totem"};
inline constexpr std::array<const char*, 3> kKeyTasks = {"tincan", "scissors", "ship"};

// "spr_ricksbag_<task>"; the counted ones "spr_ricksbag_battery<n>", "spr_ricksbag_candy<n>".
std::string picture(const std::string& task);
std::string counted(const std::string& kind, int n);

// The scene on its frame: stem, exit room, two stages, sounds, the snapshot's task objects and
// the reward with the plateau's gate gone.
hoframe::Config config();

// Rick's bag: a tool the pair hint shows dragged onto its lock, else the next counted battery or
// candy within reach clicked.
solve::Solver solver();

}  // namespace qv::level4::ricksbag
