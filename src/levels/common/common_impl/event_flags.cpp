// The four event-flag operations on the entries of the current progress track.
#include "levels/common/common_impl/common_impl.h"
#include "platform/notices.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Each operation looks the event up again in the track of the progress type current at that
// moment, then reads or writes a number on the entry found there. The script calls go through
// readFlag and writeFlag, which differ on a missing entry: a read leaves the track alone, a write
// adds the entry. eventEntry serves C++ callers and hands out the entry table itself, so they can
// put further fields on it. Both ways of adding an entry need an existing track; no track is ever
// created here.
struct EntryRef {
  rt::TablePtr track;
  rt::TablePtr entry;
  std::string type;
};

// Leaves one of three states for the callers: no track, a track without the entry, or both. A null
// track is not asked for the event, so entry is null whenever track is.
EntryRef lookup(Context& ctx, const rt::Value& event) {
  const rt::Value type = currentProgressType(ctx);
  auto track = progressTrack(savedState(ctx), type);
  return {track, track ? track->get(event).table() : nullptr, type.toString()};
}

void warn(Context& ctx, const char* op, const rt::Value& event, const EntryRef& ref,
          const char* outcome) {
  // Looks at the track alone, not at the entry, so callers can warn after they have filled
  // ref.entry and the line still says that it was missing.
  const std::string where = ref.track ? "has no entry in the '" + ref.type + "' track"
                                      : "has no progress track '" + ref.type + "' to live in";
  pf::tell(ctx.pf, {.line = std::string("common_impl.") + op + ": '" +
                            rt::excerpt(event.toString()) + "' " + where + "; " + outcome});
}

// Reads of a missing entry answer "not done" / "not started".
rt::Value readFlag(Context& ctx, const char* op, const rt::Value& event, const char* flag) {
  auto ref = lookup(ctx, event);
  if (!ref.entry) {
    warn(ctx, op, event, ref, "it reads as 0");
    return {};
  }
  return ref.entry->get(flag);
}

// Writes of a missing entry create it (inside an existing track).
void writeFlag(Context& ctx, const char* op, const rt::Value& event, const char* flag) {
  auto ref = lookup(ctx, event);
  if (!ref.entry) {
    // Only string names get new entries. A non-string event whose entry already exists skips this
    // block and is still written below.
    if (!ref.track || !event.isString()) {
      warn(ctx, op, event, ref, "nothing is written");
      return;
    }
    // Both fields start at 0, so setting one leaves the other defined: SetEventDone on a new event
    // ends with done 1 and start 0.
    ref.entry = rt::newTable({{"done", 0}, {"start", 0}});
    ref.track->set(event, ref.entry);
    warn(ctx, op, event, ref, "the entry is created");
  }
  ref.entry->set(flag, 1);
}

void sendAnalytics(Context& ctx, const rt::Value& event) {
  // Runs after every SetEventDone, whether or not the write found a place and even if the event
  // was done before.
  if (!ctx.pf.build.info().mobile() || !event.isString()) return;
  const auto prefix = objectPrefix(event.str());
  const int code = prefix == "opn" ? 13 : prefix == "get" ? 16 : 0;
  if (code) ctx.pf.mobile.analytics(code, rt::newTable({{"name", *objectName(event.str())}}));
}

}  // namespace

rt::TablePtr eventEntry(Context& ctx, const char* op, const std::string& event, bool create) {
  const rt::Value name(event);
  auto ref = lookup(ctx, name);
  if (ref.entry) return ref.entry;
  // With create false a missing entry is only reported. With create true null still comes back
  // when the track is missing, so callers must test the result either way.
  if (!create || !ref.track) {
    warn(ctx, op, name, ref, create ? "nothing is written" : "what needs it is skipped");
    return nullptr;
  }
  ref.entry = rt::newTable({{"done", 0}, {"start", 0}});
  ref.track->set(name, ref.entry);
  warn(ctx, op, name, ref, "the entry is created");
  return ref.entry;
}

void setEventDone(Context& ctx, const rt::Value& event) {
  writeFlag(ctx, "SetEventDone", event, "done");
  sendAnalytics(ctx, event);
}

bool isEventDone(Context& ctx, const rt::Value& event) {
  // Done means exactly 1, whereas isEventStart accepts any number above 0.
  return readFlag(ctx, "IsEventDone", event, "done") == rt::Value(1);
}

void setEventStart(Context& ctx, const rt::Value& event) {
  writeFlag(ctx, "SetEventStart", event, "start");
}

bool isEventStart(Context& ctx, const rt::Value& event) {
  return readFlag(ctx, "IsEventStart", event, "start").num() > 0;
}

void installImplFlags(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  // The bound functions hold ctx by reference, so it must outlive the impl table.
  op("SetEventDone", [&ctx](const rt::Value& event) { setEventDone(ctx, event); });
  op("IsEventDone", [&ctx](const rt::Value& event) { return isEventDone(ctx, event); });
  op("SetEventStart", [&ctx](const rt::Value& event) { setEventStart(ctx, event); });
  op("IsEventStart", [&ctx](const rt::Value& event) { return isEventStart(ctx, event); });
}

}  // namespace qv
