#include "support/reload_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/console.h"
#include "app/launch_options.h"
#include "platform/headless/pointer.h"
#include "platform/headless/profiles.h"
#include "platform/headless/scene_store.h"
#include "platform/messages.h"
#include "runtime/json.h"
#include "shared/calls/interface.h"
#include "shared/common/common.h"
#include "shared/room.h"
#include "shared/saved_state.h"
#include "support/child_process.h"
#include "support/live_replay.h"
#include "support/playthrough.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr int kMaxSteps = 4000;
// How long a fresh game on a saved profile is given to enter its first room.
constexpr int kEntryTicks = 100;
constexpr double kEntryTick = 0.1;
// What `Harness::startLevel` ticks after the level switch.
constexpr double kStartLevelTick = 0.5;
// Set in the process that reloads one room change: "<data dir>|<room>|<expected snapshot file>".
constexpr const char* kReloadVar = "QV_CHAPTER_RELOAD";
// The room change whose reload runs in a new process (counted from 1).
constexpr std::size_t kReloadInNewProcess = 3;
// Set in the process that runs a transcript of a chapter the game binary lacks:
// "<transcript file>|<result file>".
constexpr const char* kTranscriptVar = "QV_CHAPTER_TRANSCRIPT";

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

// The saved progress with the event fields the chapter leaves out put as "?".
Strings comparedProgress(const Chapter& chapter, Strings lines) {
  for (auto& line : lines)
    for (const auto& n : chapter.progressFieldsNotCompared) {
      const std::string prefix = std::string("saved ") + n.object + " ";
      rt::Value entry;
      std::string err;
      if (line.rfind(prefix, 0) != 0 || !rt::parseJsonText(line.substr(prefix.size()), entry, err))
        continue;
      if (auto t = entry.table(); t && !t->get(n.field).isNil()) {
        t->set(n.field, "?");
        line = prefix + canonical(entry);
      }
    }
  return lines;
}

// ---- what a room change shows ----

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
// step the hint search offers next there. `Opening` holds it but the saved progress and record,
// which `with` adds as they stand when it is called.
struct Opening {
  std::string room;
  Strings shown;
  std::string hint;
  Snapshot with(const Strings& saved) const {
    Snapshot s{room, shown};
    s.lines.insert(s.lines.end(), saved.begin(), saved.end());
    s.lines.push_back(hint);
    return s;
  }
};

Opening openingOf(Harness& h, const Chapter& chapter, HintPlayer& player, const std::string& room) {
  Opening o{room,
            withFieldsNotCompared(
                chapter, withoutSubtreesNotCompared(h, subtreeState(h, room, zonesOf(h, room)))),
            ""};
  Strings items = inventoryItems(h);
  std::sort(items.begin(), items.end());
  for (const auto& item : items) o.shown.push_back("inventory " + item);
  for (auto part : {mapState(h), miniatureState(h)})
    o.shown.insert(o.shown.end(), part.begin(), part.end());
  const rt::Value here = h.rt.call("common_impl", "FindCurrentHintPlace", {room});
  o.hint = "hint here " + here.toString() + ", next listed " + player.nextStep();
  return o;
}

// The saved progress and the record, which also hold a run that ends outside the chapter's rooms.
Strings savedNow(Harness& h, const Chapter& chapter) {
  Strings out = comparedProgress(chapter, savedProgress(h));
  const Strings record = recordState(h);
  out.insert(out.end(), record.begin(), record.end());
  return out;
}

