// The subway of chapter 2 on the chapter-content toolkit: its four opening states, the poster's
// two clicks, the lamp's loop on one animation and one timer, and Zediza's fourth conversation
// on the phrase-table driver.
#include "levels/level2/rm_subway2/rm_subway2.h"

#include <memory>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace level2::subway2 {

namespace {

constexpr const char* kEnv = "aud_rm_subway2_env";
constexpr const char* kVideo = "assets/levels/level2/rm_subway2/vid_tozediza";
constexpr const char* kVideoMusic = "aud_vid_tozediza_mus";
constexpr const char* kGame = "mg_helping";
constexpr const char* kScene = "ho_gettingready";
constexpr const char* kSandman = "anm_subway2_sandman";
constexpr const char* kRick = "anm_subway2_rick";
constexpr const char* kBody = "anm_subway2_dialog_zediza4_body";
constexpr const char* kBody2 = "anm_subway2_dialog_zediza4_body_2";
constexpr const char* kHead = "anm_subway2_dialog_zediza4_head";
constexpr const char* kLamp = "anm_subway2_lamp";
constexpr const char* kLampTimer = "tmr_subway2_timer_lamps";
constexpr int kGlobalTask = 11;
constexpr double kDialogFade = 0.5;
constexpr double kNoteFade = 0.3;
constexpr double kClosingVoiceFade = 0.5;
// The lamp flickers again after a whole number of seconds drawn from this range.
constexpr int kLampPauseMin = 3;
constexpr int kLampPauseMax = 7;

using kit::done;

talk::Config zediza() {
  talk::Config c{.module = kRoom,
                 .place = "subway2",
                 .speaker = "zediza4",
                 .headGroup = "obj_subway2_dialog_zediza4_head",
                 .head = kHead,
                 .timer = "tmr_subway2_dialog_zediza4_timer"};
  c.phrases = {
      {.line = "dlg_zediza4_phrase_1",
       .voice = level2::voc("aud_2lvl_zediza_1_voc"),
       .cutVoice = false,
       .lipsync = "vid_subway2_dialog_zediza4_lipsync1",
       .timer = 10.7},
      {.line = "dlg_zediza4_phrase_2",
       .voice = level2::voc("aud_2lvl_zediza_2_voc"),
       .dropBefore = "vid_subway2_dialog_zediza4_lipsync1",
       .lipsync = "vid_subway2_dialog_zediza4_lipsync2",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 8.2,
       .closes = true},
  };
  return c;
}

}  // namespace

kit::RoomDecl declaration() {
  using kit::PartKind;
  kit::RoomDecl d{.room = kRoom};
  // Run twice on the first entry: once before the room fades in, once after the sand man; the
  // second add only raises the items' counts.
  kit::PartDecl start{
      .kind = PartKind::Inv,
      .place = kit::kInstant,
      .ops = {kit::mapOpen(kRoom), kit::globalTask(kGlobalTask),
              kit::invAdd("inv_lvl2historytextbook", ""), kit::invAdd("inv_deactivatedglobe", ""),
              kit::invAdd("inv_lvl2mysteriousmirror", "")},
      .joined = true};
  d.events.push_back(
      {.name = "clk_readposter",
       .family = kit::Family::Plain,
       .record = kit::HintRecord{.type = "click", .usePlace = kPoster},
       .parts = {{.kind = PartKind::Only, .place = kRoom, .ops = {kit::del(kDialog)}}}});
  d.events.push_back({.name = "beg_level2", .family = kit::Family::Plain, .parts = {start}});
  d.events.push_back(kit::plain(
      "opn_subway2aftermg",
      {kit::attach(kDialog, kRoom), kit::attach(kHead, "obj_subway2_dialog_zediza4_head_2"),
       kit::del(kBody), kit::del("vid_subway2_dialog_zediza4_lipsync1"),
       // What the conversation's end leaves live: its second clip gone, Rick in his cycle.
       kit::del("vid_subway2_dialog_zediza4_lipsync2"),
       kit::set(kRick, {{prop::sequence, "func_anm_rick"}, {prop::playing, true}}),
       kit::set(kDialog, {{prop::opacity, 1}, {prop::input, true}}),
       kit::set(kPoster, {{prop::opacity, 1}, {prop::input, true}}), kit::show(kBody2),
       kit::show(kHead)},
      kit::kInstant));
  return d;
}

