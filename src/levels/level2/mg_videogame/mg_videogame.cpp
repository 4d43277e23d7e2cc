// The video game's screens on the minigame frame: the start window, the fighter choice with the
// robots' intro, the saved result and its drawing, the reset and the skip from each screen, and
// the end sequence with its result window. The duel itself is duel.cpp.
#include "levels/level2/mg_videogame/mg_videogame.h"

#include <cmath>

#include "levels/level2/chapter_assets.h"
#include "levels/level2/mg_videogame/game.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace level2::videogame {

namespace {

constexpr const char* kTimer = "tmr_videogame_timer";
constexpr const char* kFinishWindow = "obj_videogame_finish_window";
constexpr double kIconFade = 0.3;
constexpr double kSkipPause = 0.5;
constexpr double kResultPause = 1.5;
// The fight view's groups, and where they stand out of the way.
constexpr double kHpAway = -200;
constexpr double kButtonsAway = 280;
constexpr double kSlide = 0.8;

std::string num(int n) {
  return std::to_string(n);
}

// A whole number of the saved record within [lo, hi]; anything else is `fallback`.
int savedWhole(const rt::Value& v, int lo, int hi, int fallback) {
  // A value that is no number becomes the fallback here. The finite and range tests come before
  // the cast, which is undefined for a double that does not fit an int. With bounds 1 and 2, a
  // saved 2 is taken while 1.5 and 3 give the fallback, which may itself lie outside the bounds.
  const double d = v.num(fallback);
  if (!std::isfinite(d) || std::floor(d) != d || d < lo || d > hi) return fallback;
  return static_cast<int>(d);
}

// Indexed by the result code in afterWin, so the order must follow the codes; the empty name
// stands for an undecided duel.
const char* const kWindows[] = {"", "won", "lost", "exit"};

}  // namespace

std::string robot(int fighter) {
  return "anm_videogame_robot_" + num(fighter);
}
std::string icon(int fighter) {
  return "anm_videogame_icon_" + num(fighter);
}
// The intro is an object of its own, shown in the robot's place until startDuel swaps the two.
std::string intro(int fighter) {
  return robot(fighter) + "_start";
}
std::string introSequence(int fighter) {
  return fighter == 1 ? "func_red_robot_start" : "func_green_robot_start";
}
std::string chooseControl(int fighter) {
  return "obj_videogame_choose_" + num(fighter);
}
std::string pip(int fighter, int n) {
  return "spr_videogame_hp_" + num(fighter) + "_" + num(n);
}
std::string button(int n) {
  return "spr_videogame_button_" + num(n);
}
std::string focus(int n) {
  return button(n) + "_focus";
}

