#include "levels/level2/ho_snacks/ho_snacks.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using level2::snacks::kItems;

constexpr const char* kStem = "snacks";
constexpr const char* kParty = "rm_party";
constexpr const char* kEntryGate = "gho_party_snacks";
constexpr const char* kBarGate = "gzz_party_patybar";
constexpr const char* kWineGlass = "get_wineglass";

// The snacks with a second object beside their picture, and the one lying without a shadow.
constexpr std::array<const char*, 6> kSecondObject = {"apple",     "lollipop", "cupcake",
                                                      "cocktail2", "donuts",   "icecream2"};
constexpr const char* kNoShadow = "canape";

bool isOneOf(const std::string& name, const auto& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string picture(const std::string& item) {
  return "spr_snacks_" + item;
}

class HoSnacks : public hoframe::ItemPanelScene {
 public:
  explicit HoSnacks(Context& ctx)
      : ItemPanelScene(ctx, level2::snacks::config(), {kItems.begin(), kItems.end()}) {}
};

}  // namespace

namespace level2::snacks {

hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  for (const std::string item : kItems) {
    std::vector<std::string> objects = {picture(item)};
    if (isOneOf(item, kSecondObject)) objects.push_back("obj_snacks_" + item);
    tasks.push_back({item, objects, item != kNoShadow});
  }
  return {.stem = kStem,
          .exitRoom = kParty,
          .ambience = level2::env("aud_ho_snacks_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .deleteShadows = true,
          .panel = hoframe::Panel::Items,
          .stageList = false,
          .ownWin = false,
          .icons = true,
          .tasks = tasks,
          .winEffects = {
              kit::invAdd("inv_sharkfin", "spr_snacks_win"), kit::del(kEntryGate),
              // The party room switched the bar's zone off while this scene's gate
              // stood in its place.
              kit::when(kit::ifNotDone({kWineGlass}), kit::set(kBarGate, {{prop::active, true},
                                                                          {prop::input, true},
                                                                          {prop::opacity, 1}}))}};
}

}  // namespace level2::snacks

void registerHoSnacks(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<HoSnacks>(ctx, assetPath, name);
}

}  // namespace qv
