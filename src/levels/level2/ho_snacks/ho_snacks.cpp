#include "levels/level2/ho_snacks/ho_snacks.h"

#include <array>
#include <string>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "shared/script_module.h"

namespace qv {

namespace level2::snacks {

namespace {

constexpr const char* kStem = "snacks";
constexpr const char* kParty = "rm_party";
constexpr const char* kEntryGate = "gho_party_snacks";
constexpr const char* kBarGate = "gzz_party_patybar";
constexpr const char* kWineGlass = "get_wineglass";

// The snacks with a second object beside their picture, and the one lying without a shadow.
constexpr std::array<const char*, 6> kSecondObject = {"apple",     "lollipop", "cupcake",
                                                      "cocktail2", "donuts",   "icecream2"};
constexpr const char* kNoShadow = "canape";

}  // namespace

hoframe::Config config() {
  std::vector<hoframe::ItemObjects> extras;
  for (const std::string item : kSecondObject) extras.push_back({item, {"obj_snacks_" + item}});
  hoframe::Config c = hoframe::itemPanelConfig(kStem, kParty, level2::env("aud_ho_snacks_env"),
                                               {kItems.begin(), kItems.end()}, extras, {kNoShadow});
  c.winEffects = {
      kit::invAdd("inv_sharkfin", "spr_snacks_win"), kit::del(kEntryGate),
      // The party room switched the bar's zone off while this scene's gate stood in its place.
      kit::when(
          kit::ifNotDone({kWineGlass}),
          kit::set(kBarGate, {{prop::active, true}, {prop::input, true}, {prop::opacity, 1}}))};
  return c;
}

}  // namespace level2::snacks

void registerHoSnacks(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<hoframe::ItemPanelOf<level2::snacks::config>>(ctx, assetPath, name);
}

}  // namespace qv