// Once the game is won its buttons take no input, and the entry gate is deleted from the exit
// room.
mgframe::Config config() {
  return {
      .game = "videogame",
      .exitRoom = kExitRoom,
      .ambience = level2::env("aud_mg_videogame_env"),
      .music = common_audio::path("aud_talk_1_loop_mus"),
      .wonBoard = {kit::input(kButtons, false)},
      .wonExitRoom = {kit::del(kEntryGate)},
      .roomAfterWin = kExitRoom,
  };
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

// Numbers from the scripts are checked here because the methods behind them index with n - 1 and
// do not check again. A wrong fighter or button press is logged, a wrong focus is dropped
// silently.
void MgVideogame::installGame(const rt::Binder& op) {
  op("StartGame", [this] { startGame(); });
  op("ChooseFighter", [this](rt::Whole n) {
    if (n.value == 1 || n.value == 2) return chooseFighter(n.value);
    ctx_.pf.log.write("[warning] mg_videogame.ChooseFighter: no fighter numbered " +
                      std::to_string(n.value));
  });
  op("PressButton", [this](rt::Whole n) {
    if (n.value >= kPunch && n.value <= kPowerPunch) return pressButton(n.value);
    ctx_.pf.log.write("[warning] mg_videogame.PressButton: no button numbered " +
                      std::to_string(n.value));
  });
  op("UnPressButton", [this] { unPressButton(); });
  op("FocusButton", [this](rt::Whole n, double inout) {
    if (n.value >= kPunch && n.value <= kPowerPunch) focusButton(n.value, inout != 0);
  });
}

// humOn_ is left out on purpose of the sound: stopHum needs the flag to know that a loop is
// playing, and clears it when it stops the loop.
void MgVideogame::startValues() {
  gameStarted_ = false;
  choice_ = enemy_ = 0;
  hp_.fill(kHpMax);
  state_.fill(kIdle);
  forbidden_.fill(false);
  pressed_.fill(0);
  unpressed_.fill(false);
  animProgress_.fill(false);
  live_ = false;
  ending_ = false;
}

// Slot 1 is the result, slot 2 the pips by fighter, slot 3 the player's and the opponent's
// fighter. The two lists stay empty until writeResult fills them, and the readers below fall back
// to full pips and to no fighter.
rt::TablePtr MgVideogame::startingBoard() {
  return rt::newList({false, rt::newList({}), rt::newList({})});
}

int MgVideogame::result() const {
  auto s = state();
  return s ? savedWhole(s->get(1), kWon, kSkipped, kUndecided) : kUndecided;
}

// The pips count as well as the saved code, so a duel with one side at 0 is over even if there was
// no saved state to write to.
bool MgVideogame::decided() const {
  return result() != kUndecided || hp_[0] == 0 || hp_[1] == 0;
}

int MgVideogame::savedHp(int f) const {
  auto s = state();
  const rt::Value hps = s ? s->get(2) : rt::Value();
  return hps.isTable() ? savedWhole(hps.table()->get(f), 0, kHpMax, kHpMax) : kHpMax;
}

// 0 means no fighter, as after a skip from the start window, which saves 0 for both sides.
int MgVideogame::savedFighter(int side) const {
  auto s = state();
  const rt::Value pair = s ? s->get(3) : rt::Value();
  return pair.isTable() ? savedWhole(pair.table()->get(side), 1, 2, 0) : 0;
}

// Copies the pips and fighters as they stand at the call, so hp_ must be up to date first. A later
// call replaces the earlier result. Without a saved state nothing is written.
void MgVideogame::writeResult(int code) {
  auto s = state();
  if (!s) return;
  s->set(1, code);
  s->set(2, rt::newList({hp_[0], hp_[1]}));
  s->set(3, rt::newList({choice_, enemy_}));
}

void MgVideogame::fadeIcons() {
  for (int f = 1; f <= 2; ++f) kit::start(ctx_, kit::fade(icon(f), 1, 0, kIconFade));
}

// Draws one of three situations: a decided duel from its saved record, a running game left just as
// it stands, or the start window with the fight view's groups moved away.
void MgVideogame::drawScene() {
  auto& sc = scene();
  if (result() != kUndecided) {
    for (int f = 1; f <= 2; ++f) {
      sc.setProp(intro(f), prop::opacity, 0);
      sc.setProp(robot(f), prop::opacity, 1);
      // Pips 1 to the saved count are lit, so a fighter saved with 3 shows pips 1, 2 and 3.
      for (int n = 1; n <= kHpMax; ++n)
        sc.setProp(pip(f, n), prop::opacity, n <= savedHp(f) ? 1 : 0);
    }
    return;
  }
  // A running game keeps its robots, pips and windows while parked; drawing the start over it
  // would break what the fields still hold.
  if (gameStarted_) return;
  for (int f = 1; f <= 2; ++f) {
    sc.set(intro(f), rt::Table{{prop::opacity, 1}, {prop::frame, 0}});
    sc.setProp(robot(f), prop::opacity, 0);
  }
  sc.setProp(kHp, prop::y, kHpAway);
  sc.set(kButtons, rt::Table{{prop::y, kButtonsAway}, {prop::input, false}});
  sc.set(kStartWindow, rt::Table{{prop::opacity, 1}, {prop::input, true}});
}

// Puts back what a finished duel leaves behind: result windows hidden and rewound, robots idling
// unseen behind their intros, all pips lit. The start window and the groups' places are
// drawScene's part.
void MgVideogame::startScreen() {
  auto& sc = scene();
  for (const char* w : {"lost", "won", "exit", "finish"})
    sc.setProp(std::string("obj_videogame_") + w + "_window", prop::opacity, 0);
  // The finish window has no animation to rewind, so it is missing from this second list.
  for (const char* w : {"lost", "won", "exit"})
    sc.setProp(std::string("anm_videogame_") + w + "_window", prop::frame, 0);
  sc.set(kChooseWindow, rt::Table{{prop::opacity, 0}, {prop::input, false}});
  const char* const idle[] = {"func_red_robot_static", "func_green_robot_static"};
  for (int f = 1; f <= 2; ++f) {
    sc.set(intro(f), rt::Table{{prop::opacity, 1}, {prop::frame, 0}});
    sc.set(robot(f), rt::Table{{prop::opacity, 0}, {prop::frame, 0}});
    kit::playFree(ctx_, robot(f), idle[f - 1]);
    for (int n = 1; n <= kHpMax; ++n) sc.setProp(pip(f, n), prop::opacity, 1);
  }
}

// The duel is stopped as well as its fields reset, because startValues alone would leave timers
// armed and hums playing.
void MgVideogame::resetForReplay() {
  stopDuel();
  startValues();
  startScreen();
}

// A duel left through the exit gate stands still with the game parked; only its hums, which
// the sound player keeps, are silenced meanwhile and heard again on the way back.
void MgVideogame::onClose() {
  // The sound is stopped directly, not through stopHum, which would clear the flag that onOpen
  // needs to start it again.
  for (int side = kPlayer; side <= kEnemy; ++side)
    if (humOn(side)) ctx_.pf.sound.stop(chan::snd, humPath(side), kHumFade);
}

void MgVideogame::onOpen() {
  for (int side = kPlayer; side <= kEnemy; ++side)
    if (humOn(side)) ctx_.pf.sound.play(chan::snd, humPath(side), true, 0);
}

void MgVideogame::notSolved() {
  lock(false);
  buttonsInput(true);
}

// A skip can come when the last blow has already begun the end sequence, which must not start
// twice.
void MgVideogame::checkWinOnce() {
  if (!ending_) checkWin();
}

void MgVideogame::startGame() {
  if (gameStarted_) return;
  lock(true);
  // Set before the fades, so that a second click during them finds the game started and does
  // nothing.
  gameStarted_ = true;
  playSfx(ctx_, "aud_mg_videogame_enter");
  auto keep = this->self<MgVideogame>();
  kit::chain(ctx_, {kit::fade(kStartWindow, 1, 0, 0.5, 2), kit::fade(kChooseWindow, 0, 1, 0.3, 2)},
             [keep] {
               keep->lock(false);
               keep->scene().setProp(kStartWindow, prop::input, false);
               keep->scene().setProp(kChooseWindow, prop::input, true);
             });
}

// Takes a fighter once, between the start window and the duel. The lock set here is held through
// the intros and released by startDuel.
void MgVideogame::chooseFighter(int n) {
  if (!gameStarted_ || choice_ != 0) return;
  lock(true);
  choice_ = n;
  // The other of the two: 1 gives 2, and 2 gives 1.
  enemy_ = 3 - n;
  playSfx(ctx_, "aud_mg_videogame_chose");
  auto keep = this->self<MgVideogame>();
  kit::chain(ctx_, {kit::fade(kChooseWindow, 1, 0, 0.3, 2)}, [keep] {
    Context& c = keep->ctx_;
    c.pf.anim.animate(kHp, pf::Channel::Y, {{0, 2, {kHpAway}}, {kSlide, 0, {0}}}, false, {});
    c.pf.anim.animate(kButtons, pf::Channel::Y, {{0, 2, {kButtonsAway}}, {kSlide, 0, {0}}}, false,
                      {});
    playSfx(c, "aud_mg_videogame_chose_2");
    // Both intros run together, but the duel waits for the end of fighter 1's, whichever fighter
    // the player chose.
    kit::playFree(c, intro(2), introSequence(2));
    kit::chain(c, {kit::play(intro(1), introSequence(1))}, [keep] { keep->startDuel(); });
  });
}

void MgVideogame::startDuel() {
  lock(false);
  buttonsInput(true);
  auto& sc = scene();
  sc.setProp(kChooseWindow, prop::input, false);
  for (int f = 1; f <= 2; ++f) {
    sc.setProp(intro(f), prop::opacity, 0);
    sc.set(robot(f), rt::Table{{prop::opacity, 1}, {prop::frame, 0}});
  }
  live_ = true;
  auto keep = this->self<MgVideogame>();
  // The opponent moves first if the player does nothing for 2 s; a press before that stops this
  // timer and is answered instead.
  armDecision(2, [keep] { keep->checkCounterAction(); });
}

// Does nothing on the start window. Otherwise the input is locked here, and the branch taken
// unlocks it at the end of its own animation.
void MgVideogame::reset() {
  if (!gameStarted_) return;
  lock(true);
  if (choice_ == 0) return resetChoice();
  resetDuel();
}

void MgVideogame::resetChoice() {
  auto& sc = scene();
  sc.setProp(kChooseWindow, prop::input, false);
  sc.setProp(kStartWindow, prop::input, true);
  kit::start(ctx_, kit::fade(kChooseWindow, 1, 0, 0.3));
  // Without this startGame would refuse the next click. The other fields still hold their start
  // values, as no fighter was chosen.
  gameStarted_ = false;
  auto keep = this->self<MgVideogame>();
  // The start window stays at 0 for the 0.3 s in which the choice fades out, then comes up by 0.6
  // s.
  kit::chain(ctx_,
             {kit::track(kStartWindow, prop::opacity, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}})},
             [keep] { keep->lock(false); });
}

