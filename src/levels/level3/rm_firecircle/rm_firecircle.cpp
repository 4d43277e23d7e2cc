// The fire circle: the room module on the chapter-content toolkit, its finale read from the saved
// events at every entry (the fire flaring up, the guardian waiting for the click, the way on into
// the card game, the table dissolving after the win, the outro), the guardian's click, the fire
// crossing and the end of the story into the credits.
#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_firecircle/rm_firecircle.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"

namespace qv {

namespace level3::firecircle {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_firecircle_env";
constexpr const char* kFireEnv = "aud_rm_firecircle_fire_env";
constexpr const char* kTensionLoop = "aud_tension_vox_loop_mus";
constexpr const char* kTalkLoop = "aud_talk_1_loop_mus";
constexpr const char* kVideos = "assets/levels/level3/rm_firecircle/";
constexpr const char* kTimer = "tmr_firecircle_timer";
constexpr const char* kFirstFire = "anm_firecircle_fire_first";
constexpr const char* kFire = "anm_firecircle_fire";
constexpr const char* kGuardian = "anm_firecircle_guardian";
constexpr double kFlareTime = 2.98;
constexpr double kFireFade = 0.39;
constexpr double kOnToGame = 0.2;
constexpr double kGroupFade = 0.5;
constexpr int kMorph = 19;
// The widgets the end of the story switches off, in this order.
constexpr const char* kHudWidgets[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                       "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMap",
                                       "InterfaceWidget_BtnMenu"};

// The finale's phase, read from the saved events alone; the won game counts whether or not the
// click that led to it is recorded.
enum class Phase { Flare = 1, Waiting, ToGame, AfterGame, Outro };

Phase phaseOf(Context& ctx) {
  if (!done(ctx, "opn_firecircle")) return Phase::Flare;
  const bool won = done(ctx, "win_cardgame");
  if (done(ctx, "clk_onguardian") && !won) return Phase::ToGame;
  if (won && !done(ctx, "opn_firecircleaftermg")) return Phase::AfterGame;
  if (done(ctx, "opn_firecircleaftermg")) return Phase::Outro;
  return Phase::Waiting;
}

void black(Context& ctx) {
  ctx.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
}

class RmFirecircle : public kit::RoomModule {
 public:
  explicit RmFirecircle(Context& ctx) : RoomModule(ctx, kRoom, kit::sharedView<declaration>()) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    std::weak_ptr<RmFirecircle> weak = self<RmFirecircle>();
    auto with = [weak](void (RmFirecircle::*f)()) {
      return [weak, f] {
        if (auto me = weak.lock()) ((*me).*f)();
      };
    };
    dialogues_ = std::make_shared<Dialogues>(
        ctx_, Dialogues::Endings{.toGame = [c = &ctx_] { calls::cmn::gotoRoom(*c, kGame); },
                                 .crossing = with(&RmFirecircle::crossing),
                                 .outro = with(&RmFirecircle::outro)});
    dialogues_->install(op);
    op("clk_onguardian", [this] { clickGuardian(); });
    op("opn_firecircleaftermg", [this] { crossing(); });
    op("end_level", [this] { endLevel(); });
  }

  void init() override {
    if (auto t = table()) {
      t->set("room_objname", kRoom);
      t->set("mus_play", false);
    }
    // The chapter is over once the crossing begins, also for a game resumed after it: the part
    // comes before the crossing's declared ones, under the event's name and its own.
    const rt::Value over(
        rt::fn("rm_firecircle.opn_firecircleaftermg_prg", [c = &ctx_](const rt::Args&) {
          if (auto level = c->rt.module("level3")) level->set("in_progress", false);
          return rt::Value();
        }));
    for (const char* name : {"opn_firecircleaftermg", "opn_firecircleaftermg_prg"})
      calls::cmn::addSubscriber(ctx_, name, over, kit::kInstant);
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, env(kEnv));
    const Phase phase = phaseOf(ctx_);
    if (phase == Phase::Flare || phase == Phase::ToGame) calls::cmn::lockInput(ctx_, true);
    if (phase == Phase::AfterGame) {
      calls::cmn::lockInput(ctx_, true);
      ctx_.pf.anim.stopSequence(kBody);
      scene().set(kBody, rt::Table{{prop::opacity, 1},
                                   {prop::frame, 0},
                                   {prop::sequence, "func_table_off"},
                                   {prop::playing, false}});
      scene().setProp(kBodyWithTable, prop::opacity, 0);
    }
    if (phase != Phase::Flare) {
      kit::ambienceAlone(ctx_, env(kFireEnv));
    }
    if (phase == Phase::Outro) {
      calls::cmn::lockInput(ctx_, true);
      black(ctx_);
    }
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    switch (phaseOf(ctx_)) {
      case Phase::Flare:
        flare();
        break;
      case Phase::Waiting:
        break;
      case Phase::ToGame:
        kit::chain(ctx_, {kit::wait(kTimer, kOnToGame)}, [c = &ctx_] {
          calls::cmn::lockInput(*c, false);
          calls::cmn::gotoRoom(*c, kGame);
        });
        break;
      case Phase::AfterGame:
        tableDissolves();
        break;
      case Phase::Outro:
        calls::cmn::lockInput(ctx_, false);
        outroVideo([](Context& c) { endLevelOf(c); });
        break;
    }
    // The tension loop starts once per level load, whichever of this room and the card game
    // opens first; the crossing's own music takes over after it.
    if (done(ctx_, "opn_firecircle") && !done(ctx_, "opn_firecircleaftermg") && !musicPlaying())
      startTension();
  }

