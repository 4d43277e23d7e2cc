// The subway: the room module on the chapter-content toolkit, hosting the old carriage's panel,
// with its entering (the scare, Zediza's pentagram, the outro after the mirror), the lamp
// flicker, the semaphore's switch, the booth's panel note, Zediza's second conversation and its
// sequel after the bracelet, and the switch to chapter 2.
#include "levels/level1/rm_subway/rm_subway.h"

#include <memory>

#include "levels/common/chapter_start.h"
#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_subway/oldcarriage.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace level1::subway {

namespace {

using kit::done;
using rt::trigger;

constexpr const char* kMusic = "aud_mus_env_4_mus";
constexpr const char* kOutro = "assets/levels/level1/rm_subway/vid_lvl1outro";
const std::string kOutroMusic = level1::mus("aud_vid_lvl1outro_mus");
const std::string kOutroVoice = level1::voc("aud_vid_lvl1outro_voc");
constexpr const char* kNextChapter = "level2";
constexpr const char* kNextStartRoom = "rm_subway2";
constexpr int kNextStart = 2;  // chapter 2 begins afresh
constexpr const char* kBody = "anm_subway_dialog_zediza2_body";
constexpr const char* kBody2 = "anm_subway_dialog_zediza2_body_2";
constexpr const char* kLamp = "anm_subway_lamp";
constexpr const char* kLampRed = "anm_subway_lamp_red";
constexpr const char* kLampTimer = "tmr_subway_timer_lamps";
constexpr const char* kTumbler = "spr_semaphore_tumbler";
// Both lights fade together with the tumbler's swing in turnSemaphore, each in a chain of its own.
constexpr const char* kSemaphoreLights[] = {"anm_semaphore_bulb_light",
                                            "anm_semaphore_bulb_light_outside"};
constexpr const char* kBoothPanel = "obj_booth_panel";
constexpr int kMorph = 5;
constexpr double kFade = 0.5;
constexpr double kClosingVoiceFade = 0.5;
constexpr double kSwitchTime = 0.3;
// The tumbler rests at +0.25 when on and at -0.25 when off, so a turn swings it by 0.5 within
// kSwitchTime.
constexpr double kTumblerOn = 0.25;
// The lamps flicker again after a whole number of seconds drawn from this range.
constexpr int kLampPauseMin = 3;
constexpr int kLampPauseMax = 7;
// Zediza's phrases: the first is dialogue 2, the other two its sequel after the bracelet.
constexpr int kSecondTalk = 1;
constexpr int kSequel = 2;
constexpr int kSequelLast = 3;

// An object that is not in the scene is passed over, so callers need no check of their own.
void setOpacity(Context& ctx, const std::string& object, double opacity) {
  if (ctx.pf.scene.exists(object)) ctx.pf.scene.set(object, rt::Table{{prop::opacity, opacity}});
}

// Phrases count from 1 to match kSecondTalk, kSequel and kSequelLast. Phrases 1 and 3 carry
// `closes`, and they are the two endings that closing() tells apart; phrase 2 has neither a timer
// nor `closes`, because phrase 3 belongs to the same talk.
talk::Config zediza() {
  talk::Config c{.module = kRoom,
                 .place = "subway",
                 .speaker = "zediza2",
                 .headGroup = "obj_subway_dialog_zediza2_head",
                 .head = "anm_subway_dialog_zediza2_head",
                 .timer = "tmr_subway_dialog_zediza2_timer"};
  c.phrases = {
      {.line = "dlg_zediza2_phrase_1",
       .voice = voc("aud_1lvl_zediza_5_voc"),
       .cutVoice = false,
       .lipsync = "vid_subway_dialog_zediza2_lipsync1",
       .timer = 6,
       .closes = true},
      {.line = "dlg_zediza2_phrase_2",
       .voice = voc("aud_1lvl_rick_6_voc"),
       .head = 1,
       .extra = [](Context& ctx) { kit::playFree(ctx, kBody, "func_zediza_anm"); }},
      {.line = "dlg_zediza2_phrase_3",
       .voice = voc("aud_1lvl_zediza_6_voc"),
       .lipsync = "vid_subway_dialog_zediza2_lipsync2",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 13,
       .closes = true},
  };
  return c;
}

// Saved events decide what an entry plays: preOpen() sets the room up and takes the lock, then
// open() starts the matching sequence, which releases it. Sequences in progress capture
// shared_from_this() and so keep the module alive until they end. The lamp loop, the outro's
// trigger and the talk's closing hold a weak pointer instead and do nothing once the module is
// gone.
class RmSubway : public kit::RoomModule {
 public:
  explicit RmSubway(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level1::subway::declaration>()),
        carriage_(std::make_shared<level1::subway::OldCarriage>(ctx)),
        talk_(std::make_shared<talk::Conversation>(ctx, zediza())) {
    hosts({carriage_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    talk_->bind(op);
    // talk_ belongs to this module, so a strong pointer in its callback would form a cycle and
    // neither would be freed.
    std::weak_ptr<RmSubway> weak = self<RmSubway>();
    talk_->onClose([weak](int phrase) {
      if (auto me = weak.lock()) me->talkCloses(phrase, false);
    });
    op("anim_drawing", [this] { animDrawing(); });
    op("use_zedizasbracelet", [this] { useBracelet(); });
    op("get_historytextbook", [this] { takeTextbook(); });
    op("clk_semaphoreswitch", [this] { semaphoreSwitch(); });
    op("open_booth_panel",
       [this] { calls::cmn::showNote(ctx_, kBoothPanel, sfx("aud_zz_booth_click_take")); });
    op("close_booth_panel",
       [this] { calls::cmn::closeNote(ctx_, sfx("aud_zz_booth_click_drop")); });
    op("skip_dlg_zediza2", [this] { skipTalk(kSecondTalk); });
    // The second button passes the sequel's last phrase, which skipTalk accepts during phrase 2 as
    // well as phrase 3.
    op("skip_dlg_zediza2_2", [this] { skipTalk(kSequelLast); });
  }

  void open() override {
    opening();
    animLamp();
  }

  // Undoes the setCurrentDialog of preOpen() under the same condition; once the textbook is taken
  // there is nothing to clear here.
  void close() override {
    if (zedizaWaits()) calls::common_impl::setCurrentDialog(ctx_, "");
  }

  // The rows that lead into the module's own state and sequences.
  std::vector<kit::RowHooks> rowHooks() override {
    // The shoe's hook runs before its row and must call `next` for the row to go on; the mirror's
    // hook runs last and starts the chapter's end.
    return {
        {.event = "use_shoe", .leadIn = {[this](Context&, std::function<void()> next) {
                                switchOffFirst(std::move(next));
                              }}},
        {.event = "use_mysteriousmirror", .last = [this](Context&) { chapterEnd(); }},
    };
  }

 private:
  // The switch's position lives only in semaphoreOn_ and not in the saved state, so each init
  // starts with it off.
  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    initSubroom();
    semaphoreOn_ = false;
  }

  void initSubroom() {
    // Leaving the booth with the note still open closes it too; false stands where the panel's own
    // button passes a sound.
    zone(level1::subway::kBooth).on(hook::kClose, [this] { calls::cmn::closeNote(ctx_, false); });
    carriage_->host(zone(level1::subway::kOldcarriage));
  }

  // Zediza stands in her group until she has handed over the textbook.
  bool zedizaWaits() { return done(ctx_, "opn_subway") && !done(ctx_, "get_historytextbook"); }

  // The tests here mirror those in opening(). Each case that takes the lock has its release there:
  // the first visit in talkBegins(), the drawing at its animation's end, the outro just before it
  // starts. A case added to one method needs its counterpart in the other.
  void preOpen() override {
    if (!done(ctx_, "opn_subway")) {
      calls::cmn::lockInput(ctx_, true);
      calls::cmn::stopAllMus(ctx_);
    }
    if (done(ctx_, "win_ancienttablet") && !done(ctx_, "opn_subwayaftertablet")) {
      calls::cmn::lockInput(ctx_, true);
      // The drawing figure replaces the standing one until animDrawing() has played; its end shows
      // the standing one again.
      setOpacity(ctx_, "anm_subway_zediza", 0);
      setOpacity(ctx_, "anm_subway_zediza_drawing", 1);
    }
    // On coming back with the switch left on, the light is shown again, red or not by the present
    // state of the power.
    if (semaphoreOn_) setOpacity(ctx_, semaphoreLight(), 1);
    if (done(ctx_, "use_mysteriousmirror")) {
      calls::cmn::lockInput(ctx_, true);
      calls::cmn::stopAllEnv(ctx_);
      // With the mirror used, only the outro is left to play, so the room is blacked out and its
      // ambience is not started.
      scene().set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
    } else {
      kit::ambienceAlone(ctx_, kEnv);
    }
    if (zedizaWaits()) {
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
      // With the bracelet given and the textbook not yet taken, she goes back to the animation
      // that the sequel's closing starts.
      if (done(ctx_, "use_zedizasbracelet")) kit::playFree(ctx_, kBody2);
    }
    kit::playMorph(ctx_, kMorph);
  }

  // ---- entering ----

  void opening() {
    if (!done(ctx_, "opn_subway")) {
      scare();
    } else if (done(ctx_, "win_ancienttablet") && !done(ctx_, "opn_subwayaftertablet")) {
      animDrawing();
    } else if (done(ctx_, "use_mysteriousmirror")) {
      // The game was closed between the mirror and the switch.
      calls::cmn::lockInput(ctx_, false);
      outro();
    }
  }

  void scare() {
    // Set as the scare starts, so a game closed during it or the talk comes back to its end.
    calls::cmn::setEventDone(ctx_, "opn_subway");
    level1::playSfx(ctx_, "aud_rm_subway_scare");
    kit::playFree(ctx_, "anm_subway_zediza_red_screamer");
    // The music and Zediza's group wait for the scare's animation to end; the group then fades in
    // over half a second before she speaks. The lock from preOpen() holds through all of it.
    kit::chain(ctx_, {kit::play("anm_subway_scare")}, [this, keep = shared_from_this()] {
      calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kMusic));
      if (scene().exists(kDialog)) scene().attach(kDialog, kRoom);
      kit::chain(ctx_, {kit::fade(kDialog, 0, 1, kFade)},
                 [this, keep = shared_from_this()] { talkBegins(); });
    });
  }

