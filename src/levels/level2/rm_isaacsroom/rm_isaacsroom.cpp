// Isaac's room: the room module on the chapter-content toolkit, with Ridezov's third
// conversation (`ridezov3_dialogue.cpp`), its ambience and the locks of its phases, the opening's
// three steps (the projector, the room lit, Ridezov's talk), the knight's touch, and the
// chapter's end with its resume: the bag taken, the outro, and the switch to chapter 3.
#include "levels/level2/rm_isaacsroom/rm_isaacsroom.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/common_audio.h"

#include <memory>

#include "levels/common/chapter_start.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_isaacsroom/ridezov3_dialogue.h"
#include "levels/level2/tablet_vision.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/saved_state.h"

namespace qv {

namespace level2::isaacsroom {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_isaacsroom_env";
constexpr const char* kProjectorStart = "anm_isaacsroom_projector_1";
constexpr const char* kProjector = "anm_isaacsroom_projector";
constexpr const char* kProjectorLight = "anm_isaacsroom_projector_2";
constexpr const char* kDark = "obj_isaacsroom_dark";
constexpr const char* kTalkMusic = "aud_talk_1_mus";
constexpr double kTalkMusicTime = 63;
constexpr const char* kOutro = "assets/levels/level2/rm_isaacsroom/vid_lvl2outro";
constexpr const char* kNextChapter = "level3";
constexpr const char* kNextStartRoom = "rm_desert";
constexpr int kNextStart = 2;
constexpr int kMorph = 12;
constexpr double kFade = 0.5;
constexpr const char* kHudWidgets[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                       "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMenu",
                                       "InterfaceWidget_BtnMap"};

class RmIsaacsroom : public kit::RoomModule {
 public:
  explicit RmIsaacsroom(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, ridezov3())) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    std::weak_ptr<talk::Conversation> weak = talk_;
    talk_->onClose([weak](int) {
      if (auto t = weak.lock()) t->end(ridezov3Ending(), false);
    });
    // The caller holds the lock; the conversation releases it.
    op("dialog_ridezov3_beg", [this] { talk_->start(1); });
    op("skip_dlg_ridezov3", [this] {
      if (talk_->current() == 0) return;
      talk_->skip();
      talk_->end(ridezov3Ending(), true);
    });
    op("get_ridezovsbag", [this] { takeBag(); });
    op("touch_lvl2figurines_dragonknight", [this] { touchKnight(); });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
  }

  void preOpen() override {
    const std::string ambience = env(kEnv);
    kit::ambienceAlone(ctx_, ambience);
    if (!done(ctx_, "opn_isaacsroom")) {
      calls::cmn::lockInput(ctx_, true);
    } else if (done(ctx_, "win_isaacsstory") && !done(ctx_, "opn_isaacsroomafterho1")) {
      calls::cmn::lockInput(ctx_, true);
      put(kProjector, {{prop::opacity, 0}});
      put(kProjectorLight, {{prop::opacity, 1}});
    } else if (done(ctx_, "win_lvl2onmap") && !done(ctx_, "opn_isaacsroomafterho2")) {
      calls::cmn::lockInput(ctx_, true);
    } else if (done(ctx_, "get_ridezovsbag")) {
      calls::cmn::lockInput(ctx_, true);
      put(kRoom, {{prop::tint, rt::newList({0, 0, 0})}});
    }
    // Drops are refused while he waits with the bag.
    if (ridezovWaits()) calls::common_impl::setCurrentDialog(ctx_, kDialog);
    kit::playMorph(ctx_, kMorph);
    level2::tabletVisionPreOpen(ctx_);
  }

  void open() override {
    if (!done(ctx_, "opn_isaacsroom")) {
      firstEntry();
    } else if (done(ctx_, "win_isaacsstory") && !done(ctx_, "opn_isaacsroomafterho1")) {
      lightUp();
    } else if (done(ctx_, "win_lvl2onmap") && !done(ctx_, "opn_isaacsroomafterho2")) {
      ridezovTalks();
    } else if (done(ctx_, "get_ridezovsbag")) {
      calls::cmn::lockInput(ctx_, false);
      outro();
    }
    level2::tabletVisionOpen(ctx_);
  }

