// The bracket around a visit of an unsolved puzzle (minigame, zone puzzle, close-up puzzle): the
// hint button gives way to the info, reset and skip buttons, and the skip button's recharge
// carries over from visit to visit as the share still to run, kept in `skiptimer`.
#include "levels/common/common_impl/common_impl.h"
#include "levels/common/common_impl/ho_flow.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/room_util.h"

namespace qv {

namespace {

using hoflow::stemOf;

// An open zone's puzzle is the one on screen, whatever name the caller passed; but a zone that
// holds none leaves it to the puzzle named (a close-up card's opened over the zone, whose visit
// went to an event no list holds).
std::string showName(Context& ctx, const rt::Value& given) {
  const bool named = given.isString() && !given.str().empty();
  const std::string zone = nameOrEmpty(calls::common::currentSubRoom(ctx));
  if (!zone.empty() && (!named || zoneHoldsAPuzzle(ctx, zone))) return stemOf(zone);
  return named ? given.str() : stemOf(roomOnScreen(ctx));
}

// Answers true when this visit is the puzzle's first.
bool miniGameShow(Context& ctx, const rt::Value& given) {
  const std::string event = "win_" + showName(ctx, given);
  auto entry = eventEntry(ctx, "MiniGameShow", event, true);
  bool first = false;
  if (entry && !(entry->get("start").num(0) > 0)) {
    calls::cmn::setEventStart(ctx, event);
    entry->set("skiptimer", 1);
    first = true;
  }
  calls::interface::buttonHintHide(ctx);
  calls::interface::buttonInfoShow(ctx);
  calls::interface::buttonResetShow(ctx);
  calls::interface::buttonSkipShow(ctx);
  // Without an entry there is no share to carry over: a whole recharge.
  const rt::Value share = entry ? entry->get("skiptimer") : rt::Value();
  calls::interface::buttonSkipReload(ctx, share.isNumber() ? share : rt::Value(1), 1);
  return first;
}

// Answers true when the visit of a started, unsolved puzzle was closed.
bool miniGameHide(Context& ctx, const rt::Value& given) {
  const std::string name =
      given.isString() && !given.str().empty() ? given.str() : stemOf(roomOnScreen(ctx));
  auto entry = eventEntry(ctx, "MiniGameHide", "win_" + name, false);
  if (!entry || !(entry->get("start").num(0) > 0) || entry->get("done").num(0) == 1) return false;
  entry->set("skiptimer", calls::interface::buttonSkipTime(ctx));
  calls::interface::buttonInfoHide(ctx);
  calls::interface::buttonResetHide(ctx);
  calls::interface::buttonSkipHide(ctx);
  calls::interface::buttonHintShow(ctx);
  return true;
}

}  // namespace

void installImplPuzzles(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  // The skip multiplier some callers pass is taken and has no effect: the recharge runs at
  // its normal speed.
  op("MiniGameShow",
     [&ctx](const rt::Value& name, const rt::Value&) { return miniGameShow(ctx, name); });
  op("MiniGameHide", [&ctx](const rt::Value& name) { return miniGameHide(ctx, name); });
}

}  // namespace qv