// The robots that hold a shield or a charge strike it out before the way back to the start.
void MgVideogame::resetDuel() {
  // Cleared before anything else: robot sequences already under way are not stopped, and with
  // live_ off their blows take no pips.
  live_ = false;
  stopDuel();
  const char* const strike[] = {"func_red_robot_power_punch_2", "func_green_robot_power_punch_2"};
  const char* const fist[] = {"func_red_icon_fist_0", "func_green_icon_fist_0"};
  bool holding = false;
  for (int f = 1; f <= 2; ++f) {
    if (duelState(f) != kShielding && duelState(f) != kCharging) continue;
    holding = true;
    kit::playFree(ctx_, robot(f), strike[f - 1]);
    scene().setProp(icon(f), prop::opacity, 1);
    kit::playFree(ctx_, icon(f), fist[f - 1]);
  }
  fadeIcons();
  auto keep = this->self<MgVideogame>();
  // With neither robot holding a move there is no strike to wait for; otherwise the way back
  // begins a second later.
  if (!holding) return returnToStart();
  kit::chain(ctx_, {kit::wait(kTimer, 1)}, [keep] { keep->returnToStart(); });
}

// Runs the opening backwards: robots fade into their intros, the pips slide from 0 to -200 and the
// buttons from 0 to 280. The buttons' slide is the one waited for.
void MgVideogame::returnToStart() {
  auto& sc = scene();
  for (int f = 1; f <= 2; ++f) {
    sc.setProp(intro(f), prop::frame, 0);
    kit::start(ctx_, kit::fade(intro(f), 0, 1, 0.5));
    kit::start(ctx_, kit::fade(robot(f), 1, 0, 0.5));
  }
  kit::start(ctx_, kit::fade(kStartWindow, 0, 1, 0.5));
  ctx_.pf.anim.animate(kHp, pf::Channel::Y, {{0, 2, {0}}, {kSlide, 0, {kHpAway}}}, false, {});
  auto keep = this->self<MgVideogame>();
  kit::chain(ctx_, {kit::track(kButtons, prop::y, {{0, 2, {0}}, {kSlide, 0, {kButtonsAway}}})},
             [keep] {
               keep->lock(false);
               // Left until now because endPressSequence looks up the fighter of its side even
               // when no duel is live, and would index below its arrays with fighter 0.
               keep->startValues();
               auto& s = keep->scene();
               const char* const idle[] = {"func_red_robot_static", "func_green_robot_static"};
               for (int f = 1; f <= 2; ++f) {
                 s.setProp(robot(f), prop::frame, 0);
                 kit::playFree(keep->ctx_, robot(f), idle[f - 1]);
                 // The pips are lit again only here, after the slide, so they are not seen
                 // refilling.
                 for (int n = 1; n <= kHpMax; ++n) s.setProp(pip(f, n), prop::opacity, 1);
               }
               s.setProp(kButtons, prop::input, false);
               s.setProp(kStartWindow, prop::input, true);
             });
}

