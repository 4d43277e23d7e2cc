/*
 * Turns the item name of a card and the name of an event into the event declarations and handler
 * rows of that card. The declaration says what changes in the scene and the bar, the row says how
 * the live handler plays it, and the two meet only through the same event name, so both must be
 * built from the same string. Nothing runs here: the ops and hooks are stored and run later by the
 * room. Rows that keep the lock past the animation release it in their `last` hook.
 */
#include "levels/common/room_kit/card.h"

#include <utility>

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"

namespace qv::kit {

namespace {

// Cuts at the first underscore only: "use_old_key" gives "old_key". Without an underscore, npos +
// 1 wraps to 0 and the whole name comes back.
std::string stemOf(const std::string& event) {
  return event.substr(event.find('_') + 1);
}

// The row's own `last` first, then the lock goes.
Hook unlockAfter(Hook last) {
  // For rows with `handOnLock`, where the room leaves its lock on. This hook is then what releases
  // it, so it must be set even when the row has no `last` of its own.
  return [last = std::move(last)](Context& ctx) {
    if (last) last(ctx);
    calls::cmn::lockInput(ctx, false);
  };
}

}  // namespace

std::string Card::usePlace(const std::string& event) const {
  return "obj_complex_" + item + "_use_" + stemOf(event);
}

std::string Card::sound(std::string_view name) const {
  return sfx ? sfx(name) : std::string();
}

EventDecl Card::use(const std::string& event, std::vector<Op> end, std::vector<Op> beg) const {
  const std::string tool = "inv_" + stemOf(event), place = usePlace(event);
  // Inserted at the front, so the caller's own `beg` ops already run without the place.
  beg.insert(beg.begin(), del(place));
  return kit::use(event, tool, place, name(), icon(),
                  {invRemove(tool), bespoke([event, glow = glow(), uses = uses](Context& ctx) {
                     // Tested when the part runs, not when the card is built. The event's own flag
                     // is not set yet at that moment, which is why its name is passed along.
                     if (cardGlowGoesOut(ctx, uses, event))
                       ctx.pf.scene.set(glow, rt::Table{{prop::opacity, 0}});
                   })},
                  std::move(beg), std::move(end));
}

UseRow Card::useRow(const std::string& event, std::vector<Step> animation, std::string sound,
                    Hook last) const {
  const std::string stem = stemOf(event);
  UseRow r{.event = event,
           .item = "inv_" + stem,
           .targets = {place(usePlace(event))},
           .sound = sound.empty() ? this->sound("aud_use_" + stem) : std::move(sound),
           .animation = std::move(animation)};
  // Goes together with `unlockAfter` below: one without the other would leave the room locked or
  // unlock it before the hook has run.
  r.handOnLock = true;
  r.last = unlockAfter(std::move(last));
  return r;
}

EventDecl Card::reward(const std::string& thing, const std::string& from,
                       const std::string& sibling, int parts) const {
  const Op leaves = invRemove(icon());
  // With a sibling, the icon leaves only if that take is already done, so the first of the pair
  // keeps the card and the second removes it. With `parts`, the last character is the part's
  // number: "shard2" is added as a part of "shard".
  std::vector<Op> inv{sibling.empty() ? leaves : when(ifDone({sibling}), leaves),
                      parts > 0 ? invAddMulti(thing.substr(0, thing.size() - 1), parts, from)
                                : invAdd("inv_" + thing, from),
                      del("gfx_complex_" + item + "_" + thing)};
  if (from.starts_with("spr_")) inv.push_back(del(from + "_sh"));
  return cardTake(item, "get_" + thing, from, std::move(inv));
}

// The room sets the event's flag before it calls `after`, so whichever of the two takes comes
// second finds the other one done and closes the card.
TakeRow Card::takeRow(std::string event, std::string other, Hook before) const {
  TakeRow r{.event = std::move(event), .after = [other = std::move(other)](Context& ctx) {
              if (other.empty() || calls::cmn::isEventDone(ctx, other))
                calls::common_impl::hideComplexItem(ctx);
            }};
  r.before = std::move(before);
  return r;
}

EventDecl Card::click(const std::string& event, std::vector<Op> end, std::vector<Op> beg) const {
  std::string place = "obj_complex_" + item + "_" + event;
  beg.insert(beg.begin(), del(place));
  return kit::click(event, std::move(place), name(), icon(), std::move(beg), std::move(end));
}

ClickRow Card::clickRow(const std::string& event, std::vector<Step> animation, Hook last,
                        bool unlockLast) const {
  ClickRow r{.event = event, .sound = sound("aud_" + event), .animation = std::move(animation)};
  // Without `unlockLast` the room releases the lock before `last` runs. With it, `last` runs under
  // the lock, which goes off right after.
  r.handOnLock = unlockLast;
  r.last = unlockLast ? unlockAfter(std::move(last)) : std::move(last);
  return r;
}

TouchRow Card::touchRow(std::string text, std::string object) const {
  return {.handler = "touch_" + item,
          .sound = sound("aud_xx_inv_" + item),
          .text = std::move(text),
          .object = std::move(object)};
}

Op lastFrame(std::string object, std::string sequence, double frame) {
  if (sequence.empty()) return set(std::move(object), {{"frame", frame}});
  return set(std::move(object), {{"frame", frame}, {"sequence", std::move(sequence)}});
}

}  // namespace qv::kit
