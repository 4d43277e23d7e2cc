// The achievements room `rm_achievements`: the 22 achievements of the display list in their
// places, tiers of one kind sharing a place that shows the highest earned tier, a first-view
// effect for every achievement earned since the last visit, the tooltip on hover, and the two
// bonus counter panels.
#include <array>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_module.h"
#include "levels/menu/menu_rooms.h"
#include "levels/menu/trophy_room/trophy_room.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/room.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_achievements";
constexpr const char* kFirstView =
    "assets/levels/menu/rm_achievements/audio/aud_rm_achievements_object_appears";
constexpr const char* kClick = "aud_menu_clk";
constexpr double kEmptyPlaceGlow = 0.7, kEmptyPlaceTime = 1.2;

// The display list: the index is the number in every object name of the room.
constexpr std::array<const char*, 22> kDisplay{"one_ho_without_hint",
                                               "three_ho_without_hint",
                                               "five_ho_without_hint",
                                               "ten_ho_without_hint",
                                               "all_ho_without_hint",
                                               "three_ho_three_min",
                                               "five_ho_three_min",
                                               "ten_ho_three_min",
                                               "three_item_ho",
                                               "five_item_ho",
                                               "ten_item_ho",
                                               "one_ho_less_one_min",
                                               "one_ho_more_ten_min",
                                               "one_mg_without_skip",
                                               "three_mg_without_skip",
                                               "seven_mg_without_skip",
                                               "fifteen_mg_without_skip",
                                               "all_mg_without_skip",
                                               "one_mg_less_one_min",
                                               "collector",
                                               "collector2",
                                               "collect_200_flowers"};