void MgVideogame::skip() {
  lock(true);
  if (auto e = entry()) e->set("skip", 1);
  // Saved before the check, so that solved() finds a result even when no blow was struck, and
  // afterWin shows the skip's window instead of a winner.
  writeResult(kSkipped);
  live_ = false;
  stopDuel();
  fadeIcons();
  auto keep = this->self<MgVideogame>();
  // The window still open has to fade before the end sequence; during a duel there is none, and
  // the check follows at once.
  const char* window = !gameStarted_ ? kStartWindow : choice_ == 0 ? kChooseWindow : nullptr;
  if (!window) return checkWinOnce();
  scene().setProp(window, prop::input, false);
  kit::chain(ctx_, {kit::fade(window, 1, 0, 0.3)}, [keep] { keep->checkWinOnce(); });
}

// From here checkWinOnce does nothing, and moves still under way can no longer change pips or
// result.
void MgVideogame::onWin() {
  ending_ = true;
  live_ = false;
  forbidden_.fill(true);
  stopDuel();
  buttonsInput(false);
  fadeIcons();
}

void MgVideogame::afterWin(std::function<void()> winEnd) {
  // The saved code comes first. The pips are read only without one, when a decided duel has a side
  // at 0 and so its fighters are chosen; a skip from the first windows has no opponent to look up.
  const int r = result() != kUndecided ? result() : hp(fighter(kEnemy)) == 0 ? kWon : kLost;
  std::vector<kit::Step> steps;
  const char* const death[] = {"func_red_robot_fatality", "func_green_robot_fatality"};
  auto dies = [&](int f) {
    // A record without a usable fighter plays no death, and the sequence goes on to its window.
    if (f == 0) return;
    scene().setProp(robot(f), prop::frame, 0);
    steps.push_back(kit::play(robot(f), death[f - 1]));
  };
  // The effects' names are the other way round: "_win" is heard for the lost duel.
  if (r == kLost) {
    playSfx(ctx_, "aud_mg_videogame_win");
    dies(savedFighter(kPlayer));
  } else if (r == kWon) {
    playSfx(ctx_, "aud_mg_videogame_lost");
    dies(savedFighter(kEnemy));
  } else {
    steps.push_back(kit::wait(kTimer, kSkipPause));
  }
  // A skipped duel takes "exit", so its window is obj_videogame_exit_window and its animation
  // anm_videogame_exit_window.
  const std::string window = kWindows[r];
  auto keep = this->self<MgVideogame>();
  // The name is captured by value, as this step runs after the method has returned. The result's
  // window is made opaque while the finish window is yet to fade in.
  steps.push_back(kit::run([window](Context& c) {
    c.pf.scene.setProp("obj_videogame_" + window + "_window", prop::opacity, 1);
  }));
  steps.push_back(kit::fade(kFinishWindow, 0, 1, 0.3));
  if (r == kSkipped)
    steps.push_back(kit::run([](Context& c) { playSfx(c, "aud_mg_videogame_skip"); }));
  steps.push_back(kit::play("anm_videogame_" + window + "_window"));
  steps.push_back(kit::wait(kTimer, kResultPause));
  // winEnd is handed on as the chain's end action, so the frame's own ending waits for the death,
  // the window and the last pause of 1.5 s.
  kit::chain(ctx_, std::move(steps), std::move(winEnd));
}

}  // namespace level2::videogame

void registerMgVideogame(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::videogame::MgVideogame>(ctx, assetPath, name);
}

}  // namespace qv
