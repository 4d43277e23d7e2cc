// The travel notes, the scene behind the travel log's close-up: four pages of the log, each a
// phrase of three words written onto the page itself, the page turned once its three words have
// flown into the phrase, then a jewel stone to take; the reward is the third jewel stone.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"

namespace qv::level3::travelnotes {

inline constexpr int kPages = 4;
inline constexpr int kWordsPerPage = 3;
// The words of each page, in page order; a word is found by its picture "spr_travelnotes_<word>".
inline constexpr std::array<std::array<const char*, kWordsPerPage>, kPages> kWords = {{
    {"bard", "key", "sailing"},
    {"storm", "attacked", "way"},
    {"circles", "crazy", "skeletons"},
    {"globe", "strong", "tomb"},
}};
// Where each page writes its phrase, and how wide its lines run.
struct TaskPlace {
  double x, y, wrap;
};
inline constexpr std::array<TaskPlace, kPages> kTaskPlaces = {{
    {240, 203, 440},
    {811, 175, 440},
    {249, 188, 420},
    {777, 186, 400},
}};
// The exit room when the log recorded none.
inline constexpr const char* kDefaultExitRoom = "rm_desert";

std::string wordPicture(const std::string& word);
std::string half(int page, int k);

// The scene on its frame: stem, five stages, sounds, the snapshot's objects and the reward.
hoframe::Config config();

}  // namespace qv::level3::travelnotes
