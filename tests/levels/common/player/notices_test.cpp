// What the game tells its drivers beside the log (`pf::Notice`), on the cellar: each fault the
// players stop at is told once, with the very line the log shows, and what is no fault is told as
// none however it is worded; a level switch names its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cellar_fixture.h"
#include "platform/headless/test_automation.h"
#include "shared/calls/cmn.h"

namespace qv::test {
namespace {

std::vector<pf::Notice> noticesSince(Harness& h, std::size_t from) {
  const auto& all = h.hp.test().notices();
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

struct Told {
  const char* what;
  std::function<void(Harness&)> act;
  // The words of the fault's log line; null where nothing is a fault.
  const char* fault;
};

TEST(Notices, EachFaultIsToldOnceWithItsLogLineAndNothingElseIsOne) {
  const Told cases[] = {
      {"a flag of an event the list lacks",
       [](Harness& h) { calls::cmn::isEventDone(h.game.ctx(), "ghost"); },
       "'ghost' has no entry in the 'std' track; it reads as 0"},
      {"a level without its progress track",
       [](Harness& h) {
         rt::ensureTable(h.pf.profiles.record(), "progress")->set("std", rt::Value());
         calls::cmn::isEventDone(h.game.ctx(), "get_key");
       },
       "has no progress track 'std' to live in"},
      {"a tutorial page the track lacks",
       [](Harness& h) { calls::cmn::tutorialShowAtDefault(h.game.ctx(), "tutor_99"); },
       "'tutor_99' has no entry in the current track; the page is not shown"},
      {"a script error", [](Harness& h) { h.rt.reportError("the key's handler failed"); },
       "Handle_Script_Error sError = "},
      // Lines that only word a fault's words are not one.
      {"a log line that quotes a fault's words",
       [](Harness& h) { h.pf.log.write("[debug] a note on the script error of yesterday"); },
       nullptr},
      {"a missing object", [](Harness& h) { h.run("cmn.GotoRoom('rm_nowhere')"); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    registerCellar(h);
    startCellar(h);
    const std::size_t from = h.hp.test().notices().size();
    h.pf.clock.dispatch([&] { c.act(h); });
    std::vector<pf::Notice> faults = noticesSince(h, from);
    std::erase_if(faults, [](const pf::Notice& n) { return n.kind != pf::Notice::Kind::Fault; });
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << faults.front().line;
      continue;
    }
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].line.find(c.fault), std::string::npos) << faults[0].line;
    // The log keeps the line word for word.
    EXPECT_EQ(h.countLogged(faults[0].line), 1u) << faults[0].line;
  }
}

// A script error before the game listens for one is the platform's own line, and still a fault.
TEST(Notices, AScriptErrorBeforeTheFirstStartIsTold) {
  Harness h;
  h.rt.reportError("too early");
  ASSERT_EQ(h.hp.test().notices().size(), 1u);
  EXPECT_EQ(h.hp.test().notices()[0],
            (pf::Notice{.kind = pf::Notice::Kind::Fault, .line = "script error: too early"}));
  EXPECT_TRUE(h.logged("script error: too early"));
}

// The switch into a level names it, with the line the log shows; so does one that carries a
// parameter for the level's start.
TEST(Notices, ALevelSwitchNamesItsLevel) {
  Harness h;
  registerCellar(h);
  startCellar(h);
  std::vector<std::string> levels;
  for (const auto& n : h.hp.test().notices())
    if (n.kind == pf::Notice::Kind::LevelSwitch) {
      levels.push_back(n.level);
      EXPECT_TRUE(h.logged(n.line)) << n.line;
    }
  EXPECT_EQ(levels, (std::vector<std::string>{"level8"}));
  const std::size_t from = h.hp.test().notices().size();
  h.run("common.LevelSwitch('menu','game')");
  h.tick(0.5);
  const auto after = noticesSince(h, from);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after[0].kind, pf::Notice::Kind::LevelSwitch);
  EXPECT_EQ(after[0].level, "menu");
  EXPECT_EQ(after[0].line,
            "common.LevelSwitch: after this callback the framework restarts with "
            "common.Start('menu','game');");
}

}  // namespace
}  // namespace qv::test
