// The ruins: the room module on the chapter-content toolkit, with the arrival, the guardian's
// conversation and the first hint part, the pedestal's two puzzles and its closing into the Doors
// gate, the statues' tree rule, the mushrooms and morph object 17.
#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"

namespace qv {

namespace level3::ruins {

namespace {

constexpr const char* kBody = "anm_lvl3ruins_dialog_guardian2_body";
constexpr const char* kHintPart = "spr_lvl3ruins_hintpart1";

// The part takes a press only once he holds it out: taken during his lines, the talk's end would
// mark his dialogue current again with nobody left to end it, and every drop would be refused.
void holdPartOut(Context& ctx) {
  if (ctx.pf.scene.exists(kHintPart)) ctx.pf.scene.setProp(kHintPart, prop::input, true);
}

talk::Config guardianConfig() {
  talk::Config c{.module = kRoom,
                 .place = "lvl3ruins",
                 .speaker = "guardian2",
                 .timer = "tmr_lvl3ruins_dialog_guardian2_timer"};
  const char* voices[] = {"aud_3lvl_guardian_2_voc", "aud_3lvl_rick_3_voc",
                          "aud_3lvl_guardian_3_voc"};
  for (int n = 1; n <= 3; ++n)
    c.phrases.push_back({.line = "dlg_guardian2_phrase_" + std::to_string(n),
                         .voice = level3::voc(voices[n - 1]),
                         .closes = n == 3});
  return c;
}

}  // namespace

GuardianTalk::GuardianTalk(Context& ctx)
    : ctx_(ctx), talk_(std::make_shared<talk::Conversation>(ctx, guardianConfig())) {}

void GuardianTalk::install(const rt::Binder& op) {
  std::weak_ptr<GuardianTalk> weak = weak_from_this();
  talk_->bindClosing(op, "skip_dlg_guardian2", [weak](bool skipped) {
    if (auto me = weak.lock()) me->closes(skipped);
  });
}

void GuardianTalk::begin() {
  talk_->start(1);
}

// The gift: the guardian holds the first hint part out, then waits in the room.
void GuardianTalk::closes(bool skipped) {
  talk::Ending e{.effect = level3::sfx("aud_take_stuff_stranger"),
                 .animation = {kit::play(kBody, "func_givehint_1")},
                 .event = "clk_lvl3ruinsfirst_end",
                 .afterText = "lvl3ruins_after_dialog",
                 .afterFigure = "anm_lvl3ruins_dialog_guardian2_body_2"};
  talk_->end(e, skipped, [this, keep = shared_from_this(), skipped] {
    holdPartOut(ctx_);
    calls::interface_impl::showGlobalTask(ctx_);
    if (!skipped) calls::cmn::lockInput(ctx_, false);
  });
}

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_lvl3ruins_env";
constexpr const char* kPluck = "aud_tension_pluck_mus";
constexpr double kPluckTime = 96;
constexpr double kGroupFade = 0.5;
constexpr double kDoorsFade = 0.5;
constexpr int kMorph = 17;

bool partHeldOut(Context& ctx) {
  return done(ctx, "clk_lvl3ruinsfirst") && !done(ctx, "get_hintpart1");
}

bool bothAmuletsIn(Context& ctx) {
  return done(ctx, "use_chargedguardianamulet") && done(ctx, "use_chargedwarrioramulet");
}

// The Doors gate fades in where the game mode shows the hidden-object gates' effects.
bool doorsGateFades(Context& ctx) {
  auto saved = savedState(ctx);
  const double mode = saved ? saved->get("gamemode").num(0) : 0;
  if (mode == 0) return true;
  if (mode != 3) return false;
  return rt::getPath(rt::Value(saved), {"custom_gamemode", "fx_ho"}).num(0) == 1;
}

class RmLvl3Ruins : public kit::RoomModule {
 public:
  explicit RmLvl3Ruins(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        search_(std::make_shared<PedestalSearch>(ctx)),
        cover_(std::make_shared<PedestalCover>(ctx)) {
    hosts({search_, cover_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    guardian_ = std::make_shared<GuardianTalk>(ctx_);
    guardian_->install(op);
    op("clk_lvl3ruinsfirst", [this] { firstClick(); });
    op("get_hintpart1", [this] { takeFirstPart(); });
    op("touch_mushroms", [this](rt::Whole n) { touchMushrooms(n); });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    // The guardian's dialogue group, with the hint part he holds out, waits off the room until
    // his first click moves it there: under the room at opacity 0 the part took a press unseen.
    if (scene().exists(kDialog)) scene().detach(kDialog);
    const auto pedestal = search_->host(zone(kPedestal));
    cover_->host(pedestal);
    pedestal.on(hook::kPreOpen, [this] { pedestalPreOpen(); })
        .on(hook::kOpen, [this] { pedestalOpen(); })
        .on(hook::kPreClose, [] {})
        .on(hook::kClose, [this] { pedestalClose(); });
    zone(kGuardianStatue)
        .on(hook::kPreOpen,
            [this] {
              if (done(ctx_, "use_magicglobe") && scene().exists("anm_guardianstatue_globe")) {
                scene().setProp("anm_guardianstatue_globe", prop::opacity, 1);
                kit::playFree(ctx_, "anm_guardianstatue_globe");
              }
            })
        .on(hook::kClose, [this] { treeRule(); });
    zone(kWarriorStatue).on(hook::kClose, [this] { treeRule(); });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, env(kEnv));
    if (partHeldOut(ctx_)) {
      // A game resumed while he still holds the part out finds him in the room again.
      if (scene().exists(kDialog) && scene().parent(kDialog) != kRoom)
        scene().attach(kDialog, kRoom);
      level3::ruins::holdPartOut(ctx_);
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
    }
    if (bothAmuletsIn(ctx_) && !done(ctx_, kAfterAmulets)) {
      calls::cmn::lockInput(ctx_, true);
      statuesGiveWay(ctx_);
    }
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (kit::firstOpening(ctx_, "lvl3ruins")) {
      return;
    }
    if (bothAmuletsIn(ctx_) && !done(ctx_, kAfterAmulets)) openTree();
  }

  void close() override {
    if (partHeldOut(ctx_)) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  // ---- the guardian ----

  void firstClick() {
    if (done(ctx_, "clk_lvl3ruinsfirst")) return;
    calls::cmn::setEventDone(ctx_, "clk_lvl3ruinsfirst");
    calls::cmn::callEventHandler(ctx_, "clk_lvl3ruinsfirst_tsk");
    room().fire("clk_lvl3ruinsfirst", kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kPluck), kPluckTime);
    if (scene().exists(kDialog)) scene().attach(kDialog, kRoom);
    kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kGroupFade)},
               [this, keep = self<RmLvl3Ruins>()] { guardian_->begin(); });
  }

