// The desert: the room module on the chapter-content toolkit, with the chapter's opening, the
// first click that wakes the zone gates, the stone arch's barrier scene, the zones' hooks, the
// tumbleweeds, the gopher and the tremor, the after-steps of its uses, the ritual dagger's video
// and the lighter's branches in the catacombs and the ruins.
#include "levels/level3/rm_desert/rm_desert.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level3/calls/rm_catacombs.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_desert/ancienttotem.h"
#include "levels/level3/rm_desert/oldwell.h"
#include "levels/level3/rm_desert/thicket.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"

namespace qv {

namespace level3::desert {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_desert_env";
constexpr const char* kTremorEnv = "aud_rm_plateau_quake_env";
constexpr const char* kArchEnv = "aud_zz_stonearch_env";
constexpr const char* kOpening = "assets/levels/level3/rm_desert/vid_droveat";
constexpr const char* kBarrier = "assets/levels/level3/rm_desert/vid_barrier";
constexpr const char* kInterrupted = "assets/levels/level3/rm_desert/vid_interrupted";
constexpr const char* kPluck = "aud_tension_pluck_mus";
constexpr double kPluckTime = 96;
// The tumbleweed cycle and the first line's lip sync share this timer, which is why firstClick
// stops that cycle; the gopher has its own.
constexpr const char* kTimer = "tmr_desert_timer";
constexpr const char* kGopherTimer = "tmr_desert_timer_2";
constexpr const char* kTremor = "anm_desert_tremor";
constexpr const char* kArch = "anm_stonearch_stonearch";
constexpr double kFirstLine = 3;
constexpr int kMorph = 14;
constexpr const char* kHudWidgets[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                       "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMenu",
                                       "InterfaceWidget_BtnMap"};

// Visibility and input change together, so hiding a widget also switches its input off; the fade
// applies to the visibility only.
void showHud(Context& ctx, bool on, bool fade) {
  for (const char* w : kHudWidgets) {
    calls::interface::widgetSetVisible(ctx, ctx.rt.global(w), on, fade);
    calls::interface::widgetSetInput(ctx, ctx.rt.global(w), on);
  }
}

// The room's module. init sets the zone hooks, preOpen sets the ambience, the tremor and the idle
// animations, and open plays the chapter's opening once. Progress is read from recorded events,
// while the three flags at the end last only as long as this object.
class RmDesert : public kit::RoomModule {
 public:
  explicit RmDesert(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        oldWell_(std::make_shared<OldWell>(ctx)),
        totem_(std::make_shared<AncientTotem>(ctx)),
        thicket_(std::make_shared<Thicket>(ctx)) {
    hosts({oldWell_, totem_, thicket_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("clk_desertfirst", [this] { firstClick(); });
    op("clk_ritualdagger", [this] { ritualDagger(); });
    op("touch_oldwell_mechanism", [this] { touchMechanism(); });
  }

  // Each hook here makes a use run straight on into the take of what it yields, through takeNow.
  // The ancient bowl also takes the long branch first, unless get_longbranch is already done.
  std::vector<kit::RowHooks> rowHooks() override {
    auto take = [this](const char* handler) {
      return [this, handler](Context&) { room().takeNow(handler); };
    };
    return {
        {.event = "use_ancientbowl",
         .last = take("get_poisonousjuice"),
         .leadIn = {kit::run([this](Context& c) {
           if (!done(c, "get_longbranch")) room().takeNow("get_longbranch");
         })}},
        {.event = "use_exhaustpipe", .last = take("get_cactusjuice")},
        {.event = "use_chisel", .last = take("get_sharpeningstone")},
    };
  }

  void init() override {
    if (auto t = table()) {
      t->set("room_objname", kRoom);
      t->set("anim_progress", false);
      t->set("anim_progress_trem", false);
    }
    zone(kStoneArch)
        .on(hook::kPreOpen,
            [this] {
              // The arch has its own ambience: it starts here, before the zone opens, and the
              // kPreClose hook puts the desert's back.
              calls::cmn::playAudio(ctx_, chan::env, env(kArchEnv));
              if (done(ctx_, "use_stoneheartbrain")) kit::playFree(ctx_, kArch);
            })
        .on(hook::kOpen, [this] { barrier(); })
        .on(hook::kPreClose, [this] { desertAmbience(); });
    oldWell_->host(zone(kOldWell));
    totem_->host(zone(kTotem));
    // This hook runs the thicket's own preOpen itself, then starts the animation only between
    // use_berries and get_jeroba.
    thicket_->host(zone(kThicket)).on(hook::kPreOpen, [this] {
      thicket_->preOpen();
      if (done(ctx_, "use_berries") && !done(ctx_, "get_jeroba"))
        kit::playFree(ctx_, "anm_thicket_jeroba");
    });
  }

  // Each zone puzzle works on its win's saved board, a fresh one where the entry has none.

  void preOpen() override {
    auto& s = scene();
    // Until beg_level3 is done the room is entered dark: input locked, no ambience, tint 0, no
    // widgets. openingScene lifts the lock and opened, after the video, brings back the rest.
    if (!done(ctx_, "beg_level3")) {
      calls::cmn::lockInput(ctx_, true);
      calls::cmn::stopAllEnv(ctx_);
      s.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
      showHud(ctx_, false, false);
    } else {
      desertAmbience();
    }
    // Comes after desertAmbience, so that on the entry that starts the tremor the quake's ambience
    // is the last one set.
    tremor();
    pickedBerries();
    // Later entries must not start the cycles again, or two of each would run on the same timers.
    if (!animProgress_) {
      animProgress_ = true;
      if (auto t = table()) t->set("anim_progress", true);
      startCycles();
    }
    kit::playMorph(ctx_, kMorph);
  }

  void open() override { openingScene(); }

 private:
  void desertAmbience() { kit::ambienceAlone(ctx_, env(kEnv)); }

  // The earth shakes from the activated globe's take until the deactivation is won; its ambience
  // plays on the entry that starts it.
  void tremor() {
    // Three outcomes: shaking but not yet started starts the tremor; shaking and already started
    // leaves it running; before the globe is taken or after win_deactivation, the sequence is
    // stopped and put back at frame 0.
    const bool shaking = done(ctx_, "get_lvl3activatedglobe") && !done(ctx_, "win_deactivation");
    if (shaking && !tremorStarted_) {
      tremorStarted_ = true;
      if (auto t = table()) t->set("anim_progress_trem", true);
      kit::ambienceAlone(ctx_, env(kTremorEnv));
      kit::playFree(ctx_, kTremor);
    } else if (!tremorStarted_ || done(ctx_, "win_deactivation")) {
      if (scene().exists(kTremor)) {
        ctx_.pf.anim.stopSequence(kTremor);
        scene().setProp(kTremor, prop::frame, 0);
      }
    }
  }

  // Berries picked on the branch before the totem is won leave its twins in the room view.
  void pickedBerries() {
    if (!done(ctx_, "use_longbranch") || done(ctx_, "win_ancienttotem")) return;
    for (int i = 1; i <= kBerries; ++i)
      if (totem_->gathered(i))
        scene().remove("spr_desert_ancienttotem_berry_" + std::to_string(i) + "_2");
  }

  void startCycles() {
    // The cycles hold only a weak pointer, so they do not keep the module alive, and they end once
    // it is gone. The tumbleweeds also end when firstClick sets the flag.
    std::weak_ptr<RmDesert> weak = self<RmDesert>();
    kit::cycle(ctx_,
               {kit::pause(kTimer, 8, 12), kit::play("anm_desert_tumbleweed_1"),
                kit::pause(kTimer, 8, 12), kit::play("anm_desert_tumbleweed_2")},
               [weak] {
                 auto me = weak.lock();
                 return me && !me->tumbleweedsStopped_;
               });
    kit::cycle(ctx_, {kit::pause(kGopherTimer, 6, 10), kit::play("anm_desert_gopher")},
               [weak] { return !weak.expired(); });
  }

  // ---- the chapter's opening ----

  void openingScene() {
    if (done(ctx_, "beg_level3")) return;
    calls::cmn::lockInput(ctx_, false);
    // Marked done before the video, so entering again does not replay it; the event's handler
    // waits for opened.
    calls::cmn::setEventDone(ctx_, "beg_level3");
    calls::cmn::playFullscreenVideo(
        ctx_, kOpening,
        rt::trigger("rm_desert.opening_end", [self = self<RmDesert>()] { self->opened(); }),
        mus("aud_vid_droveat_mus"));
  }

  // Runs when the video ends and undoes what preOpen did for the first entry; the tint returns to
  // 1 before the widgets fade in.
  void opened() {
    calls::cmn::playAudio(ctx_, chan::env, env(kEnv));
    scene().set(kRoom, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
    calls::cmn::callEventHandler(ctx_, "beg_level3");
    calls::cmn::showBbt(ctx_, "desert_open");
    showHud(ctx_, true, true);
  }

  // Ridezov's first line; the wait takes the tumbleweeds' timer over for the rest of the load.
  void firstClick() {
    if (done(ctx_, "clk_desertfirst")) return;
    // Done is set at once, so a second click cannot start the line again while it plays.
    calls::cmn::setEventDone(ctx_, "clk_desertfirst");
    room().fire("clk_desertfirst", kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::playAudio(ctx_, chan::voc, voc("aud_3lvl_ridezov_1_voc"));
    calls::cmn::showDlgBbt(ctx_, "desert_ridezov_voc");
    tumbleweedsStopped_ = true;
    kit::chain(ctx_,
               {kit::lipSync("obj_desert_ridezov_head", "anm_desert_ridezov_head",
                             "vid_desert_ridezov_lipsync", kTimer, kFirstLine)},
               [this, keep = self<RmDesert>()] {
                 room().fire("clk_desertfirst", kit::PartKind::End);
                 calls::widgets::blackbartextHide(ctx_);
                 calls::interface_impl::showGlobalTask(ctx_);
                 calls::cmn::lockInput(ctx_, false);
               });
  }

  // ---- the stone arch ----

  void barrier() {
    // The scene plays on the first opening only. The arch's ambience, begun in kPreOpen, is
    // stopped for the video and started again by the end trigger.
    if (done(ctx_, "opn_stonearch")) return;
    calls::cmn::setEventDone(ctx_, "opn_stonearch");
    calls::cmn::callEventHandler(ctx_, "opn_stonearch");
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playFullscreenVideo(
        ctx_, kBarrier,
        rt::trigger("rm_desert.barrier_end",
                    [c = &ctx_] {
                      calls::interface_impl::showGlobalTask(*c);
                      calls::cmn::playAudio(*c, chan::env, env(kArchEnv));
                      calls::cmn::playMusicOnce(*c, common_audio::path(kPluck), kPluckTime);
                      calls::cmn::showBbt(*c, "desert_after_vid_barrier");
                    }),
        mus("aud_vid_barrier_mus"));
  }

  // The hand's animation plays under the lock, then the arch closes and the video follows. The
  // event is marked done before the video, but its handler is called after it.
  void ritualDagger() {
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_clk_ritualdagger");
    if (scene().exists(kArch)) scene().attach(kArch, "obj_stonearch_inside");
    // keep holds the module until the chain ends, since the callback uses this.
    kit::chain(ctx_, {kit::play(kArch, "func_hand")}, [this, keep = self<RmDesert>()] {
      calls::cmn::setEventDone(ctx_, "clk_ritualdagger");
      calls::cmn::lockInput(ctx_, false);
      calls::common::closeSubRoom(ctx_);
      // Has to follow closeSubRoom, because the arch's kPreClose hook starts the desert ambience,
      // which would otherwise play under the video.
      calls::cmn::stopAllEnv(ctx_);
      calls::cmn::playFullscreenVideo(
          ctx_, kInterrupted,
          rt::trigger("rm_desert.interrupted_end",
                      [c = &ctx_] {
                        calls::cmn::callEventHandler(*c, "clk_ritualdagger");
                        calls::cmn::showBbt(*c, "desert_after_vid_interrupted");
                      }),
          mus("aud_vid_interrupted_mus"), voc("aud_vid_interrupted_voc"));
    });
  }

  // Once its part is fitted the mechanism only says what it is.
  void touchMechanism() {
    // The text shows either way; while the part is missing the mechanism also moves, with input
    // locked until the animation ends.
    const bool missing = !done(ctx_, "use_mechanismpart");
    calls::cmn::showBbt(ctx_, "obj_oldwell_use_lvl3coloredglass");
    if (!missing) return;
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_zz_oldwell_mechanism");
    kit::chain(ctx_, {kit::play("anm_oldwell_mechanism")},
               [c = &ctx_] { calls::cmn::lockInput(*c, false); });
  }

  // Shared pointers, because a puzzle's own chains hold it too, as OldWell does through self.
  std::shared_ptr<OldWell> oldWell_;
  std::shared_ptr<AncientTotem> totem_;
  std::shared_ptr<Thicket> thicket_;
  bool animProgress_ = false;
  // Stays true after the win; tremor then relies on win_deactivation to stop the shaking.
  bool tremorStarted_ = false;
  bool tumbleweedsStopped_ = false;
};

}  // namespace

}  // namespace level3::desert

void registerRmDesert(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::desert::RmDesert>(ctx, assetPath, name);
}

}  // namespace qv
