#include "levels/level2/ho_snacks/ho_snacks.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface_impl.h"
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

class HoSnacks : public hoframe::Scene {
 public:
  explicit HoSnacks(Context& ctx) : Scene(ctx, level2::snacks::config()) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& item) { itemFound(item); });
  }

  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    for (const char* item : kItems)
      calls::interface_impl::itemPanelItemAdd(ctx_, list, item, false, picture(item));
    return list;
  }

 private:
  void itemFound(const std::string& item) {
    // A find counted twice would end the scene with snacks still on the panel.
    const char* why = !isOneOf(item, kItems)           ? "is no snack of the scene"
                      : !scene().exists(picture(item)) ? "is found already"
                                                       : nullptr;
    if (why) {
      ctx_.pf.log.write("[warning] ho_snacks.ItemFound: '" + item + "' " + why + "; ignored");
      return;
    }
    if (scene().exists(picture(item) + "_shadow")) scene().remove(picture(item) + "_shadow");
    calls::cmn::hoItemFind(ctx_, picture(item), 1);
  }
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
          .music = "assets/levels/common/audio/aud_talk_1_loop_mus",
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
              kit::when(kit::ifNotDone({kWineGlass}),
                        kit::set(kBarGate, {{"active", true}, {"input", true}, {"opacity", 1}}))}};
}

}  // namespace level2::snacks

void registerHoSnacks(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<HoSnacks>(ctx, assetPath, name);
}

}  // namespace qv
