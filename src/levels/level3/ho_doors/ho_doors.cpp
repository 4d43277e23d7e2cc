/*
 * Runs chapter 3's door search as a three-stage scene: symbols 1 to 4, then 5 to 8, each found in
 * two copies on a scrolling strip, and last a door. In the story a talk and a click on the
 * held-out note come first, and until that click the gates refuse input; a replay skips both. The
 * screen, the finds and the opened doors live in one saved table from which pictures, gates and
 * hint markers are worked out, so handlers write the table before they refresh the view. Animated
 * steps such as a scroll lock input and give it back in the callback that ends their chain.
 */
#include "levels/level3/ho_doors/ho_doors.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/level3/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/scene.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"

namespace qv {

namespace level3::doors {

namespace {

using kit::fade;

constexpr const char* kStem = "doors";
constexpr const char* kModule = "ho_doors";
constexpr const char* kRuins = "rm_lvl3ruins";
constexpr const char* kSanctuary = "rm_sanctuary";
constexpr const char* kEntryGate = "gho_lvl3ruins_doors";
constexpr const char* kOpening = "opn_doors";
constexpr const char* kNote = "clk_zedizanotes";
constexpr const char* kStrip = "obj_doors_back";
constexpr const char* kTimer = "tmr_doors_timer";
constexpr const char* kTaskPictures = "obj_doors_tasks_img";
constexpr const char* kSymbolsFly = "anm_doors_symbols";
constexpr const char* kFly = "func_symbols_fly";
constexpr int kFlyLastFrame = 400;

constexpr const char* kDialog = "obj_doors_dialog_zediza6";
constexpr const char* kBody = "anm_doors_dialog_zediza6_body";
constexpr const char* kHolding = "anm_doors_dialog_zediza6_body_2";
constexpr const char* kHead = "anm_doors_dialog_zediza6_head";
constexpr const char* kHeadHolding = "obj_doors_dialog_zediza6_head_2";
constexpr const char* kLipsync = "vid_doors_dialog_zediza6_lipsync1";
constexpr const char* kDialogTimer = "tmr_doors_dialog_zediza6_timer";
constexpr const char* kNotePicture = "spr_doors_dialog_zediza6_note";

constexpr const char* kTalkMusic = "aud_talk_1_loop_mus";
constexpr const char* kTakeSound = "aud_game_ho_take_";

constexpr double kDialogFadeIn = 0.5;
constexpr double kNoteFade = 0.6;
constexpr double kStripFade = 0.5;
constexpr double kScrollTime = 1;
constexpr double kFoundFade = 0.3;
constexpr double kStageUnlock = 1;
constexpr double kWinDelay = 1;
constexpr double kGateFade = 1.4;
constexpr double kParkY = 360;
// The gates' blinking runs on a one-shot timer of the level's own, so that it ends with the
// level, wherever the player has gone since.
constexpr const char* kBlinkTimer = "tmr_doors_gates_blink";

// The gates' blinking, step by step: each step runs only while `next_step` names it, so a
// restart by `SetGates` takes over a cycle under way.
struct BlinkStep {
  const char* name;
  const char* next;
  double after;  // seconds to the next step
};
// The waits add up to an eight-second cycle: 1.5 + 1.5 + 1.5 + 3.5. With a fade of 1.4 seconds, a
// gate begins to glow at 0, is fully lit from 1.4 to 3 and is dark from 4.4 until the next round.
// blink() acts by position, lighting at index 0 and darkening at index 2, so a row added or moved
// here needs a change there too.
constexpr BlinkStep kBlink[] = {
    {"light_on", "light_wait_on", 1.5},
    {"light_wait_on", "light_off", 1.5},
    {"light_off", "light_wait_off", 1.5},
    {"light_wait_off", "light_on", 3.5},
};

std::string n(int i) {
  return std::to_string(i);
}
std::string sprite(int s, int c) {
  return "spr_doors_symbol" + n(s) + n(c);
}
std::string foundMark(int s, int c) {
  return sprite(s, c) + "_found";
}
std::string marker(int s, int c) {
  return "obj_doors_symbol" + n(s) + n(c);
}
std::string task(int s) {
  return "symbol" + n(s);
}
std::string taskPicture(int s) {
  return "spr_doors_symbol" + n(s) + "_task_img";
}
std::string taskCount(int s) {
  return "txt_doors_symbol" + n(s) + "_task_img_count";
}
std::string door(int d) {
  return "obj_doors_door" + n(d);
}
std::string doorAnim(int d) {
  return "anm_doors_door" + n(d);
}
std::string gate(int g) {
  return "obj_doors_gate_" + n(g);
}
std::string gateFocus(int g) {
  return "spr_doors_gate_" + n(g) + "_focus";
}
// The symbols a stage asks for: 1 to 4 in stage 1, 5 to 8 in stage 2.
int firstSymbol(int stage) {
  return stage == 1 ? 1 : 5;
}
double backPos(int screen) {
  // Screens count from 1, and a 0 would wrap to a huge index. Callers pass screen(), which is held
  // in range, or a target that clickGate has checked.
  return kBackPos[static_cast<std::size_t>(screen - 1)];
}
const level3::doors::Copy& copyOf(int s, int c) {
  // Both numbers count from 1: symbol 5, copy 2 is kCopies[4][1]. The caller keeps them in range.
  return kCopies[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(c - 1)];
}

// A whole number from a code string inside [lo, hi], or 0.
int wholeIn(double v, int lo, int hi) {
  // 0 stands for a refusal, so lo has to be above 0. With lo 1 and hi 8, 3.0 gives 3, while 2.5, 9
  // and NaN give 0.
  return std::floor(v) == v && v >= lo && v <= hi ? static_cast<int>(v) : 0;
}

// The single phrase also closes the talk, so start(1) plays the whole conversation and its end
// leads to handOver.
talk::Config dialogue() {
  return {.module = kModule,
          .place = kStem,
          .speaker = "zediza6",
          .headGroup = kHeadHolding,
          .head = kHead,
          .timer = kDialogTimer,
          .phrases = {{.line = "dlg_zediza6_phrase_1",
                       .voice = level3::voc("aud_3lvl_zediza_5_voc"),
                       .lipsync = kLipsync,
                       .timer = 9.5,
                       .closes = true}}};
}

// The overrides fit the base scene's stages, panel and win to this level; the private part holds
// the saved state, the note, the strip, the markers and the finds. `note_` carries the events
// declared for the ruins, and `talk_` the one conversation.
class HoDoors : public hoframe::Scene {
 public:
  explicit HoDoors(Context& ctx)
      : Scene(ctx, level3::doors::config()),
        note_(std::make_shared<kit::Room>(ctx, kit::sharedView<level3::doors::declaration>())),
        talk_(std::make_shared<talk::Conversation>(ctx, dialogue())) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](double s, double c) { itemFound(s, c); });
    op("DoorFound", [this](double d) { doorFound(d); });
    op("ClickGate", [this](double g) { clickGate(g); });
    // Accepted but without effect: the gates' glow is driven by the blink timer instead.
    op("FocusGate", [](const rt::Value&, const rt::Value&) {});
    op(kNote, [this] { clickNote(); });
    op("skip_dlg_zediza6", [this] { skipDialogue(); });
    op("SetGates", [this] { setGates(); });
    // The gates' x depends on the wide-screen flag, so a display change places them again, which
    // also restarts the blinking.
    op(calls::scene::kDisplayChanged, [this] { setGates(); });
    talk_->bind(op);
    talk_->onClose([this](int) { handOver(false); });
  }

