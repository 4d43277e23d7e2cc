// The duel of the video game: the player's presses and releases, the opponent's moves with their
// hold times, the blows with the pips they blink out, the opponent's decisions on its one
// timer, the continuation, and the charging hums.
#include <algorithm>

#include "levels/level2/chapter_assets.h"
#include "levels/level2/mg_videogame/game.h"
#include "shared/calls/cmn.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv::level2::videogame {

namespace {

constexpr const char* kDecisionTimer = "tmr_videogame_enemy_timer";
constexpr const char* kHoldTimer = "tmr_videogame_enemy_timer_2";
constexpr const char* kDuelTimers[] = {
    kDecisionTimer, kHoldTimer, "tmr_videogame_stun_player_timer", "tmr_videogame_stun_enemy_timer",
    "tmr_videogame_timer_sfx_2"};
// The buttons' rest heights, and how far a pressed one sits below.
constexpr double kButtonsPos[] = {700, 660, 700};
constexpr double kButtonsPush = 15;
constexpr double kButtonMove = 0.2;
constexpr double kHumDelay = 0.6;
constexpr double kHover = 0.3;

const char* colour(int fighter) {
  return fighter == 1 ? "red" : "green";
}
// The robot's sequence of a move ("static", "punch", "shield_up" …).
std::string move(int fighter, const char* name) {
  return std::string("func_") + colour(fighter) + "_robot_" + name;
}
// The first or second sequence of a hold move, and of its icon.
std::string holdMove(int fighter, int num, bool second) {
  if (num == kShield) return move(fighter, second ? "shield_down" : "shield_up");
  return move(fighter, second ? "power_punch_2" : "power_punch");
}
// The icon's suffixes run backwards: "_1" plays as the move begins, "_0" as it is let go.
std::string holdIcon(int fighter, int num, bool second) {
  return std::string("func_") + colour(fighter) + "_icon_" + (num == kShield ? "shield" : "fist") +
         (second ? "_0" : "_1");
}
std::string hum(int side) {
  return side == kPlayer ? "aud_mg_videogame_2_1_loop" : "aud_mg_videogame_2_2_loop";
}
double restY(int num) {
  return kButtonsPos[num - 1];
}

}  // namespace

std::string humPath(int side) {
  return level2::sfx(hum(side));
}

// Seconds before the opponent answers, by the player's state when the decision is taken. Against a
// charge the draw of 1 to 3 is itself the delay, and counterMove uses the same draw again. An idle
// player gets 0, an answer at once.
double counterDelay(int row, int enemyHp, int draw) {
  switch (row) {
    case kShielding:
      return 2;
    case kPunching:
      // With 6 pips or fewer left the opponent answers a punch twice as fast.
      return enemyHp > 6 ? 1 : 0.5;
    case kCharging:
      return draw;
    default:
      return 0;
  }
}

// The row is the player's state when the decision was taken; the two "Then" values are read when
// the delay is over, so the answer can differ from what the row alone suggests.
int counterMove(int row, int playerStateThen, int playerHpThen, int draw) {
  switch (row) {
    case kShielding:
      return kShield;
    case kPunching:
      // unPressButton sets the player to kIdle, so one who let go during the delay is punched,
      // while one still in the punching state, or shielding by now, is met with a shield.
      return playerStateThen == kPunching || playerStateThen == kShielding ? kShield : kPunch;
    case kCharging:
      // Draw 3 against 9 pips is a power punch, against 5 pips a punch; with 3 pips left each draw
      // gives the power punch.
      if ((draw == 3 && playerHpThen > 8) || playerHpThen < 4) return kPowerPunch;
      return draw == 1 || draw == 3 ? kPunch : kShield;
    default:
      return draw == 1 ? kPunch : kPowerPunch;
  }
}

void MgVideogame::sequence(const std::string& object, const std::string& name,
                           std::function<void()> then) {
  scene().setProp(object, prop::frame, 0);
  ctx_.pf.anim.playSequence(
      object, name, then ? widget::action("mg_videogame.move", std::move(then)) : rt::Value());
}