  // The caller holds the lock.
  void animDrawing() {
    // Marked done at the start, while its handler runs only after the drawing. An entry after an
    // interruption therefore fails the test in preOpen() and does not play the drawing again.
    calls::cmn::setEventDone(ctx_, "opn_subwayaftertablet");
    level1::playSfx(ctx_, "aud_rm_subway_pentagram_draw");
    kit::chain(ctx_, {kit::play("anm_subway_zediza_drawing")}, [this, keep = shared_from_this()] {
      setOpacity(ctx_, "anm_subway_zediza", 1);
      calls::cmn::callEventHandler(ctx_, "opn_subwayaftertablet");
      calls::cmn::lockInput(ctx_, false);
    });
  }

  // One loop on one timer: each pass replaces what an earlier start left pending.
  void animLamp() {
    auto& s = scene();
    ctx_.pf.timers.stop(kLampTimer);
    // Read anew on each pass, so once the power is on the next pass stops the red lamp and goes on
    // with the other.
    const bool lit = done(ctx_, "clk_poweron");
    const std::string lamp = lit ? kLamp : kLampRed;
    const std::string other = lit ? kLampRed : kLamp;
    if (s.exists(other)) ctx_.pf.anim.stopSequence(other);
    std::weak_ptr<RmSubway> weak = self<RmSubway>();
    const rt::Value end = trigger("rm_subway.lamp_end", [weak] {
      if (auto me = weak.lock()) me->lampPause();
    });
    // A lamp that is missing, or whose sequence does not start, gives no end trigger. Going
    // straight to the pause keeps the loop alive, and the next pass tries again.
    if (!s.exists(lamp)) return lampPause();
    s.set(lamp, rt::Table{{prop::frame, 0}});
    if (!ctx_.pf.anim.playSequence(lamp, s.getProp(lamp, prop::sequence).toString(), end))
      lampPause();
  }