  void initScene() override {
    if (auto t = table()) {
      t->set("ho_hint_progress_names", rt::newList({kNote}));
      auto images = rt::newTable();
      for (int s = 1; s <= kSymbols; ++s) images->push(task(s));
      t->set("tasks_img", images);
      // No blink step bears this name, so nothing blinks until setGates names the first one.
      t->set("next_step", "start");
    }
    // The timer hangs from the level's root and may still be there when the scene is set up again,
    // hence the check.
    if (!scene().exists(kBlinkTimer))
      scene().create(kBlinkTimer, pf::ObjKind::Timer, pf::roots::kLevel);
    note_->declare();
  }

  // The screen in view, the found flags of both copies of each symbol, the opened doors.
  rt::TablePtr initialState() override {
    // The order is fixed by the readers below: entry 1 is the screen, 2 the found pairs, 3 the
    // doors. A new game starts on screen 2, and once symbol 3's second copy is found, the third
    // pair reads {0, 1}.
    auto pairs = rt::newTable();
    for (int s = 1; s <= kSymbols; ++s) pairs->push(rt::newList({0, 0}));
    return rt::newList({2, rt::Value(pairs), rt::Value(rt::newList({0, 0, 0}))});
  }

  void resetForReplay() override {
    // The door stage leaves both gates at opacity 0, and setGates restores only their place and
    // input.
    for (int g = 1; g <= 2; ++g) put(gate(g), {{prop::opacity, 1}});
  }

  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int st = currentStage();
    // Only door 1 is a task, though the other doors can be opened as well.
    if (st == 3) {
      addTask(list, "door", door(1));
      return list;
    }
    if (st != 1 && st != 2) return list;
    for (int s = firstSymbol(st); s < firstSymbol(st) + 4; ++s) {
      // Each task counts to 2, and each copy's marker is a hint place of its own. In stage 2 the
      // loop runs over symbols 5 to 8.
      auto hints = rt::newList({rt::newList({marker(s, 1)}), rt::newList({marker(s, 2)})});
      calls::interface::taskPanelTaskAdd(ctx_, list, task(s), 2, false, rt::Value(hints));
    }
    return list;
  }

  // Her note held out, or the search: whichever the story has reached. Her first words wait for
  // the scene's `Open`.
  void showPanel(const rt::TablePtr& list) override {
    if (replay() || calls::cmn::isEventDone(ctx_, kNote)) {
      Scene::showPanel(list);
      return;
    }
    if (calls::cmn::isEventDone(ctx_, kOpening)) holdOutTheNote();
  }

  // Zediza's first words begin once the scene is on screen, not as it is readied: the room switch
  // saves the profile between the two, and a game saved there with her opening marked done
  // would enter the scene again with her note held out and her words never said.
  void onOpen() override {
    if (replay() || calls::cmn::isEventDone(ctx_, kOpening) ||
        calls::cmn::isEventDone(ctx_, names().event) || currentStage() > 3)
      return;
    // Marked before the talk begins, so a game left in the middle of it returns to the held-out
    // note and does not play the talk again.
    calls::cmn::setEventDone(ctx_, kOpening);
    attach(kDialog, kModule);
    // This lock is given back by handOver, whether the talk runs to its end or is skipped.
    lock(true);
    holdOutTheNote();
    auto self = this->self<HoDoors>();
    kit::chain(ctx_, {fade(kDialog, 0, 1, kDialogFadeIn)}, [self] { self->talk_->start(1); });
  }

  void drawScene() override {
    const int st = currentStage();
    if (replay()) {
      // A replay can follow a finished search, so what the door stage and the finds left behind is
      // undone first: the hidden strip, the played animations, the doors' input and the found
      // marks.
      put(kStrip, {{prop::opacity, 1}, {prop::input, true}});
      for (const auto& o : {doorAnim(1), std::string(kSymbolsFly)}) put(o, {{prop::frame, 0}});
      for (int d = 1; d <= kDoors; ++d) put(door(d), {{prop::input, false}});
      for (int s = 1; s <= kSymbols; ++s)
        for (int c = 1; c <= 2; ++c) put(foundMark(s, c), {{prop::opacity, 0}});
      setGates();
      changeHint();
    }
    if (st < 3) {
      put(kStrip, {{prop::x, backPos(screen())}});
      for (int s = 1; s <= kSymbols; ++s) {
        const bool ofStage = s < firstSymbol(2) ? st == 1 : st == 2;
        for (int c = 1; c <= 2; ++c) {
          // In stage 2 the symbols of stage 1 are shown as found whatever their flags say; those
          // of the current stage follow their flags. So in stage 2 symbol 3 is marked in both
          // copies, symbol 6 only where it was found, and in stage 1 symbols 5 to 8 show no mark
          // and take no click.
          const bool shown = (s < firstSymbol(2) && st == 2) || (ofStage && found(s, c));
          put(sprite(s, c), {{prop::input, ofStage && !found(s, c)}});
          if (shown) put(foundMark(s, c), {{prop::opacity, 1}});
        }
      }
      // Before the note is taken the gates and markers are left alone, and clickNote sets them at
      // the end of its chain. A replay has already set them above.
      if (!replay() && calls::cmn::isEventDone(ctx_, kNote)) {
        setGates();
        changeHint();
      }
    } else if (st == 3) {
      for (int g = 1; g <= 2; ++g) put(gate(g), {{prop::opacity, 0}, {prop::input, false}});
      put(kStrip, {{prop::opacity, 0}, {prop::input, false}});
      // Loading into the door stage shows the flight at its last frame, where stageTransition
      // would have played it through.
      put(kSymbolsFly, {{prop::sequence, kFly}, {prop::frame, kFlyLastFrame}});
      for (int d = 1; d <= kDoors; ++d) {
        put(door(d), {{prop::input, !opened(d)}});
        // A door opened before the level load stands open, as its opening left it.
        if (opened(d)) kit::runOps(ctx_, {kit::frameEnd(doorAnim(d))});
      }
    }
  }

  // The pictures of a stage left unfinished stay with the scene, not with the panel.
  void onClose() override {
    const int st = currentStage();
    if (st != 1 && st != 2) return;
    for (int s = firstSymbol(st); s < firstSymbol(st) + 4; ++s)
      attach(taskPicture(s), kTaskPictures);
  }

  // Each branch opens the targets of its stage, reports through `done` and gives input back. For
  // stage 2 that is at once, with a second's wait before the unlock; for the doors it waits until
  // the strip has faded and the symbols have flown.
  void stageTransition(int st, std::function<void()> done) override {
    auto self = this->self<HoDoors>();
    if (st == 2) {
      for (int s = firstSymbol(2); s <= kSymbols; ++s)
        for (int c = 1; c <= 2; ++c) {
          put(sprite(s, c), {{prop::input, true}});
          // Turns on every marker of the stage, in view or not; changeHint below then narrows them
          // to those the hint may point at.
          put(marker(s, c), {{prop::input, true}});
        }
      done();
      changeHint();
      kit::chain(ctx_, {kit::wait(kTimer, kStageUnlock)}, [self] { self->lock(false); });
      return;
    }
    kit::chain(ctx_,
               {fade(kStrip, 1, 0, kStripFade), kit::sound(sfx("aud_ho_doors_symbols_fly")),
                kit::play(kSymbolsFly, kFly)},
               [self, done = std::move(done)] {
                 // The doors take clicks only now, after the flight, and the gates go in the same
                 // step because there is no strip left to scroll.
                 for (int d = 1; d <= kDoors; ++d) self->put(door(d), {{prop::input, true}});
                 for (int g = 1; g <= 2; ++g)
                   self->put(gate(g), {{prop::opacity, 0}, {prop::input, false}});
                 // A level load draws the door stage with the strip refusing input too.
                 self->put(kStrip, {{prop::input, false}});
                 self->lock(false);
                 done();
               });
  }

  // Once: to the sanctuary a second after the last find (story), or the result window (replay).
  void win() override {
    if (!beginWin()) return;
    if (replay()) {
      for (int d = 1; d <= kDoors; ++d) put(door(d), {{prop::input, false}});
      leaveToExitRoom();
      return;
    }
    // Written before the delay, so a game saved during that second already names the sanctuary as
    // its room.
    if (auto common = trackCommon(currentTrack(savedState(ctx_))))
      common->set("currentroom", kSanctuary);
    auto self = this->self<HoDoors>();
    kit::chain(ctx_, {kit::wait(kTimer, kWinDelay)}, [self] {
      calls::cmn::callEventHandler(self->ctx_, self->names().event);
      calls::cmn::gotoRoom(self->ctx_, kSanctuary);
    });
  }

 private:
  // ---- the saved state, read safely whatever a damaged profile holds ----
  rt::Value part(int i) const {
    // Without a state table this is an empty value, and the readers below fall back on their
    // defaults: screen 2, nothing found, no door open.
    auto st = state();
    return st ? st->get(i) : rt::Value();
  }
  int screen() const {
    // A missing number or one out of range, such as 0, becomes screen 2, the same as in a new
    // game. backPos indexes an array with this result, so the check must stay.
    const int s = static_cast<int>(part(1).num(2));
    return s >= 1 && s <= kScreens ? s : 2;
  }
  bool found(int s, int c) const { return part(2).get(s).get(c).num(0) == 1; }
  bool opened(int d) const { return part(3).get(d).num(0) == 1; }
  void setFound(int s, int c) {
    auto st = state();
    if (!st) return;
    auto pairs = rt::ensureTable(st, 2);
    rt::ensureTable(pairs, s)->set(c, 1);
  }
  void setOpened(int d) {
    if (auto st = state()) rt::ensureTable(st, 3)->set(d, 1);
  }
  void setScreen(int s) {
    if (auto st = state()) st->set(1, s);
  }

  // ---- the dialogue and the note ----
  void holdOutTheNote() {
    calls::common_impl::setCurrentDialog(ctx_, kDialog);
    kit::playFree(ctx_, kHolding);
  }

  void handOver(bool skipped) {
    // Reached from the talk's own close and from skipDialogue, which differ only in the flag. Both
    // end with the note held out and input free, ready for clickNote.
    auto self = this->self<HoDoors>();
    talk_->end({.effect = sfx("aud_ho_doors_zediza_notes"),
                .animation = {kit::play(kBody, "func_give_note")},
                .event = kOpening,
                .afterText = "doors_after_dialog"},
               skipped, [self] {
                 kit::playFree(self->ctx_, kHolding);
                 self->lock(false);
               });
  }

  void skipDialogue() {
    talk_->skip();
    handOver(true);
  }

  void clickNote() {
    // The event is recorded only when the chain below ends; until then the lock has to keep a
    // second click away.
    if (calls::cmn::isEventDone(ctx_, kNote)) return;
    lock(true);
    playSfx(ctx_, "aud_ho_doors_zedizanotes");
    calls::common_impl::setCurrentDialog(ctx_, "");
    auto self = this->self<HoDoors>();
    // Each key gives a time in seconds and the strip's x: still at 0 for the first half second,
    // -340 at 1, 340 at 2, back to 0 at 2.5. The fade alongside takes 0.5 seconds, so the strip is
    // fully visible before it moves.
    const std::vector<pf::Key> look = {
        {0, 0, {0}}, {0.5, 0, {0}}, {1, 2, {-340}}, {2, 2, {340}}, {2.5, 2, {0}}};
    kit::chain(ctx_,
               {fade(kDialog, 1, 0, kNoteFade), kit::sound(sfx("aud_ho_doors_anim_dirst")),
                kit::alongside(fade(kStrip, 0, 1, kStripFade)), kit::track(kStrip, prop::x, look)},
               [self] {
                 // The event has to be marked first: setGates asks searching(), which reads it in
                 // the story and would otherwise leave both gates without input.
                 calls::cmn::setEventDone(self->ctx_, kNote);
                 calls::cmn::callEventHandler(self->ctx_, kNote);
                 self->lock(false);
                 // Calls the base directly, because this class's showPanel held the panel back
                 // while the note was waiting.
                 self->Scene::showPanel(self->stagesTask());
                 self->setGates();
                 self->changeHint();
               });
  }

  // ---- the strip and its gates ----
  bool searching() const {
    const int st = currentStage();
    return (st == 1 || st == 2) && (replay() || calls::cmn::isEventDone(ctx_, kNote));
  }

  void setGates() {
    const bool wide = ctx_.pf.display.info().wide_screen;
    const bool on = searching();
    // Gate 1 leads to the lower screen and gate 2 to the higher, so each refuses input at its own
    // end of the strip. On a wide screen they move outwards, from 0 to -171 and from 1024 to 1196.
    put(gate(1), {{prop::x, wide ? -171 : 0}, {prop::input, on && screen() != 1}});
    put(gate(2), {{prop::x, wide ? 1196 : 1024}, {prop::input, on && screen() != kScreens}});
    for (int g = 1; g <= 2; ++g) {
      // A fade still running would go on writing the opacity, so it is stopped before the glow is
      // put out.
      ctx_.pf.anim.stop(gateFocus(g), pf::Channel::Opacity);
      put(gateFocus(g), {{prop::opacity, 0}});
    }
    blinkIn(0.1, kBlink[0].name);
  }

  // A step started anew replaces the one pending, which would have found itself no longer named.
  void blinkIn(double seconds, const char* step) {
    if (auto t = table()) t->set("next_step", step);
    auto self = this->self<HoDoors>();
    widget::kit::armTimer(
        ctx_, kBlinkTimer, seconds,
        rt::trigger(std::string(kModule) + "." + step, [self, step] { self->blink(step); }),
        kModule);
  }

  void blink(const char* step) {
    auto t = table();
    // Guards against a step that was overtaken. If setGates runs while light_wait_on is pending,
    // next_step becomes light_on, and a late light_wait_on finds another name here and ends
    // without arming anything.
    if (!t || t->get("next_step") != rt::Value(step)) return;
    for (std::size_t i = 0; i < std::size(kBlink); ++i) {
      if (std::string(kBlink[i].name) != step) continue;
      // The first step lights the gates that take input, the third puts them out.
      const bool on = i == 0, off = i == 2;
      for (int g = 1; g <= 2 && (on || off); ++g) {
        // The glow follows the input set by setGates: on screen 1 only gate 2 lights up. Before
        // the search both gates refuse input, and the cycle runs on with both dark.
        if (ctx_.pf.scene.exists(gate(g)) && ctx_.pf.scene.getProp(gate(g), prop::input).truthy())
          kit::start(ctx_, fade(gateFocus(g), on ? 0 : 1, on ? 1 : 0, kGateFade));
        else
          put(gateFocus(g), {{prop::opacity, 0}});
      }
      blinkIn(kBlink[i].after, kBlink[i].next);
      return;
    }
  }

  void clickGate(double g) {
    const int which = wholeIn(g, 1, 2);
    // From screen 2, gate 1 leads to 1 and gate 2 to 3. An invalid number makes `which` 0 and
    // would also count upwards here, so the test below rejects it by name as well as by range.
    const int from = screen(), to = from + (which == 1 ? -1 : 1);
    if (!which || to < 1 || to > kScreens) {
      ctx_.pf.log.write("[warning] ho_doors.ClickGate: no screen beyond gate " +
                        rt::formatNumber(g) + " from screen " + n(from) + "; ignored");
      return;
    }
    lock(true);
    // Stored before the scroll, so a load in the middle of it draws the strip at its destination.
    // The track therefore starts from `from` and not from screen(), which already gives the new
    // one.
    setScreen(to);
    playSfx(ctx_, "aud_ho_doors_changescreen");
    auto self = this->self<HoDoors>();
    kit::chain(
        ctx_,
        {kit::track(kStrip, prop::x, {{0, 2, {backPos(from)}}, {kScrollTime, 2, {backPos(to)}}})},
        [self] {
          self->changeHint();
          self->setGates();
          self->lock(false);
        });
  }

  // ---- the hint's markers ----
  // Every copy's marker at its place in view, or parked beside the gate towards its screen.
  void changeHint() {
    const bool wide = ctx_.pf.display.info().wide_screen;
    const int here = screen();
    const double right = wide ? 1130 : 960, left = wide ? -100 : 50;
    for (int s = 1; s <= kSymbols; ++s)
      for (int c = 1; c <= 2; ++c) {
        const auto& at = copyOf(s, c);
        // Places are given as seen on screen, while a marker's x is counted from the strip, so the
        // strip's own position is taken off. With the strip at -1000, a copy seen at 300 would get
        // a marker at 1300. A copy on a higher screen gets the right-hand place, one on a lower
        // screen the left.
        const double x = at.screen == here ? at.x : at.screen > here ? right : left;
        put(marker(s, c),
            {{prop::x, x - backPos(here)}, {prop::y, at.screen == here ? at.y : kParkY}});
      }
    setHintInput();
  }

  // The hint points at an unfound copy in view, else at the gate towards one.
  void setHintInput() {
    const int st = currentStage();
    if (st != 1 && st != 2) return;
    const int here = screen();
    // True while the current screen still holds an unfound copy of this stage. Both loops need the
    // whole answer before any marker is set, so they cannot be merged.
    bool leftHere = false;
    for (int s = firstSymbol(st); s < firstSymbol(st) + 4; ++s)
      for (int c = 1; c <= 2; ++c) leftHere |= copyOf(s, c).screen == here && !found(s, c);
    for (int s = firstSymbol(st); s < firstSymbol(st) + 4; ++s)
      for (int c = 1; c <= 2; ++c) {
        const bool inView = copyOf(s, c).screen == here;
        // With copies left here, only unfound ones in view qualify; with none left, only unfound
        // ones elsewhere, whose markers are parked by the gates. Found copies never qualify.
        put(marker(s, c), {{prop::input, !found(s, c) && inView == leftHere}});
      }
  }

  // ---- finds ----
  void itemFound(double sv, double cv) {
    const int s = wholeIn(sv, 1, kSymbols), c = wholeIn(cv, 1, 2);
    const int st = currentStage();
    const bool ofStage =
        (st == 1 && s >= 1 && s < firstSymbol(2)) || (st == 2 && s >= firstSymbol(2));
    // The order matters: found() is asked only once both numbers are known to be valid. In stage
    // 1, symbol 6 is refused as not asked for, and 2.5 as no symbol at all.
    const char* why = !s || !c      ? "is no symbol's copy"
                      : !ofStage    ? "is not asked for in this stage"
                      : found(s, c) ? "is found already"
                                    : nullptr;
    if (why) {
      ctx_.pf.log.write("[warning] ho_doors.ItemFound: " + rt::formatNumber(sv) + ", " +
                        rt::formatNumber(cv) + " " + why + "; ignored");
      return;
    }
    calls::cmn::playAudio(
        ctx_, chan::snd,
        common_audio::path(kTakeSound) + n(static_cast<int>(ctx_.rt.random().range(1, 3))));
    // The flag is set before the task is counted, since that count may complete the stage and
    // everything drawn afterwards reads the flags.
    setFound(s, c);
    put(sprite(s, c), {{prop::input, false}});
    calls::cmn::hoTaskFind(ctx_, marker(s, c), task(s), 0);
    kit::start(ctx_, fade(foundMark(s, c), 0, 1, kFoundFade));
    // The stage is read again instead of using `st`, because the find just counted may have moved
    // it on. The door stage has no markers to refresh.
    if (currentStage() != 3) setHintInput();
  }

  void doorFound(double dv) {
    const int d = wholeIn(dv, 1, kDoors);
    // A door opens once, and only in the last stage. The number is checked first, so opened() is
    // not asked about door 0.
    if (!d || currentStage() != 3 || opened(d)) {
      ctx_.pf.log.write("[warning] ho_doors.DoorFound: door " + rt::formatNumber(dv) +
                        " cannot open now; ignored");
      return;
    }
    playSfx(ctx_, "aud_ho_doors_click_door_" + n(d));
    // Saved before the animation plays, so a level loaded later finds the door open and drawScene
    // puts it at its end frame.
    setOpened(d);
    lock(true);
    put(door(d), {{prop::input, false}});
    auto self = this->self<HoDoors>();
    kit::chain(ctx_, {kit::play(doorAnim(d))}, [self] { self->lock(false); });
    // Any door opens with sound and animation, but only door 1 completes the task and with it the
    // search.
    if (d == 1) calls::cmn::hoTaskFind(ctx_, door(1), "door", 0);
  }

  std::shared_ptr<kit::Room> note_;
  std::shared_ptr<talk::Conversation> talk_;
};

}  // namespace

