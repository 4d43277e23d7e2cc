// The near gallery: the room module on the chapter-content toolkit, with its entering, the
// pier's hooks and the boat's departure, the ignition keys' third target at the alley's van, the
// touch reactions that take a number from the layout, the clouds, and the guard's dialogue that
// opens the room's zones.
#include "levels/level1/rm_neargallery/rm_neargallery.h"

#include <memory>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"

namespace qv {

namespace level1::neargallery {

namespace {

using kit::done;

const std::string kPierEnv = level1::env("aud_zz_pier_env");
constexpr const char* kTalkMusic = "aud_talk_1_mus";
// The talk's music plays once; the background music comes back after it.
constexpr double kTalkMusicTime = 63;
constexpr const char* kClouds = "tmr_neargallery_clouds";
constexpr double kCloudsDelay = 43;
constexpr const char* kBoat = "anm_neargallery_pier_boat";
constexpr const char* kZediza = "anm_neargallery_zediza";
constexpr const char* kGuardTimer = "tmr_neargallery_dialog_guard_timer";
constexpr const char* kGuardHead = "anm_neargallery_dialog_guard_head";
constexpr const char* kChainHeld = "get_chainwithcarabiners";
constexpr const char* kChainUsed = "use_chainwithcarabiners";
constexpr int kMorph = 4;
constexpr double kFade = 0.5;
constexpr double kClosingVoiceFade = 0.5;
// Zediza's line after the guard has gone: spoken, or as text alone after a skip.
constexpr double kZedizaLine = 7.8;
constexpr double kZedizaLineSkipped = 6;

talk::Config guard() {
  talk::Config c{.module = kRoom,
                 .place = "neargallery",
                 .speaker = "guard",
                 .headGroup = "obj_neargallery_dialog_guard_head",
                 .head = kGuardHead,
                 .timer = kGuardTimer};
  c.phrases = {
      {.line = "dlg_guard_phrase_1",
       .voice = voc("aud_1lvl_guard_1_voc"),
       .cutVoice = false,
       .lipsync = "vid_neargallery_dialog_guard_lipsync1",
       .timer = 3},
      {.line = "dlg_guard_phrase_2",
       .voice = voc("aud_1lvl_rick_5_voc"),
       .dropBefore = "vid_neargallery_dialog_guard_lipsync1",
       .head = 1},
      {.line = "dlg_guard_phrase_3",
       .voice = voc("aud_1lvl_guard_2_voc"),
       .lipsync = "vid_neargallery_dialog_guard_lipsync2",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 5,
       .closes = true},
  };
  return c;
}

class RmNeargallery : public kit::RoomModule {
 public:
  explicit RmNeargallery(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level1::neargallery::declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, guard())) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    std::weak_ptr<RmNeargallery> weak = self<RmNeargallery>();
    talk_->onClose([weak](int) {
      if (auto me = weak.lock()) me->guardLeaves(false);
    });
    op("clk_neargalleryfirst", [this] { firstClick(); });
    op("skip_dlg_guard", [this] { skipGuard(); });
    // Bound over the toolkit's row: the keys have a third target in the alley.
    op("use_ignitionkeys", [this] { useIgnitionKeys(); });
    op("touch_pier_boat", [this](const rt::Value& num) { touchPierBoat(num); });
    op("touch_transmissiontower_door", [this](const rt::Value& num) {
      touch(sfx("aud_xx_zz_transmissiontower_door"),
            num == rt::Value(1) ? "obj_transmissiontower_use_antirust"
                                : "obj_transmissiontower_use_metalbrush",
            {}, "anm_transmissiontower_door");
    });
    op("touch_installation_hand", [this] {
      std::vector<std::string> along;
      if (!done(ctx_, "use_ancientdiadem")) along.push_back("anm_installation_diadema_xx");
      if (!done(ctx_, "use_arthursmedallion")) along.push_back("anm_installation_medalion_xx");
      touch(sfx("aud_xx_zz_installation_hand"), "obj_installation_use_ancientdiadem", along,
            "anm_installation_hand");
    });
    op("touch_installation_hand2", [this] {
      touch(sfx("aud_xx_zz_installation_hand2"), "obj_installation_use_mechanicarm",
            {"anm_installation_hand_xx"}, "anm_installation_figurines");
    });
  }

