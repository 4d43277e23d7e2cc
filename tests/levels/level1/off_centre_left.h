// Chapter 1's targets whose centre hit testing still gives to another object, each with the
// reason it is not mended yet: every run that plays through chapter 1 meets them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv::test {

inline const std::vector<std::pair<std::string, std::string>> kChapter1OffCentreLeft = {
    {"spr_figurines_bowl: its centre is spr_figurines_figurinepart_6's",
     "a part a hand carries lies over the bowl; which of them takes the press there is the "
     "minigame's drawing order, not its layout"}};

}  // namespace qv::test
