/*
 * Keeps a hidden-object scene's progress in the saved track last played, under the entry
 * "win_<scene>". On entry, reconcileTasks takes earlier finds off the task counts and returns the
 * total left; the caller counts that down and calls completeScene when it reaches zero. Both
 * create the entry if the track lacks it.
 */
#include "shared/interface/ho_tasks.h"

#include "shared/calls/rm_credits.h"
#include "shared/calls/scene.h"
#include "shared/saved_state.h"

namespace qv::ho {

namespace {

rt::TablePtr playedTrack(Context& ctx) {
  return currentTrack(savedState(ctx));
}

}  // namespace

std::string taskId(const std::string& stem, const std::string& task) {
  return "tsk_" + stem + "_" + task;
}

rt::TablePtr playedEntry(Context& ctx, const std::string& stem) {
  auto track = playedTrack(ctx);
  return track ? track->get("win_" + stem).table() : nullptr;
}

double reconcileTasks(Context& ctx, const std::string& stem, const rt::TablePtr& list,
                      const std::string& who) {
  auto entry = playedEntry(ctx, stem);
  if (!entry) {
    ctx.pf.log.write(who + ": warning: the scene '" + stem +
                     "' has no saved entry; it is played as a first visit");
    if (auto track = playedTrack(ctx)) entry = rt::ensureTable(track, "win_" + stem);
  }
  // Read once before the loop, because the loop itself sets `start`; otherwise the second task of
  // a first visit would be treated as a return.
  const bool started = entry && entry->get("start").num() == 1;
  double countdown = 0;
  for (const rt::Value& item : list->list()) {
    auto task = item.table();
    if (!task) continue;
    const rt::Value name = task->get("name");
    if (started) {
      if (task->get("marked").num() == 1 && unmarkDone(ctx, entry, name, stem, who))
        task->set("marked", 0);
      // Each saved find of this task takes one off: count 3 with two finds leaves 1.
      double count = task->get("count").num();
      if (auto found = entry->get("found").table())
        for (const rt::Value& find : found->list())
          if (find.get("task") == name) --count;
      task->set("count", count);
    }
    // Comes after the lookups, which need the plain name. A list must pass through only once, or
    // the prefix would be added twice.
    task->set("name", taskId(stem, name.isString() ? name.str() : name.toString()));
    countdown += task->get("count").num();
    if (entry) entry->set("start", 1);
  }
  return countdown;
}

bool unmarkDone(Context& ctx, const rt::TablePtr& entry, const rt::Value& name,
                const std::string& stem, const std::string& who) {
  const rt::Value unmark = rt::getPath(rt::Value(entry), {"unmark", name});
  if (unmark.isNil()) {
    ctx.pf.log.write(who + ": warning: the marked '" + rt::excerpt(name.toString()) + "' of '" +
                     stem + "' has no unmark record; it stays marked");
    return false;
  }
  // Only a `done` of 1 counts; a record without it leaves the task marked, with no warning.
  return unmark.get("done").num() == 1;
}

bool itemFound(const rt::TablePtr& entry, const std::string& picture) {
  auto found = entry ? entry->get("found").table() : nullptr;
  if (!found) return false;
  const rt::Value name(picture);
  for (const rt::Value& find : found->list())
    if (find.get("item") == name) return true;
  return false;
}

void completeScene(Context& ctx, const std::string& stem) {
  auto track = playedTrack(ctx);
  if (auto entry = playedEntry(ctx, stem))
    entry->set("done", 1);
  else if (track)
    rt::ensureTable(track, "win_" + stem)->set("done", 1);
  else
    ctx.pf.log.write("interface: the scene '" + stem + "' has no saved entry to mark done");
  const rt::Value exit =
      rt::getPath(ctx.rt.global("game"), {"relations", "ho_" + stem, "exitroom"});
  // A scene without a recorded exit room leaves the resume room as it was rather than erase it.
  if (track && exit.isString())
    rt::ensureTable(track, "common")->set("currentroom", exit);
  else
    ctx.pf.log.write("interface: no exit room is recorded for 'ho_" + stem + "'");
  // Sent last, so whatever it starts finds the done flag and the resume room already written.
  calls::scene::hoComplete(ctx, stem);
}

}  // namespace qv::ho