  void close() override {
    if (ridezovWaits()) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  bool ridezovWaits() {
    return done(ctx_, "opn_isaacsroomafterho2") && !done(ctx_, "get_ridezovsbag");
  }

  void put(const char* object, std::initializer_list<std::pair<rt::Value, rt::Value>> props) {
    if (scene().exists(object)) scene().set(object, rt::Table(props));
  }

  // ---- the opening ----

  // The projector starts and shows the gate into Isaac's story; the gate fades in where the
  // game mode shows the gates' effect.
  void firstEntry() {
    // Set before the projector plays, so a game closed during it comes back with the gate.
    calls::cmn::setEventDone(ctx_, "opn_isaacsroom");
    playSfx(ctx_, "aud_rm_isaacsroom_projector");
    auto self = this->self<RmIsaacsroom>();
    kit::chain(ctx_, {kit::play(kProjectorStart)}, [self] {
      self->put(kStoryGate, {{prop::active, true}});
      self->put(kProjector, {{prop::opacity, 1}, {prop::frame, 0}});
      self->put(kProjectorStart, {{prop::opacity, 0}});
      std::vector<kit::Step> steps;
      if (sceneGateFades(savedState(self->ctx_)))
        steps.push_back(kit::fade(kStoryGate, 0, 1, kFade));
      kit::chain(self->ctx_, std::move(steps), [self] {
        calls::cmn::lockInput(self->ctx_, false);
        calls::cmn::showBbt(self->ctx_, "isaacsroom_open");
        calls::cmn::callEventHandler(self->ctx_, "opn_isaacsroom");
      });
    });
  }

  // After Isaac's story the projector lights the room while the darkness fades on its own.
  void lightUp() {
    calls::cmn::setEventDone(ctx_, "opn_isaacsroomafterho1");
    playSfx(ctx_, "aud_rm_isaacsroom_projector_2");
    kit::start(ctx_,
               kit::track(kDark, prop::opacity, {{0, 0, {1}}, {0.55, 0, {1}}, {0.73, 0, {0}}}));
    kit::chain(ctx_, {kit::play(kProjectorLight)}, [self = self<RmIsaacsroom>()] {
      calls::cmn::lockInput(self->ctx_, false);
      calls::cmn::callEventHandler(self->ctx_, "opn_isaacsroomafterho1");
    });
  }

  // After the on-the-map scene Ridezov comes in and talks; the lock lasts into his talk.
  void ridezovTalks() {
    // Set as the talk starts, so a game closed during it comes back to its end.
    calls::cmn::setEventDone(ctx_, "opn_isaacsroomafterho2");
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kTalkMusic), kTalkMusicTime);
    if (scene().exists(kDialog)) scene().attach(kDialog, kRoom);
    kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kFade)},
               [self = self<RmIsaacsroom>()] { self->talk_->start(1); });
  }

  // ---- the knight and the bag ----

  // He plays on from the frame he shows: after the sword that is his last, so the lock goes
  // with the sequence's end in the next step.
  void touchKnight() {
    const bool animated = scene().exists(kKnight);
    if (animated) calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_zz_lvl2figurines_dragonknight");
    calls::cmn::showBbt(ctx_, "obj_lvl2figurines_use_swordfigurine");
    if (!animated) return;
    const std::string sequence = scene().getProp(kKnight, prop::sequence).toString();
    auto unlock =
        rt::trigger("rm_isaacsroom.knight_end", [c = &ctx_] { calls::cmn::lockInput(*c, false); });
    if (!ctx_.pf.anim.playSequence(kKnight, sequence, unlock)) calls::cmn::lockInput(ctx_, false);
  }

  void takeBag() {
    static constexpr const char* kEvent = "get_ridezovsbag";
    if (!kit::takeByHand(room(), ctx_, kEvent, {kit::PartKind::Inv, kit::PartKind::Mid})) return;
    calls::cmn::lockInput(ctx_, true);
    calls::common_impl::setCurrentDialog(ctx_, "");
    kit::playTakeSound(ctx_);
    kit::chain(ctx_, {kit::fade(kDialog, 1, 0, kFade)}, [self = self<RmIsaacsroom>()] {
      calls::cmn::lockInput(self->ctx_, false);
      self->room().fire(kEvent, kit::PartKind::End);
      self->outro();
    });
  }

  void outro() {
    calls::cmn::stopAllEnv(ctx_);
    std::weak_ptr<RmIsaacsroom> weak = self<RmIsaacsroom>();
    calls::cmn::playFullscreenVideo(ctx_, kOutro,
                                    rt::trigger("rm_isaacsroom.outro_end",
                                                [weak] {
                                                  if (auto me = weak.lock()) me->toChapter3();
                                                }),
                                    mus("aud_vid_lvl2outro_mus"), voc("aud_vid_lvl2outro_voc"));
  }

  void toChapter3() {
    put(kRoom, {{prop::tint, rt::newList({0, 0, 0})}});
    for (const char* w : kHudWidgets) {
      calls::interface::widgetSetVisible(ctx_, w, false, true);
      calls::interface::widgetSetInput(ctx_, rt::Value(w), false);
    }
    calls::common::levelSwitch(ctx_, kNextChapter, kNextStart);
    chapter::recordChapterStart(ctx_, kRoom, kNextChapter, kNextStartRoom);
  }

  std::shared_ptr<talk::Conversation> talk_;
};

}  // namespace

}  // namespace level2::isaacsroom

void registerRmIsaacsroom(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::isaacsroom::RmIsaacsroom>(ctx, assetPath, name);
}

}  // namespace qv
