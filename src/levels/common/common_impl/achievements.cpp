// Achievements and their timed checks: counting with the pop-up hold, the no-skip and no-hint
// series, the visit timer of hidden-object scenes and minigames with the fast-scene streak, and
// the stopwatch between finds. Everything but the hold counts only in the extras editions.
#include <algorithm>
#include <array>

#include "levels/common/common_impl/ho_flow.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// One timer object serves the visits of all rooms and is moved under whichever room starts one.
constexpr const char* kVisitTimer = "tmr_common_achiev";
// Start value of the visit countdown; elapsed time is this minus what remains.
constexpr double kVisitSeconds = 600;
constexpr double kFastSeconds = 60;
constexpr double kStreakSeconds = 180;
constexpr double kEpsilon = 1e-9;  // sums of gaps are compared on the 1/100 s clock

// These five names are counted together by checkAchiev, so each holds the same kind of running
// total.
const std::array<const char*, 5> kNoSkipSeries = {"one_mg_without_skip", "three_mg_without_skip",
                                                  "seven_mg_without_skip",
                                                  "fifteen_mg_without_skip", "all_mg_without_skip"};
const std::array<const char*, 5> kNoHintSeries = {"one_ho_without_hint", "three_ho_without_hint",
                                                  "five_ho_without_hint", "ten_ho_without_hint",
                                                  "all_ho_without_hint"};

// Runs of consecutive gaps and what a run at most as long as its seconds earns.
struct FindWindow {
  std::size_t gaps;
  double seconds;
  const char* achievement;
};
const FindWindow kFindWindows[] = {
    {3, 3, "three_item_ho"}, {5, 5, "five_item_ho"}, {10, 10, "ten_item_ho"}};

// Matched by equality, so a mark is reached at exactly its count; a streak of 4 earns nothing.
struct StreakMark {
  long long count;
  const char* achievement;
};
const StreakMark kStreakMarks[] = {
    {3, "three_ho_three_min"}, {5, "five_ho_three_min"}, {10, "ten_ho_three_min"}};

rt::TablePtr self(Context& ctx) {
  return ctx.rt.module("common_impl");
}

// The achievement's saved record; a name outside the table answers null with a warning, and a
// name of the table that a damaged record lacks gets its entry back.
rt::TablePtr achievement(Context& ctx, const std::string& name) {
  auto record = savedState(ctx);
  if (auto a = savedAchievement(record, name)) return a;
  // The fresh table serves as the list of known names, which separates a misspelt name from a
  // damaged record.
  auto fresh = freshAchievements()->get(name).table();
  if (!fresh) {
    ctx.pf.log.write("[warning] common_impl.CompleteAchiev: '" + name +
                     "' is no achievement; nothing is counted");
    return nullptr;
  }
  // With no saved record there is nowhere to keep a count, so the caller gets null without a
  // warning.
  if (!record) return nullptr;
  rt::ensureTable(record, "achiev")->set(name, fresh);
  return fresh;
}

void completeAchiev(Context& ctx, const std::string& name) {
  if (!hoflow::extrasEdition(ctx)) return;
  auto a = achievement(ctx, name);
  if (!a) return;
  // The count rises before the pause is looked at: a pause delays the pop-up, not the achievement.
  a->set(1, a->get(1).integer(0) + 1);
  if (calls::common_impl::achievementsPaused(ctx))
    calls::common_impl::holdAchievement(ctx, name);
  else
    calls::interface_impl::showAchiev(ctx, name);
}

// For achievements earned a single time. completeAchiev has no such check and adds one on every
// call.
void countOnce(Context& ctx, const std::string& name) {
  if (achievementCount(savedState(ctx), name) == 0) completeAchiev(ctx, name);
}