void MgVideogame::iconShows(int fighter, const std::string& name) {
  scene().setProp(icon(fighter), prop::opacity, 1);
  sequence(icon(fighter), name, {});
}

void MgVideogame::idle(int fighter) {
  sequence(robot(fighter), move(fighter, "static"), {});
}

void MgVideogame::buttonsInput(bool on) {
  scene().setProp(kButtons, prop::input, on);
}

void MgVideogame::offerButtons() {
  if (live_) buttonsInput(true);
}

void MgVideogame::moveButton(int num, std::vector<pf::Key> keys) {
  ctx_.pf.anim.animate(button(num), pf::Channel::Y, std::move(keys), false, {});
}

void MgVideogame::armDecision(double seconds, std::function<void()> f) {
  widget::kit::armTimer(ctx_, kDecisionTimer, seconds,
                        widget::action("mg_videogame.decision", std::move(f)), "mg_videogame");
}

// The flag keeps a second call from starting the loop again. It also tells onClose and onOpen
// which hums to silence and bring back.
void MgVideogame::startHum(int side) {
  if (humOn(side)) return;
  humOn(side) = true;
  ctx_.pf.sound.play(chan::snd, humPath(side), true, 0);
}

void MgVideogame::stopHum(int side) {
  if (!humOn(side)) return;
  humOn(side) = false;
  ctx_.pf.sound.stop(chan::snd, humPath(side), kHumFade);
}

// Ends what is waiting on the listed timers, and clears their end triggers so that no old action
// stays attached. Robot sequences are not stopped: their end actions still run, and it is live_,
// cleared by the callers, that keeps those from landing a blow.
void MgVideogame::stopDuel() {
  for (const char* t : kDuelTimers) {
    ctx_.pf.timers.stop(t);
    scene().setProp(t, prop::endTrigger, rt::Value());
  }
  stopHum(kPlayer);
  stopHum(kEnemy);
}

void MgVideogame::pressButton(int num) {
  // A live duel also means that both fighters are chosen. The accessors index with fighter - 1
  // unchecked, so fighter 0 must not get past here.
  if (!live_) return;
  const int f = fighter(kPlayer);
  // While forbidden is set, checkHit takes nothing from this fighter. It is lifted when the punch
  // lands or the press sequence ends.
  forbidden(f) = true;
  if (!animProgress(kPlayer)) {
    if (num == kPunch) {
      // A punch shuts the buttons and its own end action does not reopen them; checkWin2 does,
      // after the opponent's turn, if the player holds nothing.
      buttonsInput(false);
      duelState(f) = kPunching;
      playSfx(ctx_, "aud_mg_videogame_1");
      auto keep = this->self<MgVideogame>();
      sequence(robot(f), move(f, "punch"), [keep, f] {
        keep->checkHit(kPlayer, 1);
        keep->idle(f);
      });
      const double y = restY(kPunch);
      // Down and up again in one move: from 700 to 715 at 0.2 s and back to 700 at 0.4 s.
      moveButton(kPunch,
                 {{0, 0, {y}}, {kButtonMove, 0, {y + kButtonsPush}}, {2 * kButtonMove, 0, {y}}});
    } else {
      startHold(kPlayer, num);
    }
  }
  // Comes last, so that the opponent reads the state the press has just set. An opponent who is
  // holding a move is left alone: its own release leads to checkWin2, which arms the next
  // decision.
  if (pressed(kEnemy) == 0 && !animProgress(kEnemy)) checkCounterAction();
}

