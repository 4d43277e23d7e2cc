// The showroom: the room module on the chapter-content toolkit, with its entering and leaving,
// the sand man's attack, Zediza's third conversation after Exhibits, the notebook she writes in,
// and the clue and handkerchief she hands over together.
#include <memory>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_showroom/rm_showroom.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"

namespace qv {

namespace level1::showroom {

namespace {

using kit::done;

constexpr const char* kTensionMusic = "aud_tension_2_mus";
constexpr double kTensionMusicTime = 60;
constexpr const char* kTalkMusic = "aud_talk_1_mus";
constexpr double kTalkMusicTime = 63;
constexpr const char* kBody = "anm_showroom_dialog_zediza3_body";
constexpr const char* kBody2 = "anm_showroom_dialog_zediza3_body_2";
constexpr int kMorph = 7;
constexpr double kFade = 0.5;
constexpr double kClosingVoiceFade = 0.5;

talk::Config zediza() {
  talk::Config c{.module = kRoom,
                 .place = "showroom",
                 .speaker = "zediza3",
                 .head = "anm_showroom_dialog_zediza3_head",
                 .timer = "tmr_showroom_dialog_zediza3_timer"};
  c.phrases = {{.line = "dlg_zediza3_phrase_1",
                .voice = voc("aud_1lvl_zediza_7_voc"),
                .cutVoice = false,
                .lipsync = "vid_showroom_dialog_zediza3_lipsync1",
                .timer = 9,
                .closes = true}};
  return c;
}

// A body animation that idles from its first frame, with no end step.
void idle(Context& ctx, const char* object, const char* sequence = "") {
  auto& s = ctx.pf.scene;
  if (!s.exists(object)) return;
  s.set(object, rt::Table{{prop::frame, 0}});
  ctx.pf.anim.playSequence(
      object, *sequence ? std::string(sequence) : s.getProp(object, prop::sequence).toString(),
      rt::Value());
}

class RmShowroom : public kit::RoomModule {
 public:
  explicit RmShowroom(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level1::showroom::declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, zediza())) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    std::weak_ptr<RmShowroom> weak = self<RmShowroom>();
    talk_->onClose([weak](int) {
      if (auto me = weak.lock()) me->talkEnds();
    });
    op("skip_dlg_zediza3", [this] { skipTalk(); });
    op("use_notebook", [this] { useNotebook(); });
    op("get_clues3", [this] { takeTwin("get_clues3", "get_handkerchief"); });
    op("get_handkerchief", [this] { takeTwin("get_handkerchief", "get_clues3"); });
  }

  void close() override {
    if (zedizaWaits()) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  // Zediza stands in the room with at least one of her items still to be taken.
  bool zedizaWaits() {
    return done(ctx_, "opn_showroomafterho") &&
           (!done(ctx_, "get_handkerchief") || !done(ctx_, "get_clues3"));
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, kEnv);
    if (!done(ctx_, "opn_showroom")) {
      calls::cmn::lockInput(ctx_, true);
      calls::cmn::stopAllMus(ctx_);
    } else if (!done(ctx_, "use_powernecklace")) {
      calls::cmn::playAudio(ctx_, chan::env, kEnemyEnv);
      // On guard he idles at every entry, as after his attack, a loaded game's included.
      idle(ctx_, kSandman, "func_sandman_cycle");
    }
    if (done(ctx_, "use_powernecklace")) kit::playMorph(ctx_, kMorph);
    if (zedizaWaits()) {
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
      if (done(ctx_, "use_notebook")) idle(ctx_, kBody2);
    }
  }