void pauseAchiev(Context& ctx, const rt::Value& num) {
  auto t = self(ctx);
  if (!t) return;
  t->set("pause_achiev", num);
  // A nonzero value only stores the pause; zero goes on to release the pop-ups held so far.
  if (num.num(0) != 0) return;
  auto held = t->get("paused_achiev_tab").table();
  // The list is swapped for an empty one before any pop-up is shown, so a name held meanwhile
  // lands in the new table and does not disturb the loop over the old one.
  t->set("paused_achiev_tab", rt::newTable());
  if (!held) return;
  for (const rt::Value& name : held->list())
    if (name.isString()) calls::interface_impl::showAchiev(ctx, name.str());
}

void checkAchiev(Context& ctx, const std::string& kind) {
  if (!hoflow::extrasEdition(ctx)) return;
  const auto* series = kind == "mg" ? &kNoSkipSeries : kind == "ho" ? &kNoHintSeries : nullptr;
  if (!series) return;
  // Raises all five counts on each call: if they stand at 2, the next "mg" takes every one of them
  // to 3. Any kind other than "mg" or "ho" has returned above.
  for (const char* name : *series) completeAchiev(ctx, name);
}

// The first open visit of `room` in `start_room`: its place (1-based), 0 for none.
std::size_t findVisit(const rt::TablePtr& visits, const std::string& room) {
  if (!visits) return 0;
  const auto& list = visits->list();
  // The place returned is 1-based to suit the table's get and removeAt, which leaves 0 free to
  // mean none.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get(1) == rt::Value(room)) return i + 1;
  return 0;
}

void startTimePassing(Context& ctx, const std::string& room) {
  if (!hoflow::extrasEdition(ctx)) return;
  // The timer goes with the scene it hangs under when that scene's objects are deleted.
  if (!ctx.pf.scene.exists(kVisitTimer)) {
    ctx.pf.log.write("common_impl.StartTimePassing: the visit timer is missing; a new one is made");
    ctx.pf.scene.create(kVisitTimer, pf::ObjKind::Timer, "");
  }
  ctx.pf.scene.attach(kVisitTimer, room);
  auto visits = timedVisits(savedState(ctx));
  if (!visits) return;
  // Coming back to a room whose visit is still open only raises its entry count and leaves the
  // countdown as it is. endTimePassing then sees more than one entry and gives no timed
  // achievement.
  if (const std::size_t at = findVisit(visits, room)) {
    auto visit = visits->get(static_cast<double>(at)).table();
    visit->set(2, visit->get(2).integer(0) + 1);
    return;
  }
  // A visit is the pair of room name and number of entries, starting at 1.
  visits->push(rt::newList({room, 1}));
  ctx.pf.scene.setProp(kVisitTimer, "seconds", kVisitSeconds);
  // Makes the timer count down, unlike the find stopwatch, which playStopwatch sets to count up.
  ctx.pf.scene.setProp(kVisitTimer, "stopwatch", false);
  ctx.pf.timers.play(kVisitTimer);
}

void sendEndAnalytics(Context& ctx, const std::string& room) {
  if (!ctx.pf.build.info().mobile()) return;
  std::string name = room;
  // Without a given room the name comes from the room on screen, and from "empty" when that yields
  // nothing.
  if (name.empty()) name = hoflow::stemOf(roomOnScreen(ctx));
  if (name.empty()) name = "empty";
  bool skipped = false;
  if (auto port = ctx.rt.module("port")) {
    skipped = port->get("skip_mg").truthy();
    // The flag is used up by this report, so the next one does not say "yes" for the same skip.
    if (skipped) port->set("skip_mg", false);
  }
  ctx.pf.mobile.analytics(15, rt::newTable({{"name", name}, {"skip", skipped ? "yes" : "no"}}));
}

void stopwatchClose(Context& ctx);

