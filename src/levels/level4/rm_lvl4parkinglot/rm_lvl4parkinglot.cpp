// The car park on the room frame: its first entry, the building door's first opening with its
// noise, the building code's enlarged view, and the keypad and the sticker case it hosts.
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/common_audio.h"

namespace qv {

namespace level4::parkinglot {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_lvl4parkinglot_env";
constexpr const char* kPluck = "aud_tension_pluck_mus";
constexpr double kPluckTime = 96;
constexpr const char* kNoise = "anm_buildingdoor_noise";
constexpr const char* kCode = "spr_zedizascar_buildingcode";
constexpr const char* kCodeBig = "spr_zedizascar_buildingcode_big";
constexpr int kMorph = 20;

class RmLvl4parkinglot : public kit::RoomModule {
 public:
  explicit RmLvl4parkinglot(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        keypad_(std::make_shared<Keypad>(ctx)),
        case_(std::make_shared<StickerCase>(ctx)) {
    hosts({keypad_, case_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("get_buildingcode", [this] { takeCode(); });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    keypad_->host(zone(kDoor)).on(hook::kOpen, [this] { doorOpens(); });
    // The code may be entered before the necklace is taken: the door's opening takes it along,
    // as the zone it lies in goes with the win.
    keypad_->whenTheDoorOpens([weak = std::weak_ptr(self<RmLvl4parkinglot>())] {
      if (auto me = weak.lock(); me && !done(me->ctx_, kNecklace)) me->room().takeNow(kNecklace);
    });
    case_->host(zone(kCar));
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level4::env(kEnv));
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (!kit::firstOpening(ctx_, "lvl4parkinglot")) return;
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kPluck), kPluckTime);
  }

 private:
  // The door's first opening plays its noise; later ones judge the keypad.
  void doorOpens() {
    if (done(ctx_, "opn_buildingdoorfirst")) return keypad_->open();
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::setEventDone(ctx_, "opn_buildingdoorfirst");
    level4::playSfx(ctx_, "aud_zz_buildingdoor_noise");
    kit::chain(ctx_, {kit::play(kNoise)}, [this, keep = self<RmLvl4parkinglot>()] {
      calls::cmn::callEventHandler(ctx_, "opn_buildingdoorfirst");
      calls::cmn::lockInput(ctx_, false);
    });
  }

  // The paper counts as taken as its enlarged view starts; it reaches the bar as the view ends.
  void takeCode() {
    if (done(ctx_, "get_buildingcode")) return;
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::setEventDone(ctx_, "get_buildingcode");
    calls::cmn::showBbt(ctx_, "obj_zedizascar_opn_buildingcode");
    level4::playSfx(ctx_, "aud_zz_zedizascar_click_take_paper");
    kit::start(ctx_, kit::fade(kCode, 1, 0, 0.3));
    kit::chain(ctx_,
               {kit::track(kCodeBig, prop::opacity, {{0, 0, {0}}, {0.3, 0, {1}}, {1.5, 0, {1}}})},
               [this, keep = self<RmLvl4parkinglot>()] {
                 calls::cmn::lockInput(ctx_, false);
                 calls::cmn::callEventHandler(ctx_, "get_buildingcode");
                 kit::playTakeSound(ctx_);
               });
  }

  std::shared_ptr<Keypad> keypad_;
  std::shared_ptr<StickerCase> case_;
};

}  // namespace

}  // namespace level4::parkinglot

void registerRmLvl4parkinglot(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::parkinglot::RmLvl4parkinglot>(ctx, assetPath, name);
}

}  // namespace qv