namespace {

rt::Value trigger(const char* name, std::function<void()> f) {
  return widget::action(name, std::move(f));
}

class RmSubway2 : public kit::RoomModule {
 public:
  explicit RmSubway2(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, zediza())) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    std::weak_ptr<RmSubway2> weak = this->self<RmSubway2>();
    talk_->onClose([weak](int) {
      if (auto me = weak.lock()) me->talkCloses(false);
    });
    op("clk_readposter", [this] { readPoster(); });
    op("dialog_zediza4_beg", [this] { talkBegins(); });
    op("skip_dlg_zediza4", [this] {
      if (talk_->current() == 0) return;
      talk_->skip();
      talkCloses(true);
    });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    posterRead_ = false;
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level2::env(kEnv));
    if (!done(ctx_, "beg_level2")) {
      calls::cmn::lockInput(ctx_, true);
      // The items are in the bar before the room fades in.
      calls::cmn::callEventHandler(ctx_, "beg_level2_inv");
    } else if (!done(ctx_, "win_helping")) {
      calls::cmn::lockInput(ctx_, true);
    } else if (!done(ctx_, "opn_subway2aftermg")) {
      calls::cmn::lockInput(ctx_, true);
      scene().set(kRick, rt::Table{{prop::sequence, "func_get_paper"}, {prop::frame, 0}});
    } else if (done(ctx_, "clk_readposter")) {
      calls::cmn::lockInput(ctx_, true);
      scene().set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
    }
  }

  void open() override {
    opening();
    animLamp();
    // Drops are refused from the win until the poster's video has ended.
    if (done(ctx_, "win_helping") && !done(ctx_, "clk_readposter"))
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
  }

 private:
  void intoTheGame() {
    calls::cmn::showBbt(ctx_, "subway2_open");
    calls::cmn::lockInput(ctx_, false);
    calls::cmn::gotoRoom(ctx_, kGame);
  }

  void opening() {
    if (!done(ctx_, "beg_level2")) {
      calls::cmn::setEventDone(ctx_, "beg_level2");
      playSfx(ctx_, "aud_rm_subway2_anim_sand");
      kit::chain(ctx_, {kit::play(kSandman)}, [this, keep = this->self<RmSubway2>()] {
        calls::cmn::callEventHandler(ctx_, "beg_level2");
        intoTheGame();
        calls::interface_impl::showGlobalTask(ctx_);
      });
    } else if (!done(ctx_, "win_helping")) {
      intoTheGame();
    } else if (!done(ctx_, "opn_subway2aftermg")) {
      calls::cmn::setEventDone(ctx_, "opn_subway2aftermg");
      playSfx(ctx_, "aud_rm_subway2_rick_1");
      kit::chain(ctx_, {kit::play(kRick, "func_get_paper")},
                 [this, keep = this->self<RmSubway2>()] {
                   kit::playFree(ctx_, kRick, "func_anm_rick");
                   if (scene().exists(kDialog)) scene().attach(kDialog, kRoom);
                   kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kDialogFade)},
                              [this, keep = this->self<RmSubway2>()] { talkBegins(); });
                 });
    } else if (done(ctx_, "clk_readposter")) {
      calls::cmn::lockInput(ctx_, false);
      toTheScene(false);
    }
  }

  // The video into the getting-ready scene; after the poster's second click, the room goes
  // black and the story's beat is raised at its end.
  void toTheScene(bool firstTime) {
    calls::cmn::stopAllEnv(ctx_);
    std::weak_ptr<RmSubway2> weak = this->self<RmSubway2>();
    calls::cmn::playFullscreenVideo(ctx_, kVideo,
                                    trigger("rm_subway2.video_end",
                                            [weak, firstTime] {
                                              if (auto me = weak.lock()) me->videoEnds(firstTime);
                                            }),
                                    level2::mus(kVideoMusic));
  }

  void videoEnds(bool firstTime) {
    if (firstTime) {
      scene().set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
      calls::common_impl::setCurrentDialog(ctx_, "");
      calls::cmn::callEventHandler(ctx_, "clk_readposter");
    }
    calls::cmn::gotoRoom(ctx_, kScene);
  }

  // The poster opens the note; the note starts the video. Which of the two is shown is not
  // saved: after a reload the poster opens the note again.
  void readPoster() {
    calls::cmn::lockInput(ctx_, true);
    auto keep = this->self<RmSubway2>();
    if (!posterRead_) {
      posterRead_ = true;
      kit::setHintField(ctx_, "clk_readposter", "use_place", kNote);
      scene().setProp(kPoster, prop::input, false);
      scene().setProp(kNote, prop::input, true);
      playSfx(ctx_, "aud_rm_subway2_paper_1");
      kit::chain(ctx_, {kit::fade(kNote, 0, 1, kNoteFade)}, [this, keep] {
        calls::cmn::lockInput(ctx_, false);
        calls::cmn::showBbt(ctx_, "subway2_note");
      });
      return;
    }
    calls::cmn::setEventDone(ctx_, "clk_readposter");
    scene().setProp(kNote, prop::input, false);
    playSfx(ctx_, "aud_rm_subway2_paper_2");
    kit::chain(ctx_, {kit::fade(kNote, 1, 0, kNoteFade)}, [this, keep] {
      calls::cmn::lockInput(ctx_, false);
      toTheScene(true);
    });
  }

  // One loop on one animation and one timer: each start replaces what an earlier one left.
  void animLamp() {
    ctx_.pf.timers.stop(kLampTimer);
    std::weak_ptr<RmSubway2> weak = this->self<RmSubway2>();
    const rt::Value end = trigger("rm_subway2.lamp_end", [weak] {
      if (auto me = weak.lock()) me->lampPause();
    });
    auto& s = scene();
    if (!s.exists(kLamp)) return;
    s.set(kLamp, rt::Table{{prop::frame, 0}});
    if (!ctx_.pf.anim.playSequence(kLamp, s.getProp(kLamp, prop::sequence).toString(), end))
      lampPause();
  }

  void lampPause() {
    const auto pause = ctx_.rt.random().range(kLampPauseMin, kLampPauseMax);
    std::weak_ptr<RmSubway2> weak = this->self<RmSubway2>();
    widget::kit::armTimer(ctx_, kLampTimer, static_cast<double>(pause),
                          trigger("rm_subway2.anim_lamp",
                                  [weak] {
                                    if (auto me = weak.lock()) me->animLamp();
                                  }),
                          kRoom);
  }

  // ---- Zediza's fourth conversation ----

  // The caller holds the lock; the conversation releases it.
  void talkBegins() { talk_->start(1); }

  // After the last continue and after a skip alike: Rick's closing, then the end state.
  void talkCloses(bool skipped) {
    if (!skipped) talk_->finish(kClosingVoiceFade);
    playSfx(ctx_, "aud_rm_subway2_rick_2");
    kit::chain(ctx_, {kit::play(kBody, "func_rick_1_2")},
               [this, keep = this->self<RmSubway2>(), skipped] {
                 if (skipped)
                   calls::cmn::lockInput(ctx_, false);
                 else
                   calls::interface::interfaceSetInput(ctx_, true);
                 calls::cmn::callEventHandler(ctx_, "opn_subway2aftermg");
                 calls::cmn::showBbt(ctx_, "subway2_after_dialog");
                 scene().setProp(kBody2, prop::frame, 0);
               });
  }

  std::shared_ptr<talk::Conversation> talk_;
  bool posterRead_ = false;
};

}  // namespace

}  // namespace level2::subway2

void registerRmSubway2(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::subway2::RmSubway2>(ctx, assetPath, name);
}

}  // namespace qv
