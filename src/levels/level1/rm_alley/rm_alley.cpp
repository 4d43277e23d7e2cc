// The alley: the room module on the chapter-content toolkit, with its entering and leaving, the
// attack that sends the player into Opposition, the sand zone's hooks, and Zediza's two
// conversations with the hand-over of the gallery address.
#include "levels/level1/rm_alley/rm_alley.h"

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
#include "shared/common_audio.h"

namespace qv {

namespace level1::alley {

namespace {

using kit::done;

constexpr const char* kScene = "ho_opposition";
constexpr const char* kTimer = "tmr_alley_timer";
// Built at static initialisation, unlike the constexpr names around it, so level1::env must not
// rely on a dynamically initialised object of another translation unit.
const std::string kSandEnv = level1::env("aud_zz_sand_env");
constexpr const char* kTalkMusic = "aud_talk_1_mus";
// The talk's music plays once; the background music comes back after it.
constexpr double kTalkMusicTime = 63;
constexpr const char* kBody = "anm_alley_dialog_zediza1_body";
constexpr const char* kBody2 = "anm_alley_dialog_zediza1_body_2";
// Faded in when the first talk ends or is skipped; the artifact list is then dropped here to start
// the second.
constexpr const char* kPlace = "obj_alley_use_artifactlist";
constexpr int kMorph = 3;
constexpr double kFade = 0.5;
constexpr double kClosingVoiceFade = 0.5;

// One Conversation serves both talks: phrases 1 to 3 are the first and phrase 4 is the second. The
// last phrase of each carries closes, and the handler set in installRoom tells the two apart by
// phrase number.
talk::Config zediza() {
  talk::Config c{.module = kRoom,
                 .place = "alley",
                 .speaker = "zediza1",
                 .headGroup = "obj_alley_dialog_zediza1_head",
                 .head = "anm_alley_dialog_zediza1_head",
                 .timer = "tmr_alley_dialog_zediza1_timer"};
  // Position matters: say(1), say(4) and the test for phrase 3 all count from one, so adding or
  // removing a phrase means changing those numbers too.
  c.phrases = {
      {.line = "dlg_zediza1_phrase_1",
       .voice = voc("aud_1lvl_zediza_1_voc"),
       .cutVoice = false,
       .lipsync = "vid_alley_dialog_zediza1_lipsync1",
       .timer = 10.2},
      {.line = "dlg_zediza1_phrase_2",
       .voice = voc("aud_1lvl_rick_4_voc"),
       .dropBefore = "vid_alley_dialog_zediza1_lipsync1",
       .head = 1},
      {.line = "dlg_zediza1_phrase_3",
       .voice = voc("aud_1lvl_zediza_2_voc"),
       .lipsync = "vid_alley_dialog_zediza1_lipsync2",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 8.5,
       .closes = true},
      {.line = "dlg_zediza1_phrase_4",
       .voice = voc("aud_1lvl_zediza_3_voc"),
       .lipsync = "vid_alley_dialog_zediza1_lipsync3",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 12,
       .extra =
           [](Context& ctx) {
             auto& s = ctx.pf.scene;
             if (!s.exists(kBody)) return;
             // Rewound first, so the gesture starts at its beginning wherever the body's last
             // sequence stopped.
             s.set(kBody, rt::Table{{prop::frame, 0}});
             ctx.pf.anim.playSequence(kBody, "func_zediza_anm", rt::Value());
           },
       .closes = true},
  };
  return c;
}

class RmAlley : public kit::RoomModule {
 public:
  explicit RmAlley(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level1::alley::declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, zediza())) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    // The module owns talk_, and talk_ keeps this callback. A strong pointer here would make a
    // cycle, and neither would ever be freed.
    std::weak_ptr<RmAlley> weak = self<RmAlley>();
    talk_->onClose([weak](int phrase) {
      // Phrases 3 and 4 are the ones marked closes, so anything other than 3 here means the end of
      // the second talk.
      if (auto me = weak.lock()) phrase == 3 ? me->firstTalkEnd() : me->handOver();
    });
    op("clk_alleyfirst", [this] { firstTalk(); });
    op("skip_dlg_zediza1", [this] { skipFirst(); });
    op("use_artifactlist", [this] { useArtifactList(); });
    op("skip_dlg_zediza2", [this] { skipSecond(); });
    op("get_galleryaddress", [this] { takeAddress(); });
  }

