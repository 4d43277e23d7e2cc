// The hint search: which step the player can take at a place now, walked in the chapter's story
// order over the hint records and the chapter's tables of prerequisites, multi-part items,
// blockers and exceptions; and the two presentation steps that show a found step at its target
// or lead the player there.
#include "levels/common/common_impl/hints.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"

namespace qv::hints {

namespace {

constexpr const char* kZoneClose = "obj_int_frame_subroom_button";

rt::Value gameField(Context& ctx, const char* name) {
  return ctx.rt.global("game").get(name);
}

// Every list of two-element lists of the chapter; rows of another shape are passed over.
template <typename F>
bool eachPair(Context& ctx, const char* table, F f) {
  auto list = gameField(ctx, table).table();
  if (!list) return false;
  for (const rt::Value& row : list->list())
    if (row.isTable() && f(row.get(1), row.get(2))) return true;
  return false;
}

// The saved flag itself, on the track the player plays: a missing entry is not done.
bool savedDone(Context& ctx, const std::string& event) {
  auto track = currentTrack(savedState(ctx));
  return track && track->get(event).get("done") == rt::Value(1);
}

// Through the flag service, which answers "not done" (and says so) for a missing entry.
bool flagDone(Context& ctx, const rt::Value& event) {
  return event.isString() && calls::cmn::isEventDone(ctx, event);
}

bool blockerHolds(Context& ctx, const std::string& event) {
  rt::Value blocker;
  eachPair(ctx, "progress_blockeduse", [&](const rt::Value& first, const rt::Value& second) {
    if (first != rt::Value(event)) return false;
    blocker = second;
    return true;
  });
  return blocker.isNil() || flagDone(ctx, blocker);
}

std::string stemOf(const std::string& name) {
  return objectName(name).value_or("");
}

bool available(Context& ctx, const std::string& event) {
  if (event.rfind("use", 0) != 0) return blockerHolds(ctx, event);
  rt::Value parts;
  eachPair(ctx, "progress_multyobj", [&](const rt::Value& first, const rt::Value& second) {
    if (first != rt::Value(event)) return false;
    parts = second;
    return true;
  });
  if (!parts.isNil())
    return calls::cmn::checkMultiObject(ctx, stemOf(event), parts) && blockerHolds(ctx, event);
  rt::Value prerequisite;
  eachPair(ctx, "progress_multyuse", [&](const rt::Value& first, const rt::Value& second) {
    if (first != rt::Value(event)) return false;
    prerequisite = second;
    return true;
  });
  if (prerequisite.isNil()) prerequisite = "get_" + stemOf(event);
  return flagDone(ctx, prerequisite) && blockerHolds(ctx, event);
}

// The record field a place matches: rooms and the minigames on the map by `room`, zones,
// close-ups and the other minigames by `zz`.
const char* matchedField(Context& ctx, const std::string& place) {
  const std::string kind = objectPrefix(place).value_or("");
  if (kind == "zz" || kind == "inv") return "zz";
  if (kind == "mg") {
    auto map = gameField(ctx, "map_rooms").table();
    return map && map->has(place) ? "room" : "zz";
  }
  return "room";
}

// What a walk over the chapter's list reads at each of its events: the hint records and the saved
// track, looked up once for the walk rather than by name at every event (the hint button and the
// hint-following player walk the whole list at each step).
struct ListWalk {
  explicit ListWalk(Context& ctx)
      : hints(gameField(ctx, "hint").table()), track(currentTrack(savedState(ctx))) {}

  const rt::Table* record(const rt::Value& event) const {
    const rt::Value* r = hints ? hints->find(event) : nullptr;
    return r ? r->tableRef() : nullptr;
  }
  bool done(const rt::Value& event) const {
    const rt::Value* entry = track ? track->find(event) : nullptr;
    return entry && entry->get("done") == rt::Value(1);
  }
  bool belongs(const rt::Value& event, const std::string& place, const char* by) const {
    const rt::Table* r = record(event);
    return r && nameOrEmpty(r->get(by)) == place && !done(event);
  }

