/*
 * Sets up one item-finding panel as data, with the play itself left to the shared hoframe code.
 * config() starts from the common item-panel settings, filled with this panel's names and item
 * lists, then adds what winning changes. Registration passes config to ItemPanelOf as a template
 * argument, so a change to the panel is made in the tables or in config().
 */
#include "levels/level4/ho_intravelingbag/ho_intravelingbag.h"

#include <string>
#include <vector>

#include "levels/level4/chapter_assets.h"
#include "shared/script_module.h"

namespace qv {

namespace level4::intravelingbag {

namespace {

constexpr const char* kStem = "intravelingbag";
constexpr const char* kParkingLot = "rm_lvl4parkinglot";
constexpr const char* kEntryGate = "gho_lvl4parkinglot_intravelingbag";

// The things' further objects beside their picture, and the two lying without a shadow.
const std::vector<hoframe::ItemObjects> kExtras = {
    {"bottle", {"obj_intravelingbag_bottle_2"}},
    {"haircomb", {"obj_intravelingbag_haircomb_2"}},
    {"spoon", {"obj_intravelingbag_spoon_2"}},
    {"tiara",
     {"obj_intravelingbag_tiara_2_1", "obj_intravelingbag_tiara_2_2",
      "obj_intravelingbag_tiara_2_3"}},
    {"sword", {"obj_intravelingbag_sword_2_1", "obj_intravelingbag_sword_2_2"}},
};
// Independent of kExtras: haircomb and tiara stand in both lists, having further objects but no
// shadow.
const std::vector<std::string> kNoShadow = {"haircomb", "tiara"};

}  // namespace

hoframe::Config config() {
  hoframe::Config c =
      hoframe::itemPanelConfig(kStem, kParkingLot, level4::env("aud_ho_intravelingbag_env"),
                               {kItems.begin(), kItems.end()}, kExtras, kNoShadow);
  // Assignment replaces any win effects already in the builder's result, so the full list belongs
  // here.
  c.winEffects = {kit::invAdd("inv_lvl4antiqueknife", "spr_intravelingbag_win"),
                  kit::del(kEntryGate)};
  // Zediza's car no longer shows the bag once its things are found.
  c.moreWinParts = {{.kind = kit::PartKind::Loc,
                     .place = kParkingLot,
                     .ops = {kit::hide("spr_lvl4parkinglot_zedizascar_ho")}}};
  return c;
}

}  // namespace level4::intravelingbag

void registerHoIntravelingbag(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<hoframe::ItemPanelOf<level4::intravelingbag::config>>(ctx, assetPath, name);
}

}  // namespace qv
