#include "levels/level4/ho_intravelingbag/ho_intravelingbag.h"

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level4/chapter_assets.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using level4::intravelingbag::kItems;

constexpr const char* kStem = "intravelingbag";
constexpr const char* kParkingLot = "rm_lvl4parkinglot";
constexpr const char* kEntryGate = "gho_lvl4parkinglot_intravelingbag";

// The things' further objects beside their picture, and the two lying without a shadow.
struct Extra {
  const char* item;
  std::vector<std::string> objects;
};
const Extra kExtras[] = {
    {"bottle", {"obj_intravelingbag_bottle_2"}},
    {"haircomb", {"obj_intravelingbag_haircomb_2"}},
    {"spoon", {"obj_intravelingbag_spoon_2"}},
    {"tiara",
     {"obj_intravelingbag_tiara_2_1", "obj_intravelingbag_tiara_2_2",
      "obj_intravelingbag_tiara_2_3"}},
    {"sword", {"obj_intravelingbag_sword_2_1", "obj_intravelingbag_sword_2_2"}},
};
constexpr const char* kNoShadow[] = {"haircomb", "tiara"};

std::string picture(const std::string& item) {
  return "spr_intravelingbag_" + item;
}

class HoIntravelingbag : public hoframe::ItemPanelScene {
 public:
  explicit HoIntravelingbag(Context& ctx)
      : ItemPanelScene(ctx, level4::intravelingbag::config(), {kItems.begin(), kItems.end()}) {}
};

}  // namespace

namespace level4::intravelingbag {

hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  for (const std::string item : kItems) {
    std::vector<std::string> objects = {picture(item)};
    for (const auto& e : kExtras)
      if (item == e.item) objects.insert(objects.end(), e.objects.begin(), e.objects.end());
    const bool shadow = std::none_of(std::begin(kNoShadow), std::end(kNoShadow),
                                     [&item](const char* n) { return item == n; });
    tasks.push_back({item, objects, shadow});
  }
  return {.stem = kStem,
          .exitRoom = kParkingLot,
          .ambience = level4::env("aud_ho_intravelingbag_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .deleteShadows = true,
          .panel = hoframe::Panel::Items,
          .stageList = false,
          .ownWin = false,
          .icons = true,
          .tasks = tasks,
          .winEffects = {kit::invAdd("inv_lvl4antiqueknife", "spr_intravelingbag_win"),
                         kit::del(kEntryGate)},
          // Zediza's car no longer shows the bag once its things are found.
          .moreWinParts = {{.kind = kit::PartKind::Loc,
                            .place = kParkingLot,
                            .ops = {kit::hide("spr_lvl4parkinglot_zedizascar_ho")}}}};
}

}  // namespace level4::intravelingbag

void registerHoIntravelingbag(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<HoIntravelingbag>(ctx, assetPath, name);
}

}  // namespace qv