 private:
  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    initSubroom();
    cloudsStarted_ = false;
    if (auto t = table()) t->set("anim_progress", false);
  }

  void initSubroom() {
    zone(kPier)
        .on(hook::kPreOpen,
            [this] {
              calls::cmn::playAudio(ctx_, chan::env, kPierEnv);
              if (chainHeld(ctx_)) aimChainHint(ctx_, "obj_pier_need_chain_bbt", kPier, kPierGate);
            })
        .on(hook::kPreClose,
            [this] {
              calls::cmn::stopAllEnvBut(ctx_, kEnv);
              if (chainHeld(ctx_))
                aimChainHint(ctx_, "obj_hatch_use_chain", level1::neargallery::kHatch,
                             level1::neargallery::kHatchGate);
            })
        .on(hook::kClose, [this] { departure(); });
  }

  // The chain is held and not fixed yet: its hint follows the open pier.
  static bool chainHeld(Context& ctx) { return done(ctx, kChainHeld) && !done(ctx, kChainUsed); }
  static void aimChainHint(Context& ctx, const char* place, const char* zone, const char* gate) {
    kit::setHintField(ctx, kChainUsed, "use_place", place);
    kit::setHintField(ctx, kChainUsed, "zz", zone);
    kit::setHintField(ctx, kChainUsed, "zz_gate", gate);
  }

  bool boatToLeave() { return done(ctx_, "clk_startboat") && !done(ctx_, "opn_neargalleryboat"); }

  void preOpen() override {
    kit::ambienceAlone(ctx_, kEnv);
    // A game closed while the boat was starting resumes with the departure still to play.
    if (boatToLeave()) calls::cmn::lockInput(ctx_, true);
    level1::neargallery::aimConnectHint(ctx_);
    if (!cloudsStarted_) {
      cloudsStarted_ = true;
      if (auto t = table()) t->set("anim_progress", true);
      setClouds();
    }
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    firstEntry();
    departure();
  }

  void firstEntry() {
    if (!kit::firstOpening(ctx_, "neargallery")) return;
    calls::cmn::stopAllMus(ctx_);
  }

  void setClouds() {
    kit::chain(ctx_, {kit::wait(kClouds, kCloudsDelay)}, [this, keep = shared_from_this()] {
      kit::playFree(ctx_, "anm_neargallery_clouds2");
    });
  }

  // The boat sails off: from the pier's close after the start, or on entering after a game
  // closed in between. Input stays locked from the start button to the end of this.
  void departure() {
    if (!boatToLeave()) return;
    calls::cmn::setEventDone(ctx_, "opn_neargalleryboat");
    level1::playSfx(ctx_, "aud_rm_neargallery_boat_away");
    kit::chain(ctx_, {kit::play(kBoat)}, [this, keep = shared_from_this()] {
      calls::cmn::lockInput(ctx_, false);
      calls::cmn::callEventHandler(ctx_, "opn_neargalleryboat");
      calls::cmn::showBbt(ctx_, "neargallery_after_anim_boat");
    });
  }

  // ---- the ignition keys ----

  void useIgnitionKeys() {
    const char* keys = "inv_ignitionkeys";
    if (calls::cmn::applyObj(ctx_, keys, kPierGate) ||
        calls::cmn::applyObj(ctx_, keys, "obj_pier_use_ignitionkeys")) {
      room().useNow("use_ignitionkeys");
      return;
    }
    // The awl's place on the alley's van: the doors rattle, the keys are not the thing.
    if (calls::cmn::applyObj(ctx_, keys, "obj_van_use_awl")) {
      touch(sfx("aud_xx_zz_van_doors"), "van_use_key_wrong", {}, "anm_van_doors");
      return;
    }
    calls::cmn::wrongApply(ctx_);
  }

  // ---- touch reactions ----

