// The plateau on the room frame: the opening beat with its two recoveries of a game saved in the
// middle of a story beat, the pit's first sound and its cut scene into Rick's bag, the order
// exit's flashback into Zediza's room, the liana's take with the horns, the takes the drops run,
// the pit's branches' touch, and the two zone puzzles it hosts.
#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/cutscene.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/subroom.h"
#include "shared/common_audio.h"

namespace qv {

namespace level4::plateau {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_lvl4plateau_env";
constexpr const char* kTension = "aud_tension_2_mus";
constexpr double kTensionTime = 60;
constexpr const char* kCutAnimation = "assets/levels/level4/rm_lvl4plateau/anm_rm_lvl4plateau";
constexpr const char* kFlashback = "assets/levels/level4/rm_lvl4plateau/vid_flashbackzediza2";
constexpr const char* kAfterPit = "opn_lvl4plateauafterpit";
constexpr const char* kAfterSymbol = "opn_lvl4plateauafterguardiansymb";
constexpr const char* kLianas = "anm_orderexit_lianas";
constexpr const char* kLastRoom = "rm_zedizasroom";
constexpr int kMorph = 25;

class RmLvl4plateau : public kit::RoomModule {
 public:
  explicit RmLvl4plateau(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        tree_(std::make_shared<FallenTree>(ctx)),
        exit_(std::make_shared<OrderExit>(ctx)) {
    hosts({tree_, exit_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("get_liana", [this] { takeLiana(); });
    op("touch_pit_branches", [this](const rt::Value& num) { touchPitBranches(num); });
  }

  std::vector<kit::RowHooks> rowHooks() override {
    std::weak_ptr<RmLvl4plateau> weak = self<RmLvl4plateau>();
    // The takes a drop brings along run through this room's own rows.
    auto takeIfDue = [weak](const char* event) {
      return [weak, event](Context& ctx) {
        if (auto me = weak.lock(); me && !done(ctx, event)) me->room().takeNow(event);
      };
    };
    return {
        {.event = "use_branches", .first = takeIfDue("get_bell3")},
        {.event = "use_hatchet2", .first = takeIfDue("get_powersymbol")},
        {.event = "use_ancientcup", .last = takeIfDue("get_taringoblet")},
        // The third soul closes the tree's zone even while the goblet waits there: the gate
        // stays until both are taken, so the player can come back for it.
        {.event = "get_soulvessel3",
         .after =
             [](Context& ctx) {
               if (!done(ctx, "get_taringoblet") &&
                   calls::subroom::current(ctx) == rt::Value(kTree))
                 calls::common::closeSubRoom(ctx);
             }},
        {.event = "use_hatchet1",
         .last =
             [weak](Context& ctx) {
               if (auto me = weak.lock()) me->tree_->animArrow(1);
               calls::cmn::miniGameShow(ctx, "fallentree");
             }},
    };
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    zone(kPit).on(hook::kOpen, [this] { pitOpens(); }).on(hook::kClose, [this] { pitCloses(); });
    exit_->host(zone(kExit)).on(hook::kClose, [this] { exitCloses(); });
    tree_->host(zone(kTree));
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level4::env(kEnv));
    if (done(ctx_, "use_lvl4sand") && !done(ctx_, kAfterPit)) calls::cmn::lockInput(ctx_, true);
    kit::playMorph(ctx_, kMorph);
  }

  // The first entry; or a game saved between the sand and the cut scene, or during the
  // flashback, finished as the beat would have finished it.
  void open() override {
    if (kit::firstOpening(ctx_, "lvl4plateau")) {
      calls::interface_impl::showGlobalTask(ctx_);
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kTension), kTensionTime);
      return;
    }
    if (done(ctx_, "use_lvl4sand") && !done(ctx_, kAfterPit)) return gotCaught(false);
    if (done(ctx_, kExitWin)) {
      if (!done(ctx_, kAfterSymbol)) calls::cmn::setEventDone(ctx_, kAfterSymbol);
      calls::cmn::stopAllEnv(ctx_);
      flashback(false);
    }
  }

 private:
  void pitOpens() {
    if (done(ctx_, "opn_pitfirst")) return;
    calls::cmn::setEventDone(ctx_, "opn_pitfirst");
    level4::playSfx(ctx_, "aud_zz_lvl4trap_first_appear");
  }

  void pitCloses() {
    if (done(ctx_, "use_lvl4sand") && !done(ctx_, kAfterPit)) gotCaught(true);
  }

