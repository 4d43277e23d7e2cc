// The collectables room `rm_collectable`: the twelve story collectables in their found or
// not-found look, a one-time appearance for each one found since the room last showed it, and
// the tooltip with the collectable's name and, once found, its text.
#include <array>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_module.h"
#include "levels/menu/menu_rooms.h"
#include "levels/menu/trophy_room/trophy_room.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/room.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_collectable";
constexpr const char* kTimer = "tmr_collectable_timer";
constexpr const char* kAppears =
    "assets/levels/menu/rm_collectable/audio/aud_rm_collectable_object_appears";
constexpr const char* kClick = "aud_menu_clk";
// Bounds the state tables, the saved numbers that are accepted and the numbers built into object
// names, so a higher count also needs layout objects for the new slots.
constexpr int kCount = 12;
// Seconds from the start of an appearance: the old look is held until 0.95 and gone by 1.42, a
// change of 0.47 s. The timer that unlocks the input runs for kFadeEnd too, so both end together.
constexpr double kFadeStart = 0.95, kFadeEnd = 1.42;
constexpr double kGlow = 0.8, kGlowTime = 1.2;

// Builds the names of one slot's objects: slot(3) is "anm_collectable_3", the found look, and
// slot(3, "_0") is "anm_collectable_3_0", the not-found look. The "_change_" suffixes name the
// effects of the appearance.
std::string slot(int n, const char* suffix = "") {
  return "anm_collectable_" + std::to_string(n) + suffix;
}

// The work is done in preOpen(): it reads the saved list into the two state tables, starts the
// appearances and draws the slots. The hover handler later reads only the found table, not the
// saved record.
class RmCollectable : public kit::RoomModule {
 public:
  explicit RmCollectable(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    op("Exit", [this] { exit(); });
    op("Hide", [this] { exit(); });
    op("AreaEnter", [this](rt::Whole n, rt::Flag inside) { areaEnter(n, inside); });
    op("MouseEnterBack", [this] { menu::exitHover(ctx_, "spr_collectable_exit_focus", true); });
    op("MouseLeaveBack", [this] { menu::exitHover(ctx_, "spr_collectable_exit_focus", false); });
    resetTables();
  }

  void init() override {
    resetTables();
    calls::room::define(ctx_, kRoom);
  }

  void preClose() override { menu::trophy_room::preClose(ctx_, menu::trophy_room::kCollectables); }

  void close() override { menu::trophy_room::close(ctx_); }

 private:
  // `rm_collectable_state` (found: 1) and `rm_collectable_state2` (shown for the first time in
  // this entry); the strip reads the first one's length as the number of collectables.
  void resetTables() {
    auto t = table();
    if (!t) return;
    auto found = rt::newTable(), fresh = rt::newTable();
    for (int n = 1; n <= kCount; ++n) {
      found->push(0);
      fresh->push(false);
    }
    t->set("rm_collectable_state", found);
    t->set("rm_collectable_state2", fresh);
  }
  rt::TablePtr field(const char* key) {
    auto t = table();
    return t ? t->get(key).table() : nullptr;
  }

  void preOpen() override {
    menu::trophy_room::enter(ctx_, menu::trophy_room::kCollectables);
    resetTables();
    auto found = field("rm_collectable_state"), fresh = field("rm_collectable_state2");
    // The numbers whose effect starts in this entry, kept for the timer's handler, which has to
    // stop exactly these.
    std::vector<int> appearing;
    auto record = savedState(ctx_);
    auto list = record ? record->get("collectable").table() : nullptr;
    // With no saved record or no list the loop runs over an empty vector, and all twelve slots are
    // drawn as not found.
    for (const auto& entry : list ? list->list() : std::vector<rt::Value>{}) {
      auto e = entry.table();
      // An entry that is no table, or whose number is missing or not whole, ends up as 0 and fails
      // the range check, so `e` is never null past it.
      const int n = rt::wholeNumber(e ? e->get("num").num(0) : 0).value_or(0);
      if (n < 1 || n > kCount) {
        ctx_.pf.log.write("[menu::collectable] saved collectable '" +
                          rt::excerpt(entry.get("num").toString()) +
                          "' is no collectable; skipped");
        continue;
      }
      found->set(n, 1);
      if (!e->get("first_appearance").truthy()) continue;
      // Cleared in the record as the effect starts, not when it ends, so a later entry draws the
      // slot as plainly found.
      e->set("first_appearance", false);
      fresh->set(n, true);
      appearing.push_back(n);
      startAppearance(n);
    }
    // The lock taken here is released in appearanceEnd(), so the two calls depend on the timer
    // being armed in this same block. One timer serves all the appearances, and its handler takes
    // a copy of the list because the local one is gone by then.
    if (!appearing.empty()) {
      calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
      calls::cmn::playAudio(ctx_, chan::snd, kAppears);
      widget::kit::armTimer(ctx_, kTimer, kFadeEnd,
                            widget::kit::selfHandler<RmCollectable>(
                                *this, "rm_collectable.AppearanceEnd",
                                [appearing](RmCollectable& r) { r.appearanceEnd(appearing); }),
                            kRoom);
    }
    // Has to follow the loop above, which fills both tables.
    for (int n = 1; n <= kCount; ++n) drawSlot(n, found->get(n).num(0) == 1, fresh);
    menu::trophy_room::hideBottomStrip(ctx_);
  }

