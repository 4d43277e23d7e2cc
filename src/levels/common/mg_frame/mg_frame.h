// The life cycle every minigame of a chapter shares, written once: a minigame module is a
// `Config` (its game stem, exit room, sounds, the won board's parts, the pick-ups inside it)
// plus its board: the starting and solved boards, the solution test, the drawing and the
// controls, given through the hooks below.
//
//   class MgDial : public mgframe::Game {
//    public:
//     explicit MgDial(Context& ctx) : Game(ctx, kDial) {}
//    protected:
//     rt::TablePtr startingBoard() override { ... }
//     rt::TablePtr solvedBoard() override { ... }
//     bool solved() override { ... }
//     void drawScene() override { ... }
//     void installGame(const rt::Binder& op) override { op("Turn", ...); }
//   };
//
// The board is the very `state` table of the game's entry, so every move is saved at once. In
// the story the game is played on its chapter's track with the skip button; a replay from the
// extras room, on the "secret" track, starts from the starting board every time, has no skip
// button, ends in the result window and leaves the story's sets alone.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levels/common/frame_module.h"
#include "levels/common/room_kit/room_kit.h"
#include "shared/script_module.h"

namespace qv::mgframe {

struct Config {
  std::string game{};      // the module is "mg_<game>", its event "win_<game>"
  std::string exitRoom{};  // "rm_<room>"
  std::string ambience{};
  std::string music{};
  // The won-state parts of the win event, each run only once it is done: wherever the player is,
  // in the game (the board without input, in its won form) and in the exit room ({} for none).
  std::vector<kit::Op> wonInstant{};
  std::vector<kit::Op> wonBoard{};
  std::vector<kit::Op> wonExitRoom{};
  // Pick-ups inside the game: take events and their handler rows. An `_end` part without a
  // place waits for the game.
  std::vector<kit::EventDecl> pickups{};
  std::vector<kit::TakeRow> takes{};
  // From the solved board to the win end: the default wait on the game's timer.
  double winDelay = 1;
  double replayWinDelay = 1;
  // Where the story's win end goes on at once ("" stays).
  std::string roomAfterWin{};
  // The story's win end leaves the input lock on: the room it goes on to releases it.
  bool lockIntoRoomAfterWin = false;
};

struct Names : kit::FrameNames {
  explicit Names(const Config& c) : FrameNames("mg", c.game, c.exitRoom) {}
};

// The game's event (hint record and won-state parts) and its pick-ups, as the chapter's checker
// reads them without a running game.
kit::RoomDecl declaration(const Config& config);

class Game : public kit::FrameModule {
 public:
  Game(Context& ctx, Config config);

 protected:
  void install(const rt::Binder& op) final;

  // ---- the game's own ----
  virtual void installGame(const rt::Binder&) {}
  virtual void initGame() {}
  virtual rt::TablePtr startingBoard() = 0;
  virtual rt::TablePtr solvedBoard() = 0;
  virtual bool solved() = 0;
  virtual void drawScene() {}
  // A replay's reset of the per-visit flags, and of what a won replay changed on the board.
  virtual void resetForReplay() {}
  // The entry's last step, after the drawing, and the leaving's first step.
  virtual void onPreOpen() {}
  virtual void onPreClose() {}
  virtual void onOpen() {}
  virtual void onClose() {}
  // The music at the entry's opening and at the leaving: by default the game's own music
  // starts, and leaving it brings the chapter's background music back in the story.
  virtual void startMusic();
  virtual void leaveMusic();
  // The pieces off their starting place (what a reset fades), and off their solved place
  // (what a skip fades); nothing moved means a reset does nothing.
  virtual std::vector<std::string> movedPieces() { return {}; }
  virtual std::vector<std::string> misplacedPieces() { return {}; }
  // What the start conditions write into the entry beside `skip` and the board (a game whose
  // rules text changes by stage writes its stage).
  virtual void startEntry(rt::Table&) {}
  // What a reset writes: the starting board (a game that resets more overrides `reset`).
  virtual rt::TablePtr resetBoard() { return startingBoard(); }
  virtual void reset();
  // A skip's first step, with input locked and the board as the player left it.
  virtual void beforeSkip() {}
  // A skip's steps between the solved board drawn and the check that wins.
  virtual void afterSkip(std::function<void()> next) { next(); }
  // A check's first step, before the solution test (a game that changes phase on its way to
  // the solution does it here).
  virtual void beforeCheck() {}
  // An unsolved check: the lock goes (a game with a follow-up step releases it there).
  virtual void notSolved() { lock(false); }
  // The win's closing steps: the puzzle buttons hidden, the achievement pop-ups held and the
  // timed visit ended in the story; the extras room's buttons hidden and its timer stopped in a
  // replay. A game whose skip runs them at once leaves them out of the win that follows.
  virtual void closingSteps();
  // Extra steps of the win, and between the solved board and the win end.
  virtual void onWin() {}
  virtual void afterWin(std::function<void()> winEnd);
  virtual void beforeWinEnd() {}

  // ---- for the game's code ----
  const Config& config() const { return config_; }
  const Names& names() const { return names_; }
  rt::TablePtr state() const { return board(); }
  void checkWin();
  // The skip's common shape; a game whose skip lays its board out its own way overrides it.
  virtual void skip();
  void startConditions();
  // Fades the objects from one opacity to another in 0.3 s.
  void fade(const std::vector<std::string>& objects, double from, double to);
  // Properties set on an object, only where it exists.
  void put(const std::string& object, std::initializer_list<std::pair<rt::Value, rt::Value>> props);

 private:
  void load();
  void preOpen();
  void open();
  void preClose();
  void win();
  void winEnd();
  void redraw(const std::vector<std::string>& pieces, rt::TablePtr next, double settle,
              std::function<void()> then);
  Config config_;
  Names names_;
};

}  // namespace qv::mgframe
