/*
 * Turns a `ChapterCase` into the harness options and console lines that start a run, and supplies
 * the check that ends it.
 */
#include "chapter_run.h"

#include "playthrough_fixture.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

const ChapterCase kStandardCasual = {"standard", "dialog_gamemode_casual_check", false};
const ChapterCase kCollectorsAdvanced = {"collectors", "dialog_gamemode_advanced_check", true};

const char* const kChapterRunProfile = "ANNA";

HarnessOptions chapterRunOptions(const ChapterCase& c, const std::string& dataDir,
                                 std::uint64_t seed) {
  HarnessOptions o;
  o.data_dir = dataDir;
  o.seed = seed;
  // Any edition name but exactly "collectors" builds the standard edition.
  o.build.collectors = std::string(c.edition) == "collectors";
  return o;
}

std::vector<std::string> intoANewGame(const ChapterCase& c) {
  std::vector<std::string> lines = kIntoACasualGame;
  // For the collector's case "click dialog_gamemode_casual_check" becomes "click
  // dialog_gamemode_advanced_check". If the casual line's wording stops matching
  // `kStandardCasual.modeCheck`, nothing is replaced and the run stays casual.
  for (auto& line : lines)
    if (line == std::string("click ") + kStandardCasual.modeCheck)
      line = std::string("click ") + c.modeCheck;
  return lines;
}

namespace {

constexpr const char* kHandOverLine =
    "common.LevelSwitch: after this callback the framework restarts with "
    "common.Start('level2','2');";

// Needs both the logged request and the saved record: the log shows that the switch was asked for,
// the record that chapter 2 would resume in the right place. A missing `common` record counts as
// not handed over.
bool handedOver(Harness& h) {
  if (!h.logged(kHandOverLine)) return false;
  auto common = trackCommon(progressTrack(h.pf.profiles.record(), "std"));
  return common && common->get("chapter") == rt::Value("level2") &&
         atChapter2sStart(common->get("currentroom").toString());
}

}  // namespace

const ChapterEnd kChapterHandOver = {"the hand-over to chapter 2", "", handedOver};
const ChapterEnd& kChapterRunEnd = kChapterHandOver;

}  // namespace qv::test
