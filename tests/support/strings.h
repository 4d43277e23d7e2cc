// Lists of names as the tests write them: events done, objects shown, lines journalled.
#pragma once

#include <string>
#include <vector>

namespace qv::test {

using Strings = std::vector<std::string>;

// `base` and then `more`, for cases that extend one another's lists.
inline Strings plus(Strings base, const Strings& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

}  // namespace qv::test
