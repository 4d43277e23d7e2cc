// Chapter 1's targets whose centre hit testing still gives to another object, each with the
// reason it is not mended yet: every run that plays through chapter 1 meets them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv::test {

inline const std::vector<std::pair<std::string, std::string>> kChapter1OffCentreLeft = {};

}  // namespace qv::test