  void init() override {
    zone(level1::alley::kSand)
        .on(hook::kPreOpen,
            [this] {
              // The sand's sound is started and stopped under the same test, here and in
              // kPreClose. Change one without the other and the sound could run on in the alley.
              if (!done(ctx_, "use_handkerchief")) calls::cmn::playAudio(ctx_, chan::env, kSandEnv);
            })
        // The bracelet is never left behind in the sand.
        .on(hook::kPreClose, [this] {
          if (!done(ctx_, "use_handkerchief")) calls::cmn::stopAllEnvBut(ctx_, kEnv);
          if (!done(ctx_, "get_zedizasbracelet")) room().takeNow("get_zedizasbracelet");
        });
  }

  void close() override {
    if (talkStands()) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  // Zediza's conversation object stands in the alley.
  bool talkStands() { return done(ctx_, "clk_alleyfirst") && !done(ctx_, "get_galleryaddress"); }

  // Prepares one of three visits, which open() then carries on by testing the same events: the
  // attack (opn_alley not done), the way back into Opposition (win_opposition not done), and the
  // free alley. The first two lock input here, and the chains in open() release it.
  void preOpen() override {
    kit::ambienceAlone(ctx_, kEnv);
    if (talkStands()) calls::common_impl::setCurrentDialog(ctx_, kDialog);
    auto& s = scene();
    if (!done(ctx_, "opn_alley")) {
      calls::cmn::lockInput(ctx_, true);
    } else if (!done(ctx_, "win_opposition")) {
      calls::cmn::lockInput(ctx_, true);
      // Black, so the alley is not seen during the short wait before open() leaves for kScene.
      s.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
    } else {
      // Undoes the black tint that an earlier visit before the win may have left.
      s.set(kRoom, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
    }
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (!done(ctx_, "opn_alley")) {
      // Set before the attack plays, so a game closed during it comes back held, not attacked.
      calls::cmn::setEventDone(ctx_, "opn_alley");
      level1::playSfx(ctx_, "aud_rm_alley_anim_attack");
      // keep holds the module alive until the chain ends, since the callback uses this after
      // open() has returned. The other chains here do the same.
      kit::chain(ctx_, {kit::play("anm_alley_attack")}, [this, keep = shared_from_this()] {
        calls::cmn::callEventHandler(ctx_, "opn_alley");
        calls::cmn::showBbt(ctx_, "alley_open");
        calls::cmn::lockInput(ctx_, false);
        calls::cmn::gotoRoom(ctx_, kScene);
        calls::interface_impl::showGlobalTask(ctx_);
      });
    } else if (!done(ctx_, "win_opposition")) {
      // The attack was already marked done, so this visit skips it, along with its event handler
      // and message, and goes straight on to kScene.
      kit::chain(ctx_, {kit::wait(kTimer, 0.1)}, [this, keep = shared_from_this()] {
        calls::cmn::lockInput(ctx_, false);
        calls::cmn::gotoRoom(ctx_, kScene);
      });
    } else if (!done(ctx_, "clk_alleyfirst") && !done(ctx_, "tutor_17")) {
      auto arrows = rt::newList({rt::newTable({{"pos_x", 320}, {"pos_y", 0}, {"ang", -1.57}})});
      calls::cmn::tutorialShow(ctx_, "tutor_17", 400, 410, rt::Value(arrows));
    }
  }

  // ---- the first conversation ----

  void firstTalk() {
    room().fire("clk_alleyfirst", kit::PartKind::Beg);
    // Marked done at the click, not at the end of the talk: from here talkStands() is true, so
    // leaving clears the current dialog and coming back sets it again.
    calls::cmn::setEventDone(ctx_, "clk_alleyfirst");
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kTalkMusic), kTalkMusicTime);
    auto& s = scene();
    if (s.exists(kDialog)) s.attach(kDialog, kRoom);
    kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kFade)},
               [this, keep = shared_from_this()] { firstTalkBegins(); });
  }

  void firstTalkBegins() {
    // The full lock covered only the fade. During the talk just the interface is off, so the
    // talk's own buttons can still be pressed; firstTalkEnd() turns the interface on again.
    calls::cmn::lockInput(ctx_, false);
    calls::interface::interfaceSetInput(ctx_, false);
    talk_->showButtons();
    talk_->say(1);
  }

  void firstTalkEnd() {
    talk_->finish(kClosingVoiceFade);
    kit::chain(ctx_, {kit::fade(kPlace, 0, 1, kFade)}, [this, keep = shared_from_this()] {
      calls::interface::interfaceSetInput(ctx_, true);
      calls::cmn::callEventHandler(ctx_, "clk_alleyfirst_end");
      calls::cmn::showBbt(ctx_, "alley_after_dialog");
    });
  }

  void skipFirst() {
    // Zero means no phrase is running, so a skip pressed too early or twice does not run the
    // ending again.
    if (talk_->current() == 0) return;
    talk_->skip();
    kit::chain(ctx_, {kit::fade(kPlace, 0, 1, kFade)}, [this, keep = shared_from_this()] {
      calls::cmn::lockInput(ctx_, false);
      calls::cmn::callEventHandler(ctx_, "clk_alleyfirst_end");
      calls::cmn::showBbt(ctx_, "alley_after_dialog");
    });
  }

  // ---- the second conversation and the hand-over ----

  void useArtifactList() {
    const talk::Handover h{.event = "use_artifactlist",
                           .item = "inv_artifactlist",
                           .place = kPlace,
                           .after = "clk_alleyfirst",
                           .group = kDialog,
                           .sound = sfx("aud_use_artifactlist"),
                           .body = kBody,
                           .sequence = "func_zediza_with_paper"};
    talk::receive(ctx_, room(), h, [this, keep = shared_from_this()] {
      calls::cmn::setEventDone(ctx_, "use_artifactlist");
      calls::cmn::lockInput(ctx_, false);
      calls::interface::interfaceSetInput(ctx_, false);
      talk_->showButtons();
      talk_->say(4);
      // From here a skip must reach skipSecond(). The first talk's skip would fade the drop place
      // in again and repeat clk_alleyfirst_end instead of giving the address.
      talk_->rebindSkip("skip_dlg_zediza2");
    });
  }

  void handOver() {
    talk_->finish(kClosingVoiceFade);
    giveAddress(false);
  }

  void skipSecond() {
    if (talk_->current() == 0) return;
    talk_->skip();
    giveAddress(true);
  }

  // Shared ending of the second talk. locked is true after a skip and false after the spoken end,
  // and it picks which of the two input blocks is lifted once the body's sequence has played.
  void giveAddress(bool locked) {
    level1::playSfx(ctx_, "aud_rm_alley_zediza_take_paper");
    kit::chain(ctx_, {kit::play(kBody, "func_zediza_get")},
               [this, keep = shared_from_this(), locked] {
                 if (locked)
                   calls::cmn::lockInput(ctx_, false);
                 else
                   calls::interface::interfaceSetInput(ctx_, true);
                 calls::cmn::callEventHandler(ctx_, "use_artifactlist_end");
                 calls::common_impl::setCurrentDialog(ctx_, kDialog);
                 calls::cmn::showBbt(ctx_, "alley_after_dialog_2");
                 if (scene().exists(kBody2)) scene().set(kBody2, rt::Table{{prop::frame, 0}});
                 calls::interface_impl::showGlobalTask(ctx_);
               });
  }

  void takeAddress() {
    const char* event = "get_galleryaddress";
    // Done before anything fades, so talkStands() is already false if the room closes while the
    // conversation is leaving.
    calls::cmn::setEventDone(ctx_, event);
    room().fire(event, kit::PartKind::Inv);
    room().fire(event, kit::PartKind::Mid);
    // Capturing event by pointer is sound because it points at a string literal, which outlives
    // the callback.
    talk::leave(ctx_, kDialog, [this, keep = shared_from_this(), event] {
      room().fire(event, kit::PartKind::End);
      room().fire(event, kit::PartKind::End2);
    });
  }

  std::shared_ptr<talk::Conversation> talk_;
};

}  // namespace

}  // namespace level1::alley

void registerRmAlley(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::alley::RmAlley>(ctx, assetPath, name);
}

}  // namespace qv
