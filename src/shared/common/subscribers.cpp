// The subscriber queue as the game reaches it: `AddSubscriber`, `AddSubscribersToQueue`,
// `CallRoomEventHandlers` and `CallEventHandler` of `common`.
#include "shared/common/common.h"

namespace qv {

std::string roomOnScreen(Context& ctx) {
  return ctx.rt.call("room", "GetCurrent").str();
}

void addSubscriber(CommonState& st, const rt::Value& event, rt::Value func,
                   const rt::Value& place) {
  // Names are texts; anything else is stored under its text form.
  const std::string eventText = event.isString() ? std::string() : event.toString();
  const std::string placeText =
      place.isString() || place.isNil() ? std::string() : place.toString();
  st.events.subscribe(event.isString() ? std::string_view(event.str()) : eventText, std::move(func),
                      place.isNil()      ? kInstantPlace
                      : place.isString() ? std::string_view(place.str())
                                         : std::string_view(placeText));
}

void queueSubscribers(CommonState& st, const rt::Value& event) {
  if (event.isString()) st.events.enqueue(event.str());
}

void drainQueue(Context& ctx, CommonState& st, std::string_view place) {
  st.events.drain(
      place, [&](const rt::Value& func) { ctx.rt.callHeld(func); },
      [&](const std::string& event) {
        ctx.pf.log.write("common: a queued part of '" + event + "' has no function; skipped");
      });
}

void raiseEvent(Context& ctx, CommonState& st, const rt::Value& event, const rt::Value& place) {
  queueSubscribers(st, event);
  drainQueue(ctx, st, place.isNil() ? roomOnScreen(ctx) : place.toString());
}

void initSubscribers(Context& ctx, CommonState& st) {
  st.events.clear();
  auto cmn = cmnTable(ctx);
  auto common = ctx.rt.module("common");
  if (!cmn || !common) return;
  for (const char* name : {"AddSubscriber", "CallEventHandler"}) cmn->set(name, common->get(name));
}

void installCommonEvents(rt::Table& common, CommonState& st, Context& ctx) {
  common.set("AddSubscriber", rt::fn("common.AddSubscriber", [&st](const rt::Args& a) {
               addSubscriber(st, rt::arg(a, 0), rt::arg(a, 1), rt::arg(a, 2));
               return rt::Value();
             }));
  common.set("AddSubscribersToQueue",
             rt::fn("common.AddSubscribersToQueue", [&st](const rt::Args& a) {
               queueSubscribers(st, rt::arg(a, 0));
               return rt::Value();
             }));
  common.set("CallRoomEventHandlers",
             rt::fn("common.CallRoomEventHandlers", [&st, &ctx](const rt::Args& a) {
               drainQueue(ctx, st, rt::arg(a, 0).toString());
               return rt::Value();
             }));
  // The third argument is accepted and has no effect.
  common.set("CallEventHandler", rt::fn("common.CallEventHandler", [&st, &ctx](const rt::Args& a) {
               raiseEvent(ctx, st, rt::arg(a, 0), rt::arg(a, 1));
               return rt::Value();
             }));
}

}  // namespace qv