void endTimePassing(Context& ctx, const std::string& room) {
  if (!hoflow::extrasEdition(ctx)) return;
  // Sent before the visit is looked up, so the report goes out even for a room with no open visit.
  sendEndAnalytics(ctx, room);
  auto record = savedState(ctx);
  auto visits = timedVisits(record);
  const std::size_t at = findVisit(visits, room);
  if (!at) return;
  const auto cut = room.find('_');
  // Part before the first underscore, "ho" for "ho_attic"; it also forms the achievement name,
  // here "one_ho_less_one_min".
  const std::string prefix = cut == std::string::npos ? room : room.substr(0, cut);
  const std::string stem = hoflow::stemOf(room);
  auto track = progressTrack(record, currentProgressType(ctx));
  const rt::Value skip = rt::getPath(rt::Value(track), {"win_" + stem, "skip"});
  const bool skipped = prefix == "mg" && skip.num(0) == 1;
  // A skipped minigame earns nothing and leaves the streak alone, yet its timer is still stopped
  // and its visit removed below.
  if (!skipped) {
    stopwatchClose(ctx);
    const long long entries = visits->get(static_cast<double>(at)).get(2).integer(0);
    if (entries == 1) {
      const double left = ctx.pf.timers.remaining(kVisitTimer);
      // With 545 seconds left, 55 have passed and the one-minute achievement is counted.
      const double elapsed = kVisitSeconds - left;
      if (elapsed <= kFastSeconds + kEpsilon) countOnce(ctx, "one_" + prefix + "_less_one_min");
      if (prefix == "ho") {
        // The countdown ran out, so the scene took ten minutes or more. Up to 180 seconds the
        // streak grows by one; anything between the two limits sets it back to 0.
        if (left <= 0) {
          setHoStreak(record, 0);
          countOnce(ctx, "one_ho_more_ten_min");
        } else if (elapsed <= kStreakSeconds + kEpsilon) {
          const long long streak = hoStreak(record) + 1;
          setHoStreak(record, streak);
          for (const auto& mark : kStreakMarks)
            if (streak == mark.count) countOnce(ctx, mark.achievement);
        } else {
          setHoStreak(record, 0);
        }
      }
    } else {
      // A room entered more than once ends the streak, whatever its prefix.
      setHoStreak(record, 0);
    }
  }
  ctx.pf.timers.stop(kVisitTimer);
  // Comes last because the entry count above is read through the same place. With the visit gone,
  // the next start of this room opens a new one with a full countdown.
  visits->removeAt(at);
}

// Start, end and close each build the name from the room on screen, so they meet at the same timer
// without storing it.
std::string stopwatchName(const std::string& room) {
  return "tmr_" + hoflow::stemOf(room) + "_object_achiev";
}

void playStopwatch(Context& ctx, const std::string& watch) {
  // Counting up is what lets stopwatchEnd take the timer's reading directly as the length of the
  // gap.
  ctx.pf.scene.setProp(watch, "stopwatch", true);
  ctx.pf.timers.play(watch);
}

void stopwatchStart(Context& ctx) {
  if (!hoflow::extrasEdition(ctx)) return;
  const std::string room = roomOnScreen(ctx);
  if (room.empty()) return;
  const std::string watch = stopwatchName(room);
  // The stopwatch is created under the room object, so without that object there is no timer and
  // no gap is measured.
  if (!ctx.pf.scene.exists(watch) && !ctx.pf.scene.create(watch, pf::ObjKind::Timer, room)) {
    ctx.pf.log.write("common_impl.StopwatchHoStart: no root object '" + room +
                     "' to hold the stopwatch");
    return;
  }
  playStopwatch(ctx, watch);
}

// Gaps live in the module's own "achiev" table, not in the saved record's table of the same name.
rt::TablePtr gapList(Context& ctx) {
  auto t = self(ctx);
  return t ? rt::ensureTable(rt::ensureTable(t, "achiev"), "stopwatch") : nullptr;
}

