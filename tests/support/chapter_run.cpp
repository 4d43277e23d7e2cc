#include "support/chapter_run.h"

#include <algorithm>

#include "support/playthrough.h"

namespace qv::test {

const ChapterCase kStandardCasual = {"standard", "dialog_gamemode_casual_check", false};
const ChapterCase kCollectorsAdvanced = {"collectors", "dialog_gamemode_advanced_check", true};
const ChapterCase kPhoneCasual = {"standard", "dialog_gamemode_casual_check", false, "android"};

const char* const kChapterRunProfile = "ANNA";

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

std::vector<std::string> intoANewGame(const ChapterCase& c) {
  std::vector<std::string> lines = kIntoACasualGame;
  for (auto& line : lines)
    if (line == std::string("click ") + kStandardCasual.modeCheck)
      line = std::string("click ") + c.modeCheck;
  // A phone's first launch asks for the consent before its logo; once it is accepted the logo
  // comes up sooner than the desktop's.
  if (c.phone() && !lines.empty() && lines.front() == "tick 1.8") {
    lines.front() = "tick 1.5";
    lines.insert(lines.begin(), {"tick 3", "click btn_dialog_gdpr_accept"});
  }
  return lines;
}

const ChapterStart kAFirstLaunch = {kChapterRunProfile, [](Harness& h) { h.game.launch(); },
                                    intoANewGame};

ChapterStart byChapterKey(const char* key, const char* name) {
  return {kChapterRunProfile, [](Harness& h) { h.game.launch(); },
          [key](const ChapterCase& c) {
            std::vector<std::string> lines = intoANewGame(c);
            lines.insert(lines.end(), {"tick 3", key, "tick 2"});
            return lines;
          },
          name};
}

namespace {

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
