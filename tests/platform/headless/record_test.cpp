// The players' and the bus's record: whole unless told to keep a window of the latest entries.
#include "platform/headless/record.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace qv::pf::headless {
namespace {

constexpr std::size_t kWindow = Record<int>::kWindow;

TEST(Record, WholeKeepsEveryEntryAndAWindowOnlyTheLatest) {
  struct Case {
    bool whole;
    std::size_t pushed;
    std::size_t kept;  // entries held, the latest of them
  };
  for (const Case& c :
       {Case{true, 5 * kWindow + 3, 5 * kWindow + 3}, Case{false, 3, 3},
        Case{false, 2 * kWindow, 2 * kWindow}, Case{false, 2 * kWindow + 1, kWindow + 1},
        Case{false, 5 * kWindow + 3, kWindow + 3}}) {
    Record<int> record;
    record.keepWhole(c.whole);
    for (std::size_t i = 0; i < c.pushed; ++i) record.push(static_cast<int>(i));
    const auto& kept = record.entries();
    ASSERT_EQ(kept.size(), c.kept) << c.whole << " " << c.pushed;
    EXPECT_EQ(kept.front(), static_cast<int>(c.pushed - c.kept));
    EXPECT_EQ(kept.back(), static_cast<int>(c.pushed - 1));
  }
}

}  // namespace
}  // namespace qv::pf::headless