 private:
  bool musicPlaying() {
    auto t = table();
    return t && t->get("mus_play").truthy();
  }

  void startTension() {
    if (auto t = table()) t->set("mus_play", true);
    calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kTensionLoop), true);
  }

  // The first entry: the fire flares up, then burns in a ring with the guardian inside it.
  void flare() {
    if (!musicPlaying()) startTension();
    calls::cmn::setEventDone(ctx_, "opn_firecircle");
    playSfx(ctx_, "aud_rm_firecircle_fire_appears");
    kit::chain(ctx_, {kit::wait(kTimer, kFlareTime)}, [c = &ctx_] {
      kit::start(*c, kit::fade(kFire, 0, 1, kFireFade));
      kit::playFree(*c, kFire);
    });
    kit::chain(ctx_, {kit::play(kFirstFire)}, [c = &ctx_] {
      calls::cmn::callEventHandler(*c, "opn_firecircle");
      calls::cmn::showBbt(*c, "firecircle_open");
      calls::cmn::lockInput(*c, false);
      kit::ambienceAlone(*c, env(kFireEnv));
      if (c->pf.scene.exists(kGuardian)) c->pf.scene.setProp(kGuardian, prop::opacity, 1);
      kit::playFree(*c, kGuardian);
    });
  }

  void clickGuardian() {
    if (done(ctx_, "clk_onguardian") || !done(ctx_, "opn_firecircle")) return;
    calls::cmn::setEventDone(ctx_, "clk_onguardian");
    room().fire("clk_onguardian", kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_clk_onguardian");
    if (scene().exists(kGuardianDialog)) scene().attach(kGuardianDialog, kRoom);
    kit::chain(ctx_, {kit::fade(kGuardianDialog, 0, 1, kGroupFade)},
               [this, keep = self<RmFirecircle>()] { dialogues_->guardian(1); });
  }

  // Back from the won card game: the table dissolves and the guardian speaks again.
  void tableDissolves() {
    playSfx(ctx_, "aud_rm_firecircle_table_diss");
    scene().setProp(kBodyWithTable, prop::opacity, 0);
    kit::chain(ctx_, {kit::play(kBody)}, [this, keep = self<RmFirecircle>()] {
      kit::playFree(ctx_, kBody, "func_anm_guardian");
      dialogues_->guardian(2);
    });
  }

  // Through the fire: its video, Rick gone and Zediza there, then her dialogue with the
  // guardian.
  void crossing() {
    if (done(ctx_, "opn_firecircleaftermg")) return;
    calls::cmn::setEventDone(ctx_, "opn_firecircleaftermg");
    calls::cmn::callEventHandler(ctx_, "opn_firecircleaftermg_prg");
    calls::cmn::stopAllEnv(ctx_);
    const rt::Value end =
        rt::trigger("rm_firecircle.vid_throughfire_end", [this, keep = self<RmFirecircle>()] {
          calls::cmn::callEventHandler(ctx_, "opn_firecircleaftermg_beg");
          calls::cmn::lockInput(ctx_, true);
          calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kTalkLoop), true);
          kit::chain(ctx_, {kit::fade(kGuardianDialog, 1, 0, kGroupFade)}, [this, keep] {
            auto& s = scene();
            if (s.exists(kGuardianDialog)) s.detach(kGuardianDialog);
            if (s.exists(kLastDialog)) s.attach(kLastDialog, kRoom);
            kit::chain(ctx_, {kit::fade(kLastDialog, 0, 1, kGroupFade)},
                       [this, keep] { dialogues_->guardianAndZediza(); });
          });
        });
    calls::cmn::playFullscreenVideo(ctx_, std::string(kVideos) + "vid_throughfire", end,
                                    mus("aud_vid_throughfire_mus"));
  }

  void outro() {
    outroVideo([](Context& c) {
      black(c);
      endLevelOf(c);
    });
  }

  void outroVideo(void (*after)(Context&)) {
    calls::cmn::stopAllEnv(ctx_);
    const rt::Value end =
        rt::trigger("rm_firecircle.vid_lvl3outro_end",
                    [c = &ctx_, keep = self<RmFirecircle>(), after] { after(*c); });
    calls::cmn::playFullscreenVideo(ctx_, std::string(kVideos) + "vid_lvl3outro", end,
                                    mus("aud_vid_lvl3outro_mus"), voc("aud_vid_lvl3outro_voc"));
  }

  void endLevel() { endLevelOf(ctx_); }

  // The story is won on its own track whichever track is played, and the credits roll by a
  // switch that leaves the resume room in the fire circle.
  static void endLevelOf(Context& ctx) {
    for (const char* w : kHudWidgets)
      calls::interface::widgetSetInput(ctx, ctx.rt.global(w), false);
    for (const char* w : kHudWidgets)
      calls::interface::widgetSetVisible(ctx, ctx.rt.global(w), false, false);
    auto record = savedState(ctx);
    if (auto story = trackCommon(progressTrack(record, "std"))) story->set("gamewin", true);
    if (record) record->set("global_gamewin", true);
    calls::common::gotoRoomKeepingResume(ctx, "rm_credits", 0);
  }

  std::shared_ptr<Dialogues> dialogues_;
};

}  // namespace

}  // namespace level3::firecircle

void registerRmFirecircle(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::firecircle::RmFirecircle>(ctx, assetPath, name);
}

}  // namespace qv
