// The ruins on the room frame: the first entry, the trap floor's first opening and its vision,
// the fountain's ambience while its zone is open, the guardian taking the all-seeing eye into his
// conversation, the magic sand taken into the car view, and an entry after the sand's use going
// on to the desert.
#include <memory>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4ruins/rm_lvl4ruins.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"

namespace qv {

namespace level4::ruins {

namespace {

constexpr const char* kPluck = "aud_tension_pluck_mus";
constexpr double kPluckTime = 96;

}  // namespace

void playVision(Context& ctx) {
  calls::cmn::setEventDone(ctx, "clk_trapfirst");
  calls::cmn::callEventHandler(ctx, "clk_trapfirst_beg");
  calls::cmn::stopAllEnv(ctx);
  const rt::Value end = rt::trigger("rm_lvl4ruins.vision_end", [&ctx] {
    calls::cmn::callEventHandler(ctx, "clk_trapfirst_end");
    calls::cmn::playAudio(ctx, chan::env, level4::env(kEnv));
    calls::cmn::playMusicOnce(ctx, common_audio::path(kPluck), kPluckTime);
  });
  calls::cmn::playFullscreenVideo(ctx, "assets/levels/level4/rm_lvl4ruins/vid_vision", end,
                                  level4::mus("aud_vid_vision_mus"));
}

namespace {

using kit::done;

constexpr const char* kEyePlace = "obj_lvl4ruins_use_lvl4allseeingeye";
constexpr double kGroupFade = 0.6;
constexpr double kDarkFade = 0.5;
constexpr int kMorph = 23;

// The guardian holds the sand out: every drop in the room is refused.
bool sandHeldOut(Context& ctx) {
  return done(ctx, "use_lvl4allseeingeye") && !done(ctx, "get_lvl4magicsand");
}

class RmLvl4ruins : public kit::RoomModule {
 public:
  explicit RmLvl4ruins(Context& ctx) : RoomModule(ctx, kRoom, kit::sharedView<declaration>()) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    // The closing step is held by the conversation this module owns, so it may use `this`.
    talk_ = std::make_shared<talk::Conversation>(ctx_, guardianTalk());
    talk_->bindClosing(op, "skip_dlg_guardian4", [this](bool skipped) {
      talk_->end(handOver(), skipped, [this, skipped] {
        // A skip's closing has released its own lock already.
        if (!skipped) calls::cmn::lockInput(ctx_, false);
      });
    });
    op("clk_trapfirst", [this] {
      if (!done(ctx_, "clk_trapfirst")) playVision(ctx_);
    });
    op("use_lvl4allseeingeye", [this] { useEye(); });
    op("get_lvl4magicsand", [this] { takeSand(); });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    zone(kTrap).on(hook::kOpen, [this] {
      if (done(ctx_, "opn_lvl4trapfirst")) return;
      calls::cmn::setEventDone(ctx_, "opn_lvl4trapfirst");
      level4::playSfx(ctx_, "aud_zz_lvl4trap_first_appear");
    });
    zone(kFountain)
        .on(hook::kPreOpen,
            [this] {
              if (fountainStarted(ctx_))
                calls::cmn::playAudio(ctx_, chan::env, level4::env(kFountainEnv));
            })
        .on(hook::kPreClose, [this] {
          if (fountainStarted(ctx_)) calls::cmn::stopAllEnvBut(ctx_, level4::env(kEnv));
        });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level4::env(kEnv));
    if (done(ctx_, "use_lvl4magicsand")) calls::cmn::lockInput(ctx_, true);
    if (sandHeldOut(ctx_)) calls::common_impl::setCurrentDialog(ctx_, kDialog);
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (kit::firstOpening(ctx_, "lvl4ruins")) {
      calls::interface_impl::showGlobalTask(ctx_);
      if (!done(ctx_, "use_lvl4magicsand")) return;
      // Only a damaged profile has the sand used before the first entry: the lock `PreOpen` took
      // must still be released, so the departure follows.
      ctx_.pf.log.write(
          "[warning] rm_lvl4ruins: the magic sand is used but the ruins were never "
          "entered; going on to the desert");
    }
    // A profile saved after the sand's use resumes here: the departure goes on (the lock is
    // `PreOpen`'s).
    if (!done(ctx_, "use_lvl4magicsand")) return;
    calls::cmn::stopAllEnv(ctx_);
    kit::chain(ctx_, {kit::fade(kDark, 0, 1, kDarkFade)}, [this, keep = self<RmLvl4ruins>()] {
      calls::cmn::lockInput(ctx_, false);
      calls::cmn::gotoRoom(ctx_, kDesert);
    });
  }

  void close() override {
    if (sandHeldOut(ctx_)) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  // The eye on the guardian: his animation, then the conversation's group fades in. The event is
  // done at the animation's end but raised only at the conversation's.
  void useEye() {
    if (!calls::cmn::applyObj(ctx_, "inv_lvl4allseeingeye", kEyePlace))
      return calls::cmn::wrongApply(ctx_);
    room().fire("use_lvl4allseeingeye", kit::PartKind::Inv);
    room().fire("use_lvl4allseeingeye", kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true);
    level4::playSfx(ctx_, "aud_use_lvl4allseeingeye");
    kit::chain(ctx_, {kit::play(kGuardian)}, [this, keep = self<RmLvl4ruins>()] {
      calls::cmn::setEventDone(ctx_, "use_lvl4allseeingeye");
      kit::put(ctx_, kGuardian, {{prop::opacity, 0}});
      kit::put(ctx_, kGuardianAfter, {{prop::opacity, 1}, {prop::frame, 0}});
      if (scene().exists(kDialog)) scene().attach(kDialog, kRoom);
      kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kGroupFade)},
                 [this, keep = self<RmLvl4ruins>()] { talk_->start(1); });
    });
  }

  // The sand flies in as the group fades out; the room goes dark and comes back as the car.
  void takeSand() {
    if (!kit::takeByHand(room(), ctx_, "get_lvl4magicsand",
                         {kit::PartKind::Inv, kit::PartKind::Mid}))
      return;
    talk::leave(ctx_, kDialog, [this, keep = self<RmLvl4ruins>()] {
      calls::cmn::stopAllEnv(ctx_);
      kit::chain(
          ctx_,
          {kit::track(kDark, prop::opacity, {{0, 0, {0}}, {0.5, 0, {1}}, {1, 0, {1}}}),
           kit::run([this, keep = self<RmLvl4ruins>()](Context&) {
             room().fire("get_lvl4magicsand", kit::PartKind::End);
           }),
           kit::fade(kDark, 1, 0, kDarkFade)},
          [this, keep = self<RmLvl4ruins>()] { calls::interface_impl::showGlobalTask(ctx_); });
    });
  }

  std::shared_ptr<talk::Conversation> talk_;
};

}  // namespace

}  // namespace level4::ruins

void registerRmLvl4ruins(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::ruins::RmLvl4ruins>(ctx, assetPath, name);
}

}  // namespace qv
