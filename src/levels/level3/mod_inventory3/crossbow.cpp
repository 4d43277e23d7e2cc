// The broken crossbow's card: four parts in any order. Trigger and gear join through the lever,
// whichever of them comes second; the fourth part loads the bolt. Each `_end` part builds the
// crossbow's look from the flags of the other three.
#include "levels/level3/chapter_assets.h"
#include "levels/level3/mod_inventory3/inventory3.h"

namespace qv::level3::inventory3 {

namespace {

using namespace kit;

constexpr const char* kLever = "anm_complex_brokencrossbow_lever";
constexpr const char* kGearHand = "anm_complex_brokencrossbow_gearhand";
constexpr const char* kString = "anm_complex_brokencrossbow_string";
constexpr const char* kArrow = "anm_complex_brokencrossbow_arrow";
constexpr const char* kOnGear = "anm_complex_brokencrossbow_ongear";
constexpr const char* kBoltPlace = "obj_complex_brokencrossbow_use_bolt";
constexpr const char* kProduct = "obj_complex_brokencrossbow_crossbow";
constexpr const char* kGlint = "gfx_complex_brokencrossbow_loadedcrossbow";

constexpr const char* kTrigger = "use_crossbowtrigger";
constexpr const char* kStringUse = "use_crossbowstring";
constexpr const char* kBolt = "use_bolt";
constexpr const char* kGear = "use_gear";

// The fourth part in: the gear turns on its video and the bolt is drawn back.
Step loading(Cond others) {
  return branch(std::move(others),
                {sound(sfx("aud_inv_brokencrossbow_gear")), run([](Context& ctx) {
                   auto& s = ctx.pf.scene;
                   s.attach(kGearVideo, kGearHolder);
                   for (const char* o : {kString, kGearHand})
                     s.set(o, rt::Table{{prop::opacity, 0}});
                   ctx.pf.video.play(kGearVideo, rt::Value());
                 }),
                 play(kArrow, "func_arrow_use_chargind")});
}

// With the trigger and the gear both in, the gear turns the lever; then the loading when the
// other two are in as well.
Step leverLink(std::vector<std::string> joins, std::vector<std::string> rest) {
  return branch(ifDone(std::move(joins)),
                {sound(sfx("aud_inv_brokencrossbow_levergear")), run([](Context& ctx) {
                   ctx.pf.scene.set(kLever, rt::Table{{prop::opacity, 0}});
                 }),
                 play(kGearHand, "func_lever_use"), loading(ifDone(std::move(rest)))});
}

std::vector<Op> complete(const Cond& c) {
  return {when(c, del(kString)), when(c, del(kGearHand)), when(c, input(kProduct)),
          when(c, lastFrame(kArrow, "func_arrow_use_chargind")), when(c, activate(kGlint))};
}

// The trigger and the gear both in: the lever has given way to the gear's hand.
std::vector<Op> lever(const Cond& joined) {
  return {when(joined, del(kLever)), when(joined, lastFrame(kGearHand, "func_lever_use"))};
}

// Three in but the bolt: its place takes the bolt.
Op boltWaits(std::vector<std::string> others) {
  return when(Cond{std::move(others), {kBolt}}, input(kBoltPlace));
}

std::vector<Op> concat(std::vector<std::vector<Op>> parts) {
  std::vector<Op> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

RoomDecl crossbow() {
  const Card c = card(kCrossbow);
  RoomDecl d{.room = c.name(), .closeUp = true};
  const std::vector<Op> triggerEnd = concat({lever(ifDone({kGear})),
                                             {when(ifNotDone({kGear}), lastFrame(kLever))},
                                             complete(ifDone({kStringUse, kBolt, kGear})),
                                             {boltWaits({kStringUse, kGear})}});
  const std::vector<Op> stringEnd = concat({{lastFrame(kString)},
                                            complete(ifDone({kTrigger, kBolt, kGear})),
                                            {boltWaits({kTrigger, kGear})}});
  // Complete sets the arrow again, on its loading sequence.
  const std::vector<Op> boltEnd =
      concat({{lastFrame(kArrow)}, complete(ifDone({kTrigger, kStringUse, kGear}))});
  const std::vector<Op> gearEnd = concat({{del(kOnGear)},
                                          lever(ifDone({kTrigger})),
                                          {when(ifNotDone({kTrigger}), lastFrame(kGearHand))},
                                          complete(ifDone({kTrigger, kStringUse, kBolt})),
                                          {boltWaits({kTrigger, kStringUse})}});
  d.events = {
      cardTake(
          kCrossbow, "get_loadedcrossbow", kProduct,
          {invRemove("inv_brokencrossbow"), invAdd("inv_loadedcrossbow", kProduct), del(kGlint)}),
      c.use(kTrigger, triggerEnd),
      c.use(kStringUse, stringEnd),
      c.use(kBolt, boltEnd),
      c.use(kGear, gearEnd),
  };
  d.takes = {c.takeRow("get_loadedcrossbow")};
  // The trigger and the string sound each other's files.
  d.uses = {
      c.useRow(kTrigger, {play(kLever), leverLink({kGear}, {kStringUse, kBolt})},
               sfx("aud_use_crossbowstring")),
      c.useRow(kStringUse, {play(kString), loading(ifDone({kTrigger, kBolt, kGear}))},
               sfx("aud_use_crossbowtrigger")),
      c.useRow(kBolt, {play(kArrow), loading(ifDone({kTrigger, kStringUse, kGear}))}),
      c.useRow(kGear, {play(kGearHand), leverLink({kTrigger}, {kStringUse, kBolt})}),
  };
  return d;
}

}  // namespace qv::level3::inventory3