// Does the scene on screen still have something to find.
bool somethingLeft(Context& ctx, const std::string& stem) {
  auto track = progressTrack(savedState(ctx), currentProgressType(ctx));
  auto stage = rt::getPath(rt::Value(track), {"win_" + stem, "stage"}).table();
  // The task panel is asked only when the scene has no stage entry. A stage pair such as 2 and 3
  // means more to find; 4 and 3 is past the end and leaves the item panel's countdown to decide.
  if (!stage && rt::getPath(ctx.rt.global("interface_impl"), {"taskpanel_countdown"}).num(0) > 0)
    return true;
  if (stage && stage->get(1).num(0) <= stage->get(2).num(0)) return true;
  return rt::getPath(ctx.rt.global("interface"), {"itempanel", "countdown"}).num(0) > 0;
}

void stopwatchEnd(Context& ctx) {
  if (!hoflow::extrasEdition(ctx)) return;
  const std::string room = roomOnScreen(ctx);
  const std::string watch = stopwatchName(room);
  const double gap = ctx.pf.timers.remaining(watch);
  ctx.pf.timers.stop(watch);
  auto gaps = gapList(ctx);
  if (!gaps) return;
  gaps->push(gap);
  const auto& list = gaps->list();
  // The shortest window needs three gaps. Every starting place is tried again after each find,
  // which does no harm because countOnce pays out once. Gaps of 2, 0.9, 1.1 and 1 fail from the
  // first place with 4 seconds but pass from the second with 3, earning "three_item_ho".
  if (list.size() >= 3)
    for (std::size_t p = 0; p < list.size(); ++p)
      for (const auto& w : kFindWindows) {
        if (p + w.gaps > list.size()) continue;
        double sum = 0;
        for (std::size_t i = p; i < p + w.gaps; ++i) sum += list[i].num(0);
        if (sum <= w.seconds + kEpsilon) countOnce(ctx, w.achievement);
      }
  // Restarting here makes each gap run from one find to the next; after the last find the watch
  // stays stopped.
  if (somethingLeft(ctx, hoflow::stemOf(room)) && ctx.pf.scene.exists(watch))
    playStopwatch(ctx, watch);
}

void stopwatchClose(Context& ctx) {
  if (!hoflow::extrasEdition(ctx)) return;
  const std::string room = roomOnScreen(ctx);
  if (room.empty()) return;
  // Dropping the gaps keeps finds of one scene from forming a run with those of the next.
  if (auto t = self(ctx)) rt::ensureTable(t, "achiev")->set("stopwatch", rt::newTable());
  ctx.pf.timers.stop(stopwatchName(room));
}

}  // namespace

namespace hoflow {

void stopwatchReading(Context& ctx) {
  // Finds made in the secret progress are not timed.
  if (!extrasEdition(ctx) || inSecretProgress(savedState(ctx)) ||
      currentProgressType(ctx) == rt::Value("secret"))
    return;
  // stopwatchEnd reads the watch by name, so one has to exist before it is called.
  if (!ctx.pf.scene.exists(stopwatchName(roomOnScreen(ctx)))) stopwatchStart(ctx);
  stopwatchEnd(ctx);
}

}  // namespace hoflow

void installImplAchievements(rt::Table& impl, CommonImplState&, Context& ctx) {
  // The operations below hold the context by reference, so it has to outlive the module table they
  // are stored in.
  const rt::Binder op(impl, "common_impl");
  impl.set("pause_achiev", 0);
  impl.set("paused_achiev_tab", rt::newTable());
  op("CompleteAchiev", [&ctx](const std::string& name) { completeAchiev(ctx, name); });
  op("PauseAchiev", [&ctx](const rt::Value& num) { pauseAchiev(ctx, num); });
  op("CheckAchiev", [&ctx](const std::string& kind) { checkAchiev(ctx, kind); });
  op("StartTimePassing", [&ctx](const std::string& room) { startTimePassing(ctx, room); });
  op("EndTimePassing", [&ctx](const std::string& room) { endTimePassing(ctx, room); });
  op("StopwatchHoStart", [&ctx] { stopwatchStart(ctx); });
  op("StopwatchHoEnd", [&ctx] { stopwatchEnd(ctx); });
  op("StopwatchHoClose", [&ctx] { stopwatchClose(ctx); });
}

}  // namespace qv