  // Closes the loop: animLamp() plays the lamp, its end trigger comes here, and the timer calls
  // animLamp() again.
  void lampPause() {
    const int pause = ctx_.rt.random().range(kLampPauseMin, kLampPauseMax);
    std::weak_ptr<RmSubway> weak = self<RmSubway>();
    // Without its timer the loop simply stops.
    widget::kit::armTimer(ctx_, kLampTimer, pause,
                          trigger("rm_subway.anim_lamp",
                                  [weak] {
                                    if (auto me = weak.lock()) me->animLamp();
                                  }),
                          kRoom);
  }

  // ---- the semaphore ----

  std::string semaphoreLight() {
    return done(ctx_, "clk_poweron") ? "spr_subway_semaphore_light"
                                     : "spr_subway_semaphore_light_red";
  }

  // The switch and its lights turned between the two positions; `next` when the last has.
  void turnSemaphore(bool on, std::function<void()> next) {
    const double from = on ? 0 : 1, to = on ? 1 : 0;
    // Turning on gives -0.25 to 0.25 and turning off gives 0.25 to -0.25, while the lights fade 0
    // to 1 or 1 to 0.
    const double angleFrom = on ? -kTumblerOn : kTumblerOn, angleTo = -angleFrom;
    std::vector<kit::Step> together = {
        kit::track(kTumbler, prop::angle, {{0, 0, {angleFrom}}, {kSwitchTime, 0, {angleTo}}})};
    for (const char* light : kSemaphoreLights)
      together.push_back(kit::fade(light, from, to, kSwitchTime));
    // All the steps last kSwitchTime, so the end of one can stand for all of them. It is copied
    // because pop_back destroys the element that back() refers to.
    const kit::Step last = together.back();
    together.pop_back();
    // Steps within one chain follow each other; a separate chain for each makes them run side by
    // side.
    for (auto& step : together) kit::chain(ctx_, {std::move(step)}, {});
    kit::chain(ctx_, {last}, std::move(next));
  }