hoframe::Config config() {
  // A replay lists the tasks of all three stages: the symbols, each with its two markers, panel
  // picture and counter, and then the door.
  std::vector<hoframe::ReplayTask> tasks;
  for (int s = 1; s <= kSymbols; ++s)
    tasks.push_back({task(s), {marker(s, 1), marker(s, 2), taskPicture(s), taskCount(s)}, false});
  tasks.push_back({"door", {door(1)}, false});
  // The win effects change the ruins: the gate into this level goes, and the one to the sanctuary
  // appears with its glow. The ruins are also the exit room that a replay returns to.
  return {.stem = kStem,
          .exitRoom = kRuins,
          .stages = 3,
          .ambience = level3::env("aud_ho_doors_env"),
          .music = common_audio::path(kTalkMusic),
          .winAtOnce = true,
          .tasks = tasks,
          .winEffects = {kit::del(kEntryGate), kit::showWithInput("grm_lvl3ruins_sanctuary"),
                         kit::gateGlow("grm_lvl3ruins_sanctuary_focus")}};
}

// The events belong to the ruins, while the objects they change are in this level. The opening's
// operations leave Zediza as she stands after the talk: the talking body and lipsync gone, the
// figure with the note shown.
kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kRuins};
  d.events.push_back(kit::plain(kOpening,
                                {kit::attach(kDialog, kModule), kit::attach(kHead, kHeadHolding),
                                 kit::del(kBody), kit::del(kLipsync), kit::showWithInput(kDialog),
                                 kit::showWithInput(kHolding), kit::show(kHead)},
                                kit::kInstant));
  kit::EventDecl note{.name = kNote, .family = kit::Family::Plain};
  note.record = kit::HintRecord{
      .type = "click", .usePlace = kNotePicture, .zz = kModule, .zzGate = kEntryGate};
  // Both gates are switched on here whatever the screen. On the click, setGates runs after this
  // handler and takes input back from a gate with no screen beyond it.
  note.parts.push_back({.kind = kit::PartKind::Only,
                        .place = kModule,
                        .ops = {kit::del(kDialog), kit::showWithInput(kStrip), kit::input(gate(1)),
                                kit::input(gate(2))}});
  d.events.push_back(std::move(note));
  return d;
}

}  // namespace level3::doors

void registerHoDoors(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::doors::HoDoors>(ctx, assetPath, name);
}

}  // namespace qv
