// Arthur's study on the room frame: the first entry's opening, the table's zone hooks around the
// magnifier search it hosts, the search shown again from the scroll, the fed fish's cycle, the
// record taking the third emblem along, and the sequences the live handlers set after their end
// parts.
#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4arthursstudy/rm_lvl4arthursstudy.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"

namespace qv {

namespace level4::arthursstudy {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_lvl4arthursstudy_env";
constexpr const char* kMusic = "aud_detective_1_mus";
constexpr double kMusicTime = 80;
constexpr int kMorph = 21;
constexpr double kShowSearch = 0.5;

// Sets a sequence at its first frame without starting it.
void setSequence(Context& ctx, const char* object, const char* sequence) {
  if (!ctx.pf.scene.exists(object)) return;
  ctx.pf.scene.set(object, rt::Table{{prop::sequence, sequence}, {prop::frame, 0}});
}

void dragMode(Context& ctx, int on) {
  ctx.pf.mobile.request("drag_mode", {on});
}

class RmLvl4arthursstudy : public kit::RoomModule {
 public:
  explicit RmLvl4arthursstudy(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        search_(std::make_shared<TableSearch>(ctx)) {
    hosts({search_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("ShowMiniHoScroll", [this] { showSearch(); });
    op("touch_labdoor_door", [this] { touchDoor(); });
  }

  std::vector<kit::RowHooks> rowHooks() override {
    return {
        {.event = "get_record", .after = [](Context& ctx) { takeEmblemAlong(ctx); }},
        // Live only: the fed fish swims its new cycle at once.
        {.event = "use_fishfood",
         .last = [](Context& ctx) { kit::playFree(ctx, "anm_tablewithartifacts_fish"); }},
        {.event = "use_tonearm",
         .last =
             [](Context& ctx) {
               if (!done(ctx, "use_screwdriver"))
                 setSequence(ctx, "anm_lockers_tonearm", "func_clk_screw");
             }},
        {.event = "use_tribalnecklace",
         .last =
             [](Context& ctx) {
               if (!done(ctx, "use_lvl4mayamask"))
                 setSequence(ctx, "anm_skeletons_hands", "func_skeleton_xx");
             }},
    };
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    search_->host(zone(kTable))
        .on(hook::kPreOpen,
            [this] {
              if (search_->won()) return;
              search_->drawScene();
              dragMode(ctx_, 0);
            })
        .on(hook::kOpen,
            [this] {
              if (searchPending()) kit::setHintField(ctx_, kSearchWin, "use_place", kScroll);
            })
        .on(hook::kClose, [this] {
          dragMode(ctx_, 1);
          if (searchPending())
            scene().set(kSearch, rt::Table{{prop::opacity, 0}, {prop::input, false}});
        });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level4::env(kEnv));
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (!kit::firstOpening(ctx_, "lvl4arthursstudy")) return;
    calls::interface_impl::showGlobalTask(ctx_);
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kMusic), kMusicTime);
  }

 private:
  // The magnifier is in and the search not yet won.
  bool searchPending() { return done(ctx_, "use_antiquemagnifier") && !done(ctx_, kSearchWin); }

  // The record lies on the third emblem: taking it takes the emblem too, with its one sound.
  static void takeEmblemAlong(Context& ctx) {
    if (done(ctx, "get_voyagersemblem3")) return;
    calls::cmn::setEventDone(ctx, "get_voyagersemblem3");
    calls::cmn::callEventHandler(ctx, "get_voyagersemblem3");
  }

  void showSearch() {
    if (!searchPending()) return;
    calls::cmn::lockInput(ctx_, true);
    scene().setProp(kSearch, prop::input, true);
    kit::chain(ctx_, {kit::fade(kSearch, 0, 1, kShowSearch)},
               [search = search_] { search->checkWin(); });
  }

  // The door and its red light play together; the light's end unlocks.
  void touchDoor() {
    const char* light = "anm_labdoor_redlight";
    if (!scene().exists(light)) return;
    calls::cmn::lockInput(ctx_, true);
    level4::playSfx(ctx_, "aud_xx_zz_labdoor_door");
    calls::cmn::showBbt(ctx_, "obj_labdoor_use_arthurspass");
    kit::chain(ctx_, {kit::alongside(kit::play("anm_labdoor_door")), kit::play(light)},
               [this, keep = self<RmLvl4arthursstudy>()] { calls::cmn::lockInput(ctx_, false); });
  }

  std::shared_ptr<TableSearch> search_;
};

}  // namespace

}  // namespace level4::arthursstudy

void registerRmLvl4arthursstudy(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::arthursstudy::RmLvl4arthursstudy>(ctx, assetPath, name);
}

}  // namespace qv