  void semaphoreSwitch() {
    calls::cmn::lockInput(ctx_, true);
    const bool on = !semaphoreOn_;
    calls::cmn::playAudio(ctx_, chan::snd,
                          sfx(on ? "aud_zz_semaphore_click_1" : "aud_zz_semaphore_click_2"));
    // The new position is stored before the turn ends; the lock keeps a second press out until
    // then. The subway's own light changes only at the end.
    semaphoreOn_ = on;
    turnSemaphore(on, [this, keep = shared_from_this(), on] {
      setOpacity(ctx_, semaphoreLight(), on ? 1 : 0);
      calls::cmn::lockInput(ctx_, false);
    });
  }

  // The shoe's drop with the switch on: the semaphore goes off first; the flag stays.
  void switchOffFirst(std::function<void()> next) {
    // With the switch off already, `next` runs at once; otherwise it waits for the turn. Either
    // way it is called, and the shoe's row depends on that.
    if (!semaphoreOn_) return next();
    turnSemaphore(false, std::move(next));
  }

  // ---- Zediza ----

  void talkBegins() {
    // The room takes input again so the talk's buttons can be pressed, but the interface stays off
    // until the talk closes.
    calls::cmn::lockInput(ctx_, false);
    calls::interface::interfaceSetInput(ctx_, false);
    talk_->showButtons();
    talk_->say(kSecondTalk);
  }

  void useBracelet() {
    const talk::Handover h{.event = "use_zedizasbracelet",
                           .item = "inv_zedizasbracelet",
                           .place = kBraceletPlace,
                           .after = "opn_subway",
                           .group = kDialog,
                           .sound = sfx("aud_use_zedizasbracelet"),
                           .body = kBody,
                           .sequence = "func_bracelet_use"};
    // Marked done as she takes it, so a game closed during the sequel comes back to its end.
    if (talk::receive(ctx_, room(), h, [this, keep = shared_from_this()] { sequelBegins(); }))
      calls::cmn::setEventDone(ctx_, "use_zedizasbracelet");
  }

