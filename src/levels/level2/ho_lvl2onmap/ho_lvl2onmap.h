// The on-the-map scene, the second of Isaac's room: six phrases on the task panel one after the
// other, the two marked words of each found on the map, and a car that drives one leg of its
// route per phrase and its last leg into the way back to Isaac's room.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/context.h"

namespace qv::level2::lvl2onmap {

inline constexpr int kPhrases = 6;
inline constexpr int kWordsPerPhrase = 2;
// The words each phrase marks, in stage order; a word is found by its picture
// "spr_lvl2onmap_<word>" and flies as "obj_lvl2onmap_<word>".
inline constexpr std::array<std::array<const char*, kWordsPerPhrase>, kPhrases> kWords = {{
    {"trail", "dead"},
    {"tree", "burnt"},
    {"wind", "words"},
    {"waters", "sunset"},
    {"caution", "bravest"},
    {"giants", "eye"},
}};

// The scene on its frame: stem, exit room, six stages, sounds, the flight objects of the
// snapshot and the win's effect on Isaac's room.
hoframe::Config config();

}  // namespace qv::level2::lvl2onmap