Snapshot snapshotOf(Harness& h, const Chapter& chapter, HintPlayer& player,
                    const std::string& room) {
  return openingOf(h, chapter, player, room).with(savedNow(h, chapter));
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

// The level the record says is being played, or nil before any.
rt::Value recordedLevel(Harness& h, const Chapter& chapter) {
  return rt::getPath(rt::Value(h.pf.profiles.record()),
                     {"progress", chapter.track, "common", "chapter"});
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

using Game = RunGame;

// A fresh game launched and the chapter's level started on the profile the folder holds as
// current, ticked until `entered` holds or the entry's time is up; the console lines that do the
// same after a launch go to `said`.
void enterSaved(Harness& h, const Chapter& chapter, const ChapterStart& start,
                const std::function<bool()>& entered, Strings* said) {
  h.startLevel(chapter.level, start.profile, false);
  if (said)
    said->insert(said->end(), {std::string("call common.LevelSwitch('") + chapter.level + "')",
                               "tick " + rt::formatNumber(kStartLevelTick)});
  for (int i = 0; i < kEntryTicks && !entered(); ++i) {
    h.tick(kEntryTick);
    if (said) said->push_back("tick " + rt::formatNumber(kEntryTick));
  }
}

// The record's finds at a moment: the counts of both kinds (found and ever found), by
// "<key>[<kind>]", and the figurines in the order taken.
struct Finds {
  std::map<std::string, long long> counts;
  std::vector<long long> figurines;
};

Finds findsNow(Harness& h) {
  Finds out;
  const rt::TablePtr record = savedState(h.game.ctx());
  for (int kind : {1, 2})
    for (const char* key : {"bonus_count", "bonus_count_total"})
      out.counts[std::string(key) + "[" + std::to_string(kind) + "]"] =
          bonusCounter(record, key, kind);
  if (auto list = record ? record->get("collectable").table() : nullptr)
    for (const rt::Value& e : list->list()) out.figurines.push_back(e.get("num").integer(0));
  return out;
}

// How the finds the run made since `before` (its first room) differ from what it was to find:
// the counts of both kinds, each find of both kinds within the count's reach, the figurines in the
// order taken, and neither kind's achievement, which takes all 26.
Strings extrasFoundAmiss(Harness& h, const ExtrasFound& want, const Finds& before) {
  Strings out;
  const rt::TablePtr record = savedState(h.game.ctx());
  const Finds now = findsNow(h);
  const auto expect = [&out](bool holds, const std::string& what) {
    if (!holds) out.push_back(what);
  };
  const std::pair<int, long long> kinds[] = {{1, want.morphs}, {2, want.eyes}};
  for (const auto& [kind, count] : kinds) {
    const std::string k = std::to_string(kind);
    for (const char* key : {"bonus_count", "bonus_count_total"}) {
      const std::string counter = std::string(key) + "[" + k + "]";
      const long long found = now.counts.at(counter) - before.counts.at(counter);
      expect(found == count, counter + " " + std::to_string(found) + " more");
    }
    const rt::TablePtr finds = bonusFinds(record, kind);
    for (long long n = want.first; n < want.first + count; ++n)
      expect(finds && finds->get(n).num(0) == 1, "kind " + k + " object " + std::to_string(n));
  }
  const std::vector<long long> taken(
      now.figurines.begin() +
          static_cast<std::ptrdiff_t>(std::min(before.figurines.size(), now.figurines.size())),
      now.figurines.end());
  std::string line = "figurines taken:";
  for (long long n : taken) line += " " + std::to_string(n);
  expect(taken == want.figurines, line);
  for (const char* name : {"collect_200_flowers", "collector2"})
    expect(achievementCount(record, name) == 0, std::string(name) + " earned");
  return out;
}

// The designed way back into `room` for a game reloaded there, or none when it resumes there.
const ResumedElsewhere* resumedElsewhere(const Chapter& chapter, const std::string& room) {
  for (const auto& r : chapter.resumedElsewhere)
    if (room == r.entered) return &r;
  return nullptr;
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

// ---- the live run ----

bool atTheEnd(const Chapter& chapter, Harness& h) {
  return chapter.end->reached(h);
}

// What the console answers for the track's `common` record, the run's end state.
std::string endQuery(const Chapter& chapter) {
  return std::string("state progress.") + chapter.track + ".common";
}

// The start's data directory filled into `dir`.
void fillIn(const ChapterStart& start, const std::string& dir) {
  if (start.fill) start.fill(dir);
}

// What a card's closing is held by: the room it was opened over (its objects and zones, as the
// chapter holds the room at a room change), the bar, the map, the miniatures and the progress, and
// the card's own objects where the card can be opened again.
Strings closingState(Harness& h, const Chapter& chapter, const std::string& room,
                     const std::string& card, bool reopened) {
  Strings zones;
  for (const auto& checked : chapter.replayChecked)
    if (room == checked.room) zones = checked.zones;
  Strings out = steadyState(h, chapter, room, zones);
  if (reopened)
    for (auto& line : comparedObjects(h, chapter, card, {})) out.push_back(line);
  return out;
}

// The card the player has just closed in the live game, against a fresh game on a copy of the
// saved profile in the same room: what differs, or why nothing could be compared. A card whose
// item is still in the bar is opened there again (as the bar item's click opens it) and closed
// by its button first, so that both games have run its close; a card whose item has gone is
// seen no more, and what its work left shows in the room, the bar and the progress.
Strings cardDifferences(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                        Harness& live, const std::string& dir, const std::string& card) {
  constexpr std::string_view kCard = "inv_complex_";
  if (!card.starts_with(kCard)) return {"not a close-up card: " + card};
  const std::string item = card.substr(kCard.size());
  const bool reopened = inBar(live, "inv_" + item);
  const std::string room = roomOnScreen(live.game.ctx());
  live.pf.profiles.saveAll();
  const Strings seen = closingState(live, chapter, room, card, reopened);
  TempDir copy;
  copyDataDir(dir, copy.path());
  Game g(chapter, c, copy.path());
  if (resumeSaved(chapter, start, g).empty()) return {"replay: the fresh game entered no room"};
  Harness& h = *g.h;
  constexpr const char* kHudVideos = "vid_int_button_";
  if (auto why = h.runUntilIdle(120, kHudVideos); !why.empty()) return {"replay: " + why};
  if (roomOnScreen(h.game.ctx()) != room) {
    h.run("cmn.GotoRoom('" + room + "')");
    if (auto why = h.runUntilIdle(120, kHudVideos); !why.empty()) return {"replay: " + why};
  }
  if (reopened) {
    h.run("common_impl.ShowComplexItem('" + item + "')");
    if (auto why = h.runUntilIdle(120, kHudVideos); !why.empty())
      return {"replay, opening: " + why};
    if (calls::interface::currentComplexInv(h.game.ctx()) != card)
      return {"replay: the card did not open"};
    if (!h.hp.pointer().click("btn_int_complex_inv_impl_close"))
      return {"replay: the card's close button takes no click"};
    if (auto why = h.runUntilIdle(120, kHudVideos); !why.empty())
      return {"replay, closing: " + why};
  }
  Strings out = differences(seen, closingState(h, chapter, room, card, reopened));
  h.hp.profiles().close();
  return out;
}

// A fresh game of the run started: its set-up, then the start's lines said by its player, who
// answers on the way what the start says a person answers.
void begin(Game& g, const ChapterStart& start, const ChapterCase& c) {
  if (start.setUp) start.setUp(*g.h);
  if (start.answer) g.player->answer(start.answer);
  for (const auto& line : start.lines(c)) g.player->act(line);
}

// Thrown where a run lets its game go, after a console line or a tick's step, out of the
// player's step: the game stands as a transcript's `relaunch` after the line (a tick cut short
// where the player's `transcriptSoFar` cuts it) finds it.
struct LineEnd {};

// The player of `g` stopped after the first console line or tick step after which `over` holds.
void stopAtLineEnd(Game& g, std::function<bool()> over) {
  g.player->afterEachLine([over = std::move(over)] {
    if (over()) throw LineEnd{};
  });
}

// `play` run until it answers, or until the player is stopped (true).
bool untilLineEnd(const std::function<bool()>& play) {
  try {
    return play();
  } catch (const LineEnd&) {
    return true;
  }
}

// The lines a transcript goes on with where the run went on in a fresh game under other options
// (the run that made a start's profile, then the run itself): a `relaunch` naming them.
std::string relaunchUnder(const ChapterCase& c, std::uint64_t seed) {
  return kRelaunchLine +
         transcriptOptions(c, seed).substr(std::string(app::kOptionsLineStart).size());
}

}  // namespace

// Past the menus: the chapter's own game on its own track (a chapter on a track of its own may be
// reached from the story's game), not the next chapter, which its hand-over starts.
bool inTheChapter(Harness& h, const Chapter& chapter) {
  if (h.rt.global("cmn").get("is_inmenunow").truthy()) return false;
  const rt::Value playing = currentProgress(h.pf.profiles.record());
  if (playing.isString() && playing != rt::Value(chapter.track)) return false;
  const rt::Value level = recordedLevel(h, chapter);
  return level.isNil() || level == rt::Value(chapter.level);
}

Strings undoneOnTheWay(Harness& h, const Chapter& chapter, const Strings& listed,
                       const ChapterCase& c) {
  if (listed.empty()) return {"no event list"};
  Strings out;
  const rt::Value record(h.pf.profiles.record());
  // After the hand-over the next chapter has started every entry it lists afresh, a few names of
  // this chapter's among them.
  std::set<std::string> restarted;
  const rt::Value level = recordedLevel(h, chapter);
  if (!level.isNil() && level != rt::Value(chapter.level))
    if (auto names = h.rt.global("game").get("progress_names").table())
      for (const rt::Value& n : names->list()) restarted.insert(n.toString());
  for (const auto& e : listed) {
    if (!leftUndone(chapter, e, c) && !restarted.count(e) &&
        rt::getPath(record, {"progress", chapter.track, e, "done"}) != rt::Value(1))
      out.push_back(e);
    if (e == chapter.end->lastEvent) break;
  }
  return out;
}

RunGame::RunGame(const Chapter& chapter, const ChapterCase& c, const std::string& dir,
                 std::uint64_t seed)
    : h(std::make_unique<Harness>(chapterRunOptions(c, dir, seed))) {
  if (chapter.registerIn) chapter.registerIn(*h);
  player = std::make_unique<HintPlayer>(*h);
}

void quitAndLetGo(Harness& h) {
  h.game.close();
  h.hp.profiles().close();
}

std::string resumeSaved(const Chapter& chapter, const ChapterStart& start, RunGame& g,
                        Strings* said) {
  std::string entered;
  const rt::Value watch = watchRoomOpenings(*g.h, [&](const std::string& room) {
    if (entered.empty() && inTheChapter(*g.h, chapter)) entered = room;
  });
  enterSaved(
      *g.h, chapter, start, [&entered] { return !entered.empty(); }, said);
  g.h->pf.bus.unsubscribe(kRoomOpening, watch);
  return entered;
}

std::string transcriptOptions(const ChapterCase& c, std::uint64_t seed) {
  app::LaunchOptions o;
  o.seed = seed;
  o.edition = c.edition;
  o.platform = c.platform;
  o.cheat = c.cheat;
  return app::optionsLine(o);
}

void playLive(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c, LiveRun& run,
              std::uint64_t seed) {
  fillIn(start, run.dir.path());
  Game g(chapter, c, run.dir.path(), seed);
  Harness& h = *g.h;
  Strings listed, extrasAtStart;
  Finds foundBefore;
  std::optional<Opening> opened;
  watchRoomOpenings(h, [&](const std::string& room) {
    if (!inTheChapter(h, chapter)) return;
    if (run.changes.empty()) {
      listed = listedEvents(h);
      for (const auto& object : chapter.extras)
        if (h.hp.scene().exists(object)) extrasAtStart.push_back(object);
      foundBefore = findsNow(h);
    }
    opened = openingOf(h, chapter, *g.player, room);
  });
  // The saved part of a room change is taken at the end of the clock's step the room opened in,
  // where the reload run lets its game go: what the rest of that step saves (the chapter's start
  // marked once its first room has opened) the reloaded game finds.
  const auto savedAtStepEnd = [&] {
    if (opened) run.changes.push_back(opened->with(savedNow(h, chapter)));
    opened.reset();
  };
  g.player->afterEachLine(savedAtStepEnd);
  int cardsClosed = 0;
  if (chapter.cardsHeld)
    g.player->onCardClose([&](Harness& live, const std::string& card) {
      if (!inTheChapter(live, chapter)) return;
      ++cardsClosed;
      EXPECT_EQ(cardDifferences(chapter, start, c, live, run.dir.path(), card), Strings{})
          << "closing " << card << ", card closing " << cardsClosed;
    });
  begin(g, start, c);
  savedAtStepEnd();
  const auto reached = [&chapter](Harness& hh) { return atTheEnd(chapter, hh); };
  const bool ended = g.player->play(kMaxSteps, reached);
  savedAtStepEnd();
  ASSERT_TRUE(ended) << "short of " << chapter.end->name << ": " << g.player->stop().text() << "\n"
                     << lastLines(g.player->transcriptText());
  EXPECT_TRUE(atTheEnd(chapter, h)) << g.player->stop().text();
  EXPECT_EQ(playthroughFaults(h), Strings{});
  if (chapter.standInsWhole) {
    EXPECT_EQ(missingObjectLines(h, chapter.level), Strings{}) << "names no stand-in holds";
  }
  Strings offCentre = g.player->offCentre();
  std::erase_if(offCentre, [&chapter](const std::string& finding) {
    return std::any_of(chapter.offCentreLeft.begin(), chapter.offCentreLeft.end(),
                       [&](const auto& left) { return left.first == finding; });
  });
  EXPECT_EQ(offCentre, Strings{}) << "targets a press at their centre misses";
  EXPECT_FALSE(h.locked());
  if (chapter.cardsHeld) {
    EXPECT_GT(cardsClosed, 0) << "no close-up card closed on the way";
  }
  EXPECT_EQ(undoneOnTheWay(h, chapter, listed, c), Strings{});
  EXPECT_EQ(extrasAtStart, c.extras ? chapter.extras : Strings{});
  if (c.extras && chapter.extrasFound) {
    EXPECT_EQ(extrasFoundAmiss(h, *chapter.extrasFound, foundBefore), Strings{})
        << "the collector's finds";
  }
  ASSERT_FALSE(run.changes.empty());
  EXPECT_EQ(run.changes.front().room, chapter.firstRoom);
  run.transcript = g.player->transcript();
  run.endState = console(h, endQuery(chapter));
  if (!chapter.resumedElsewhere.empty()) run.endLines = savedNow(h, chapter);
}

namespace {

// ---- the reload run ----

void writeSnapshot(const std::string& path, const Snapshot& s) {
  std::ofstream out(path);
  for (const auto& line : s.lines) out << line << "\n";
}

Strings readLines(const std::string& path) {
  Strings out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A fresh game on the run's data directory continuing its profile: the snapshot of `room` when
// it enters it, or nothing when it enters others only (named in `others`).
std::optional<Snapshot> reloadedEntry(const Chapter& chapter, const ChapterStart& start, Game& g,
                                      const std::string& room, std::string& others,
                                      Strings* said = nullptr) {
  std::optional<Snapshot> seen;
  const rt::Value watch = watchRoomOpenings(*g.h, [&](const std::string& entered) {
    if (seen) return;
    if (entered == room)
      seen = snapshotOf(*g.h, chapter, *g.player, room);
    else
      others += " " + entered;
  });
  enterSaved(
      *g.h, chapter, start, [&seen] { return seen.has_value(); }, said);
  g.h->pf.bus.unsubscribe(kRoomOpening, watch);
  return seen;
}

// The reload of one room change in a new process: the expected snapshot comes from the file the
// run wrote.
void reloadInThisProcess(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                         std::uint64_t seed, const std::string& spec) {
  const auto bar1 = spec.find('|'), bar2 = spec.find('|', bar1 + 1);
  const std::string dir = spec.substr(0, bar1), room = spec.substr(bar1 + 1, bar2 - bar1 - 1);
  Game g(chapter, c, dir, seed);
  std::string others;
  const auto entered = reloadedEntry(chapter, start, g, room, others);
  ASSERT_TRUE(entered) << "the reloaded game entered" << others << " but not " << room;
  EXPECT_EQ(firstDifference(readLines(spec.substr(bar2 + 1)), entered->lines), "")
      << "entering " << room;
  g.h->hp.profiles().close();
}

// ---- the transcript in a new process ----

// The transcript, written beside the test binary where a person can run it again: the options
// it was played with first, the end's query last. `kind` tells the reload run's from the live
// run's ("" for the live run).
std::string writeTranscript(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                            std::uint64_t seed, const Strings& lines, const std::string& kind) {
  std::string name = std::string(chapter.transcriptStem) + "_" + c.name();
  if (start.name) name += std::string("_") + start.name;
  name += "_seed" + std::to_string(seed) + kind;
  const std::string script =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / (name + ".transcript"))
          .string();
  std::ofstream file(script);
  if (start.madeBy) {
    for (const auto& line : start.madeBy()) file << line << "\n";
    file << relaunchUnder(c, seed) << "\n";
  } else {
    file << transcriptOptions(c, seed) << "\n";
  }
  for (const auto& line : lines) file << line << "\n";
  file << endQuery(chapter) << "\n";
  return script;
}

// A chapter the game binary lacks: its transcript run through the console of a fresh game of
// this process, on a fresh folder, and what the console printed last written out.
void transcriptInThisProcess(const Chapter& chapter, const ChapterStart& start,
                             const ChapterCase& c, std::uint64_t seed, const std::string& spec) {
  const auto bar = spec.find('|');
  Strings lines = readLines(spec.substr(0, bar));
  const std::string query = lines.empty() ? "" : lines.back();
  if (!lines.empty()) lines.pop_back();
  // The game plays under the options of the transcript's first line, then of each `relaunch`
  // that names others.
  ChapterCase under = c;
  std::deque<app::LaunchOptions> named;  // the case's names point into them
  const auto take = [&](const app::LaunchOptions& o) {
    named.push_back(o);
    under.edition = named.back().edition.c_str();
    under.platform = named.back().platform.c_str();
    under.cheat = o.cheat;
    seed = o.seed;
  };
  std::string why;
  if (!lines.empty())
    if (const auto first = app::readOptionsLine(lines.front(), why)) take(*first);
  TempDir dir;
  if (!start.madeBy) fillIn(start, dir.path());
  auto g = std::make_unique<Game>(chapter, under, dir.path(), seed);
  if (start.setUp) start.setUp(*g->h);
  // As the game binary's `relaunch`: a clean quit, then a new game on the folder, launched.
  const std::string refused =
      runTranscript(*g->h, lines, [&](const std::optional<app::LaunchOptions>& o) -> Harness* {
        quitAndLetGo(*g->h);
        g.reset();
        if (o) take(*o);
        g = std::make_unique<Game>(chapter, under, dir.path(), seed);
        g->h->game.launch();
        return g->h.get();
      });
  std::ofstream(spec.substr(bar + 1)) << refused << console(*g->h, query);
}

// What the transcript's run in a new process printed at its end.
std::string replayedEnd(const Chapter& chapter, const ChapterStart& start,
                        const std::string& script) {
  if (!chapter.registerIn) {
    TempDir fresh;
    if (!start.madeBy) fillIn(start, fresh.path());
    return runGameBinaryOn(fresh.path(), script);
  }
  TempDir files;
  const std::string result = files.path() + "/result.txt";
  const ChildRun child =
      runTestInNewProcess(currentTestName(), kTranscriptVar, script + "|" + result);
  EXPECT_EQ(child.status, 0) << lastLines(child.output);
  std::ifstream in(result);
  std::stringstream got;
  got << in.rdbuf();
  return got.str();
}

}  // namespace

Strings playReloading(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                      const std::vector<Snapshot>& live, std::size_t inNewProcess,
                      const Strings& liveEnd, std::uint64_t seed, Strings* transcript,
                      std::string* endState) {
  TempDir dir, files;
  Strings problems;
  fillIn(start, dir.path());
  auto g = std::make_unique<Game>(chapter, c, dir.path(), seed);
  // Each game's lines as its player said them, then the reload that ended it.
  const auto transcribe = [&](const Strings& more) {
    if (transcript) transcript->insert(transcript->end(), more.begin(), more.end());
  };
  bool changed = false;
  std::size_t k = 0;
  // A room change that the reloaded game is on its designed way back to: it is held against the
  // live run's there and not reloaded again.
  bool comingBack = false;
  // The game is let go at the end of the console line in which the room changed, not at the
  // change itself, for a transcript's `relaunch` comes after a whole line: a reload in the middle
  // of one saves less than the replay's quit does, and a game that draws (the helping game's
  // items set off, the card game's deal) parts ways there.
  const auto letGoAtRoomChange = [&](Harness& h) {
    return [&, hh = &h](const std::string& room) {
      if (!inTheChapter(*hh, chapter) || changed) return;
      if (comingBack) {
        comingBack = false;
        if (room == live[k].room) {
          const Snapshot back = snapshotOf(*hh, chapter, *g->player, room);
          if (auto d = firstDifference(live[k].lines, back.lines); !d.empty())
            problems.push_back(where(live, k) + ", come back to: " + d);
          ++k;
          return;
        }
        problems.push_back(where(live, k) + ": on the way back the game entered " + room);
      }
      changed = true;
    };
  };
  const auto watch = [&] {
    watchRoomOpenings(*g->h, letGoAtRoomChange(*g->h));
    stopAtLineEnd(*g, [&changed] { return changed; });
  };
  watch();
  const HintPlayer::Until atEnd = [&](Harness& h) { return atTheEnd(chapter, h); };
  const auto after = [&k] { return "reloading, after " + std::to_string(k) + " room changes"; };
  // Each reload passes a room change of the live run, or comes back to one.
  for (std::size_t reloads = 0; reloads <= 2 * live.size() + 1; ++reloads) {
    const bool first = reloads == 0;
    if (!untilLineEnd([&] {
          // A start whose set-up entered the room reloads before its first line.
          if (first) begin(*g, start, c);
          return changed || g->player->play(kMaxSteps, atEnd);
        }))
      return problems.push_back(after() + ": " + g->player->stop().text()), problems;
    for (const auto& fault : playthroughFaults(*g->h)) problems.push_back(after() + ": " + fault);
    if (!changed) break;
    quitAndLetGo(*g->h);
    if (k >= live.size())
      return problems.push_back(after() + ": a room change the live run did not have"), problems;
    if (k + 1 == inNewProcess && !resumedElsewhere(chapter, live[k].room)) {
      const std::string expected = files.path() + "/expected.txt";
      writeSnapshot(expected, live[k]);
      const ChildRun child = runTestInNewProcess(currentTestName(), kReloadVar,
                                                 dir.path() + "|" + live[k].room + "|" + expected);
      if (child.status != 0)
        problems.push_back(where(live, k) + ", in a new process:\n" + lastLines(child.output));
    }
    transcribe(g->player->transcriptSoFar());
    g.reset();
    g = std::make_unique<Game>(chapter, c, dir.path(), seed);
    std::string others;
    const ResumedElsewhere* elsewhere = resumedElsewhere(chapter, live[k].room);
    Strings resumed{kRelaunchLine};
    const auto entered = reloadedEntry(
        chapter, start, *g, elsewhere ? elsewhere->resumesIn : live[k].room, others, &resumed);
    transcribe(resumed);
    if (!entered)
      return problems.push_back(where(live, k) + ": the reloaded game entered" + others), problems;
    if (elsewhere) {
      comingBack = true;
    } else {
      if (auto d = firstDifference(live[k].lines, entered->lines); !d.empty())
        problems.push_back(where(live, k) + ": " + d);
      ++k;
    }
    changed = false;
    watch();
  }
  transcribe(g->player->transcriptSoFar());
  if (!atTheEnd(chapter, *g->h)) problems.push_back("reloading: " + g->player->stop().text());
  if (k != live.size())
    problems.push_back("reloading passed " + std::to_string(k) + " room changes, the live run " +
                       std::to_string(live.size()));
  if (!liveEnd.empty())
    if (auto d = firstDifference(liveEnd, savedNow(*g->h, chapter)); !d.empty())
      problems.push_back("reloading, at the end: " + d);
  if (endState) *endState = console(*g->h, endQuery(chapter));
  return problems;
}

namespace {

// The run's folder copied into `kept` once its game has ended as a clean quit does, with the
// transcript that made it.
KeptProfile keptAfterQuit(Game& g, const ChapterCase& c, const TempDir& played,
                          const TempDir& kept) {
  quitAndLetGo(*g.h);
  copyDataDir(played.path(), kept.path());
  KeptProfile out{kept.path(), {transcriptOptions(c, 1)}};
  const Strings lines = g.player->transcriptSoFar();
  out.transcript.insert(out.transcript.end(), lines.begin(), lines.end());
  return out;
}

}  // namespace

KeptProfile keepProfileAtHandOver(const Chapter& chapter, const ChapterStart& start,
                                  const ChapterCase& c, const char* next, int maxSteps,
                                  const TempDir& played, const TempDir& kept) {
  fillIn(start, played.path());
  Game g(chapter, c, played.path());
  Harness& h = *g.h;
  // The hand-over asks for the loading screen, then records the next chapter's start in the same
  // callback; the switch itself runs after it.
  bool asked = false;
  h.pf.bus.subscribe(pf::msg::kLoadingPermission,
                     rt::Value(rt::fn("test.KeepAtHandOver", [&asked](const rt::Args&) {
                       asked = true;
                       return rt::Value();
                     })));
  const auto over = [&] {
    auto common = trackCommon(progressTrack(h.pf.profiles.record(), "std"));
    return asked && common && common->get("chapter") == rt::Value(next);
  };
  stopAtLineEnd(g, over);
  const bool played_ = untilLineEnd([&] {
    begin(g, start, c);
    return g.player->play(maxSteps);
  });
  const bool handedOver = played_ && over();
  EXPECT_TRUE(handedOver) << "short of the hand-over to " << next << ": " << g.player->stop().text()
                          << "\n"
                          << lastLines(g.player->transcriptText());
  if (!handedOver) return {};
  g.player->afterEachLine({});
  return keptAfterQuit(g, c, played, kept);
}

KeptProfile keepProfileWhere(const Chapter& chapter, const ChapterStart& start,
                             const ChapterCase& c, const HintPlayer::Until& there, int maxSteps,
                             const TempDir& played, const TempDir& kept) {
  fillIn(start, played.path());
  Game g(chapter, c, played.path());
  begin(g, start, c);
  const bool reached = g.player->play(maxSteps, there) && there(*g.h);
  EXPECT_TRUE(reached) << "short of where the profile is kept: " << g.player->stop().text() << "\n"
                       << lastLines(g.player->transcriptText());
  if (!reached) return {};
  return keptAfterQuit(g, c, played, kept);
}

void runChapter(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                std::uint64_t seed) {
  if (const char* spec = std::getenv(kReloadVar))
    return reloadInThisProcess(chapter, start, c, seed, spec);
  if (const char* spec = std::getenv(kTranscriptVar))
    return transcriptInThisProcess(chapter, start, c, seed, spec);
  LiveRun run;
  playLive(chapter, start, c, run, seed);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_FALSE(run.changes.empty());
  // A stretch of few rooms reloads its last room change in the new process.
  const std::size_t inNewProcess = std::min(kReloadInNewProcess, run.changes.size());

  // The transcript played by a new process from its first line, its options, to the same end.
  const std::string script = writeTranscript(chapter, start, c, seed, run.transcript, "");
  const std::string output = replayedEnd(chapter, start, script);
  ASSERT_GE(output.size(), run.endState.size()) << script << "\n" << lastLines(output);
  EXPECT_EQ(output.substr(output.size() - run.endState.size()), run.endState) << script << "\n"
                                                                              << lastLines(output);

  // The reload run's transcript, its reloads as `relaunch` lines, played by a new process in one
  // run to the reload run's own end.
  Strings reloaded;
  std::string reloadedEnd;
  const Strings problems = playReloading(chapter, start, c, run.changes, inNewProcess, run.endLines,
                                         seed, &reloaded, &reloadedEnd);
  EXPECT_EQ(problems, Strings{});
  const std::string reloadScript = writeTranscript(chapter, start, c, seed, reloaded, "_reloaded");
  if (!problems.empty()) return;
  const std::string reloadOutput = replayedEnd(chapter, start, reloadScript);
  ASSERT_GE(reloadOutput.size(), reloadedEnd.size()) << reloadScript << "\n"
                                                     << lastLines(reloadOutput);
  EXPECT_EQ(reloadOutput.substr(reloadOutput.size() - reloadedEnd.size()), reloadedEnd)
      << reloadScript << "\n"
      << lastLines(reloadOutput);
}

}  // namespace qv::test
