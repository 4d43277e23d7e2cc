// The cellar's chapter of two rooms, registered here and described only as data, played on the
// shared playthrough support as a chapter of the game is: live to its end on its own track, its
// list through the checker, every room change against the replay, the reload run with one reload
// in a new process, and its transcript through the console of a new process. Each fault planted
// in it is caught by the piece of the support that owns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cellar_fixture.h"
#include "support/chapter_run.h"
#include "support/event_list_check.h"
#include "support/playthrough.h"
#include "support/reload_run.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::uint64_t kSeed = 1;
constexpr const char* kProfile = kCellarProfile;
constexpr const char* kFirstEvent = kCellarFirstEvent;
const ChapterEnd& kDug = kCellarDug;

TEST(CellarChapter, RunsToItsEndLiveThroughTheConsoleAndReloadedOnItsOwnTrack) {
  runChapter(cellarChapter(), kIntoTheCellar, kStandardCasual);
}

// A live play of the chapter with every room it enters held against its replay.
struct ReplayedPlay {
  explicit ReplayedPlay(const Chapter& c)
      : chapter(c), h(chapterRunOptions(kStandardCasual, dir.path(), kSeed)) {
    chapter.registerIn(h);
    startCellar(h);
    player = std::make_unique<HintPlayer>(h);
    player->onRoomChange([this](Harness& live, const std::string& room) {
      for (const auto& checked : chapter.replayChecked)
        if (room == checked.room) {
          seen.push_back(room);
          for (const auto& d : check.differences(live, room, checked.zones))
            differences.push_back(room + ": " + d);
        }
    });
  }
  Chapter chapter;
  TempDir dir;
  Harness h;
  std::unique_ptr<HintPlayer> player;
  ReplayCheck check{chapter, dir.path(), kProfile, kSeed, {}};
  Strings seen, differences;
};

events::Rules cellarRules() {
  events::Rules r;
  r.firstEvent = kFirstEvent;
  return r;
}

// The list as the loaded chapter holds it, against the declared rooms and the hint records.
Strings listFaults(Harness& h, const std::function<void(events::Lists&)>& plant = {}) {
  auto game = h.rt.global("game").table();
  if (!game) return {"no game table"};
  events::Lists lists = events::readLists(*game);
  if (plant) plant(lists);
  std::vector<const kit::RoomView*> views;
  const auto declared = kit::declaredRooms(h.game.ctx());
  for (const auto& room : declared) views.push_back(&room->view());
  std::vector<events::Room> rooms = events::roomsFromViews(views);
  for (auto& room : events::roomsFromHints(*game))
    if (std::none_of(rooms.begin(), rooms.end(),
                     [&room](const events::Room& r) { return r.name == room.name; }))
      rooms.push_back(std::move(room));
  return events::check(lists, rooms, cellarRules());
}

TEST(CellarChapter, ItsListPassesTheCheckerAndEveryRoomMatchesItsReplay) {
  const Chapter chapter = cellarChapter();
  ReplayedPlay p(chapter);
  EXPECT_EQ(listFaults(p.h), Strings{});
  ASSERT_TRUE(p.player->play(400, kDug.reached)) << p.player->stop().text();
  EXPECT_EQ(p.differences, Strings{});
  for (const char* room : {"rm_cellar", "rm_yard"})
    EXPECT_NE(std::find(p.seen.begin(), p.seen.end(), room), p.seen.end()) << room;
  EXPECT_EQ(playthroughFaults(p.h), Strings{});
  for (const auto& e : kCellarChapterStory)
    EXPECT_TRUE(rt::getPath(rt::Value(p.h.pf.profiles.record()),
                            {"progress", kCellarTrack, e, "done"}) == rt::Value(1))
        << e;
  // The dig's row names no sound: it plays the chapter's own default.
  EXPECT_TRUE(soundPlayed(p.h, "assets/levels/level8/audio/sfx/aud_use_shovel"));
}

// Each planted fault and what the piece that owns it reports.
struct Planted {
  const char* name;
  CellarChapterFaults faults;
  std::function<Strings(const Chapter&)> caught;
  const char* report;
};

// The live run's snapshots, for the reload run to be held against.
std::vector<Snapshot> liveChanges(const Chapter& chapter) {
  LiveRun run;
  playLive(chapter, kIntoTheCellar, kStandardCasual, run);
  return run.changes;
}