  void open() override {
    if (!done(ctx_, "opn_showroom")) {
      attack();
    } else if (done(ctx_, "win_exhibits") && !done(ctx_, "opn_showroomafterho")) {
      // Set as the talk starts, so a game closed during it comes back to its end.
      calls::cmn::setEventDone(ctx_, "opn_showroomafterho");
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kTalkMusic), kTalkMusicTime);
      if (scene().exists(kDialog)) scene().attach(kDialog, kRoom);
      kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kFade)},
                 [this, keep = shared_from_this()] { talkBegins(); });
    }
  }

  void attack() {
    calls::cmn::lockInput(ctx_, true);
    // Set before the attack plays, so a game closed during it comes back with the guard.
    calls::cmn::setEventDone(ctx_, "opn_showroom");
    level1::playSfx(ctx_, "aud_rm_showroom_anim_sand");
    kit::chain(ctx_,
               {kit::play("anm_showroom_sandman_1"), kit::run([](Context& ctx) {
                  auto& s = ctx.pf.scene;
                  if (s.exists("anm_showroom_sandman_1"))
                    s.set("anm_showroom_sandman_1", rt::Table{{prop::opacity, 0}});
                  if (s.exists(kSandman)) s.set(kSandman, rt::Table{{prop::opacity, 1}});
                }),
                kit::play(kSandman, "func_sandman_attack")},
               [this, keep = shared_from_this()] {
                 calls::cmn::playAudio(ctx_, chan::env, kEnemyEnv);
                 idle(ctx_, kSandman, "func_sandman_cycle");
                 calls::cmn::callEventHandler(ctx_, "opn_showroom");
                 calls::cmn::showBbt(ctx_, "showroom_open");
                 calls::cmn::lockInput(ctx_, false);
                 calls::cmn::playMusicOnce(ctx_, common_audio::path(kTensionMusic),
                                           kTensionMusicTime);
               });
  }

  // ---- Zediza's conversation ----

  void talkBegins() {
    calls::cmn::lockInput(ctx_, false);
    calls::interface::interfaceSetInput(ctx_, false);
    talk_->showButtons();
    talk_->say(1);
  }

  void talkEnds() {
    talk_->finish(kClosingVoiceFade);
    kit::chain(ctx_, {kit::fade(kNotebookPlace, 0, 1, kFade)}, [this, keep = shared_from_this()] {
      calls::interface::interfaceSetInput(ctx_, true);
      afterTalk();
    });
  }

  void skipTalk() {
    if (talk_->current() == 0) return;
    talk_->skip();
    kit::chain(ctx_, {kit::fade(kNotebookPlace, 0, 1, kFade)}, [this, keep = shared_from_this()] {
      calls::cmn::lockInput(ctx_, false);
      afterTalk();
    });
  }

  // She stays, and drops stay refused but for the notebook.
  void afterTalk() {
    calls::cmn::callEventHandler(ctx_, "opn_showroomafterho");
    calls::cmn::showBbt(ctx_, "showroom_after_dialog");
  }

  // ---- the notebook and the two items ----

  void useNotebook() {
    const talk::Handover h{.event = "use_notebook",
                           .item = "inv_notebook",
                           .place = kNotebookPlace,
                           .after = "opn_showroomafterho",
                           .group = kDialog,
                           .sound = sfx("aud_rm_showroom_zediza_write"),
                           .body = kBody,
                           .sequence = "func_get_objects"};
    talk::receive(ctx_, room(), h, [this, keep = shared_from_this()] {
      calls::cmn::lockInput(ctx_, false);
      calls::cmn::setEventDone(ctx_, "use_notebook");
      room().fire("use_notebook", kit::PartKind::End);
      idle(ctx_, kBody2);
    });
  }

  // One click takes both, the clicked one first, with one take sound. The twin is taken here,
  // once: asking whether it is done cannot stop the pair, since a flag that cannot be written
  // (no track to live in) reads as not done on both sides.
  void takeTwin(const char* event, const char* other, bool twin = false) {
    if (!kit::takeByHand(room(), ctx_, event,
                         {kit::PartKind::Inv, kit::PartKind::Mid, kit::PartKind::Loc2}))
      return;
    if (!twin && !done(ctx_, other)) {
      room().fire(event, kit::PartKind::End);
      takeTwin(other, event, true);
      return;
    }
    talk::leave(ctx_, kDialog, [this, keep = shared_from_this(), event] {
      room().fire(event, kit::PartKind::End);
    });
  }

  std::shared_ptr<talk::Conversation> talk_;
};

}  // namespace

}  // namespace level1::showroom

void registerRmShowroom(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::showroom::RmShowroom>(ctx, assetPath, name);
}

}  // namespace qv
