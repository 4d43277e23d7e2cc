// Chapter 1 in one continuous run, as a new player meets it: a first launch on a fresh data
// directory, the first-launch dialogs, a new profile typed in, Play, the game mode and a new
// game, all at the console, and then the chapter by the hint search until the run's end. Two
// cases: the standard edition in casual mode with every tutorial page shown and answered, and the
// collector's edition in advanced mode, which passes the pages over and has the collectables,
// the morphs and the strategy guide. Each case's transcript, run by the game binary in a new
// process, ends in the same state; and the run played again with a save, a fresh game and a
// reload at every room change must see every room it enters as the live run saw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/console.h"
#include "chapter_run.h"
#include "platform/headless/profiles.h"
#include "platform/headless/scene_store.h"
#include "playthrough_fixture.h"
#include "runtime/json.h"
#include "shared/common/common.h"
#include "shared/room.h"
#include "shared/saved_state.h"
#include "support/child_process.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::uint64_t kSeed = 1;
constexpr int kMaxSteps = 4000;
// Set in the process that reloads one room change: "<data dir>|<room>|<expected snapshot file>".
constexpr const char* kReloadVar = "QV_CHAPTER_RELOAD";
// The room change of each case whose reload runs in a new process (counted from 1).
constexpr std::size_t kReloadInNewProcess = 3;

// Listed events that a run to the end leaves undone, in one case or both (""), with the reason.
struct LeftUndone {
  const char* event;
  const char* edition;
  const char* why;
};
constexpr const char* kPassedOver =
    "a page of the tutorial chain, which advanced mode passes over: a page counts as done only "
    "when it is called, and these are called from the answers to earlier pages";
const LeftUndone kLeftUndone[] = {
    {"tutor_15", "standard", "the collectable's page: the collector's edition's bonus items"},
    {"tutor_22", "standard", "the eye's page: the collector's edition's bonus items"},
    {"tutor_14", "standard", "the flower's page: the collector's edition's bonus items"},
    {"tutor_11", "standard", "the achievements' page, shown with their panels in the collector's"},
    {"tutor_16", "", "the map's page, shown when the map is opened, which the hint never asks"},
    {"tutor_3", "collectors", kPassedOver},
    {"tutor_1", "collectors", kPassedOver},
    {"tutor_4", "collectors", kPassedOver},
    {"tutor_9", "collectors", kPassedOver},
    {"tutor_12", "collectors", kPassedOver},
    {"tutor_11", "collectors", kPassedOver},
    {"tutor_7", "collectors", kPassedOver},
    {"tutor_10", "collectors", kPassedOver},
};
// Saved-record fields (a field, or "field.key" of a table) that a run reloaded at every room
// change does not share with the live run, with the reason. The collector's edition times each
// visit of a scene or minigame for its achievements, and a reload enters the room again.
struct NotCompared {
  const char* field;
  const char* why;
};
constexpr const char* kTimedVisit =
    "a time achievement of one unbroken visit, which the reload's second entry breaks";
const NotCompared kRecordNotCompared[] = {
    {"start_room", "the open timed visits with their entries, one more after a reload"},
    {"ho_count", "the streak of scenes finished soon after their first entry"},
    {"achiev.one_ho_less_one_min", kTimedVisit},
    {"achiev.one_mg_less_one_min", kTimedVisit},
    {"achiev.one_ho_more_ten_min", kTimedVisit},
    {"achiev.three_ho_three_min", kTimedVisit},
    {"achiev.five_ho_three_min", kTimedVisit},
    {"achiev.ten_ho_three_min", kTimedVisit},
};

bool notCompared(const std::string& path) {
  return std::any_of(std::begin(kRecordNotCompared), std::end(kRecordNotCompared),
                     [&path](const NotCompared& n) { return path == n.field; });
}

// Fields of room objects (as the snapshot's lines name them) that a reload does not rebuild as
// the live run left them, with the reason.
struct ObjectFieldNotCompared {
  const char* object;
  const char* field;
  const char* why;
};
constexpr const char* kLampsFlicker =
    "the subway's lamps flicker after pauses drawn at random, on a timer set at every entry";
