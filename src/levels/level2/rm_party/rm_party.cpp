// The party room: the room module on the chapter-content toolkit, with its entering, the hooks
// of its three zones that have any (the keypad's and the platform's hosted here), the guard's
// opening, the invitations' walk-in, the crowd's walk to the stage, the cloakroom notes, the
// touches on scenery that still needs an item and the vision resumed here.
#include "levels/level2/rm_party/rm_party.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_party/servicedoor.h"
#include "levels/level2/rm_party/stageplatform.h"
#include "levels/level2/tablet_vision.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"

namespace qv {

namespace level2::party {

namespace {

using kit::done;
using rt::trigger;

constexpr const char* kEnv = "aud_rm_party_env";
constexpr const char* kMusic = "aud_party_music_mus";
constexpr double kMusicTime = 128;
constexpr const char* kTimer = "tmr_party_timer";
constexpr const char* kZediza = "anm_party_zediza";
constexpr const char* kZedizaHead = "anm_party_zediza_head";
constexpr const char* kZedizaLipsync = "vid_party_zediza_lipsync";
constexpr const char* kGuardLipsync = "vid_party_security_lipsync";
constexpr const char* kCodeBack = "obj_servicedoor_game_code_back";
constexpr const char* kCake = "anm_servicedoor_cake";
constexpr int kMorph = 8;

// Only records the event; its handler runs separately through callEventHandler. The two are split
// on purpose: guardGreets marks opn_party at once but calls its handler three seconds later.
void markDone(Context& ctx, const char* event) {
  calls::cmn::setEventDone(ctx, event);
}

// A video object absent from the scene is passed over, so callers need no existence test before
// playing.
void playVideo(Context& ctx, const std::string& video) {
  if (ctx.pf.scene.exists(video)) ctx.pf.video.play(video, rt::Value());
}

// Called on entry when the invitations are already used, and at the end of the walk-in for the
// visit in which they are used.
void startMorph(Context& ctx) {
  kit::playMorph(ctx, kMorph);
}

// The module shares ownership of its two puzzles and keeps almost no state itself: progress is
// read from the event flags through done(). Chain callbacks that use members capture
// shared_from_this(), so the module stays alive until the last pending animation has called back.
class RmParty : public kit::RoomModule {
 public:
  explicit RmParty(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level2::party::declaration>()),
        door_(std::make_shared<level2::party::ServiceDoor>(ctx)),
        platform_(std::make_shared<level2::party::StagePlatform>(ctx)) {
    hosts({door_, platform_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("use_invitations", [this] { useInvitations(); });
    op("clk_readnote1", [this] { readNote1(); });
    op("clk_readnote2", [this] { readNote2(); });
    op("open_cloakroom_note", [this] { openNote(); });
    op("close_cloakroom_note", [this] { closeNote(); });
    op("touch_servicedoor_door", [this](double num) { touchDoor(num); });
  }

  // The flag is raised before func_cake1 plays, so a later opening of the service door in the same
  // run does not start the cake's loop over it.
  std::vector<kit::RowHooks> rowHooks() override {
    return {
        {.event = "use_cake",
         .last =
             [this](Context& ctx) {
               animProgress_ = true;
               kit::playFree(ctx, kCake, "func_cake1");
             }},
        // The screen's puzzle is on screen now, as if its zone had just opened.
        {.event = "use_flashdrive", .last = [this](Context&) { platform_->open(); }},
    };
  }

 private:
  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    initSubroom();
    // Cleared on each init, so a game loaded after the cake but before the brush gets the cake's
    // loop back at the door's first opening.
    animProgress_ = false;
  }

  // ---- zones ----

  void initSubroom() {
    door_->host(zone(level2::party::kServicedoor)).on(hook::kPreOpen, [this] {
      door_->preOpen();
      // The cake's loop is restarted once a level run, between the cake and the brush.
      if (done(ctx_, "use_cake") && !done(ctx_, "use_makeupbrush") && !animProgress_) {
        animProgress_ = true;
        kit::playFree(ctx_, kCake);
      }
    });
    platform_->host(zone(level2::party::kStageplatform))
        .on(hook::kPreClose,
            [this] {
              platform_->preClose();
              // The crowd is put in its starting pose while the zone is still closing; the walk
              // itself starts in the close hook below.
              if (crowdOwed()) prepareCrowd();
            })
        .on(hook::kClose, [this] {
          platform_->close();
          if (!crowdOwed()) return;
          // The win's handler runs first, then opn_partyafterplatform is marked. The mark makes
          // crowdOwed() false, so closing the platform again returns early and the walk plays
          // once.
          calls::cmn::callEventHandler(ctx_, level2::party::kStageplatformWin);
          markDone(ctx_, "opn_partyafterplatform");
          playSfx(ctx_, "aud_rm_party_anim_peoples");
          crowdWalks();
        });
    // Leaving the zone also puts the note away. The keep-note setting is cleared whether or not
    // the badge was taken, since closeNote() clears it only while the badge is still there.
    zone(level2::party::kCloakroom).on(hook::kClose, [this] {
      calls::cmn::closeNote(ctx_, false);
      calls::common_impl::setHintKeepsNote(ctx_, false);
      if (!done(ctx_, "get_backstagebadge"))
        kit::setHintField(ctx_, "get_backstagebadge", "get_obj", level2::party::kNote1Small);
    });
  }

  // ---- the crowd's walk to the stage ----

  // The platform is won and the crowd has not walked yet.
  bool crowdOwed() {
    // Turns false as soon as a caller marks opn_partyafterplatform, which is before the walk
    // starts and not at its end. The test therefore has to come before the mark.
    return done(ctx_, level2::party::kStageplatformWin) && !done(ctx_, "opn_partyafterplatform");
  }

  // Hides two of the crowd's figures and holds the walker on frame 0 of func_peoples_go.
  // crowdWalks() names no sequence when it plays the walker, so the choice made here has to come
  // first.
  void prepareCrowd() {
    auto& s = scene();
    for (const char* p : {"anm_party_people1", "anm_party_people4"})
      s.set(p, rt::Table{{prop::opacity, 0}});
    s.set(level2::party::kCrowdWalker,
          rt::Table{{prop::frame, 0}, {prop::sequence, "func_peoples_go"}});
    ctx_.pf.anim.stopSequence(level2::party::kCrowdWalker);
  }

  // The lock taken with the platform's win, or by the entry, is released at the walk's end.
  void crowdWalks() {
    kit::chain(ctx_, {kit::play(level2::party::kCrowdWalker)}, [this, keep = shared_from_this()] {
      calls::cmn::lockInput(ctx_, false);
      calls::cmn::callEventHandler(ctx_, "opn_partyafterplatform");
      calls::cmn::showBbt(ctx_, "party_after_anim");
      scene().set("anm_party_people_stage", rt::Table{{prop::frame, 0}});
    });
  }

  // ---- entering ----

  void preOpen() override {
    // Input is locked in two cases: the first visit, where guardGreets() releases it, and an owed
    // crowd walk, where crowdWalks() does. opening() branches on the same two conditions in the
    // same order. Keep both in step, or a lock is left without its release.
    kit::ambienceAlone(ctx_, level2::env(kEnv));
    if (!done(ctx_, "opn_party")) {
      calls::cmn::lockInput(ctx_, true);
    } else if (crowdOwed()) {
      calls::cmn::lockInput(ctx_, true);
      prepareCrowd();
    }
    // The walk-in starts the morph only on the visit in which it plays; later entries start it
    // here.
    if (done(ctx_, "use_invitations")) startMorph(ctx_);
    level2::tabletVisionPreOpen(ctx_);
  }

  // The party music belongs to the time before the lounge is opened; after that, entering leaves
  // the music alone.
  void open() override {
    opening();
    if (!done(ctx_, "opn_lounge"))
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kMusic), kMusicTime);
  }

