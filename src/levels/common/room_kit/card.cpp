#include "levels/common/room_kit/card.h"

#include <utility>

#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"

namespace qv::kit {

namespace {

std::string stemOf(const std::string& event) {
  return event.substr(event.find('_') + 1);
}

}  // namespace

std::string Card::usePlace(const std::string& event) const {
  return "obj_complex_" + item + "_use_" + stemOf(event);
}

EventDecl Card::use(const std::string& event, std::vector<Op> end, std::vector<Op> beg) const {
  const std::string tool = "inv_" + stemOf(event), place = usePlace(event);
  beg.insert(beg.begin(), del(place));
  return kit::use(event, tool, place, name(), icon(),
                  {invRemove(tool), bespoke([event, glow = glow(), uses = uses](Context& ctx) {
                     if (cardGlowGoesOut(ctx, uses, event))
                       ctx.pf.scene.set(glow, rt::Table{{"opacity", 0}});
                   })},
                  std::move(beg), std::move(end));
}

UseRow Card::useRow(const std::string& event, std::vector<Step> animation, std::string sound,
                    Hook last) const {
  UseRow r{.event = event,
           .item = "inv_" + stemOf(event),
           .targets = {place(usePlace(event))},
           .sound = std::move(sound),
           .animation = std::move(animation)};
  r.handOnLock = true;
  r.last = [last = std::move(last)](Context& ctx) {
    if (last) last(ctx);
    calls::cmn::lockRoom(ctx, false);
  };
  return r;
}

TakeRow Card::takeRow(std::string event, std::string other, Hook before) const {
  TakeRow r{.event = std::move(event), .after = [other = std::move(other)](Context& ctx) {
              if (other.empty() || calls::cmn::isEventDone(ctx, other))
                calls::common_impl::hideComplexItem(ctx);
            }};
  r.before = std::move(before);
  return r;
}

Op lastFrame(std::string object, std::string sequence, double frame) {
  if (sequence.empty()) return set(std::move(object), {{"frame", frame}});
  return set(std::move(object), {{"frame", frame}, {"sequence", std::move(sequence)}});
}

}  // namespace qv::kit
