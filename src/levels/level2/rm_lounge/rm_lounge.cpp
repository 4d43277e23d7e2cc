// The lounge on the room frame: its entering (the ambience, Ridezov's conversation marked while
// he holds the player, the locks of the scenes its opening plays, the morph object), the opening
// with Zediza's line and the scenes owed on entry, the booth's prediction note and its close, and
// the oracle's touch. The rows are in `declaration.cpp`, Ridezov's thread in `ridezov.cpp`, his
// first conversation in `ridezov1_dialogue.cpp`.
#include "levels/level2/rm_lounge/rm_lounge.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/common_audio.h"

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/tablet_vision.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"

namespace qv {

namespace level2::lounge {

namespace {

using kit::done;

constexpr const char* kZediza = "anm_lounge_zediza";
constexpr const char* kZedizaHead = "anm_lounge_zediza_head";
constexpr const char* kZedizaClip = "vid_lounge_zediza_lipsync";
constexpr const char* kOpeningMusic = "aud_detective_1_mus";
constexpr const char* kPaperSound = "aud_game_paper_1";
// The music plays once; the background music comes back after it.
constexpr double kOpeningMusicTime = 80;
constexpr double kZedizaLine = 4.8;
constexpr double kNoteFade = 0.3;
constexpr int kMorph = 9;

class RmLounge : public kit::RoomModule {
 public:
  explicit RmLounge(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        ridezov1_(std::make_shared<Ridezov1>(ctx)) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    ridezov1_->install(op);
    installRidezov(ctx_, op);
    op("open_fortunetellerbooth_note", [this] { openNote(); });
    op("touch_fortunetellerbooth_oracle", [this] { touchOracle(); });
  }

  std::vector<kit::RowHooks> rowHooks() override {
    std::weak_ptr<RmLounge> weak = self<RmLounge>();
    return {{.event = "get_predictioncard", .before = [weak](Context& ctx) {
               if (auto me = weak.lock()) me->cardIsOpen_ = false;
               if (ctx.pf.scene.exists(kNote)) ctx.pf.scene.setProp(kNote, prop::input, false);
             }}};
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    zone(kBooth).on(hook::kPreClose, [this] { boothPreClose(); }).on(hook::kClose, [this] {
      boothClose();
    });
    Context* c = &ctx_;
    zone(kPlayingArea).on(hook::kPreOpen, [c] { playingAreaPreOpen(*c); }).on(hook::kOpen, [c] {
      playingAreaOpen(*c);
    });
    cardIsOpen_ = false;
  }

  void preOpen() override {
    const std::string env = level2::env("aud_rm_lounge_env");
    kit::ambienceAlone(ctx_, env);
    if (dialogueMarked(ctx_)) calls::common_impl::setCurrentDialog(ctx_, kDialog);
    if (!done(ctx_, "opn_lounge") || afterGameOwed() || withCardOwed())
      calls::cmn::lockInput(ctx_, true);
    kit::playMorph(ctx_, kMorph);
    tabletVisionPreOpen(ctx_);
  }

  void open() override {
    if (!done(ctx_, "opn_lounge")) {
      zedizaOpening();
    } else if (withCardOwed()) {
      withCardScene(ctx_);
    } else if (afterGameOwed()) {
      std::weak_ptr<Ridezov1> talk = ridezov1_;
      afterGameScene(ctx_, [talk] {
        if (auto t = talk.lock()) t->begin();
      });
    }
    tabletVisionOpen(ctx_);
  }

