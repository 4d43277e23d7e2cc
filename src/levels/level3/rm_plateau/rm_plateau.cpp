// The plateau: the room module on the chapter-content toolkit, with its story read from the saved
// events at every entry (the trap video into the trap scene, the take-over, the activation, the
// transition to the catacombs), the bag lock and the two conversations it hosts, the takes that
// play more than a take, the tremor, the eagle and morph object 15.
#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_plateau/rm_plateau.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/subroom.h"
#include "shared/common_audio.h"

namespace qv {

namespace level3::plateau {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_pleteau_env";
constexpr const char* kFightEnv = "aud_rm_plateau_fight_env";
constexpr const char* kQuakeEnv = "aud_rm_plateau_quake_env";
constexpr const char* kFightMusic = "aud_fight_1_mus";
constexpr const char* kTensionMusic = "aud_tension_2_mus";
constexpr double kTensionTime = 60;
constexpr const char* kVideos = "assets/levels/level3/rm_plateau/";
constexpr const char* kTremor = "anm_plateau_tremor";
constexpr const char* kEagle = "anm_plateau_eagle";
constexpr const char* kTimer = "tmr_plateau_timer";
constexpr const char* kSymbol = "anm_zedizasstuff_mayasymbol2";
constexpr const char* kScrollPlace = "obj_plateau_use_ancientscroll";
constexpr double kGroupFade = 0.5;
constexpr int kMorph = 15;

// The story's phase, read from the saved events alone.
enum class Phase { BeforeTrap = 1, InTrap, TakenOver, Searching, GlobeTaken, Trembling, Leaving };

// The tests follow the story's order and the first event not yet done decides, so later events are
// not looked at. With opn_plateau and win_intrap done but opn_plateauafterho not, the answer is
// TakenOver. A new story step needs its test at the matching place in this chain.
Phase phaseOf(Context& ctx) {
  if (!done(ctx, "opn_plateau")) return Phase::BeforeTrap;
  if (!done(ctx, "win_intrap")) return Phase::InTrap;
  if (!done(ctx, "opn_plateauafterho")) return Phase::TakenOver;
  if (!done(ctx, "get_lvl3deactivatedglobe")) return Phase::Searching;
  if (!done(ctx, "get_lvl3activatedglobe")) return Phase::GlobeTaken;
  if (!done(ctx, "get_magicglobe")) return Phase::Trembling;
  return Phase::Leaving;
}

// True from the moment the scroll is used, which is before the first conversation has ended, until
// the code is taken.
bool codeWaits(Context& ctx) {
  return done(ctx, "use_ancientscroll") && !done(ctx, "get_bagcode");
}

// Runs the room from saved events: preOpen() sets sound, lock, tint and tremor for the current
// phase, and open() then plays the video or step that the phase calls for. The takes and uses mark
// their event first and run its declared parts at the moments the animation or conversation
// allows.
class RmPlateau : public kit::RoomModule {
 public:
  explicit RmPlateau(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        lock_(std::make_shared<BagLock>(ctx)) {
    hosts({lock_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    // The room owns the dialogues and they own this callback, so a strong pointer here would form
    // a cycle and neither would be freed.
    std::weak_ptr<RmPlateau> weak = self<RmPlateau>();
    dialogues_ = std::make_shared<Dialogues>(ctx_, [weak] {
      if (auto me = weak.lock()) me->startTremor();
    });
    dialogues_->install(op);
    op("get_mayasymbol2", [this] { takeSymbol(); });
    op("get_lvl3deactivatedglobe", [this] { takeGlobe(); });
    op("get_bagcode", [this] { takeCode(); });
    op("use_ancientscroll", [this] { useScroll(); });
  }

  void init() override {
    if (auto t = table()) {
      t->set("room_objname", kRoom);
      t->set("anim_progress", false);
      t->set("anim_progress_trem", false);
    }
    lock_->host(zone(kStuff))
        .on(hook::kOpen,
            [this] {
              // The greeting is spoken once: the event is marked at the first opening, while the
              // lock is opened at each one.
              if (!done(ctx_, "opn_zedizasstuff")) {
                calls::cmn::setEventDone(ctx_, "opn_zedizasstuff");
                calls::cmn::showDlgBbt(ctx_, "zedizasstuff_zediza_voc");
                calls::cmn::playAudio(ctx_, chan::voc, voc("aud_3lvl_zediza_1_voc"));
              }
              lock_->open();
            })
        .on(hook::kClose, [this] {
          // Closing the zone with the globe in hand is what wakes it. activation() marks
          // get_lvl3activatedglobe at once, so later closings, for instance after the symbol is
          // taken, don't start it again. If the room is left before this runs, the next entry
          // finds GlobeTaken and open() starts it instead.
          if (done(ctx_, "get_lvl3deactivatedglobe") && !done(ctx_, "get_lvl3activatedglobe"))
            activation();
        });
  }

  void preOpen() override {
    auto& s = scene();
    kit::ambienceAlone(ctx_, env(kEnv));
    const Phase phase = phaseOf(ctx_);
    // These phases go straight into a video, so the input is held until video() lifts the lock.
    if (phase == Phase::BeforeTrap || phase == Phase::GlobeTaken) calls::cmn::lockInput(ctx_, true);
    if (phase == Phase::InTrap || phase == Phase::TakenOver) {
      calls::cmn::lockInput(ctx_, true);
      // A black tint hides the room until its video starts; after vid_tookover the tint goes back
      // to {1, 1, 1}.
      s.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
    }
    // Narrower than the Trembling phase, which lasts until get_magicglobe: the ground is still
    // once win_deactivation is done, even if the globe has not been taken yet.
    const bool shaking = done(ctx_, "get_lvl3activatedglobe") && !done(ctx_, "win_deactivation");
    if (done(ctx_, "win_intrap") && !done(ctx_, "get_lvl3deactivatedglobe"))
      calls::cmn::playAudio(ctx_, chan::env, env(kFightEnv));
    else if (shaking)
      calls::cmn::playAudio(ctx_, chan::env, env(kQuakeEnv));
    // A tremor under way goes on until the minigame is won.
    if (shaking && !tremorStarted_) {
      startTremor();
    } else if ((!tremorStarted_ || done(ctx_, "win_deactivation")) && s.exists(kTremor)) {
      // Reached when this module never started the tremor, or when the minigame has been won; the
      // picture is put back to its first frame. A tremor already running while the ground still
      // shakes meets neither branch and is left alone.
      ctx_.pf.anim.stopSequence(kTremor);
      s.setProp(kTremor, prop::frame, 0);
    }
    if (codeWaits(ctx_)) calls::common_impl::setCurrentDialog(ctx_, kDialog1);
    if (!eagleStarted_) {
      // The cycle is started once per module object, not at each entry, or several would drive the
      // same animation. It ends when the weak pointer finds the room gone.
      eagleStarted_ = true;
      if (auto t = table()) t->set("anim_progress", true);
      std::weak_ptr<RmPlateau> weak = self<RmPlateau>();
      kit::cycle(ctx_, {kit::pause(kTimer, 8, 12), kit::play(kEagle)},
                 [weak] { return !weak.expired(); });
    }
    kit::playMorph(ctx_, kMorph);
  }

  // Relies on preOpen() having set the lock, tint and ambience for the same phase. Phases with a
  // video mark their event before it plays.
  void open() override {
    switch (phaseOf(ctx_)) {
      case Phase::BeforeTrap:
        // Marked before the video, so an entry after this point reads as InTrap, which plays the
        // same video and leads to ho_intrap again.
        calls::cmn::setEventDone(ctx_, "opn_plateau");
        return video("vid_zedizastrap", "aud_vid_zedizastrap_mus", "", [](Context& c) {
          calls::cmn::callEventHandler(c, "opn_plateau");
          c.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
          calls::cmn::gotoRoom(c, "ho_intrap");
        });
      case Phase::InTrap:
        return video("vid_zedizastrap", "aud_vid_zedizastrap_mus", "",
                     [](Context& c) { calls::cmn::gotoRoom(c, "ho_intrap"); });
      case Phase::TakenOver:
        calls::cmn::setEventDone(ctx_, "opn_plateauafterho");
        return video("vid_tookover", "aud_vid_tookover_mus", "", [](Context& c) {
          c.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
          calls::cmn::callEventHandler(c, "opn_plateauafterho");
          calls::interface_impl::showGlobalTask(c);
          // video() stopped every ambience, including what preOpen() started, so both are played
          // again here.
          calls::cmn::playAudio(c, chan::env, env(kEnv));
          calls::cmn::playAudio(c, chan::env, env(kFightEnv));
          calls::cmn::playAudio(c, chan::mus, common_audio::path(kFightMusic), true);
        });
      case Phase::Searching:
        calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kFightMusic), true);
        return;
      case Phase::GlobeTaken:
        return activation();
      case Phase::Trembling:
        // Nothing to play: preOpen() has already resumed the shaking and its ambience if the
        // minigame is not yet won.
        return;
      // phaseOf() doesn't read opn_plateauaftermg, so marking it leaves the phase at Leaving.
      case Phase::Leaving:
        // At every entry: the player is taken on to the catacombs.
        calls::cmn::setEventDone(ctx_, "opn_plateauaftermg");
        return video("vid_transition", "aud_vid_transition_mus", "", [](Context& c) {
          c.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
          calls::cmn::gotoRoom(c, "rm_catacombs");
        });
    }
  }

  void close() override {
    if (codeWaits(ctx_)) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  // A story video: the lock lifted for its skip and every ambience stopped first.
  void video(const std::string& name, const std::string& music, const std::string& voice,
             std::function<void(Context&)> after) {
    // The lock is lifted whatever the caller set before, so a callback that needs the input held
    // afterwards must lock it again, as activation() does.
    calls::cmn::lockInput(ctx_, false);
    calls::cmn::stopAllEnv(ctx_);
    // The trigger keeps the room alive until the video's end has been handled.
    const rt::Value end =
        rt::trigger("rm_plateau." + name + "_end",
                    [c = &ctx_, keep = self<RmPlateau>(), after = std::move(after)] { after(*c); });
    if (voice.empty())
      calls::cmn::playFullscreenVideo(ctx_, kVideos + name, end, mus(music));
    else
      calls::cmn::playFullscreenVideo(ctx_, kVideos + name, end, mus(music), voc(voice));
  }

  // The globe wakes: its video, then the second conversation.
  void activation() {
    // Marking the event first turns shaking on for later entries and stops the zone's close hook
    // from coming back here. Its parts are run by name later: the inventory part after the video,
    // the end and preload parts when the second conversation closes.
    calls::cmn::setEventDone(ctx_, "get_lvl3activatedglobe");
    video("vid_activation", "aud_vid_activation_mus", "aud_vid_activation_voc",
          [weak = std::weak_ptr<RmPlateau>(self<RmPlateau>())](Context& c) {
            calls::cmn::callEventHandler(c, "get_lvl3activatedglobe_inv");
            calls::cmn::playAudio(c, chan::env, env(kQuakeEnv));
            calls::cmn::playAudio(c, chan::env, env(kEnv));
            calls::cmn::playMusicOnce(c, common_audio::path(kTensionMusic), kTensionTime);
            // Held through the fade and the conversation; Dialogues::closes() releases it.
            calls::cmn::lockInput(c, true);
            if (c.pf.scene.exists(kDialog2)) c.pf.scene.attach(kDialog2, kRoom);
            kit::chain(c, {kit::fade(kDialog2, 0, 1, kGroupFade)}, [weak] {
              if (auto me = weak.lock()) me->dialogues_->begin(2);
            });
          });
  }

  // Called by the second conversation's end and by preOpen() on a later entry. The function itself
  // doesn't test tremorStarted_; preOpen() does, so that it won't start a running tremor twice.
  void startTremor() {
    tremorStarted_ = true;
    if (auto t = table()) t->set("anim_progress_trem", true);
    kit::playFree(ctx_, kTremor);
  }

  // The zone goes with the symbol once the globe is gone too.
  void closeZoneIfEnded() {
    // The zone is compared with the one open now, so another zone is never closed by mistake. If
    // the symbol is taken first, the zone stays open for the globe.
    if (done(ctx_, "get_lvl3deactivatedglobe") &&
        calls::subroom::current(ctx_) == rt::Value(kStuff))
      calls::common::closeSubRoom(ctx_);
  }

  void takeSymbol() {
    // The event is marked before the animation, so a second click during it finds it done and
    // returns. The inventory change and the clean-up wait until the animation ends, because they
    // delete the pictures being animated.
    if (done(ctx_, "get_mayasymbol2")) return;
    calls::cmn::setEventDone(ctx_, "get_mayasymbol2");
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_clk_takemayasymbol2");
    kit::chain(
        ctx_,
        {kit::alongside(kit::fade("gfx_zedizasstuff_mayasymbol2", 1, 0, 0.1)), kit::play(kSymbol)},
        [this, keep = self<RmPlateau>()] {
          calls::cmn::lockInput(ctx_, false);
          kit::playTakeSound(ctx_);
          calls::cmn::callEventHandler(ctx_, "get_mayasymbol2");
          closeZoneIfEnded();
        });
  }

  // The bell lying beside the globe comes with it; the zone closes for the activation.
  void takeGlobe() {
    // The event must be marked before closeSubRoom(), since the close hook reads it to decide on
    // the activation. The lock taken just before covers the time until the activation's video
    // lifts it.
    if (done(ctx_, "get_lvl3deactivatedglobe")) return;
    calls::cmn::setEventDone(ctx_, "get_lvl3deactivatedglobe");
    calls::cmn::callEventHandler(ctx_, "get_lvl3deactivatedglobe");
    kit::playTakeSound(ctx_);
    if (!done(ctx_, "get_jinglebell2")) {
      calls::cmn::setEventDone(ctx_, "get_jinglebell2");
      calls::cmn::callEventHandler(ctx_, "get_jinglebell2");
    }
    calls::cmn::lockInput(ctx_, true);
    calls::common::closeSubRoom(ctx_);
  }

  void takeCode() {
    if (done(ctx_, "get_bagcode")) return;
    calls::cmn::setEventDone(ctx_, "get_bagcode");
    // The paper goes to the bar at once, but the End part deletes the whole dialogue group, so it
    // waits until talk::leave() is done with that group.
    room().fire("get_bagcode", kit::PartKind::Inv);
    room().fire("get_bagcode", kit::PartKind::Mid);
    talk::leave(ctx_, kDialog1, [this, keep = self<RmPlateau>()] {
      room().fire("get_bagcode", kit::PartKind::End);
    });
  }

  // The scroll is read out at once: the first conversation, whose end leaves the bag code.
  void useScroll() {
    // A wrong item, or none, leaves the scroll, its place and the saved events untouched.
    if (!calls::cmn::applyObj(ctx_, "inv_ancientscroll", kScrollPlace)) {
      calls::cmn::wrongApply(ctx_);
      return;
    }
    // Only the first two parts run now. The End part, which puts the characters in their second
    // pose and makes the bag code takeable, is called by Dialogues::closes(1).
    room().fire("use_ancientscroll", kit::PartKind::Inv);
    room().fire("use_ancientscroll", kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_use_ancientscroll");
    calls::cmn::setEventDone(ctx_, "use_ancientscroll");
    if (scene().exists(kDialog1)) scene().attach(kDialog1, kRoom);
    kit::chain(ctx_, {kit::fade(kDialog1, 0, 1, kGroupFade)},
               [this, keep = self<RmPlateau>()] { dialogues_->begin(1); });
  }

  std::shared_ptr<BagLock> lock_;
  std::shared_ptr<Dialogues> dialogues_;
  // Neither flag is saved: they belong to this module object, and a new one starts from false and
  // restores the eagle and the tremor in preOpen().
  bool eagleStarted_ = false;
  bool tremorStarted_ = false;
};

}  // namespace

}  // namespace level3::plateau

// RmPlateau sits in an unnamed namespace, so other files can reach the room only through this
// function.
void registerRmPlateau(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::plateau::RmPlateau>(ctx, assetPath, name);
}

}  // namespace qv
