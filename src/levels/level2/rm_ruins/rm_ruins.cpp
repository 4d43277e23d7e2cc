// The ruins on the room frame: its events as data (`declaration.cpp`), the guardian's
// conversation (`guardian1_dialogue.cpp`) and the puzzles it hosts: the altar of elements
// (`altarofelements.cpp`), the bas-relief (`basrelief.cpp`) and the guardian's dialogue puzzle
// (`ruinsdialog.cpp`), whose win leads into the conversation's second part. Here: the zones'
// hooks, the room's hooks with the arrival from the vision and the return after the sand, the
// eye that raises the guardian, the sand's take and the altar's touch.
#include "levels/level2/rm_ruins/rm_ruins.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/common_audio.h"

#include <memory>

#include "levels/common/port/port.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/level2/rm_ruins/basrelief.h"
#include "levels/level2/rm_ruins/guardian1_dialogue.h"
#include "levels/level2/rm_ruins/ruinsdialog.h"
#include "levels/level2/tablet_vision.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"

namespace qv {

namespace level2::ruins {

namespace {

using kit::done;

constexpr const char* kEyeEvent = "use_allseeingeye";
constexpr const char* kSandEvent = "get_magicsand";
constexpr const char* kTimer = "tmr_ruins_timer";
constexpr const char* kTensionLoop = "aud_tension_vox_loop_mus";
// The arrival's music plays once, 6 s in; the background music comes back after it.
constexpr const char* kArrivalMusic = "aud_tension_pluck_mus";
constexpr double kArrivalMusicDelay = 6;
constexpr double kArrivalMusicTime = 96;
constexpr const char* kCameBack = "assets/levels/level2/rm_ruins/vid_cameback";
constexpr const char* kBackTo = "rm_isaacsroom";
constexpr int kMorph = 13;
constexpr double kFade = 0.5;

class RmRuins : public kit::RoomModule {
 public:
  explicit RmRuins(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, guardian1())),
        altar_(std::make_shared<AltarOfElements>(ctx)),
        basrelief_(std::make_shared<Basrelief>(ctx)),
        dialog_(
            std::make_shared<RuinsDialog>(ctx, [weak = std::weak_ptr<talk::Conversation>(talk_)] {
              if (auto t = weak.lock()) t->start(kPartStarts[1]);
            })) {
    hosts({altar_, basrelief_, dialog_});
  }

 protected:
  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    // The stones float again at every opening once the powder has lifted them.
    zone(kWreckage).on(hook::kPreOpen, [this] {
      if (done(ctx_, "use_levitationpowder")) kit::playFree(ctx_, kStones, "func_stone_ckl");
    });
    altar_->host(zone(kAltar))
        .on(hook::kPreOpen, [this] { altarPreOpen(); })
        .on(hook::kPreClose,
            [this] {
              if (done(ctx_, "use_firesphere")) calls::cmn::stopAllEnvBut(ctx_, env(kRuinsEnv));
              altar_->preClose();
            })
        .on(hook::kClose, [this] { calls::cmn::closeNote(ctx_, false); });
    basrelief_->host(zone(kBasrelief));
    dialog_->host();
    anim_ = false;
    // The guardian's group hangs off the tree until the eye's use attaches it (the replay of that
    // use attaches it again): attached, its take would answer a press at the first arrival.
    if (scene().exists(kDialog)) scene().detach(kDialog);
  }

  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    std::weak_ptr<talk::Conversation> weak = talk_;
    talk_->onClose([weak](int phrase) {
      if (auto t = weak.lock()) t->end(guardian1Ending(partClosedBy(phrase)), false);
    });
    op("dialog_guardian1_beg", [this] { begin(1); });
    op("dialog_guardian1_beg2", [this] { begin(2); });
    op("skip_dlg_guardian1", [this] { skip(1); });
    op("skip_dlg_guardian2", [this] { skip(2); });
    op(kEyeEvent, [this] { useEye(); });
    op(kSandEvent, [this] { takeSand(); });
    op("touch_altarofelements", [this](const rt::Value& num) { touchAltar(num); });
  }

  std::vector<kit::RowHooks> rowHooks() override {
    std::vector<kit::RowHooks> hooks;
    for (bool fire : {true, false})
      hooks.push_back(
          {.event = fire ? "use_firesphere" : "use_icesphere", .last = [this, fire](Context& ctx) {
             anim_ = true;
             sphereLit(ctx, fire);
           }});
    return hooks;
  }