// A shield raised or a charge begun, by either side; its press sequence's end lets the fighter
// be hit again and performs a release that came meanwhile.
void MgVideogame::startHold(int side, int num) {
  const int f = fighter(side);
  // Read before duelState changes below. It matters for the opponent's side, whose hold time
  // depends on what the player is doing at this moment.
  const int playerState = duelState(fighter(kPlayer));
  pressed(side) = num;
  animProgress(side) = true;
  // A release remembered from before this press is none of its own.
  unpressed(side) = false;
  scene().setProp(kCatcher, prop::input, true);
  auto keep = this->self<MgVideogame>();
  // The opponent's hold in seconds: a shield 2, or 4 against a charge; a charge 2, but 3 against a
  // shield and 1 against an idle player.
  double hold = 2;
  if (num == kShield) {
    playSfx(ctx_, "aud_mg_videogame_3");
    duelState(f) = kShielding;
    if (playerState == kCharging) hold = 4;
  } else {
    duelState(f) = kCharging;
    playSfx(ctx_, "aud_mg_videogame_2");
    for (int n = 1; n <= 2; ++n) {
      const std::string fx = robot(f) + "_fx_" + std::to_string(n);
      scene().attach(fx, "obj_videogame_robot_" + std::to_string(f) + "_fx_" + std::to_string(n));
      kit::playFree(ctx_, fx);
    }
    // The hum waits 0.6 s, so a charge let go early stays without one. Each side has its own timer
    // because both may charge at once.
    widget::kit::armTimer(
        ctx_, side == kPlayer ? "tmr_videogame_timer_sfx" : "tmr_videogame_timer_sfx_2", kHumDelay,
        widget::action("mg_videogame.hum",
                       [keep, side] {
                         // Everything is read afresh when the timer fires, as the charge may be
                         // broken or let go by then. The test for fighter 0 has to stand before
                         // duelState, which would index below its array.
                         const int fs = keep->fighter(side);
                         if (keep->live_ && fs != 0 && keep->duelState(fs) == kCharging &&
                             keep->pressed(side) == kPowerPunch)
                           keep->startHum(side);
                       }),
        "mg_videogame");
    if (playerState == kShielding) hold = 3;
    if (playerState == kIdle) hold = 1;
  }
  // Until this sequence ends animProgress is set, and a release in that time is only remembered in
  // unpressed.
  sequence(robot(f), holdMove(f, num, false), [keep, side] { keep->endPressSequence(side); });
  iconShows(f, holdIcon(f, num, false));
  if (side == kPlayer) {
    // The button stays down, as from 660 to 675, until unPressButton lifts it.
    moveButton(num, {{0, 0, {restY(num)}}, {kButtonMove, 0, {restY(num) + kButtonsPush}}});
  } else {
    // The opponent has no pointer to lift, so this timer is its release. If it fires before the
    // press sequence is over, endPressSequence performs the release later.
    widget::kit::armTimer(
        ctx_, kHoldTimer, hold,
        widget::action("mg_videogame.hold", [keep] { keep->enemyUnPressButton(); }),
        "mg_videogame");
  }
}

// animProgress must be cleared before the release is performed: with it still set, the release
// would merely be remembered again and the move would stay held.
void MgVideogame::endPressSequence(int side) {
  forbidden(fighter(side)) = false;
  animProgress(side) = false;
  if (!unpressed(side)) return;
  if (side == kPlayer) return unPressButton();
  enemyUnPressButton();
}

// Reached from the script, from the pointer leaving a held button, and from endPressSequence for a
// remembered release. Either the held move is let go now or the release is noted for later; in
// both cases the fighter counts as idle at once.
void MgVideogame::unPressButton() {
  const int f = fighter(kPlayer);
  if (!live_ || f == 0) {
    scene().setProp(kCatcher, prop::input, false);
    return;
  }
  buttonsInput(false);
  duelState(f) = kIdle;
  const int num = pressed(kPlayer);
  if (num != 0 && !animProgress(kPlayer)) {
    auto keep = this->self<MgVideogame>();
    // num is copied beforehand because letGo clears pressed. A lowered shield gives the buttons
    // back here, while a charge first resolves its blow of 2.
    letGo(kPlayer, [keep, f, num] {
      if (num == kShield) {
        keep->offerButtons();
        keep->forbidden(f) = false;
      } else {
        keep->checkHit(kPlayer, 2);
      }
      keep->idle(f);
    });
    const double y = scene().getProp(button(num), prop::y).num(restY(num) + kButtonsPush);
    moveButton(num, {{0, 0, {y}}, {kButtonMove, 0, {y - kButtonsPush}}});
  } else {
    offerButtons();
    // Nothing is held, or the press sequence still runs. In the second case endPressSequence finds
    // this flag and comes back; in the first it is stale, and the next startHold clears it.
    unpressed(kPlayer) = true;
    forbidden(f) = false;
  }
  scene().setProp(kCatcher, prop::input, false);
}