  void opening() {
    if (!done(ctx_, "opn_party")) {
      guardGreets();
    } else if (crowdOwed()) {
      // A game saved between the platform's win and the walk: the walk plays without its sound,
      // and the platform's own part has already run in the replay.
      markDone(ctx_, "opn_partyafterplatform");
      crowdWalks();
    }
    // Runs on every entry, after whichever branch was taken or none, as the counterpart of the
    // call in preOpen().
    level2::tabletVisionOpen(ctx_);
  }

  // Runs two independent chains. One waits 3 on the timer, then calls the handler, shows the text
  // and unlocks input; the other waits for the guard's gesture, then loops his idle and enables
  // the invitations' place. Input may thus be unlocked before the place reacts. The event is
  // marked at the start, so a greeting broken off is not repeated on the next entry.
  void guardGreets() {
    markDone(ctx_, "opn_party");
    calls::cmn::showDlgBbt(ctx_, "party_guard_voc");
    calls::cmn::playAudio(ctx_, chan::voc, level2::voc("aud_2lvl_security_voc"));
    playSfx(ctx_, "aud_xx_rm_party_security");
    kit::chain(ctx_, {kit::wait(kTimer, 3)}, [this, keep = shared_from_this()] {
      calls::cmn::callEventHandler(ctx_, "opn_party");
      calls::cmn::showBbt(ctx_, "party_open");
      calls::cmn::lockInput(ctx_, false);
    });
    kit::chain(ctx_, {kit::play(level2::party::kGuard, "func_security_big_stop")},
               [this, keep = shared_from_this()] {
                 kit::playFree(ctx_, level2::party::kGuard, "func_security_big_01");
                 scene().set(level2::party::kInvitationsPlace, rt::Table{{prop::input, true}});
               });
    playVideo(ctx_, kGuardLipsync);
    // Off from the start of the greeting; the gesture's chain above turns it on again.
    scene().set(level2::party::kInvitationsPlace, rt::Table{{prop::input, false}});
  }

