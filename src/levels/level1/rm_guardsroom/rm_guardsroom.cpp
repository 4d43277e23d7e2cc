// The guards' room: the room module on the chapter-content toolkit, with its entering, the first
// entry's beat, the hooks of the vending machine and the monitors, the door that the monitors'
// win opens as their zone closes, and the drive's click reaction.
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_guardsroom/monitors.h"
#include "levels/level1/rm_guardsroom/vendingmachine.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"

namespace qv {

namespace level1::guardsroom {

namespace {

using kit::done;

const std::string kEnv = level1::env("aud_rm_guardsroom_env");
constexpr const char* kMusic = "aud_detective_1_mus";
// The first entry's music plays once; the background music comes back after it.
constexpr double kMusicTime = 80;
constexpr const char* kNoDisk = "txt_monitors_screen_nodisk";
constexpr int kMorph = 6;

class RmGuardsroom : public kit::RoomModule {
 public:
  explicit RmGuardsroom(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level1::guardsroom::declaration>()),
        vending_(std::make_shared<level1::guardsroom::VendingMachine>(ctx)),
        monitors_(
            std::make_shared<level1::guardsroom::Monitors>(ctx, [this] { doorPending_ = true; })) {
    hosts({vending_, monitors_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("touch_monitors_drive", [this] { touchDrive(); });
  }

  void open() override { firstEntry(); }

 private:
  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    doorPending_ = false;
    initSubroom();
  }

  void initSubroom() {
    vending_->host(zone(level1::guardsroom::kVending));
    monitors_->host(zone(level1::guardsroom::kMonitors)).on(hook::kClose, [this] { openDoor(); });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, kEnv);
    kit::playMorph(ctx_, kMorph);
  }

  void firstEntry() {
    if (!kit::firstOpening(ctx_, "guardsroom")) return;
    calls::interface_impl::showGlobalTask(ctx_);
    calls::cmn::stopAllMus(ctx_);
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kMusic), kMusicTime);
  }

  // Only the close that follows the win opens the door: a later one (the zone opened again for
  // the eye of Horus) only closes. The gate goes once the eye is taken.
  void openDoor() {
    if (!doorPending_) return;
    doorPending_ = false;
    level1::playSfx(ctx_, "aud_rm_guardsroom_open_door");
    if (done(ctx_, "get_eyeofhorus"))
      ctx_.pf.scene.set(level1::guardsroom::kMonitorsGate,
                        rt::Table{{prop::active, false}, {prop::visible, false}});
    kit::chain(ctx_, {kit::play("anm_guardsroom_door")}, [c = &ctx_] {
      calls::cmn::lockInput(*c, false);
      calls::cmn::callEventHandler(*c, level1::guardsroom::kMonitorsWin);
      calls::cmn::showBbt(*c, "monitors_after_door");
    });
  }

  // The drive still needs its disk: the screen's text blinks while the lamp plays.
  void touchDrive() {
    const bool animated = ctx_.pf.scene.exists(kNoDisk);
    if (animated) calls::cmn::lockInput(ctx_, true);
    level1::playSfx(ctx_, "aud_xx_zz_monitors_drive");
    calls::cmn::showBbt(ctx_, "obj_monitors_use_disk");
    if (!animated) return;
    kit::chain(ctx_, {kit::play("anm_monitors_lamp")}, {});
    kit::chain(ctx_,
               {kit::track(kNoDisk, prop::opacity, {{0, 0, {1}}, {0.3, 0, {0}}, {0.6, 0, {1}}})},
               [c = &ctx_] { calls::cmn::lockInput(*c, false); });
  }

  std::shared_ptr<level1::guardsroom::VendingMachine> vending_;
  std::shared_ptr<level1::guardsroom::Monitors> monitors_;
  bool doorPending_ = false;
};

}  // namespace

}  // namespace level1::guardsroom

void registerRmGuardsroom(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::guardsroom::RmGuardsroom>(ctx, assetPath, name);
}

}  // namespace qv