void MgVideogame::focusButton(int num, bool enter) {
  const widget::Track t = widget::fadeFromHere(ctx_, focus(num), enter ? 1 : 0, kHover, 2);
  ctx_.pf.anim.animate(focus(num), pf::Channel::Opacity, t.keys, false, {});
  setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  // Sliding off the held button counts as letting go of it, unless a release is already
  // remembered.
  if (!enter && live_ && pressed(kPlayer) == num && !unpressed(kPlayer)) unPressButton();
}

void MgVideogame::enemyPressButton(int num) {
  if (!live_) return;
  const int f = fighter(kEnemy);
  forbidden(f) = true;
  if (num != kPunch) return startHold(kEnemy, num);
  duelState(f) = kPunching;
  playSfx(ctx_, "aud_mg_videogame_1");
  auto keep = this->self<MgVideogame>();
  // The opponent's turn goes on from this end action: checkHit leads to checkWin2 whether the
  // punch lands or not, as long as the duel is live and the player has pips left.
  sequence(robot(f), move(f, "punch"), [keep, f] {
    keep->checkHit(kEnemy, 1);
    keep->idle(f);
  });
}

void MgVideogame::enemyUnPressButton() {
  if (!live_) return;
  const int f = fighter(kEnemy);
  duelState(f) = kIdle;
  const int num = pressed(kEnemy);
  // An early release lifts the protection and arms the next decision right away; the held move
  // itself is let go when its press sequence ends.
  if (num == 0 || animProgress(kEnemy)) {
    unpressed(kEnemy) = true;
    forbidden(f) = false;
    return checkWin2();
  }
  auto keep = this->self<MgVideogame>();
  letGo(kEnemy, [keep, f, num] {
    if (num == kPowerPunch) {
      keep->checkHit(kEnemy, 2);
    } else {
      keep->forbidden(f) = false;
      keep->checkWin2();
    }
    keep->idle(f);
  });
}

// A held move let go once its press sequence is over: the shield lowered or the charge struck,
// with `then` at the end of the robot's sequence.
void MgVideogame::letGo(int side, std::function<void()> then) {
  const int f = fighter(side);
  // Copied before pressed is cleared, since the sequence and icon below are chosen by it.
  const int num = pressed(side);
  pressed(side) = 0;
  unpressed(side) = false;
  if (num == kPowerPunch) {
    stopHum(side);
    playSfx(ctx_, "aud_mg_videogame_2_1");
  }
  sequence(robot(f), holdMove(f, num, true), std::move(then));
  iconShows(f, holdIcon(f, num, true));
}

// A charge broken by a blow: the robot strikes into nothing, and its button, still held (or
// its hold timer, still running), strikes again at the release.
void MgVideogame::chargeBroken(int side) {
  const int f = fighter(side);
  duelState(f) = kIdle;
  stopHum(side);
  sequence(robot(f), holdMove(f, kPowerPunch, true), {});
  iconShows(f, holdIcon(f, kPowerPunch, true));
}

