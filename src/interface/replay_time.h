// The one way a replay time is written: minutes, a colon and two-digit seconds ("3:07"), and
// when hours lead, the hours, a colon and two-digit minutes ("2:05:07"). The replay result
// dialog and the replay pages write every run and best time with it.
#pragma once

#include <cstdio>
#include <string>

namespace qv {

struct ReplayTime {
  long long h = 0, m = 0, s = 0;
  long long total() const { return h * 3600 + m * 60 + s; }
};

inline std::string formatReplayTime(const ReplayTime& t) {
  char buf[64];
  if (t.h > 0)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", t.h, t.m, t.s);
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", t.m, t.s);
  return buf;
}

}  // namespace qv
