/*
 * Turns the short forms a room's declaration uses into the long event, use-row and touch-row
 * records. Object names come from one naming scheme: a prefix, the zone's stem and the thing's
 * word, and an explicitly given name replaces the derived one. The take and use shorthands work
 * out their names first, build the default operations, put the caller's operations after them and
 * pass the result to the long form of the same name. The last functions act at run time instead:
 * they fire a take's parts or play the take sound.
 */
#include "levels/common/room_kit/vocabulary.h"

#include <utility>

#include "shared/calls/cmn.h"
#include "shared/common_audio.h"

namespace qv::kit {

namespace {

// Reserves the summed length first, so the four appends fill one buffer. Empty pieces add nothing,
// which lets callers leave out the stem or infix.
std::string named(std::string_view prefix, std::string_view stem, std::string_view infix,
                  std::string_view thing) {
  std::string out;
  out.reserve(prefix.size() + stem.size() + infix.size() + thing.size());
  out.append(prefix).append(stem).append(infix).append(thing);
  return out;
}

// A name the builder was given, or the one the thing's name makes.
std::string orThing(std::string given, std::string_view prefix, std::string_view thing) {
  return given.empty() ? named(prefix, "", "", thing) : std::move(given);
}

// Order matters: what stands in `first` stays ahead of `more`, so the built-in operations of a
// take or use precede the caller's.
std::vector<Op> joined(std::vector<Op> first, std::vector<Op> more) {
  for (auto& op : more) first.push_back(std::move(op));
  return first;
}

}  // namespace

std::string Zone::picture(std::string_view thing) const {
  return named("spr_", stem, "_", thing);
}
std::string Zone::roomPicture(std::string_view thing) const {
  // For stem "van", room "alley" and thing "fuel" the inner call gives "van_fuel" and the whole is
  // "spr_alley_van_fuel", where `picture` gives "spr_van_fuel".
  return named("spr_", room, "_", named("", stem, "_", thing));
}
std::string Zone::group(std::string_view thing) const {
  return named("gfx_", stem, "_", thing);
}
std::string Zone::usePlace(std::string_view thing) const {
  return named("obj_", stem, "_use_", thing);
}

PartDecl part(PartKind kind, std::vector<Op> ops, std::string place, bool joined) {
  return PartDecl{.kind = kind, .place = std::move(place), .ops = std::move(ops), .joined = joined};
}

// The item itself is not handed to the long form; it enters the event through the `inv` operation
// chosen by `p.into`.
EventDecl take(const Zone& z, std::string_view thing, Pick p) {
  std::string event = orThing(std::move(p.event), "get_", thing);
  const std::string item = orThing(std::move(p.item), "inv_", thing);
  std::string picture = p.picture.empty() ? z.picture(thing) : std::move(p.picture);
  // Copied from the picture while that string is still whole, since `picture` is moved into the
  // long form at the end.
  const std::string from = p.from.empty() ? picture : std::move(p.from);
  std::vector<Op> inv;
  switch (p.into) {
    case Into::Bar:
      inv.push_back(invAdd(item, from));
      break;
    case Into::CloseUp:
      inv.push_back(invAddComplex(item, from));
      break;
    case Into::Parts:
      // The multi-part operation wants the bare stem, so a leading "inv_" is cut: "inv_rope"
      // becomes "rope". A name without that prefix passes unchanged.
      inv.push_back(invAddMulti(item.rfind("inv_", 0) == 0 ? item.substr(4) : item, p.parts, from));
      break;
    case Into::Nothing:
      break;
  }
  std::vector<Op> end;
  // For "fuel" in zone stem "van" this deletes "gfx_van_fuel" and "spr_van_fuel_sh". The shadow
  // follows the picture actually used, so an overridden picture changes its name too, while the
  // group's name still follows the thing.
  if (p.clears) end = {del(z.group(thing)), del(picture + "_sh")};
  return take(std::move(event), std::move(picture), std::string(z.zone), std::string(z.gate),
              joined(std::move(inv), std::move(p.inv)), joined(std::move(end), std::move(p.end)));
}

EventDecl use(const Zone& z, std::string_view thing, Drop d) {
  std::string event = orThing(std::move(d.event), "use_", thing);
  std::string item = orThing(std::move(d.item), "inv_", thing);
  std::string place = d.place.empty() ? z.usePlace(thing) : std::move(d.place);
  std::vector<Op> inv, beg;
  // Both default operations need `item` and `place` intact, so they are built before those strings
  // are moved into the long form.
  if (!d.keepsItem) inv.push_back(invRemove(item));
  if (!d.keepsPlace) beg.push_back(del(place));
  return use(std::move(event), std::move(item), std::move(place), std::string(z.zone),
             std::string(z.gate), joined(std::move(inv), std::move(d.inv)),
             joined(std::move(beg), std::move(d.beg)), std::move(d.end));
}

EventDecl win(std::string event, std::optional<HintRecord> record, std::vector<Op> ops,
              std::string place) {
  // The condition must be made from `event` before the string is moved into `plain` below.
  const Cond won = ifDone({event});
  for (auto& op : ops) op = when(won, std::move(op));
  EventDecl e = plain(std::move(event), std::move(ops), std::move(place));
  e.record = std::move(record);
  return e;
}

EventDecl win(std::string event, const Zone& z, std::string usePlace, std::vector<Op> ops) {
  return win(std::move(event),
             HintRecord{.type = "click",
                        .usePlace = std::move(usePlace),
                        .zz = std::string(z.zone),
                        .zzGate = std::string(z.gate)},
             std::move(ops));
}

UseRow useRow(const Zone& z, std::string_view thing, std::vector<Step> animation, Reach r) {
  UseRow row{.event = orThing(std::move(r.event), "use_", thing),
             .item = orThing(std::move(r.item), "inv_", thing),
             .animation = std::move(animation)};
  // The gate target goes in ahead of the place. With `noGate` the place is the row's sole target,
  // and `freeZone` and `gateWhen` go unused.
  if (!r.noGate) row.targets.push_back(gate(z, r.freeZone, std::move(r.gateWhen)));
  row.targets.push_back(
      place(r.place.empty() ? z.usePlace(thing) : std::move(r.place), std::move(r.placeWhen)));
  return row;
}

UseTarget gate(const Zone& z, bool freeZone, Cond condition) {
  return gate(std::string(z.gate), std::string(z.zone), freeZone, std::move(condition));
}

std::vector<Op> gateAnswers(const Zone& z, std::string_view upArgs) {
  // The key carries its own quotes because it is pasted into call text: room "alley" and stem
  // "van" give 'alley_van' with the quotes included. `upArgs` is appended as it stands, so it must
  // bring its leading comma.
  const std::string key = named("'", z.room, "_", z.stem) + "'";
  return {kit::bind(std::string(z.gate), "down", "cmn.GotoSubRoomMDown(" + key + ")"),
          kit::bind(std::string(z.gate), "up",
                    "cmn.GotoSubRoomMUp(" + key + ",'" + std::string(z.zone) + "'" +
                        std::string(upArgs) + ")")};
}

TouchRow touch(SoundPath sfx, std::string_view stem, std::string_view thing, std::string text,
               std::string object, std::string sequence, std::string idle) {
  // Stem "van" and thing "door" make the spot "van_door", hence the handler "touch_van_door" and
  // the sound "aud_xx_zz_van_door".
  const std::string spot = named("", stem, "_", thing);
  return touchAt(sfx, "touch_" + spot, "aud_xx_zz_" + spot, std::move(text), std::move(object),
                 std::move(sequence), std::move(idle));
}

TouchRow touchAt(SoundPath sfx, std::string handler, std::string_view sound, std::string text,
                 std::string object, std::string sequence, std::string idle) {
  return TouchRow{.handler = std::move(handler),
                  .sound = sfx(sound),
                  .text = std::move(text),
                  .object = std::move(object),
                  .sequence = std::move(sequence),
                  .idle = std::move(idle)};
}

// Copies the operations rather than moving them, so one list can be appended again under another
// condition.
void appendWhen(std::vector<Op>& to, const Cond& c, const std::vector<Op>& ops) {
  for (const auto& op : ops) to.push_back(when(c, op));
}

bool takeByHand(Room& room, Context& ctx, const std::string& event,
                std::initializer_list<PartKind> parts) {
  if (done(ctx, event)) return false;
  // The flag is set before the parts fire, so operations that hold only once this event is done
  // already hold while they run. It also makes a repeated call return false without firing
  // anything.
  calls::cmn::setEventDone(ctx, event);
  for (const PartKind k : parts) room.fire(event, k);
  return true;
}

void playTakeSound(Context& ctx) {
  common_audio::playSfx(ctx, kit::kTakeStuff);
}

}  // namespace qv::kit