  // ---- the invitations' walk-in ----

  void useInvitations() {
    // A wrong item leaves here before any part is fired or the lock is taken, so a failed try
    // changes nothing in this module.
    if (!calls::cmn::applyObj(ctx_, "inv_invitations", level2::party::kInvitationsPlace))
      return calls::cmn::wrongApply(ctx_);
    room().fire("use_invitations", kit::PartKind::Inv);
    room().fire("use_invitations", kit::PartKind::Beg);
    // Held through the whole chain below and released in its final callback.
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_use_invitations");
    const char* back = level2::party::kBack;
    const char* guard = level2::party::kGuard;
    // The view moves forward past the guard. The backdrop's y swings 10 to either side of 384 and
    // returns to it, while its scale grows from 0.613 to 1 by 1.6. The guard slides from -171 to
    // -400 by 0.8; he stays opaque until 0.4 and is gone at 0.8. The tracks overlap, so a change
    // to one duration needs the others checked.
    kit::chain(
        ctx_,
        {kit::play(guard, "func_security_big_let_go"),
         kit::alongside({kit::track(
             back, prop::y,
             {{0, 3, {384}}, {0.4, 3, {374}}, {0.8, 3, {394}}, {1.2, 3, {374}}, {1.6, 3, {384}}})}),
         kit::alongside(
             {kit::track(guard, prop::opacity, {{0, 3, {1}}, {0.4, 3, {1}}, {0.8, 3, {0}}})}),
         kit::alongside({kit::track(guard, prop::x, {{0, 3, {-171}}, {0.8, 3, {-400}}})}),
         kit::track(back, prop::scale, {{0, 3, {0.613, 0.613}}, {1.6, 3, {1, 1}}}),
         kit::run([](Context& c) {
           // Marked after the guard has stepped aside, not at the click. Until this step done() is
           // false for the event.
           markDone(c, "use_invitations");
           calls::cmn::callEventHandler(c, "use_invitations_end1");
         }),
         kit::play(kZediza, "func_hand_up"), kit::run([](Context& c) {
           auto& s = c.pf.scene;
           calls::cmn::showDlgBbt(c, "party_zediza_voc");
           calls::cmn::playAudio(c, chan::voc, level2::voc("aud_2lvl_zediza_4_voc"));
           // attach() is guarded here because only playVideo() does its own existence test.
           if (s.exists(kZedizaLipsync)) s.attach(kZedizaLipsync, "obj_party_zediza_head");
           playVideo(c, kZedizaLipsync);
           kit::playFree(c, kZediza, "func_rick_show");
           // The drawn head is hidden while the lipsync video takes its place; the step after the
           // wait removes the video and shows the head again. The two steps have to stay paired.
           s.set(kZedizaHead, rt::Table{{prop::opacity, 0}});
         }),
         kit::wait(kTimer, 5), kit::run([](Context& c) {
           c.pf.scene.remove(kZedizaLipsync);
           c.pf.scene.set(kZedizaHead, rt::Table{{prop::opacity, 1}});
         }),
         kit::play(kZediza, "func_hand_down")},
        [this, keep = shared_from_this()] {
          calls::cmn::lockInput(ctx_, false);
          calls::cmn::showBbt(ctx_, "party_after_zediza");
          calls::interface_impl::showGlobalTask(ctx_);
          kit::playFree(ctx_, kZediza, "func_anm_rick");
          startMorph(ctx_);
        });
  }