  void sequelBegins() {
    calls::cmn::lockInput(ctx_, false);
    calls::interface::interfaceSetInput(ctx_, false);
    talk_->showButtons();
    // The button must now call the sequel's skip: the first one passes kSecondTalk, which skipTalk
    // ignores once phrase 2 or 3 is current.
    talk_->rebindSkip("skip_dlg_zediza2_2");
    talk_->say(kSequel);
  }

  // What each conversation's closing plays, after a continue and after a skip alike.
  std::vector<kit::Step> closing(int phrase) {
    // After phrase 1 the place for the bracelet fades in; after the sequel she hands something
    // over with a sound.
    if (phrase == kSecondTalk) return {kit::fade(kBraceletPlace, 0, 1, kFade)};
    return {kit::run([](Context& ctx) { level1::playSfx(ctx, "aud_rm_subway_take_stuff"); }),
            kit::play(kBody, "func_zediza_get")};
  }

  void talkCloses(int phrase, bool skipped) {
    // On a skip, skipTalk() has already called talk_->skip(), so only a talk that ran its course
    // is finished here.
    if (!skipped) talk_->finish(kClosingVoiceFade);
    kit::chain(ctx_, closing(phrase), [this, keep = shared_from_this(), phrase, skipped] {
      if (skipped)
        calls::cmn::lockInput(ctx_, false);
      else
        calls::interface::interfaceSetInput(ctx_, true);
      // She stays, and drops stay refused but for what she waits for.
      if (phrase == kSecondTalk) {
        // scare() only marked this event done; its handler runs here, once the talk has closed.
        calls::cmn::callEventHandler(ctx_, "opn_subway");
        calls::cmn::showBbt(ctx_, "subway_open");
      } else {
        calls::cmn::callEventHandler(ctx_, "use_zedizasbracelet_end");
        calls::cmn::showBbt(ctx_, "subway_after_dialog");
        kit::playFree(ctx_, kBody2);
      }
    });
  }

  // Each skip button ends only its own conversation.
  void skipTalk(int lastPhrase) {
    const int now = talk_->current();
    // With lastPhrase 3 and phrase 2 current, the press counts and the talk closes as phrase 3.
    // With lastPhrase 1 it counts only during phrase 1.
    const bool mine = lastPhrase == kSecondTalk ? now == kSecondTalk : now >= kSequel;
    if (!mine) return;
    talk_->skip();
    talkCloses(lastPhrase, true);
  }

  void takeTextbook() {
    const char* event = "get_historytextbook";
    // Only the Inv and Mid parts run now. The End part waits until she has left, and a refused
    // take stops here with nothing begun.
    if (!kit::takeByHand(room(), ctx_, event, {kit::PartKind::Inv, kit::PartKind::Mid})) return;
    talk::leave(ctx_, kDialog, [this, keep = shared_from_this(), event] {
      room().fire(event, kit::PartKind::End);
    });
  }

  // ---- the chapter end ----

  void chapterEnd() {
    // The mirror's row gets here with a zone possibly open, so that is closed first; opening()
    // goes straight to outro().
    calls::common::closeSubRoom(ctx_);
    outro();
  }

  void outro() {
    calls::cmn::stopAllEnv(ctx_);
    std::weak_ptr<RmSubway> weak = self<RmSubway>();
    calls::cmn::playFullscreenVideo(ctx_, kOutro,
                                    trigger("rm_subway.outro_end",
                                            [weak] {
                                              if (auto me = weak.lock()) me->toChapter2();
                                            }),
                                    kOutroMusic, kOutroVoice);
  }

  void toChapter2() {
    // Blackens the room so that its picture does not return between the video's end and the
    // switch.
    scene().set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
    calls::common::levelSwitch(ctx_, kNextChapter, kNextStart);
    chapter::recordChapterStart(ctx_, "rm_subway", kNextChapter, kNextStartRoom);
  }

  std::shared_ptr<level1::subway::OldCarriage> carriage_;
  std::shared_ptr<talk::Conversation> talk_;
  // True while the switch is on. switchOffFirst() turns the picture off without changing it.
  bool semaphoreOn_ = false;
};

}  // namespace

}  // namespace level1::subway

void registerRmSubway(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::subway::RmSubway>(ctx, assetPath, name);
}

}  // namespace qv