  void close() override {
    if (dialogueMarked(ctx_)) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  bool withCardOwed() {
    return done(ctx_, "get_predictioncard") && !done(ctx_, "opn_loungewithcard");
  }
  bool afterGameOwed() { return done(ctx_, "win_videogame") && !done(ctx_, "opn_loungeaftermg"); }

  // Marked done as it starts: a game closed during it only runs the event's parts next time.
  void zedizaOpening() {
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kOpeningMusic), kOpeningMusicTime);
    calls::cmn::setEventDone(ctx_, "opn_lounge");
    std::vector<kit::Step> steps = {
        kit::play(kZediza, "func_hand_up"),
        kit::run([](Context& ctx) {
          auto& s = ctx.pf.scene;
          calls::cmn::showDlgBbt(ctx, "lounge_zediza_voc");
          calls::cmn::playAudio(ctx, chan::voc, level2::voc("aud_2lvl_zediza_5_voc"));
          if (s.exists(kZedizaClip)) {
            if (s.exists("obj_lounge_zediza_head")) s.attach(kZedizaClip, "obj_lounge_zediza_head");
            ctx.pf.video.play(kZedizaClip, rt::Value());
          }
          kit::playFree(ctx, kZediza, "func_hand_anm");
          if (s.exists(kZedizaHead)) s.set(kZedizaHead, rt::Table{{prop::opacity, 0}});
        }),
        kit::wait("tmr_lounge_timer", kZedizaLine),
        kit::run([](Context& ctx) {
          auto& s = ctx.pf.scene;
          if (s.exists(kZedizaClip)) s.remove(kZedizaClip);
          if (s.exists(kZedizaHead)) s.set(kZedizaHead, rt::Table{{prop::opacity, 1}});
        }),
        kit::play(kZediza, "func_hand_down"),
    };
    kit::chain(ctx_, std::move(steps), [this, keep = shared_from_this()] {
      calls::cmn::lockInput(ctx_, false);
      calls::cmn::callEventHandler(ctx_, "opn_lounge");
      calls::cmn::showBbt(ctx_, "lounge_open");
      calls::interface_impl::showGlobalTask(ctx_);
      kit::playFree(ctx_, kZediza, "func_rick_anm");
    });
  }

  // ---- the booth ----

  void openNote() {
    kit::setHintField(ctx_, "get_predictioncard", "get_obj", kCardOnNote);
    cardIsOpen_ = true;
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::playAudio(ctx_, chan::snd, common_audio::path(kPaperSound));
    if (scene().exists(kNote)) scene().setProp(kNote, prop::input, true);
    kit::chain(ctx_, {kit::fade(kNote, 0, 1, kNoteFade)}, [this, keep = shared_from_this()] {
      calls::cmn::showBbt(ctx_, kNote);
      calls::cmn::lockInput(ctx_, false);
    });
  }

  // Closing the booth with the note open takes the card for the player; the scene it brings
  // follows the close. A close on the way to another room (the map's travel switches the room
  // first) leaves the scene to the next entry: played on the way out, it would stop with the
  // lounge and hold the lock in the room entered.
  void boothPreClose() {
    if (cardIsOpen_) {
      cardIsOpen_ = false;
      if (scene().exists(kNote)) scene().setProp(kNote, prop::input, false);
      calls::cmn::setEventDone(ctx_, "get_predictioncard");
      calls::cmn::callEventHandler(ctx_, "get_predictioncard");
      kit::playTakeSound(ctx_);
    }
    if (withCardOwed() && staying()) calls::cmn::lockInput(ctx_, true);
  }

  void boothClose() {
    cardIsOpen_ = false;
    if (!done(ctx_, "get_predictioncard")) {
      if (scene().exists(kNote))
        scene().set(kNote, rt::Table{{prop::opacity, 0}, {prop::input, false}});
      kit::setHintField(ctx_, "get_predictioncard", "get_obj", kCardInOracle);
    } else if (withCardOwed() && staying()) {
      withCardScene(ctx_);
    }
  }

  bool staying() { return calls::common::currentRoomName(ctx_) == kRoom; }

  // The oracle asks for a card: its text blinks, the lever and the oracle move.
  void touchOracle() {
    constexpr const char* kOracle = "anm_fortunetellerbooth_oracle";
    const bool animated = scene().exists(kOracle);
    if (animated) calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_zz_fortunetellerbooth_oracle");
    calls::cmn::showBbt(ctx_, "obj_fortunetellerbooth_use_fortunetellerboothcard");
    kit::start(ctx_, kit::track("txt_fortunetellerbooth_insertcard_text", prop::opacity,
                                {{0, 0, {1}}, {0.15, 0, {0}}, {0.3, 0, {1}}}));
    kit::playFree(ctx_, "anm_fortunetellerbooth_lever");
    if (!animated) return;
    kit::chain(ctx_, {kit::play(kOracle)},
               [this, keep = shared_from_this()] { calls::cmn::lockInput(ctx_, false); });
  }

  std::shared_ptr<Ridezov1> ridezov1_;
  bool cardIsOpen_ = false;
};

}  // namespace

}  // namespace level2::lounge

void registerRmLounge(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::lounge::RmLounge>(ctx, assetPath, name);
}

}  // namespace qv