const ObjectFieldNotCompared kObjectFieldsNotCompared[] = {
    {"anm_parkinglot_clouds_2", "frame",
     "the clouds drift on a timer that the car park starts once per level: where the drift "
     "stands depends on how long the level has run, which a reload starts again"},
    {"anm_neargallery_clouds2", "frame",
     "the near gallery's clouds drift once a timer set at the room's first entry in a level "
     "runs out, which a reload sets again"},
    {"anm_subway_lamp", "frame", kLampsFlicker},
    {"anm_subway_lamp_red", "frame", kLampsFlicker},
    {"obj_arthursdesk_note_1", "h2",
     "the hand cursor that closing the e-mail leaves on it: the note widget sets it on the "
     "notes it has shown in this game, and a loaded game has shown none"},
};

// Objects with all below them that a reload does not show as the live run left them, with the
// reason.
struct SubtreeNotCompared {
  const char* root;
  const char* why;
};
constexpr const char* kZoneFrame =
    "the zone frame's pieces, the interface's and not the room's: a zone that frames itself "
    "keeps them from its opening until another zone takes them, and a loaded game has opened "
    "none";
const SubtreeNotCompared kSubtreesNotCompared[] = {
    {"grd_int_frame_subroom_impl", kZoneFrame},
    {"obj_int_frame_subroom", kZoneFrame},
};

// The room's lines without the objects that lie in the subtrees left out.
Strings withoutSubtreesNotCompared(Harness& h, Strings lines) {
  const auto& scene = h.hp.scene();
  for (const auto& n : kSubtreesNotCompared)
    std::erase_if(lines, [&](const std::string& line) {
      return scene.isWithin(line.substr(0, line.find(' ')), n.root);
    });
  return lines;
}

// Where the value that starts at `from` ends: at the next " name=" (a handler's value has spaces).
std::size_t valueEnd(const std::string& line, std::size_t from) {
  for (auto space = line.find(' ', from); space != std::string::npos;
       space = line.find(' ', space + 1)) {
    auto k = space + 1;
    while (k < line.size() && (std::isalnum(static_cast<unsigned char>(line[k])) || line[k] == '_'))
      ++k;
    if (k > space + 1 && k < line.size() && line[k] == '=') return space;
  }
  return line.size();
}

// The room's object lines with the fields left out put as "?".
Strings comparedFields(Strings lines) {
  for (auto& line : lines)
    for (const auto& n : kObjectFieldsNotCompared) {
      if (line.rfind(std::string(n.object) + " ", 0) != 0) continue;
      const std::string key = std::string(" ") + n.field + "=";
      const auto from = line.find(key);
      if (from == std::string::npos) continue;
      const auto value = from + key.size();
      line.replace(value, valueEnd(line, value) - value, "?");
    }
  return lines;
}

// ---- what a room change shows ----

struct Snapshot {
  std::string room;
  Strings lines;
};

// The room's zones: those its hint records name (a closed zone hangs outside the room) and those
// in it now.
Strings zonesOf(Harness& h, const std::string& room) {
  Strings out;
  const auto add = [&out](const std::string& zone) {
    if (zone.starts_with("zz_") && std::find(out.begin(), out.end(), zone) == out.end())
      out.push_back(zone);
  };
  if (auto hints = h.rt.global("game").get("hint").table())
    for (const auto& [event, record] : hints->entries())
      if (record.get("room") == rt::Value(room) && record.get("zz").isString())
        add(record.get("zz").str());
  for (const auto& name : h.hp.scene().subtree(room)) add(name);
  std::sort(out.begin(), out.end());
  return out;
}