  // The pit gives way under the player; the flag is set before the cut scene, so a closing
  // twice plays it once. The pit's own closing brings the task panel back.
  void gotCaught(bool fromPit) {
    calls::cmn::setEventDone(ctx_, kAfterPit);
    calls::cmn::lockInput(ctx_, false);
    calls::cmn::stopAllEnv(ctx_);
    std::weak_ptr<RmLvl4plateau> weak = self<RmLvl4plateau>();
    const rt::Value end = rt::trigger("rm_lvl4plateau.gotcaught_end", [weak, fromPit] {
      auto me = weak.lock();
      if (!me) return;
      Context& c = me->ctx_;
      calls::cmn::callEventHandler(c, kAfterPit);
      calls::cmn::showBbt(c, "lvl4plateau_after_vid_gotcaught");
      if (fromPit) calls::interface_impl::showGlobalTask(c);
      calls::cmn::playAudio(c, chan::env, env(kEnv));
    });
    calls::common_impl::playCutScene(ctx_, "gotcaught", kCutAnimation, "func_gotcaught",
                                     rt::Value(false), end,
                                     sfx("aud_rm_lvl4plateau_anim_fall_down"), "");
  }

  void exitCloses() {
    if (!done(ctx_, kExitWin) || done(ctx_, kAfterSymbol)) return;
    calls::cmn::setEventDone(ctx_, kAfterSymbol);
    calls::cmn::lockInput(ctx_, false);
    calls::cmn::stopAllEnv(ctx_);
    flashback(true);
  }

  // Zediza's past, then her room, the chapter's last. Only the zone's closing raises the flag.
  void flashback(bool raise) {
    const rt::Value end = rt::trigger("rm_lvl4plateau.flashback_end", [c = &ctx_, raise] {
      if (raise) calls::cmn::callEventHandler(*c, kAfterSymbol);
      c->pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
      calls::cmn::gotoRoom(*c, kLastRoom);
    });
    calls::cmn::playFullscreenVideo(ctx_, kFlashback, end, mus("aud_vid_flashbackzediza2_mus"),
                                    voc("aud_vid_flashbackzediza2_voc"));
  }

  // The liana comes free and brings the beast horns along; its pieces fall as it is pulled.
  void takeLiana() {
    if (done(ctx_, "get_liana")) return;
    calls::cmn::lockInput(ctx_, true);
    for (int i = 1; i <= 3; ++i) {
      const std::string n = std::to_string(i);
      if (ctx_.pf.scene.exists("obj_orderexit_liana_" + n) && ctx_.pf.scene.exists(kLianas))
        ctx_.pf.scene.attach("obj_orderexit_liana_" + n, kLianas);
      kit::put(ctx_, "spr_orderexit_liana_" + n, {{prop::opacity, 1}});
    }
    kit::takeByHand(room(), ctx_, "get_liana", {kit::PartKind::Inv, kit::PartKind::Mid});
    kit::playTakeSound(ctx_);
    if (!done(ctx_, "get_beasthorns")) {
      calls::cmn::setEventDone(ctx_, "get_beasthorns");
      calls::cmn::callEventHandler(ctx_, "get_beasthorns");
    }
    level4::playSfx(ctx_, "aud_zz_orderexit_lianas");
    kit::chain(ctx_, {kit::play(kLianas, "func_remove_liana")},
               [this, keep = self<RmLvl4plateau>()] {
                 calls::cmn::lockInput(ctx_, false);
                 room().fire("get_liana", kit::PartKind::End);
               });
  }

  void touchPitBranches(const rt::Value& num) {
    constexpr const char* kBranches = "anm_pit_branches";
    level4::playSfx(ctx_, "aud_xx_zz_pit_branches");
    calls::cmn::showBbt(ctx_, num == rt::Value(1) ? "obj_pit_use_liana" : "obj_pit_use_lvl4sand");
    if (!ctx_.pf.scene.exists(kBranches)) return;
    calls::cmn::lockInput(ctx_, true);
    kit::chain(ctx_, {kit::play(kBranches)}, [c = &ctx_] { calls::cmn::lockInput(*c, false); });
  }

  std::shared_ptr<FallenTree> tree_;
  std::shared_ptr<OrderExit> exit_;
};

}  // namespace

}  // namespace level4::plateau

void registerRmLvl4plateau(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::plateau::RmLvl4plateau>(ctx, assetPath, name);
}

}  // namespace qv
