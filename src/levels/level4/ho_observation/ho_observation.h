// The observation after Arthur's lab: seven phrases on the task panel, their marked words found
// on a picture seen through camera moves, three branches cleared for one word and a scroll whose
// symbols light up; the last word plays the flashback and leads on to the chapter's ruins.
#pragma once

#include <array>
#include <vector>

#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/context.h"

namespace qv::level4::observation {

inline constexpr int kPhrases = 7;
inline constexpr int kBranches = 3;

// The words of each phrase, in stage order.
inline const std::array<std::vector<const char*>, kPhrases> kWords = {{
    {"garage", "bushes"},
    {"darina", "window"},
    {"branches"},
    {"globe", "strike"},
    {"fool", "power", "show"},
    {"guardian", "watch"},
    {"time", "spell"},
}};
// The words that are symbols on the scroll, in the order of their saved flags.
inline constexpr std::array<const char*, 4> kScrollWords = {"guardian", "watch", "time", "spell"};

// The object a word stands for: a sprite for strike, fool and power, a group for the others.
std::string wordObject(const std::string& word);

// The scene on its frame: stem, exit room, stages, sounds, the fourteen word objects of the
// snapshot and the win's effect in the lab.
hoframe::Config config();
// The first entry's map and global task.
kit::RoomDecl declaration();

}  // namespace qv::level4::observation
