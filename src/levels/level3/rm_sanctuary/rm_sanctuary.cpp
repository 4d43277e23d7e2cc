// The sanctuary: the room module on the chapter-content toolkit, with Rick's opening at the first
// entry, the story step after the ritual, the fountain's water and ambience at its opening, the
// dark water taken as the jug fills, the lion's touch and morph object 18.
#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_sanctuary/rm_sanctuary.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"

namespace qv {

namespace level3::sanctuary {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_sanctuary_env";
constexpr const char* kFountainEnv = "aud_zz_oldfountain_env";
constexpr const char* kMusic = "aud_tension_1_mus";
constexpr double kMusicTime = 85;
constexpr const char* kRick = "anm_sanctuary_rick";
constexpr const char* kRick2 = "anm_sanctuary_rick_2";
constexpr const char* kRickHead = "anm_sanctuary_rick_head";
constexpr const char* kHeadHolder = "obj_sanctuary_rick_head";
constexpr const char* kLipSync = "vid_anctuary_rick_lipsync";
constexpr const char* kTimer = "tmr_sanctuary_timer";
constexpr double kLineTime = 6.4;
constexpr const char* kLion = "anm_oldfountain_lion";
constexpr int kMorph = 18;

bool fountainFilled(Context& ctx) {
  return done(ctx, "use_crown") && done(ctx, "use_magicfire");
}

class RmSanctuary : public kit::RoomModule {
 public:
  explicit RmSanctuary(Context& ctx) : RoomModule(ctx, kRoom, kit::sharedView<declaration>()) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    op("touch_oldfountain_lion", [this](const rt::Value& num) { touchLion(num); });
  }

  std::vector<kit::RowHooks> rowHooks() override {
    // The filled jug is taken as soon as it is filled.
    return {{.event = "use_jug", .last = [this](Context&) { room().takeNow("get_darkwaterjug"); }}};
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    zone(kAltar).on(hook::kClose, [this] { calls::cmn::closeNote(ctx_, false); });
    zone(kFountain)
        .on(hook::kPreOpen,
            [this] {
              if (done(ctx_, kCrownFire)) {
                kit::playFree(ctx_, kLionWater, kWaterLoop);
                if (scene().exists(kWater2)) scene().setProp(kWater2, prop::opacity, 1);
                kit::playFree(ctx_, kWater2);
              }
              if (fountainFilled(ctx_)) calls::cmn::playAudio(ctx_, chan::env, env(kFountainEnv));
            })
        .on(hook::kPreClose, [this] {
          if (fountainFilled(ctx_)) calls::cmn::stopAllEnvBut(ctx_, env(kEnv));
        });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, env(kEnv));
    if (!done(ctx_, "opn_sanctuary")) calls::cmn::lockInput(ctx_, true);
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (!done(ctx_, "opn_sanctuary")) return opening();
    if (done(ctx_, "get_chargedguardianamulet") && !done(ctx_, "opn_sanctuaryaftermg")) {
      calls::cmn::setEventDone(ctx_, "opn_sanctuaryaftermg");
      calls::cmn::callEventHandler(ctx_, "opn_sanctuaryaftermg");
      calls::interface_impl::showGlobalTask(ctx_);
    }
  }

 private:
  // Rick's first animation, then Zediza's line under his head for 6.4 s; the map, the task and
  // the input come back with its end.
  void opening() {
    calls::cmn::setEventDone(ctx_, "opn_sanctuary");
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kMusic), kMusicTime);
    playSfx(ctx_, "aud_rm_sanctuary_rick_anim_1");
    kit::chain(ctx_, {kit::play(kRick)}, [this, keep = self<RmSanctuary>()] {
      calls::cmn::showDlgBbt(ctx_, "sanctuary_zediza_voc");
      calls::cmn::playAudio(ctx_, chan::voc, voc("aud_3lvl_zediza_6_voc"));
      auto& s = scene();
      if (s.exists(kLipSync)) s.attach(kLipSync, kHeadHolder);
      if (s.exists(kRick2)) s.set(kRick2, rt::Table{{prop::frame, 0}, {prop::opacity, 1}});
      for (const char* o : {kRickHead, kRick})
        if (s.exists(o)) s.setProp(o, prop::opacity, 0);
      kit::chain(ctx_,
                 {kit::alongside(kit::run([](Context& c) {
                    if (c.pf.scene.exists(kLipSync)) c.pf.video.play(kLipSync, rt::Value());
                  })),
                  kit::wait(kTimer, kLineTime)},
                 [this, keep = self<RmSanctuary>()] {
                   // The line is over: a rebuilt room has no clip under the head either.
                   scene().remove(kLipSync);
                   calls::cmn::callEventHandler(ctx_, "opn_sanctuary");
                   calls::interface_impl::showGlobalTask(ctx_);
                   calls::widgets::blackbartextHide(ctx_);
                   calls::cmn::lockInput(ctx_, false);
                 });
    });
  }

  // The text for the crown's spot (1) or the fire's; the lion moves only until the fire is in.
  void touchLion(const rt::Value& num) {
    calls::cmn::showBbt(
        ctx_, num.num(0) == 1 ? "obj_oldfountain_use_crown" : "obj_oldfountain_use_magicfire");
    if (done(ctx_, "use_magicfire") || !scene().exists(kLion)) return;
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_zz_oldfountain_lion");
    kit::chain(ctx_, {kit::play(kLion)},
               [this, keep = self<RmSanctuary>()] { calls::cmn::lockInput(ctx_, false); });
  }
};

}  // namespace

}  // namespace level3::sanctuary

void registerRmSanctuary(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::sanctuary::RmSanctuary>(ctx, assetPath, name);
}

}  // namespace qv
