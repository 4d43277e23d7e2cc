// The subscriber queue as the game reaches it: `AddSubscriber`, `AddSubscribersToQueue`,
// `CallRoomEventHandlers` and `CallEventHandler` of `common`.
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/common/common.h"

namespace qv {

std::string roomOnScreen(Context& ctx) {
  return calls::room::current(ctx).str();
}

namespace {
// Names are texts, passed on with their shared text; anything else is taken by its text form,
// kept in `spare`.
EventQueue::Name nameOf(const rt::Value& v, std::string& spare) {
  if (const rt::Text* t = v.textRef()) return *t;
  spare = v.toString();
  return spare;
}
}  // namespace

namespace {
// Names that come as numbers or other values: kept out of the common path, which then needs
// no strings of its own.
[[gnu::noinline]] void addSubscriberByText(CommonState& st, const rt::Value& event,
                                           const rt::Value& func, const rt::Value& place) {
  std::string eventSpare, placeSpare;
  st.events.subscribe(nameOf(event, eventSpare), func,
                      place.isNil() ? EventQueue::Name(kInstantPlace) : nameOf(place, placeSpare));
}

// Inline into `cmn.AddSubscriber` too, the way every room's parts come in: a level load makes
// hundreds of these calls.
[[gnu::always_inline]] inline void subscribe(CommonState& st, const rt::Value& event,
                                             const rt::Value& func, const rt::Value& place) {
  // Every level load registers each part, as texts: those go in with their shared texts.
  if (const rt::Text* e = event.textRef()) {
    if (const rt::Text* p = place.textRef()) return st.events.subscribe(*e, func, *p);
    if (place.isNil()) return st.events.subscribe(*e, func, kInstantPlace);
  }
  addSubscriberByText(st, event, func, place);
}
}  // namespace

void addSubscriber(CommonState& st, const rt::Value& event, const rt::Value& func,
                   const rt::Value& place) {
  subscribe(st, event, func, place);
}

void drainQueue(Context& ctx, CommonState& st, EventQueue::Name place) {
  // The runtime itself, not the context: the pass reads it once per part it runs.
  rt::Runtime& runtime = ctx.rt;
  st.events.drain(
      place, [&runtime](const rt::Value& func) { runtime.callHeld(func); },
      [&](const std::string& event) {
        ctx.pf.log.write("common: a queued part of '" + event + "' has no function; skipped");
      });
}

void raiseEvent(Context& ctx, CommonState& st, const rt::Value& event, const rt::Value& place) {
  queueSubscribers(st, event);
  if (place.isNil()) {
    drainQueue(ctx, st, roomOnScreen(ctx));
    return;
  }
  std::string spare;
  drainQueue(ctx, st, nameOf(place, spare));
}

void initSubscribers(Context& ctx, CommonState& st) {
  st.events.clear();
  auto cmn = cmnTable(ctx);
  auto common = ctx.rt.module("common");
  if (!cmn || !common) return;
  for (const char* name : {"AddSubscriber", "CallEventHandler"}) cmn->set(name, common->get(name));
}

void installCommonEvents(rt::Table& common, CommonState& st, Context& ctx) {
  const rt::Binder op(common, "common");
  op("AddSubscriber", [&st](const rt::Value& event, const rt::Value& func, const rt::Value& place) {
    subscribe(st, event, func, place);
  });
  op("AddSubscribersToQueue", [&st](const rt::Value& event) { queueSubscribers(st, event); });
  op("CallRoomEventHandlers", [&st, &ctx](const rt::Value& place) {
    std::string spare;
    drainQueue(ctx, st, nameOf(place, spare));
  });
  // The third argument is accepted and has no effect.
  op("CallEventHandler", [&st, &ctx](const rt::Value& event, const rt::Value& place) {
    raiseEvent(ctx, st, event, place);
  });
}

}  // namespace qv