// The saved record but the current track (compared event by event) and the fields left out.
Strings recordState(Harness& h) {
  Strings out;
  auto record = h.pf.profiles.record();
  if (!record) return out;
  for (const auto& [key, value] : record->entries()) {
    const std::string k = key.toString();
    if (k == "progress" || notCompared(k)) continue;
    rt::Value kept = value;
    if (auto table = value.table()) {
      auto copy = rt::newTable();
      for (const auto& [sub, v] : table->entries())
        if (!notCompared(k + "." + sub.toString())) copy->set(sub, v);
      kept = rt::Value(copy);
    }
    out.push_back("record " + k + " " + canonical(kept));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The room entered as its opening finds it: its objects and zones, the bar's items (as a set:
// the replay puts them in the list's order, the play in the order of the takes), the map's
// records, the miniatures, the saved record with its global task and the current track, and the
// step the hint search offers next there.
Snapshot snapshotOf(Harness& h, HintPlayer& player, const std::string& room) {
  Snapshot s{
      room, comparedFields(withoutSubtreesNotCompared(h, subtreeState(h, room, zonesOf(h, room))))};
  Strings items = inventoryItems(h);
  std::sort(items.begin(), items.end());
  for (const auto& item : items) s.lines.push_back("inventory " + item);
  for (auto part : {mapState(h), miniatureState(h), savedProgress(h), recordState(h)})
    s.lines.insert(s.lines.end(), part.begin(), part.end());
  const rt::Value here = h.rt.call("common_impl", "FindCurrentHintPlace", {room});
  s.lines.push_back("hint here " + here.toString() + ", next listed " + player.nextStep());
  return s;
}

// Calls `seen` with each room the game enters, once it has run its queued parts and `PreOpen`;
// answers the handler, for letting go of it.
rt::Value watchRoomOpenings(Harness& h, std::function<void(const std::string&)> seen) {
  const rt::Value handler(rt::fn("test.RoomOpening", [seen](const rt::Args& a) {
    seen(rt::arg(a, 0).get("room").toString());
    return rt::Value();
  }));
  h.pf.bus.subscribe(kRoomOpening, handler);
  return handler;
}

// Past the menus: a room change of the game itself.
// In chapter 1's game: not in the menu, and not yet in chapter 2, which the hand-over starts.
bool inTheGame(Harness& h) {
  if (h.rt.global("cmn").get("is_inmenunow").truthy()) return false;
  auto common = trackCommon(progressTrack(h.pf.profiles.record(), "std"));
  return !(common && common->get("chapter") == rt::Value("level2"));
}

// ---- what must not happen on the way ----

Strings faultsOf(Harness& h) {
  Strings out;
  for (const auto& line : h.log())
    if (line.find("has no entry in the") != std::string::npos ||
        line.find("has no progress track") != std::string::npos ||
        line.find("script error") != std::string::npos ||
        line.find("Handle_Script_Error") != std::string::npos)
      out.push_back(line);
  for (const auto& text : h.texts())
    if (text == "bbt_wrongapply") out.push_back("a wrong-use reaction");
  return out;
}

std::string lastLines(const std::string& s) {
  return s.substr(s.size() - std::min<std::size_t>(s.size(), 2000));
}

std::string console(Harness& h, const std::string& line) {
  std::ostringstream out;
  app::Console c(h.game, out);
  c.execute(line);
  return out.str();
}

// One game of a run: the harness on the run's data directory and its player.
struct Game {
  Game(const ChapterCase& c, const std::string& dir)
      : h(std::make_unique<Harness>(chapterRunOptions(c, dir, kSeed))),
        player(std::make_unique<HintPlayer>(*h)) {}
  std::unique_ptr<Harness> h;
  std::unique_ptr<HintPlayer> player;
};

bool atTheEnd(Harness& h) {
  return kChapterRunEnd.reached(h);
}

bool excused(const std::string& event, const ChapterCase& c) {
  return std::any_of(std::begin(kLeftUndone), std::end(kLeftUndone), [&](const LeftUndone& l) {
    return event == l.event && (*l.edition == 0 || std::string(l.edition) == c.edition);
  });
}

// The events of `listed` up to the run's end that the saved record does not have done, but those
// left undone on purpose. The record is read, not the game: after the hand-over the game answers
// for the next chapter.
Strings undoneOnTheWay(Harness& h, const Strings& listed, const ChapterCase& c) {
  if (listed.empty()) return {"no event list"};
  Strings out;
  const rt::Value record(h.pf.profiles.record());
  // The hand-over's jump starts every entry chapter 2 lists afresh, a few names of chapter 1's
  // among them.
  std::set<std::string> restarted;
  if (rt::getPath(record, {"progress", "std", "common", "chapter"}) == rt::Value("level2"))
    if (auto names = h.rt.global("game").get("progress_names").table())
      for (const rt::Value& n : names->list()) restarted.insert(n.toString());
  for (const auto& e : listed) {
    if (!excused(e, c) && !restarted.count(e) &&
        rt::getPath(record, {"progress", "std", e, "done"}) != rt::Value(1))
      out.push_back(e);
    if (e == kChapterRunEnd.lastEvent) break;
  }
  return out;
}

std::string where(const std::vector<Snapshot>& changes, std::size_t k) {
  return "room change " + std::to_string(k + 1) + " into " + changes[k].room;
}

// The first line that differs, with the object it names.
std::string firstDifference(const Strings& live, const Strings& reloaded) {
  const Strings d = differences(live, reloaded);
  return d.empty()
             ? ""
             : d.front() + (d.size() > 1 ? " (and " + std::to_string(d.size() - 1) + " more)" : "");
}

class ChapterPlaythrough : public ::testing::TestWithParam<ChapterCase> {};

// ---- the live run ----

struct LiveRun {
  TempDir dir;
  std::vector<Snapshot> changes;
  Strings transcript;
  std::string endState;
};

// The edition's extras: the strategy guide, the car park's collectable and its morph.
constexpr const char* kExtras[] = {"int_strategy_guide", "spr_col_eye_1", "obj_bonus_1"};

void playLive(const ChapterCase& c, LiveRun& run) {
  Game g(c, run.dir.path());
  Harness& h = *g.h;
  Strings listed, extrasAtStart;
  watchRoomOpenings(h, [&](const std::string& room) {
    if (!inTheGame(h)) return;
    if (run.changes.empty()) {
      listed = listedEvents(h);
      for (const char* object : kExtras)
        if (h.hp.scene().exists(object)) extrasAtStart.push_back(object);
    }
    run.changes.push_back(snapshotOf(h, *g.player, room));
  });
  h.game.launch();
  for (const auto& line : intoANewGame(c)) g.player->act(line);
  ASSERT_TRUE(g.player->play(kMaxSteps, atTheEnd))
      << "short of " << kChapterRunEnd.name << ": " << g.player->stop().text() << "\n"
      << lastLines(g.player->transcriptText());
  EXPECT_TRUE(atTheEnd(h)) << g.player->stop().text();
  EXPECT_EQ(faultsOf(h), Strings{});
  EXPECT_FALSE(h.locked());
  EXPECT_EQ(undoneOnTheWay(h, listed, c), Strings{});
  EXPECT_EQ(extrasAtStart, c.extras ? Strings(std::begin(kExtras), std::end(kExtras)) : Strings{});
  ASSERT_FALSE(run.changes.empty());
  EXPECT_EQ(run.changes.front().room, "rm_parkinglot");
  run.transcript = g.player->transcript();
  run.endState = console(h, "state progress.std.common");
}

// ---- the reload run ----

void writeSnapshot(const std::string& path, const Snapshot& s) {
  std::ofstream out(path);
  for (const auto& line : s.lines) out << line << "\n";
}

Strings readSnapshot(const std::string& path) {
  Strings out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A fresh game on the run's data directory continuing its profile: the snapshot of `room` when
// it enters it, or nothing when it enters others only (named in `others`).
std::optional<Snapshot> reloadedEntry(Game& g, const std::string& room, std::string& others) {
  std::optional<Snapshot> seen;
  const rt::Value watch = watchRoomOpenings(*g.h, [&](const std::string& entered) {
    if (seen) return;
    if (entered == room)
      seen = snapshotOf(*g.h, *g.player, room);
    else
      others += " " + entered;
  });
  g.h->startLevel("level1", kChapterRunProfile, false);
  for (int i = 0; i < 100 && !seen; ++i) g.h->tick(0.1);
  g.h->pf.bus.unsubscribe(kRoomOpening, watch);
  return seen;
}

// Plays the case again, saving at every room change, tearing the game down and going on in a
// fresh game on the same data directory; each room entered after a reload must show what the
// live run showed there.
void playReloading(const ChapterCase& c, const std::vector<Snapshot>& live) {
  TempDir dir, files;
  auto g = std::make_unique<Game>(c, dir.path());
  bool changed = false;
  std::size_t k = 0;
  const auto saveAndLetGo = [&](Harness& h) {
    return [&, hh = &h](const std::string&) {
      if (!inTheGame(*hh) || changed) return;
      changed = true;
      hh->pf.profiles.saveAll();
      hh->hp.profiles().close();
    };
  };
  watchRoomOpenings(*g->h, saveAndLetGo(*g->h));
  g->h->game.launch();
  for (const auto& line : intoANewGame(c)) g->player->act(line);
  const HintPlayer::Until stopAt = [&changed](Harness& h) { return changed || atTheEnd(h); };
  for (int steps = 0; steps < kMaxSteps;) {
    ASSERT_TRUE(g->player->play(kMaxSteps - steps, stopAt))
        << "reloading, after " << k << " room changes: " << g->player->stop().text();
    steps += g->player->stop().step;
    EXPECT_EQ(faultsOf(*g->h), Strings{}) << "reloading, after " << k << " room changes";
    if (!changed) break;
    ASSERT_LT(k, live.size()) << "reloading, a room change the live run did not have";
    if (k + 1 == kReloadInNewProcess) {
      const std::string expected = files.path() + "/expected.txt";
      writeSnapshot(expected, live[k]);
      const ChildRun child = runTestInNewProcess(currentTestName(), kReloadVar,
                                                 dir.path() + "|" + live[k].room + "|" + expected);
      EXPECT_EQ(child.status, 0) << where(live, k) << ", in a new process:\n"
                                 << lastLines(child.output);
    }
    g.reset();
    g = std::make_unique<Game>(c, dir.path());
    std::string others;
    const auto entered = reloadedEntry(*g, live[k].room, others);
    ASSERT_TRUE(entered) << where(live, k) << ": the reloaded game entered" << others;
    EXPECT_EQ(firstDifference(live[k].lines, entered->lines), "") << where(live, k);
    ++k;
    changed = false;
    watchRoomOpenings(*g->h, saveAndLetGo(*g->h));
  }
  EXPECT_TRUE(atTheEnd(*g->h)) << "reloading: " << g->player->stop().text();
  EXPECT_EQ(k, live.size()) << "reloading passed another number of room changes";
}

// The reload of one room change in a new process: the expected snapshot comes from the file the
// run wrote.
void reloadInThisProcess(const ChapterCase& c, const std::string& spec) {
  const auto bar1 = spec.find('|'), bar2 = spec.find('|', bar1 + 1);
  const std::string dir = spec.substr(0, bar1), room = spec.substr(bar1 + 1, bar2 - bar1 - 1);
  Game g(c, dir);
  std::string others;
  const auto entered = reloadedEntry(g, room, others);
  ASSERT_TRUE(entered) << "the reloaded game entered" << others << " but not " << room;
  EXPECT_EQ(firstDifference(readSnapshot(spec.substr(bar2 + 1)), entered->lines), "")
      << "entering " << room;
  g.h->hp.profiles().close();
}

TEST_P(ChapterPlaythrough, FromAFirstLaunchToTheEndLiveReplayedAndReloaded) {
  const ChapterCase& c = GetParam();
  if (const char* spec = std::getenv(kReloadVar)) {
    reloadInThisProcess(c, spec);
    return;
  }
  LiveRun run;
  playLive(c, run);
  if (HasFatalFailure()) return;
  ASSERT_GT(run.changes.size(), kReloadInNewProcess);

  // The transcript, written beside the test binary where a person can run it again, through the
  // game binary.
  const std::string script = (std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                              (std::string("chapter1_") + c.edition + ".transcript"))
                                 .string();
  {
    std::ofstream file(script);
    for (const auto& line : run.transcript) file << line << "\n";
    file << "state progress.std.common\n";
  }
  TempDir fresh;
  const std::string output = runGameBinaryIn(c.edition, fresh.path(), kSeed, script);
  ASSERT_GE(output.size(), run.endState.size()) << lastLines(output);
  EXPECT_EQ(output.substr(output.size() - run.endState.size()), run.endState) << lastLines(output);

  playReloading(c, run.changes);
}

INSTANTIATE_TEST_SUITE_P(Editions, ChapterPlaythrough,
                         ::testing::Values(kStandardCasual, kCollectorsAdvanced),
                         [](const ::testing::TestParamInfo<ChapterCase>& info) {
                           return std::string(info.param.edition);
                         });

}  // namespace
}  // namespace qv::test
