// Ridezov's study on the room frame: its hooks and opening here; Zediza's fifth conversation
// (`zediza5_dialogue.cpp`), the three zone puzzles it hosts: the calendar (`ridezovstable.cpp`),
// the lamp tree (`tree.cpp`) and the statue (`statue.cpp`), the throwing game
// (`throwing_game.cpp`) and Ridezov's sentence puzzle (`ridezov2_puzzle.cpp`). The room's events
// parts are data in `declaration.cpp`; the Zediza5 drops and Ridezov's two items are handled
// here.
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/common_audio.h"

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"
#include "levels/level2/rm_ridezovsstudy/statue.h"
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"
#include "levels/level2/tablet_vision.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"

namespace qv {

namespace level2::ridezovsstudy {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_ridezovsstudy_env";
constexpr const char* kPluck = "aud_tension_pluck_mus";
constexpr const char* kPluckLoop = "aud_tension_pluck_loop_mus";
constexpr const char* kVoxLoop = "aud_tension_vox_loop_mus";
constexpr const char* kStainedGlass = "anm_ridezovsstudy_stainedglass";
constexpr double kPluckTime = 96;
constexpr double kDialogFade = 0.5;
constexpr int kMorph = 11;

bool bothRewardsTaken(Context& ctx) {
  return done(ctx, "get_tabletphoto") && done(ctx, "get_mosaicpart2");
}

class RmRidezovsstudy : public kit::RoomModule {
 public:
  explicit RmRidezovsstudy(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        zediza5_(std::make_shared<Zediza5>(ctx)),
        calendar_(std::make_shared<Calendar>(ctx)),
        tree_(std::make_shared<LampTree>(ctx)),
        statue_(std::make_shared<Statue>(ctx)),
        ridezov2_(std::make_shared<Ridezov2Puzzle>(ctx)),
        throwing_(std::make_shared<ThrowingGame>(ctx, ridezov2_)) {
    hosts({calendar_, tree_, statue_, throwing_, ridezov2_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("touch_statue_hands", [this] { touchStatueHands(); });
    op("use_ancienttablet2", [this] { zedizaDrop(false); });
    op("use_deactivatedglobe", [this] { zedizaDrop(true); });
    op("get_tabletphoto", [this] { takeReward("get_tabletphoto", "get_mosaicpart2"); });
    op("get_mosaicpart2", [this] { takeReward("get_mosaicpart2", "get_tabletphoto"); });
    zediza5_->install(op);
    op("dialog_zediza5_vid", [this] { throwing_->jumpVideo(); });
  }
  std::vector<kit::RowHooks> rowHooks() override {
    // The second item on the calendar lays its part on the winning slot and judges it there.
    auto calendar = [this](const char* other) {
      return [this, other](Context& c) {
        if (done(c, other))
          calendar_->placeOnWinningSlot();
        else
          calls::cmn::lockInput(c, false, calls::cmn::LockReach::Plain);
      };
    };
    return {
        {.event = "use_coloredlamp",
         .last = [](Context& c) { calls::cmn::miniGameShow(c, "tree"); }},
        {.event = "use_wineglass", .leadIn = {kit::run([this](Context& c) {
                                     if (!done(c, "get_coloredlamp1"))
                                       room().takeNow("get_coloredlamp1");
                                   })}},
        {.event = "use_solvent",
         .last =
             [this](Context& c) {
               if (!done(c, "get_importantdate")) room().takeNow("get_importantdate");
             }},
        {.event = "use_calendarpart", .last = calendar("use_importantdate")},
        {.event = "use_importantdate", .last = calendar("use_calendarpart")},
    };
  }
  void init() override {
    if (auto t = table()) t->set("phrase_num", 0);
    ridezov2_->host();
    throwing_->host();
    calendar_->host(zone(kTable));
    tree_->host(zone(kTree)).on(hook::kClose, [this] { lightUp(kTreeWin); });
    statue_->host(zone(kStatue)).on(hook::kClose, [this] { lightUp(kStatueWin); });
  }
  // The study's puzzles load in its order: the zones' first, then the throwing game and
  // Ridezov's puzzle.
  void preOpen() override {
    kit::ambienceAlone(ctx_, level2::env(kEnv));
    if (done(ctx_, "get_ancienttablet2") && !done(ctx_, "opn_ridezovsstudyaftermg")) {
      calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
    } else if (done(ctx_, "opn_ridezovsstudyaftermg") && !done(ctx_, "use_deactivatedglobe")) {
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
    } else if (done(ctx_, "use_deactivatedglobe") && !bothRewardsTaken(ctx_)) {
      calls::common_impl::setCurrentDialog(ctx_, kRidezov2Dialog);
      kit::playFree(ctx_, "anm_ridezovsstudy_dialog_ridezov2_body");
    }
    tabletVisionPreOpen(ctx_);
    if (auto t = table()) {
      if (done(ctx_, "opn_ridezovsstudyaftermg") && !done(ctx_, "use_ancienttablet2"))
        t->set("phrase_num", 1);
      else if (done(ctx_, "use_ancienttablet2") && !done(ctx_, "use_deactivatedglobe"))
        t->set("phrase_num", 2);
      else if (done(ctx_, "use_deactivatedglobe"))
        t->set("phrase_num", 3);
    }
    if (done(ctx_, "use_coloredlamp") && !done(ctx_, kTreeWin)) tree_->mirrorInRoom();
    throwing_->preOpen();
    ridezov2_->preOpen();
    kit::playMorph(ctx_, kMorph);
  }
  void open() override {
    opening();
    tabletVisionOpen(ctx_);
    if (throwing_->inPlay()) {
      throwing_->open();
      calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kVoxLoop), true);
    } else if (ridezov2_->inPlay()) {
      ridezov2_->open();
      calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kPluckLoop), true);
    }
  }
  // Item drops work in the next place while a character waits here; the entry sets the
  // dialogue again.
  void close() override {
    if (done(ctx_, "opn_ridezovsstudyaftermg") && !bothRewardsTaken(ctx_))
      calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  void opening() {
    if (kit::firstOpening(ctx_, "ridezovsstudy")) {
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kPluck), kPluckTime);
      calls::interface_impl::showGlobalTask(ctx_);
    } else if (done(ctx_, "get_ancienttablet2") && !done(ctx_, "opn_ridezovsstudyaftermg")) {
      // Raised by the end of the conversation's first entry.
      calls::cmn::setEventDone(ctx_, "opn_ridezovsstudyaftermg");
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kPluck), kPluckTime);
      scene().attach(kDialog, kRoom);
      kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kDialogFade)},
                 [this, keep = this->self<RmRidezovsstudy>()] { zediza5_->beginEntry(1); });
    }
  }

  // The tablet and the globe are dropped on Zediza while her dialogue is on screen, so the drop
  // test runs with no dialogue set; her next entry starts at the end of the body's sequence.
  void zedizaDrop(bool globe) {
    const std::string event = globe ? "use_deactivatedglobe" : "use_ancienttablet2";
    const std::string item = globe ? "inv_deactivatedglobe" : "inv_ancienttablet2";
    calls::common_impl::setCurrentDialog(ctx_, "");
    const bool ready = !globe || done(ctx_, "use_ancienttablet2");
    if (!calls::cmn::applyObj(ctx_, item, "obj_ridezovsstudy_use_" + item.substr(4)) || !ready)
      return calls::cmn::wrongApply(ctx_);
    room().fire(event, kit::PartKind::Inv);
    room().fire(event, kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
    playSfx(ctx_, globe ? "aud_rm_ridezovsstudy_rick_2" : "aud_rm_ridezovsstudy_rick_1");
    calls::common_impl::setCurrentDialog(ctx_, kDialog);
    constexpr const char* kBody = "anm_ridezovsstudy_dialog_zediza5_body";
    kit::chain(ctx_, {kit::play(kBody, globe ? "func_tablet_bag_take_sphere" : "func_tablet_take")},
               [this, keep = this->self<RmRidezovsstudy>(), event, globe] {
                 calls::cmn::setEventDone(ctx_, event);
                 kit::playFree(ctx_, kBody, "func_cycle_stay_calm");
                 zediza5_->beginEntry(globe ? 3 : 2);
                 if (globe)
                   calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kVoxLoop), true);
               });
  }

  // Either of Ridezov's two items takes both; the second fades his dialogue out, with the one
  // take sound, and the panel slides in only when the tablet photo comes second.
  void takeReward(const std::string& event, const std::string& partner) {
    calls::cmn::setEventDone(ctx_, event);
    room().fire(event, kit::PartKind::Inv);
    room().fire(event, kit::PartKind::Mid);
    if (!done(ctx_, partner)) {
      room().fire(event, kit::PartKind::End);
      return takeReward(partner, event);
    }
    calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
    calls::common_impl::setCurrentDialog(ctx_, "");
    kit::playTakeSound(ctx_);
    kit::chain(ctx_, {kit::fade(kRidezov2Dialog, 1, 0, kDialogFade)},
               [this, keep = this->self<RmRidezovsstudy>(), event] {
                 calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
                 room().fire(event, kit::PartKind::End);
                 if (event == "get_tabletphoto") calls::interface_impl::showGlobalTask(ctx_);
               });
  }

  // A hand still waiting for its item moves; the lock holds on the statue's timer, whichever
  // hand moves, or neither.
  void touchStatueHands() {
    calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
    playSfx(ctx_, "aud_xx_zz_statue_hands");
    calls::cmn::showBbt(ctx_, "obj_statue_use_wineglass");
    if (!done(ctx_, "use_wineglass")) kit::playFree(ctx_, "anm_statue_righthand");
    if (!done(ctx_, "use_antiquefan")) kit::playFree(ctx_, "anm_statue_lefthand");
    kit::chain(ctx_, {kit::wait("tmr_statue_timer", 0.5)},
               [c = &ctx_] { calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain); });
  }

  // The zone's close after a live win: the tree's light or the statue's ray, then the stained
  // glass once, after the second of the two; the win raised and the puzzle's lock released.
  void lightUp(const char* event) {
    if (!done(ctx_, event)) return;
    const bool tree = std::string(event) == kTreeWin;
    const char* other = tree ? kStatueWin : kTreeWin;
    playSfx(ctx_,
            tree ? "aud_rm_ridezovsstudy_anim_light_1" : "aud_rm_ridezovsstudy_anim_light_last");
    std::vector<kit::Step> steps;
    if (tree) {
      steps.push_back(kit::run([](Context& c) {
        c.pf.scene.set("anm_ridezovsstudy_tree_light", rt::Table{{prop::opacity, 1}});
      }));
      steps.push_back(kit::play("anm_ridezovsstudy_tree_light"));
    } else {
      steps.push_back(kit::play("anm_ridezovsstudy_statue_ray"));
    }
    steps.push_back(kit::branch(kit::ifDone({other}), {kit::play(kStainedGlass)}));
    // The tree lets go of the lock before its win is raised, the statue after.
    kit::chain(ctx_, std::move(steps), [c = &ctx_, event, tree] {
      if (tree) calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
      calls::cmn::callEventHandler(*c, event);
      if (!tree) calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
    });
  }

  std::shared_ptr<Zediza5> zediza5_;
  std::shared_ptr<Calendar> calendar_;
  std::shared_ptr<LampTree> tree_;
  std::shared_ptr<Statue> statue_;
  std::shared_ptr<Ridezov2Puzzle> ridezov2_;
  std::shared_ptr<ThrowingGame> throwing_;
};

}  // namespace

}  // namespace level2::ridezovsstudy

void registerRmRidezovsstudy(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::ridezovsstudy::RmRidezovsstudy>(ctx, assetPath, name);
}

}  // namespace qv
