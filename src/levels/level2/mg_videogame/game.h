// The video game's module, shared by its screens (mg_videogame.cpp) and its duel (duel.cpp).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/level2/mg_videogame/mg_videogame.h"

namespace qv::level2::videogame {

// Sides of the duel: the player's and the opponent's.
inline constexpr int kPlayer = 1;
inline constexpr int kEnemy = 2;

// A side's charging hum, looping while its charge lasts, and the fade it stops with.
std::string humPath(int side);
inline constexpr double kHumFade = 0.1;

class MgVideogame : public mgframe::Game {
 public:
  explicit MgVideogame(Context& ctx) : Game(ctx, level2::videogame::config()) {}

 protected:
  void installGame(const rt::Binder& op) override;
  void initGame() override { startValues(); }
  rt::TablePtr startingBoard() override;
  rt::TablePtr solvedBoard() override { return startingBoard(); }
  bool solved() override { return decided(); }
  void notSolved() override;
  void drawScene() override;
  void resetForReplay() override;
  void onOpen() override;
  void onClose() override;
  void reset() override;
  void skip() override;
  void onWin() override;
  void afterWin(std::function<void()> winEnd) override;

 private:
  // ---- screens (mg_videogame.cpp) ----
  void startGame();
  void chooseFighter(int num);
  void startDuel();
  void resetChoice();
  void resetDuel();
  void returnToStart();
  void startScreen();
  // The end sequence starts once; a check after it, or while no duel runs, changes nothing.
  void checkWinOnce();
  // The saved result and its record.
  int result() const;
  bool decided() const;
  void writeResult(int code);
  int savedHp(int fighter) const;
  int savedFighter(int side) const;
  void fadeIcons();

  // ---- the duel (duel.cpp) ----
  void pressButton(int num);
  void unPressButton();
  void focusButton(int num, bool enter);
  void enemyPressButton(int num);
  void enemyUnPressButton();
  void checkHit(int attacker, int damage);
  void checkCounterAction();
  void checkWin2();
  void startHold(int side, int num);
  void endPressSequence(int side);
  void letGo(int side, std::function<void()> then);
  void chargeBroken(int side);
  void blink(int fighter, int n, std::function<void()> then);
  void startHum(int side);
  void stopHum(int side);
  void stopDuel();
  void buttonsInput(bool on);
  // The buttons come back only while a duel runs.
  void offerButtons();
  void armDecision(double seconds, std::function<void()> f);
  void moveButton(int num, std::vector<pf::Key> keys);
  // A sequence from frame 0, with `then` at its end (none: no end trigger).
  void sequence(const std::string& object, const std::string& name, std::function<void()> then);
  void iconShows(int fighter, const std::string& name);
  void idle(int fighter);

  int fighter(int side) const { return side == kPlayer ? choice_ : enemy_; }
  int& hp(int fighter) { return hp_[static_cast<std::size_t>(fighter - 1)]; }
  int& duelState(int fighter) { return state_[static_cast<std::size_t>(fighter - 1)]; }
  bool& forbidden(int fighter) { return forbidden_[static_cast<std::size_t>(fighter - 1)]; }
  int& pressed(int side) { return pressed_[static_cast<std::size_t>(side - 1)]; }
  bool& unpressed(int side) { return unpressed_[static_cast<std::size_t>(side - 1)]; }
  bool& animProgress(int side) { return animProgress_[static_cast<std::size_t>(side - 1)]; }
  bool& humOn(int side) { return humOn_[static_cast<std::size_t>(side - 1)]; }
  // Every module field at its start value.
  void startValues();

  bool gameStarted_ = false;
  int choice_ = 0;  // the player's fighter
  int enemy_ = 0;   // the opponent's
  std::array<int, 2> hp_{};
  std::array<int, 2> state_{};
  std::array<bool, 2> forbidden_{};
  std::array<int, 2> pressed_{};
  std::array<bool, 2> unpressed_{};
  std::array<bool, 2> animProgress_{};
  std::array<bool, 2> humOn_{};
  // A duel is live from the end of the robots' intro until a reset or the end sequence starts;
  // moves still under way outside it resolve nothing.
  bool live_ = false;
  bool ending_ = false;
};

}  // namespace qv::level2::videogame