// Where a play stops short of the end.
Strings playerStop(const Chapter& chapter) {
  ReplayedPlay p(chapter);
  if (p.player->play(400, kDug.reached)) return {};
  return {p.player->stop().text()};
}

TEST(CellarChapter, EachPlantedFaultIsCaughtByThePieceThatOwnsIt) {
  const Planted cases[] = {
      {"a list that starts with another event than the chapter's first",
       {},
       [](const Chapter& chapter) {
         ReplayedPlay p(chapter);
         return listFaults(p.h, [](events::Lists& l) { std::swap(l.names[0], l.names[1]); });
       },
       "rule 1: the list starts with 'use_key', not 'get_key'"},
      {"a room the replay rebuilds otherwise",
       {.liveOnlySign = true},
       [](const Chapter& chapter) {
         ReplayedPlay p(chapter);
         p.player->play(400, kDug.reached);
         return p.differences;
       },
       "rm_yard: live: spr_yard_sign parent=rm_yard opacity=1"},
      {"a reload that loses a done event",
       {.lostOnLoad = "get_shovel"},
       [](const Chapter& chapter) {
         return playReloading(chapter, kIntoTheCellar, kStandardCasual, liveChanges(chapter), 0);
       },
       "live: inventory inv_shovel"},
      {"a take that changes the counts on the map by no part",
       {.liveOnlyMapCount = true},
       [](const Chapter& chapter) {
         return playReloading(chapter, kIntoTheCellar, kStandardCasual, liveChanges(chapter), 0);
       },
       "map rm_yard"},
      {"a reload run held against a live run of one room change more",
       {},
       [](const Chapter& chapter) {
         std::vector<Snapshot> live = liveChanges(chapter);
         live.push_back(live.back());
         return playReloading(chapter, kIntoTheCellar, kStandardCasual, live, 0);
       },
       "reloading passed"},
      {"the wind left out of the background work",
       {.windInBackground = false},
       playerStop,
       "still busy after 150 s: timer tmr_yard_wind"},
      {"a minigame whose solver is not registered",
       {.valveSolver = false},
       playerStop,
       "no solver for mg_valve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Strings report = c.caught(cellarChapter(c.faults));
    ASSERT_FALSE(report.empty());
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [&c](const std::string& line) {
      return line.find(c.report) != std::string::npos;
    })) << ::testing::PrintToString(report);
  }
}

// The rule for what a press reaches at a room's first entry, on the cellar as it is and with a
// fault planted of each kind it catches.
TEST(CellarChapter, TakesNoPressAtTheFirstEntryBeforeThePartThatGivesIt) {
  struct Case {
    const char* name;
    CellarChapterFaults faults;
    // Turns the crate's gate on at the key's use, which leaves it waiting for that use.
    bool crateOpensWithKey;
    Strings problems;
  };
  const Case cases[] = {
      {"the cellar as it is", {}, false, {}},
      {"a take in a group attached with opacity 0 and input on",
       {.shortcut = true},
       false,
       {"rm_cellar: object spr_cellar_shortcut takes a press under obj_cellar_dialog_rat, which "
        "has opacity 0"}},
      {"a gate live from the start that the key's use gives input",
       {},
       true,
       {"rm_cellar: object gho_cellar_crate takes a press from the room's first entry, before "
        "use_key gives it input"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Harness h(chapterRunOptions(kStandardCasual, dir.path(), kSeed));
    if (c.crateOpensWithKey)
      registerCellar(h, [](kit::RoomDecl& d) {
        for (auto& e : d.events)
          if (e.name == "use_key")
            e.parts.back().ops.push_back(kit::set("gho_cellar_crate", {{"input", true}}));
      });
    else
      registerCellarChapter(h, c.faults);
    startCellar(h);
    std::set<std::string> problems;
    for (const auto& room : kit::declaredRooms(h.game.ctx()))
      for (const auto& p : kit::checkPressesAtEntry(h.game.ctx(), room->view(), listedEvents(h)))
        problems.insert(p);
    EXPECT_EQ(Strings(problems.begin(), problems.end()), c.problems);
  }
}

}  // namespace
}  // namespace qv::test