  // A hint at what the spot needs: its text, its sound, the animations `along` and `last`,
  // input locked until `last` ends (not at all when it is gone, since nothing would end).
  void touch(const std::string& sound, const std::string& text,
             const std::vector<std::string>& along, const std::string& last) {
    const bool animated = scene().exists(last);
    if (animated) calls::cmn::lockInput(ctx_, true);
    calls::cmn::playAudio(ctx_, chan::snd, sound);
    if (!text.empty()) calls::cmn::showBbt(ctx_, text);
    for (const auto& o : along) kit::playFree(ctx_, o);
    if (!animated) return;
    kit::chain(ctx_, {kit::play(last)},
               [this, keep = shared_from_this()] { calls::cmn::lockInput(ctx_, false); });
  }

  void touchPierBoat(const rt::Value& num) {
    const char* text = num == rt::Value(1)   ? "obj_pier_use_ignitionkeys"
                       : num == rt::Value(2) ? "pier_need_chain"
                                             : "";
    // The wheel turns only while the boat's end of the chain is still to come.
    const bool wheel = !done(ctx_, "clk_connectchain") && level1::neargallery::chainFixedAt(ctx_) ==
                                                              level1::neargallery::ChainEnd::Hatch;
    if (wheel) {
      touch(sfx("aud_xx_zz_pier_boat"), text, {}, "anm_pier_boat_wheel");
    } else if (*text) {
      calls::cmn::showBbt(ctx_, text);
    }
  }

  // ---- the guard ----

  void firstClick() {
    room().fire("clk_neargalleryfirst", kit::PartKind::Beg);
    calls::cmn::setEventDone(ctx_, "clk_neargalleryfirst");
    room().fire("clk_neargalleryfirst", kit::PartKind::Tsk);
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kTalkMusic), kTalkMusicTime);
    level1::playSfx(ctx_, "aud_rm_neargallery_anim_shot");
    auto& s = scene();
    if (s.exists(kDialog)) s.attach(kDialog, kRoom);
    kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kFade)},
               [this, keep = shared_from_this()] { guardBegins(); });
  }

  void guardBegins() {
    calls::cmn::lockInput(ctx_, false);
    calls::interface::interfaceSetInput(ctx_, false);
    if (scene().exists("anm_neargallery_security")) scene().remove("anm_neargallery_security");
    talk_->showButtons();
    talk_->say(1);
  }

  void skipGuard() {
    if (talk_->current() == 0) return;
    talk_->skip();
    guardLeaves(true);
  }

  // The guard walks off, the group fades, and Zediza has her say; after a skip her line is
  // text alone and shorter.
  void guardLeaves(bool skipped) {
    if (!skipped) talk_->finish(kClosingVoiceFade);
    level1::playSfx(ctx_, "aud_rm_neargallery_guard_leave");
    std::vector<kit::Step> steps = {
        kit::play("anm_neargallery_dialog_guard_body", "func_guard_out"),
        kit::fade(kDialog, 1, 0, kFade),
        kit::play(kZediza, "func_zediza_3"),
        kit::run([skipped](Context& ctx) {
          calls::cmn::showDlgBbt(ctx, "neargallery_zediza_voc");
          if (!skipped) calls::cmn::playAudio(ctx, chan::voc, voc("aud_1lvl_zediza_4_voc"));
          kit::playFree(ctx, kZediza, "func_zediza_2");
        }),
        kit::wait(kGuardTimer, skipped ? kZedizaLineSkipped : kZedizaLine),
        kit::run([skipped](Context& ctx) {
          if (!skipped) calls::widgets::blackbartextHide(ctx);
        }),
        kit::play(kZediza, "func_zediza_4"),
    };
    kit::chain(ctx_, std::move(steps), [this, keep = shared_from_this(), skipped] {
      if (skipped)
        calls::cmn::lockInput(ctx_, false);
      else
        calls::interface::interfaceSetInput(ctx_, true);
      calls::cmn::callEventHandler(ctx_, "clk_neargalleryfirst_end");
      calls::cmn::showBbt(ctx_, "neargallery_after_dialog");
      calls::common_impl::setCurrentDialog(ctx_, "");
      calls::interface_impl::showGlobalTask(ctx_);
      kit::playFree(ctx_, kZediza, "func_zediza");
    });
  }

  std::shared_ptr<talk::Conversation> talk_;
  bool cloudsStarted_ = false;
};

}  // namespace

}  // namespace level1::neargallery

void registerRmNeargallery(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::neargallery::RmNeargallery>(ctx, assetPath, name);
}

}  // namespace qv