  void startAppearance(int n) {
    auto& s = scene();
    s.set(slot(n, "_change_1"), rt::Table{{prop::opacity, 1}, {prop::playing, true}});
    s.setProp(slot(n, "_change_2"), prop::frame, 0);
    ctx_.pf.anim.playSequence(slot(n, "_change_2"), "func_fx_change", {});
    // The first two keys carry the same value, which holds the look still until kFadeStart. The
    // "_0" look thus stays at 1 until 0.95 s and reaches 0 at 1.42 s, while the found look does
    // the reverse.
    auto crossFade = [&](const std::string& obj, double from, double to) {
      ctx_.pf.anim.animate(obj, pf::Channel::Opacity,
                           {{0, 0, {from}}, {kFadeStart, 0, {from}}, {kFadeEnd, 0, {to}}}, false,
                           {});
    };
    crossFade(slot(n, "_0"), 1, 0);
    crossFade(slot(n), 0, 1);
  }

  // Now that the cross-fade is over, the not-found look stops playing, and the found look starts:
  // drawSlot() had left it at rest while it faded in.
  void appearanceEnd(const std::vector<int>& appearing) {
    calls::cmn::lockInput(ctx_, false);
    auto& s = scene();
    for (int n : appearing) {
      ctx_.pf.anim.stopSequence(slot(n, "_change_2"));
      s.set(slot(n, "_change_2"),
            rt::Table{{prop::frame, 0}, {prop::sequence, ""}, {prop::playing, false}});
      s.setProp(slot(n, "_0"), prop::playing, false);
      s.setProp(slot(n), prop::playing, true);
    }
  }

  void drawSlot(int n, bool found, const rt::TablePtr& fresh) {
    auto& s = scene();
    const rt::Table hidden{{prop::opacity, 0}, {prop::playing, false}};
    const rt::Table shown{{prop::opacity, 1}, {prop::playing, true}};
    // "_change_1" is left alone in this case, because startAppearance() has already switched it
    // on.
    if (fresh->get(n).truthy()) {
      // The appearance's cross-fade takes the two looks from here.
      s.set(slot(n), hidden);
      s.set(slot(n, "_0"), shown);
      // Used up by this draw, so a second draw would treat the slot as an ordinary found one.
      fresh->set(n, false);
    } else if (found) {
      s.set(slot(n), shown);
      s.set(slot(n, "_0"), hidden);
      s.set(slot(n, "_change_1"), shown);
    } else {
      // Set explicitly, since an earlier visit may have left the found look on this slot.
      s.set(slot(n, "_change_1"), hidden);
      s.set(slot(n), hidden);
      s.set(slot(n, "_0"), shown);
    }
  }

  void areaEnter(int n, bool inside) {
    // Comes before the cursor change, so a number outside 1 to 12 has no effect at all.
    if (n < 1 || n > kCount) return;
    setCursor(ctx_, inside ? "CURSOR_QUESTION" : "CURSOR_DEFAULT");
    if (inside) {
      auto found = field("rm_collectable_state");
      const std::string id = "ce_col_" + std::to_string(n);
      const bool isFound = found && found->get(n).num(0) == 1;
      auto list = rt::newTable();
      // For slot 5 the name is "ce_col_5" either way; "ce_col_5_text" is passed only when the slot
      // is found.
      list->push(menu::trophy_room::tooltipEntry(id, isFound ? id + "_text" : ""));
      calls::interface_impl::popupAchievementShow(ctx_, rt::Value(list));
    } else {
      calls::interface_impl::popupAchievementHide(ctx_);
    }
    // Starts from the glow's present opacity, so leaving halfway through the fade causes no jump.
    menu::fadeTo(ctx_, "spr_collectable_" + std::to_string(n) + "_glow", inside ? kGlow : 0,
                 kGlowTime);
  }

  void exit() {
    common_audio::playSfx(ctx_, kClick);
    menu::trophy_room::leave(ctx_);
  }
};

}  // namespace

void registerRmCollectable(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmCollectable>(ctx, assetPath, name);
}

}  // namespace qv