// Settles a blow when the attacker's sequence ends. A forbidden defender loses nothing. An
// unshielded one loses the damage, and a charge is broken by it. A shield stops a punch of 1
// whole, but a power punch of 2 takes one pip through it and knocks it down.
void MgVideogame::checkHit(int attacker, int damage) {
  if (!live_) return;
  const int defender = attacker == kPlayer ? kEnemy : kPlayer;
  const int fa = fighter(attacker), fd = fighter(defender);
  forbidden(fa) = false;
  if (hp(fd) == 0) return;
  int lost = 0;
  if (!forbidden(fd)) {
    if (duelState(fd) != kShielding) {
      // Capped so that hp stops at 0: one pip against a damage of 2 loses 1.
      lost = std::min(damage, hp(fd));
      if (duelState(fd) == kCharging) chargeBroken(defender);
    } else if (damage == 2) {
      lost = 1;
      duelState(fd) = kIdle;
      sequence(robot(fd), holdMove(fd, kShield, true), {});
      iconShows(fd, holdIcon(fd, kShield, true));
    }
  }
  if (lost == 0) {
    // A blow without effect must still end the opponent's turn, or no further decision would be
    // armed.
    if (attacker == kEnemy) checkWin2();
    return;
  }
  const int before = hp(fd);
  hp(fd) = before - lost;
  // Saved as soon as the last pip is lost, after hp is updated because writeResult stores it; the
  // end sequence waits for the blink.
  if (hp(fd) == 0) writeResult(attacker == kPlayer ? kWon : kLost);
  auto keep = this->self<MgVideogame>();
  // Pips go out from the highest: at 7 pips a loss of 2 blinks pips 7 and 6 and leaves 5. Only the
  // first blink carries the follow-up, so it runs once.
  blink(fd, before, [keep, attacker] {
    if (attacker == kEnemy) return keep->checkWin2();
    if (keep->live_) keep->checkWin();
  });
  if (lost == 2) blink(fd, before - 1, {});
}

void MgVideogame::blink(int f, int n, std::function<void()> then) {
  ctx_.pf.anim.animate(pip(f, n), pf::Channel::Opacity,
                       {{0, 0, {1}},
                        {0.1, 0, {0.5}},
                        {0.2, 0, {0.8}},
                        {0.3, 0, {0.3}},
                        {0.4, 0, {0.6}},
                        {0.5, 0, {0}}},
                       false,
                       then ? widget::action("mg_videogame.blink", std::move(then)) : rt::Value());
}

void MgVideogame::checkCounterAction() {
  if (!live_) return;
  // The player's press replaces whatever the opponent had planned, so the pending decision is
  // stopped before a new one is taken.
  ctx_.pf.timers.stop(kDecisionTimer);
  const int row = duelState(fighter(kPlayer));
  int draw = 0;
  if (row == kIdle) draw = static_cast<int>(ctx_.rt.random().range(1, 2));
  if (row == kCharging) draw = static_cast<int>(ctx_.rt.random().range(1, 3));
  const double delay = counterDelay(row, hp(fighter(kEnemy)), draw);
  auto keep = this->self<MgVideogame>();
  // The row and the draw are fixed now, the player's state and pips are read when the delay is
  // over.
  auto act = [keep, row, draw] {
    if (!keep->live_) return;
    const int fp = keep->fighter(kPlayer);
    keep->enemyPressButton(counterMove(row, keep->duelState(fp), keep->hp(fp), draw));
  };
  if (delay <= 0) return act();
  armDecision(delay, act);
}

// The end of the opponent's turn: a decided duel goes to its end, otherwise the next decision is
// armed after 1.5 or 2.5 s at even odds. This keeps the opponent acting even when the player
// presses nothing.
void MgVideogame::checkWin2() {
  if (!live_) return;
  if (decided()) return checkWin();
  const double delay = ctx_.rt.random().range(1, 2) == 1 ? 1.5 : 2.5;
  auto keep = this->self<MgVideogame>();
  armDecision(delay, [keep] { keep->checkCounterAction(); });
  if (pressed(kPlayer) == 0 && !animProgress(kPlayer)) buttonsInput(true);
}

}  // namespace qv::level2::videogame