  void takeFirstPart() {
    if (done(ctx_, "get_hintpart1")) return;
    calls::cmn::setEventDone(ctx_, "get_hintpart1");
    room().fire("get_hintpart1", kit::PartKind::Inv);
    room().fire("get_hintpart1", kit::PartKind::Mid);
    talk::leave(ctx_, kDialog, [this, keep = self<RmLvl3Ruins>()] {
      room().fire("get_hintpart1", kit::PartKind::End);
    });
  }

  void touchMushrooms(int n) {
    const std::string area = "obj_lvl3ruins_mushroms_touch_" + std::to_string(n);
    const std::string anim = "anm_lvl3ruins_mushroom_" + std::to_string(n);
    playSfx(ctx_,
            n == 1 ? "aud_xx_rm_lvl3ruins_left_mushrooms" : "aud_xx_rm_lvl3ruins_right_mushrooms");
    if (!scene().exists(area)) return;
    scene().setProp(area, prop::input, false);
    kit::chain(ctx_, {kit::play(anim)}, [this, area] {
      if (scene().exists(area)) scene().setProp(area, prop::input, true);
    });
  }

  // ---- the pedestal ----

  void pedestalPreOpen() {
    search_->preOpen();
    cover_->preOpen();
  }

  void pedestalOpen() {
    if (!done(ctx_, "opn_pedestalfirst")) {
      calls::cmn::setEventDone(ctx_, "opn_pedestalfirst");
      playSfx(ctx_, "aud_zz_pedestal_first_appear");
    }
    search_->open();
    if (done(ctx_, "use_hintpart") && !done(ctx_, kCoverWin)) {
      cover_->open();
      ctx_.pf.mobile.request("drag_mode", {0});
    }
  }

  // The closing the cover's win starts: the room's cover opens onto the Doors gate.
  void pedestalClose() {
    ctx_.pf.mobile.request("drag_mode", {1});
    if (!done(ctx_, kCoverWin)) return;
    playSfx(ctx_, "aud_rm_lvl3ruins_open_luke");
    kit::chain(ctx_, {kit::play("anm_lvl3ruins_pedestal_cover")},
               [this, keep = self<RmLvl3Ruins>()] {
                 calls::cmn::callEventHandler(ctx_, kCoverWin);
                 if (!doorsGateFades(ctx_)) return calls::cmn::lockInput(ctx_, false);
                 kit::chain(ctx_, {kit::fade(kDoorsGate, 0, 1, kDoorsFade)},
                            [c = &ctx_] { calls::cmn::lockInput(*c, false); });
               });
  }

  // ---- the statues ----

  void treeRule() {
    if (!bothAmuletsIn(ctx_)) return afterTree();
    calls::cmn::lockInput(ctx_, true);
    calls::cmn::setEventDone(ctx_, kAfterAmulets);
    playSfx(ctx_, "aud_rm_lvl3ruins_light");
    if (scene().exists(kTree)) scene().setProp(kTree, prop::opacity, 1);
    kit::chain(ctx_, {kit::play(kTree)}, [this, keep = self<RmLvl3Ruins>()] { afterTree(); });
  }

  void afterTree() {
    if (done(ctx_, kAfterAmulets)) calls::cmn::callEventHandler(ctx_, kAfterAmulets);
    calls::cmn::lockInput(ctx_, false);
  }

  // An entry with both amulets in and the tree still closed (the lock is `PreOpen`'s).
  void openTree() {
    calls::cmn::setEventDone(ctx_, kAfterAmulets);
    playSfx(ctx_, "aud_rm_lvl3ruins_light");
    if (scene().exists(kTree)) scene().setProp(kTree, prop::opacity, 1);
    kit::chain(ctx_, {kit::play(kTree)}, [this, keep = self<RmLvl3Ruins>()] {
      calls::cmn::callEventHandler(ctx_, kAfterAmulets);
      calls::cmn::lockInput(ctx_, false);
    });
  }

  std::shared_ptr<PedestalSearch> search_;
  std::shared_ptr<PedestalCover> cover_;
  std::shared_ptr<GuardianTalk> guardian_;
};

}  // namespace

}  // namespace level3::ruins

void registerRmLvl3ruins(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::ruins::RmLvl3Ruins>(ctx, assetPath, name);
}

}  // namespace qv
