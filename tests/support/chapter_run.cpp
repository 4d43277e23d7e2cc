/*
 * Turns a chapter case, a start and a seed into what a run needs: harness options, the console
 * lines leading into the game, and a name for the test. `withRunSeed` resolves the seed once and
 * passes the number to the run, which can hand it to `chapterRunOptions`. The day's seed is shared
 * through an environment variable, so child processes draw alike. The lookups at the end tell
 * which events a chapter excuses in a given edition.
 */
#include "support/chapter_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "support/playthrough.h"

namespace qv::test {

const ChapterCase kStandardCasual = {"standard", "dialog_gamemode_casual_check", false};
const ChapterCase kCollectorsAdvanced = {"collectors", "dialog_gamemode_advanced_check", true};
const ChapterCase kPhoneCasual = {"standard", "dialog_gamemode_casual_check", false, "android"};

const char* const kChapterRunProfile = "ANNA";

// Only the exact edition "collectors" switches that build on; `extras` plays no part here.
HarnessOptions chapterRunOptions(const ChapterCase& c, const std::string& dataDir,
                                 std::uint64_t seed) {
  HarnessOptions o;
  o.data_dir = dataDir;
  o.seed = seed;
  o.build.collectors = std::string(c.edition) == "collectors";
  o.build.platform = c.platform;
  o.build.cheat = c.cheat;
  return o;
}

// Works on a copy of the casual game's lines and swaps the mode click; for a casual case the swap
// changes nothing.
std::vector<std::string> intoANewGame(const ChapterCase& c) {
  std::vector<std::string> lines = kIntoACasualGame;
  for (auto& line : lines)
    if (line == std::string("click ") + kStandardCasual.modeCheck)
      line = std::string("click ") + c.modeCheck;
  // A phone's first launch asks for the consent before its logo; once it is accepted the logo
  // comes up sooner than the desktop's.
  if (c.phone() && !lines.empty() && lines.front() == "tick 1.8") {
    // The first line is shortened before the insertion, while it is still the front. The list then
    // opens "tick 3", the consent click, "tick 1.5". All this hangs on the shared list starting
    // with "tick 1.8".
    lines.front() = "tick 1.5";
    lines.insert(lines.begin(), {"tick 3", "click btn_dialog_gdpr_accept"});
  }
  return lines;
}

const ChapterStart kAFirstLaunch = {kChapterRunProfile, [](Harness& h) { h.game.launch(); },
                                    intoANewGame};

// The lambda keeps the `key` pointer, not a copy of the text, and the start keeps `name` likewise,
// so both strings must outlive the returned start, as literals do.
ChapterStart byChapterKey(const char* key, const char* name) {
  return {kChapterRunProfile, [](Harness& h) { h.game.launch(); },
          [key](const ChapterCase& c) {
            std::vector<std::string> lines = intoANewGame(c);
            lines.insert(lines.end(), {"tick 3", key, "tick 2"});
            return lines;
          },
          name};
}

const RunSeed kRunSeeds[4] = {{"seed1", 1}, {"seed7", 7}, {"seed42", 42}, {"day", 0}};

namespace {

constexpr const char* kDaySeedVar = "QV_DAY_SEED";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// `__has_feature` is tested in a nested `#if` because a preprocessor without it could not parse
// the call, even behind a `defined` check in the same condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

// The variable must be a whole decimal number above 0: "12" is taken, while "12x", "-1" and "0"
// add a test failure and fall through to the date. Counted from the epoch, 2 January 1970 gives 1.
std::uint64_t daySeed() {
  if (const char* given = std::getenv(kDaySeedVar)) {
    std::uint64_t seed = 0;
    const char* end = given + std::char_traits<char>::length(given);
    if (const auto [at, ec] = std::from_chars(given, end, seed);
        ec == std::errc() && at == end && seed > 0)
      return seed;
    ADD_FAILURE() << kDaySeedVar << " is no whole number above 0: " << given;
  }
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<std::uint64_t>(days.time_since_epoch().count());
}

std::uint64_t RunSeed::value() const {
  if (fixed != 0) return fixed;
  // Once set, the variable also answers later calls in this process, so the date is read at most
  // once per process unless something clears it.
  const std::uint64_t seed = daySeed();
  // The test's new processes play the same draws, past midnight too.
  setenv(kDaySeedVar, std::to_string(seed).c_str(), 1);
  return seed;
}

// The start must have a `name`, since a `std::string` cannot be built from null.
std::string seededName(const SeededStart& run) {
  const auto& [started, seed] = run;
  return std::string(started.start->name) + "_" + started.c.edition + "_" + seed.name;
}

// The skip returns from here before `run` is called, so under the address sanitizer seeds 7 and 42
// play nothing. The trace lives until this function returns and so covers all of `run`.
void withRunSeed(const RunSeed& seed, const std::function<void(std::uint64_t)>& run) {
  if (kSanitized && seed.fixed != 1 && seed.fixed != 0)
    GTEST_SKIP() << "under the sanitizers only seed 1 and the day's play";
  const std::uint64_t value = seed.value();
  if (seed.fixed == 0)
    std::cout << "the day's seed is " << value << "; " << kDaySeedVar << "=" << value
              << " plays it again\n";
  SCOPED_TRACE("seed " + std::to_string(value));
  run(value);
}

namespace {

// An empty edition in a row matches every case. The comparison uses the edition and not `name()`,
// so a "standard" row holds for the phone case too.
bool listedIn(const std::vector<LeftUndone>& rows, const std::string& event, const ChapterCase& c) {
  return std::any_of(rows.begin(), rows.end(), [&](const LeftUndone& l) {
    return event == l.event && (*l.edition == 0 || std::string(l.edition) == c.edition);
  });
}

}  // namespace

bool leftUndone(const Chapter& chapter, const std::string& event, const ChapterCase& c) {
  return listedIn(chapter.leftUndone, event, c);
}

bool optional(const Chapter& chapter, const std::string& event, const ChapterCase& c) {
  return listedIn(chapter.optional, event, c);
}

}  // namespace qv::test