  void preOpen() override {
    const std::string ambience = env(kRuinsEnv);
    kit::ambienceAlone(ctx_, ambience);
    if (altar_->playable()) altar_->drawSceneLoc();
    // Drops are refused while the guardian is there.
    if (guardianWaits()) calls::common_impl::setCurrentDialog(ctx_, kDialog);
    // The opening lets go before the return video.
    if (done(ctx_, kSandEvent)) calls::cmn::lockInput(ctx_, true);
    // A saved board with every part placed wins as it is drawn, which gives the drag mode back.
    dialog_->preOpen();
    if (dialog_->inPlay()) port::setDragMode(ctx_, false);
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (!done(ctx_, "opn_ruins")) arrive();
    if (done(ctx_, kSandEvent)) {
      calls::cmn::lockInput(ctx_, false);
      calls::cmn::stopAllEnv(ctx_);
      comeBack(false);
    }
    if (guardianWaits())
      calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kTensionLoop), true);
  }

  void close() override {
    if (guardianWaits()) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  bool guardianWaits() { return done(ctx_, kEyeEvent) && !done(ctx_, kSandEvent); }

  // ---- the zones ----

  // The spheres placed before this load start turning at the altar's first opening; the live
  // uses start their own.
  void altarPreOpen() {
    if (done(ctx_, "use_firesphere")) calls::cmn::playAudio(ctx_, chan::env, env(kAltarEnv));
    if (!anim_) {
      anim_ = true;
      if (done(ctx_, "use_firesphere")) kit::playFree(ctx_, kFireSphere);
      if (done(ctx_, "use_icesphere")) kit::playFree(ctx_, kIceSphere);
    }
    altar_->preOpen();
  }

  // While a sphere is missing the altar's elements flare; once both are placed only the text
  // answers.
  void touchAltar(const rt::Value& num) {
    const double n = num.num(0);
    calls::cmn::showBbt(ctx_, n == 1   ? "obj_altarofelements_use_icesphere"
                              : n == 2 ? "obj_altarofelements_use_lvl2historytextbook"
                                       : "obj_altarofelements_use_moonmetal");
    if (done(ctx_, "use_icesphere") && done(ctx_, "use_firesphere")) return;
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_zz_altarofelements");
    kit::start(ctx_, kit::play("anm_altarofelements_fire"));
    kit::chain(ctx_, {kit::play("anm_altarofelements_ice")},
               [c = &ctx_] { calls::cmn::lockInput(*c, false); });
  }

  // ---- the arrival and the return ----

  // The map closes behind the player, the guardian's voice greets him, and the room the vision
  // left gets its colour back before it can be seen again.
  void arrive() {
    calls::cmn::setEventDone(ctx_, "opn_ruins");
    calls::cmn::callEventHandler(ctx_, "opn_ruins");
    calls::cmn::showDlgBbt(ctx_, "ruins_stranger_voc");
    calls::cmn::playAudio(ctx_, chan::voc, voc("aud_2lvl_guardian_1_voc"));
    calls::interface_impl::showGlobalTask(ctx_);
    level2::restoreRoomLeft(ctx_);
    kit::chain(ctx_, {kit::wait(kTimer, kArrivalMusicDelay)}, [c = &ctx_] {
      calls::cmn::playMusicOnce(*c, common_audio::path(kArrivalMusic), kArrivalMusicTime);
    });
  }

  // The return video into Isaac's room; the sand's take shows the new task at its end, a resume
  // after it does not.
  void comeBack(bool showTask) {
    std::weak_ptr<RmRuins> weak = self<RmRuins>();
    calls::cmn::playFullscreenVideo(ctx_, kCameBack,
                                    rt::trigger("rm_ruins.cameback_end",
                                                [weak, showTask] {
                                                  if (auto me = weak.lock()) me->leave(showTask);
                                                }),
                                    mus("aud_vid_cameback_mus"));
  }

  // The ruins stay on screen until the black covers them, so the sand's end part runs here at
  // once.
  void leave(bool showTask) {
    scene().set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
    calls::cmn::gotoRoom(ctx_, kBackTo);
    room().fire(kSandEvent, kit::PartKind::End);
    if (showTask) calls::interface_impl::showGlobalTask(ctx_);
  }

  // ---- the guardian ----

  // The eye has no gate: it is placed in the room itself, and its end raises the guardian.
  void useEye() {
    if (!calls::cmn::applyObj(ctx_, "inv_allseeingeye", "obj_ruins_use_allseeingeye"))
      return calls::cmn::wrongApply(ctx_);
    room().fire(kEyeEvent, kit::PartKind::Inv);
    room().fire(kEyeEvent, kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_use_allseeingeye");
    kit::chain(ctx_, {kit::play(kEye)}, [self = self<RmRuins>()] { self->guardianRises(); });
  }

  // The lock stays on into the guardian's first part, which lets go of it; its end raises the
  // use's `_end`.
  void guardianRises() {
    calls::cmn::setEventDone(ctx_, kEyeEvent);
    room().fire(kEyeEvent, kit::PartKind::Mid);
    if (scene().exists(kGuardian)) scene().set(kGuardian, rt::Table{{prop::frame, 0}});
    calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kTensionLoop), true);
    if (scene().exists(kDialog)) scene().attach(kDialog, kRoom);
    kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kFade)},
               [self = self<RmRuins>()] { self->begin(1); });
    // The dialogue puzzle is dragged.
    port::setDragMode(ctx_, false);
  }

  void takeSand() {
    if (!kit::takeByHand(
            room(), ctx_, kSandEvent,
            {kit::PartKind::Inv, kit::PartKind::Mid, kit::PartKind::Loc, kit::PartKind::StudyLoc}))
      return;
    calls::cmn::lockInput(ctx_, true);
    calls::common_impl::setCurrentDialog(ctx_, "");
    kit::playTakeSound(ctx_);
    kit::chain(ctx_, {kit::fade(kDialog, 1, 0, kFade)}, [self = self<RmRuins>()] {
      calls::cmn::lockInput(self->ctx_, false);
      calls::cmn::stopAllEnv(self->ctx_);
      self->comeBack(true);
    });
  }

  // The caller holds the lock; the conversation releases it.
  void begin(int part) { talk_->start(kPartStarts[part - 1]); }

  void skip(int part) {
    if (talk_->current() == 0 || partClosedBy(talk_->current()) != part) return;
    talk_->skip();
    talk_->end(guardian1Ending(part), true);
  }

  std::shared_ptr<talk::Conversation> talk_;
  std::shared_ptr<AltarOfElements> altar_;
  std::shared_ptr<Basrelief> basrelief_;
  std::shared_ptr<RuinsDialog> dialog_;
  // The spheres turn: set by their live uses, and by the altar's first opening after a load.
  bool anim_ = false;
};

}  // namespace

}  // namespace level2::ruins

void registerRmRuins(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::ruins::RmRuins>(ctx, assetPath, name);
}

}  // namespace qv