// Tiers of one kind, by display index; one place of a group shows at a time. The other indices
// (12, 13, 19 to 22) stand alone and keep their places as the layout has them.
const std::vector<std::vector<int>> kGroups{
    {1, 2, 3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {14, 15, 16, 17, 18}};

std::string indexed(const char* prefix, int i, const char* suffix = "") {
  return std::string(prefix) + std::to_string(i) + suffix;
}
std::string place(int i) {
  return indexed("obj_achievements_", i);
}

class RmAchievements : public kit::RoomModule {
 public:
  explicit RmAchievements(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    op("Exit", [this] { exit(); });
    op("Hide", [this] { exit(); });
    op("AreaEnter",
       [this](rt::Whole num, rt::Flag inside) { areaEnter(index(num), inside, true); });
    op("StarAreaEnter",
       [this](rt::Whole num, rt::Flag inside) { areaEnter(index(num), inside, false); });
    op("MouseEnterBack", [this] { menu::exitHover(ctx_, "spr_achievements_exit_focus", true); });
    op("MouseLeaveBack", [this] { menu::exitHover(ctx_, "spr_achievements_exit_focus", false); });
    if (auto t = table()) {
      t->set("in_rm_acievements", false);
      t->set("from_int_bonus", false);
    }
  }

  void preClose() override { menu::trophy_room::preClose(ctx_, menu::trophy_room::kAchievements); }

  void close() override { menu::trophy_room::close(ctx_); }

 private:
  // A display index from a layout's argument; 0 when it names none.
  static int index(int num) {
    return num >= 1 && num <= static_cast<int>(kDisplay.size()) ? num : 0;
  }

  rt::TablePtr game() { return ctx_.rt.global("game").table(); }
  rt::TablePtr stateList() {
    auto g = game();
    return g ? rt::ensureTable(g, "rm_acievements_state") : nullptr;
  }

  void init() override {
    calls::room::define(ctx_, kRoom);
    if (auto g = game()) {
      auto list = rt::newTable();
      for (const char* id : kDisplay) list->push(id);
      g->set("rm_achievements_array", list);
    }
    resetState();
    if (auto t = table()) {
      t->set("in_rm_acievements", false);
      t->set("from_int_bonus", false);
    }
  }

  void resetState() {
    auto state = rt::newTable();
    for (std::size_t i = 0; i < kDisplay.size(); ++i) state->push(0);
    if (auto g = game()) g->set("rm_acievements_state", state);
  }

  // The saved record of the achievement at index i; an older or damaged profile may lack one,
  // which then counts as not earned and is never written.
  rt::TablePtr saved(const rt::TablePtr& record, int i) {
    auto a = savedAchievement(record, kDisplay[i - 1]);
    if (!a && !missingLogged_[i - 1]) {
      missingLogged_[i - 1] = true;
      ctx_.pf.log.write(std::string("[menu::achievements] no saved record of '") + kDisplay[i - 1] +
                        "'; shown as not earned");
    }
    return a;
  }
  bool earned(const rt::TablePtr& record, int i) {
    auto a = saved(record, i);
    return a && a->get(1).isNumber() && a->get(3).isNumber() && a->get(1).num() >= a->get(3).num();
  }

  void preOpen() override {
    missingLogged_ = {};
    menu::trophy_room::enter(ctx_, menu::trophy_room::kAchievements);
    placeCounterPanels();
    resetState();
    auto& s = scene();
    for (int i = 1; i <= static_cast<int>(kDisplay.size()); ++i) {
      ctx_.pf.anim.stop(indexed("spr_achievements_", i, "_out"), pf::Channel::Opacity);
      s.set(std::vector<std::string>{indexed("spr_achievements_", i),
                                     indexed("spr_achievements_", i, "_out")},
            rt::Table{{prop::opacity, 0}});
    }
    draw();
    menu::trophy_room::hideBottomStrip(ctx_);
  }

  void placeCounterPanels() {
    const bool wide = ctx_.pf.display.info().wide_screen;
    auto& s = scene();
    s.setProp("obj_achievements_collect_panel_1", prop::x, wide ? -171 : 0);
    s.setProp("obj_achievements_collect_panel_2", prop::x, wide ? 1195 : 1024);
    auto record = savedState(ctx_);
    for (int kind = 1; kind <= 2; ++kind)
      s.setProp(indexed("txt_achievements_collect_panel_", kind), prop::text,
                std::to_string(bonusCounter(record, "bonus_count_current", kind)));
  }

  void showPlace(int i, bool on) {
    scene().set(place(i), rt::Table{{prop::opacity, on ? 1 : 0}, {prop::input, on}});
  }

  void draw() {
    auto record = savedState(ctx_);
    for (const auto& group : kGroups) {
      for (std::size_t m = 1; m < group.size(); ++m) showPlace(group[m], false);
      int shown = group.front();
      for (auto it = group.rbegin(); it != group.rend(); ++it)
        if (earned(record, *it)) {
          shown = *it;
          break;
        }
      // Also when nothing of the group is earned: an earlier visit in this menu load (under
      // another profile) may have hidden the first member's place.
      for (int member : group) showPlace(member, member == shown);
    }
    auto state = stateList();
    auto& s = scene();
    for (int i = 1; i <= static_cast<int>(kDisplay.size()); ++i) {
      const bool on = earned(record, i);
      if (state) state->set(i, on ? 1 : 0);
      for (const std::string& obj :
           {indexed("spr_achievements_", i), indexed("spr_achievements_star_", i, "_full"),
            indexed("spr_achievements_", i, "_sh")})
        s.setProp(obj, prop::opacity, on ? 1 : 0);
    }
  }

  // Every earned achievement not seen here yet gets its effect, hidden tiers included, so a
  // tier that was passed over is marked seen as well.
  void open() override {
    auto record = savedState(ctx_);
    bool any = false;
    for (int i = 1; i <= static_cast<int>(kDisplay.size()); ++i) {
      if (!earned(record, i)) continue;
      auto a = saved(record, i);
      if (a->get(2).num(0) != 0) continue;
      a->set(2, 1);
      scene().set(indexed("fx_achievements_", i),
                  rt::Table{{prop::playing, true}, {prop::active, true}});
      any = true;
    }
    if (any) calls::cmn::playAudio(ctx_, chan::snd, kFirstView);
  }

  void areaEnter(int i, bool inside, bool place) {
    if (i == 0) return;
    const std::string id = kDisplay[i - 1];
    if (inside) {
      auto list = rt::newTable();
      list->push(menu::trophy_room::tooltipEntry("ce_ach_" + id, "ce_ach_" + id + "_text"));
      calls::interface_impl::popupAchievementShow(ctx_, rt::Value(list));
    } else {
      calls::interface_impl::popupAchievementHide(ctx_);
    }
    if (!place) return;
    auto state = stateList();
    if (state && state->get(i).num(0) == 0)
      menu::fadeTo(ctx_, indexed("spr_achievements_", i, "_out"), inside ? kEmptyPlaceGlow : 0,
                   kEmptyPlaceTime);
  }

  void exit() {
    common_audio::playSfx(ctx_, kClick);
    menu::trophy_room::leave(ctx_);
  }

  std::array<bool, kDisplay.size()> missingLogged_{};
};

}  // namespace

void registerRmAchievements(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmAchievements>(ctx, assetPath, name);
}

}  // namespace qv