  // ---- the cloakroom's notes ----

  void readNote1() {
    // Nothing is animated before the note opens, so both parts fire together; the second note
    // holds its End part back until its fade is over.
    markDone(ctx_, "clk_readnote1");
    room().fire("clk_readnote1", kit::PartKind::Beg);
    room().fire("clk_readnote1", kit::PartKind::End);
    openNote();
  }

  void readNote2() {
    markDone(ctx_, "clk_readnote2");
    room().fire("clk_readnote2", kit::PartKind::Beg);
    calls::cmn::showNote(ctx_, "obj_cloakroom_note_2");
    // The two small sprites cross-fade over the same 0.3: this one comes in on its own, the other
    // goes out in the chain, whose end fires the End part.
    kit::start(ctx_, kit::fade("spr_cloakroom_note2_2_small", 0, 1, 0.3));
    kit::chain(
        ctx_, {kit::fade("spr_cloakroom_note2_1_small", 1, 0, 0.3)},
        [this, keep = shared_from_this()] { room().fire("clk_readnote2", kit::PartKind::End); });
  }

  // While the badge lies in the open note, the hint points at it and leaves the note open.
  void openNote() {
    if (!done(ctx_, "get_backstagebadge")) {
      kit::setHintField(ctx_, "get_backstagebadge", "get_obj", level2::party::kBadge);
      calls::common_impl::setHintKeepsNote(ctx_, true);
    }
    calls::cmn::showNote(ctx_, level2::party::kNote1);
  }

  // Reverses openNote(): the hint points at the small note again, which has to be opened before
  // the badge can be reached. Once the badge is taken, both leave the hint alone.
  void closeNote() {
    if (!done(ctx_, "get_backstagebadge")) {
      kit::setHintField(ctx_, "get_backstagebadge", "get_obj", level2::party::kNote1Small);
      calls::common_impl::setHintKeepsNote(ctx_, false);
    }
    calls::cmn::closeNote(ctx_, true);
  }

  // ---- the service door's touch ----

  // The spot says which item it needs: 1 the card reader, 2 the cake, 3 the brush.
  void touchDoor(double num) {
    // Each path hands the release of this lock to a chain through unlock. A number other than 1, 2
    // or 3 shows no text but still plays the door and the blink, and so still unlocks.
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, done(ctx_, "use_lvl2accesscard") ? "aud_xx_zz_servicedoor_code_2"
                                                   : "aud_xx_zz_servicedoor_door");
    if (num == 1) calls::cmn::showBbt(ctx_, "obj_servicedoor_use_lvl2accesscard");
    if (num == 2) calls::cmn::showBbt(ctx_, "obj_servicedoor_use_cake");
    if (num == 3) calls::cmn::showBbt(ctx_, "obj_servicedoor_use_makeupbrush");
    auto unlock = [this, keep = shared_from_this()] { calls::cmn::lockInput(ctx_, false); };
    if (num == 1) {
      playSfx(ctx_, "aud_xx_zz_servicedoor_card");
      kit::chain(ctx_, {kit::play("anm_servicedoor_lock")}, unlock);
      // Played outside the chain: input returns when the lock's animation ends, however long the
      // door's takes.
      kit::playFree(ctx_, "anm_servicedoor_door");
      return;
    }
    kit::playFree(ctx_, "anm_servicedoor_door");
    // Two blinks, opacity 1, 0, 1, 0, 1 over 0.8, ending visible; the end releases input.
    kit::chain(
        ctx_,
        {kit::track(kCodeBack, prop::opacity,
                    {{0, 0, {1}}, {0.2, 0, {0}}, {0.4, 0, {1}}, {0.6, 0, {0}}, {0.8, 0, {1}}})},
        unlock);
  }

  std::shared_ptr<level2::party::ServiceDoor> door_;
  std::shared_ptr<level2::party::StagePlatform> platform_;
  // True once the cake's animation has been started in this run, by use_cake itself or by the
  // door's opening hook. It is not derived from the event flags.
  bool animProgress_ = false;
};

}  // namespace

}  // namespace level2::party

// RmParty sits in an unnamed namespace, so this function is the way for other source files to get
// it registered.
void registerRmParty(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::party::RmParty>(ctx, assetPath, name);
}

}  // namespace qv