  rt::TablePtr hints, track;
};

template <typename F>
std::string firstOfList(Context& ctx, F f) {
  auto names = gameField(ctx, "progress_names").table();
  if (!names) return "";
  for (const rt::Value& name : names->list())
    if (name.isString() && f(name)) return name.str();
  return "";
}

}  // namespace

rt::TablePtr record(Context& ctx, const std::string& event) {
  return gameField(ctx, "hint").get(event).table();
}

std::string field(const rt::TablePtr& record, const char* name) {
  return record ? nameOrEmpty(record->get(name)) : "";
}

std::string findPlace(Context& ctx, const std::string& place) {
  if (place.empty()) return "";
  const char* by = matchedField(ctx, place);
  ListWalk walk(ctx);
  // The place's first open step answers, or holds back every later step but the uses.
  const std::string first =
      firstOfList(ctx, [&](const rt::Value& e) { return walk.belongs(e, place, by); });
  if (!first.empty() && available(ctx, first)) return first;
  walk = ListWalk(ctx);
  const std::string use = firstOfList(ctx, [&](const rt::Value& e) {
    if (e.str().rfind("use", 0) != 0 || !walk.belongs(e, place, by)) return false;
    if (available(ctx, e.str())) return true;
    // The flag service it asks is the game's: what the walk had looked up is looked up again.
    walk = ListWalk(ctx);
    return false;
  });
  if (!use.empty()) return use;
  std::string exception;
  eachPair(ctx, "progress_exeptions", [&](const rt::Value& event, const rt::Value& opener) {
    if (!event.isString()) return false;
    auto r = record(ctx, event.str());
    if (!r || field(r, "room") != place || savedDone(ctx, event.str()) || !flagDone(ctx, opener))
      return false;
    exception = event.str();
    return true;
  });
  return exception;
}

std::string nextHinted(Context& ctx) {
  const ListWalk walk(ctx);
  return firstOfList(ctx, [&](const rt::Value& e) { return walk.record(e) && !walk.done(e); });
}

void checkHintType(Context& ctx, const std::string& event, bool scrolling) {
  auto r = record(ctx, event);
  if (!r) return;
  const std::string type = field(r, "type");
  const rt::Value target = r->get(type == "get" ? "get_obj" : "use_place");
  if (scrolling) {
    const std::string zone = field(r, "zz");
    const std::string button =
        scrollButtonFor(ctx, zone, scrollOrient(ctx, zone), nameOrEmpty(target));
    if (!button.empty()) {
      showPlace(ctx, button);
      return;
    }
  }
  if (type == "use") {
    calls::interface::inventoryOpen(ctx);
    const std::string item = field(r, "inv_obj");
    if (isInventoryItem(item))
      showAnim(ctx, item);
    else
      showPlace(ctx, r->get("inv_obj"), "", true);
    showPlace(ctx, target, event);
  } else if (type == "get" || type == "click" || type == "clk" || type == "win") {
    showPlace(ctx, target, event);
  } else {
    return;
  }
  recharge(ctx);
}

void checkRoomState(Context& ctx, const std::string& event, const std::string& place,
                    bool scrolling) {
  auto r = record(ctx, event);
  if (!r) return;
  if (field(r, "zz") == place)
    checkHintType(ctx, event, scrolling);
  else if (objectPrefix(place).value_or("") == "zz")
    showPlace(ctx, kZoneClose);
  else
    showPlace(ctx, r->get("zz_gate"));
}

}  // namespace qv::hints

namespace qv {

void installImplHintSearch(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("FindCurrentHintPlace", [&ctx](const std::string& place) {
    const std::string found = hints::findPlace(ctx, place);
    return found.empty() ? rt::Value() : rt::Value(found);
  });
}

}  // namespace qv
