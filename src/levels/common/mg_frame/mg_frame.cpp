/*
 * Drives a minigame from loading to its win, with the board and its rules left to virtual hooks.
 * Loading binds the saved or a new board, entering draws it, and opening starts the music and, in
 * the story, tests for a solution at once. A solved board found by `checkWin` locks input, runs
 * the closing steps, waits, and ends in `winEnd`, which marks the event. Story and replay share
 * this path and part on `replay()`. Delayed steps hold a shared pointer to the game, so it must be
 * owned by one.
 */
#include "levels/common/mg_frame/mg_frame.h"

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/int_dialog_secretroom.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/rm_extra.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"

namespace qv::mgframe {

namespace {

constexpr double kFade = 0.3;

}  // namespace

// The base is built first, so `declaration` reads `config` before it is moved from. `names_` is
// built from `config_` and relies on that field being declared ahead of it.
Game::Game(Context& ctx, Config config)
    : FrameModule(ctx, "mg", config.game, declaration(config)),
      config_(std::move(config)),
      names_(config_) {}

// The win event's parts are its won-state parts, reached by the win end and by the progress
// replay alike; the replay queues a started game's parts too, so each tests the flag itself.
kit::RoomDecl declaration(const Config& config) {
  const Names names(config);
  kit::RoomDecl d{.room = config.exitRoom, .events = config.pickups, .takes = config.takes};
  for (auto& e : d.events)
    for (auto& p : e.parts)
      if (p.kind == kit::PartKind::End && p.place.empty()) p.place = names.module;
  kit::EventDecl e{.name = names.event, .family = kit::Family::Plain};
  e.record = kit::HintRecord{.type = "win", .zz = names.module, .zzGate = names.entryGate};
  auto won = [&names](kit::PartKind kind, const std::string& place,
                      const std::vector<kit::Op>& ops) {
    kit::PartDecl p{.kind = kind, .place = place};
    for (const auto& op : ops) p.ops.push_back(kit::when(kit::ifDone({names.event}), op));
    return p;
  };
  if (!config.wonInstant.empty())
    e.parts.push_back(won(kit::PartKind::Only, kit::kInstant, config.wonInstant));
  if (!config.wonBoard.empty())
    e.parts.push_back(won(kit::PartKind::Only, names.module, config.wonBoard));
  if (!config.wonExitRoom.empty())
    e.parts.push_back(won(kit::PartKind::Loc, config.exitRoom, config.wonExitRoom));
  d.events.push_back(std::move(e));
  return d;
}

void Game::install(const rt::Binder& op) {
  room().install(op);
  op(hook::kInit, [this] {
    initGame();
    room().declare();
  });
  op(hook::kLoad, [this] { load(); });
  op(hook::kPreOpen, [this] { preOpen(); });
  op(hook::kOpen, [this] { open(); });
  op(hook::kPreClose, [this] { preClose(); });
  op(hook::kClose, [this] { onClose(); });
  op("Reset", [this] { reset(); });
  op("Skip", [this] { skip(); });
  installGame(op);
}

void Game::startConditions() {
  if (auto e = entry()) {
    // `winEnd` withholds the no-skip mark while this is 1, so a new start clears it.
    e->set("skip", 0);
    startEntry(*e);
  }
  storeBoard(startingBoard());
}

void Game::fade(const std::vector<std::string>& objects, double from, double to) {
  for (const auto& o : objects)
    ctx_.pf.anim.animate(o, pf::Channel::Opacity, {{0, 0, {from}}, {kFade, 0, {to}}}, false,
                         rt::Value());
}

void Game::put(const std::string& object,
               std::initializer_list<std::pair<rt::Value, rt::Value>> props) {
  kit::put(ctx_, object, props);
}

void Game::load() {
  auto e = entry();
  if (!e) {
    ctx_.pf.log.write("[warning] " + names_.module + ".Load: no saved entry '" + names_.event +
                      "'; the board is not kept");
    bindBoard(startingBoard());
    return;
  }
  // A saved board is kept in the story, while a replay starts over here and again in `preOpen`.
  // The state is read anew below because `startConditions` may just have replaced it.
  if (!e->get("state").isTable() || replay()) startConditions();
  bindBoard(e->get("state").table());
}

void Game::preOpen() {
  calls::cmn::stopAllEnvBut(ctx_, config_.ambience);
  calls::cmn::playAudio(ctx_, chan::env, config_.ambience, true);
  if (!replay()) {
    calls::common::setPreviousRoom(ctx_, config_.exitRoom);
  } else {
    startConditions();
    kit::bindReplayExitGate(ctx_, names_.exitGate, names_.gateStem);
    // Both resets come before `drawScene`, so a replay's first picture is drawn from the starting
    // board.
    resetForReplay();
  }
  drawScene();
  onPreOpen();
}

void Game::startMusic() {
  calls::cmn::playAudio(ctx_, chan::mus, config_.music, true);
}

void Game::leaveMusic() {
  calls::cmn::stopAllMus(ctx_);
  if (!replay()) calls::common_impl::playBackgroundMusic(ctx_);
}

void Game::open() {
  startMusic();
  if (replay()) {
    calls::rm_extra::miniGameShow(ctx_);
  } else if (!calls::cmn::isEventDone(ctx_, names_.event)) {
    calls::cmn::miniGameShow(ctx_);
    // An unsolved board goes through `notSolved`, which by default releases the input lock, so
    // this check also frees the controls.
    checkWin();
    // A game reopened solved (left during its win) has just won again, and its win has ended
    // the visit's count already: a count started now would never end.
    if (!solved()) calls::cmn::startTimePassing(ctx_, names_.module);
  }
  onOpen();
}

void Game::preClose() {
  onPreClose();
  leaveMusic();
  if (replay()) {
    // Once the event is done, the win's default closing steps have hidden the buttons already.
    if (!calls::cmn::isEventDone(ctx_, names_.event)) calls::rm_extra::miniGameHide(ctx_);
    return;
  }
  if (!calls::cmn::isEventDone(ctx_, names_.event)) calls::cmn::miniGameHide(ctx_);
}

// The pieces fade out, the board in `next` is stored and drawn 0.3 s later as they fade in,
// and `then` follows `settle` seconds after that.
void Game::redraw(const std::vector<std::string>& pieces, rt::TablePtr next, double settle,
                  std::function<void()> then) {
  fade(pieces, 1, 0);
  // The new board is stored at once, while the pieces still fade out in their old places; only the
  // drawing waits for the 0.3 s.
  storeBoard(std::move(next));
  auto self = std::static_pointer_cast<Game>(shared_from_this());
  kit::chain(ctx_,
             {kit::wait(names_.timer, kFade), kit::run([self, pieces](Context&) {
                self->drawScene();
                self->fade(pieces, 0, 1);
              }),
              kit::wait(names_.timer, settle)},
             std::move(then));
}

void Game::reset() {
  const std::vector<std::string> moved = movedPieces();
  if (moved.empty()) {
    lock(false);
    return;
  }
  lock(true);
  auto self = std::static_pointer_cast<Game>(shared_from_this());
  // Input comes back 0.9 s after the reset began: 0.3 s of fading out, then a 0.6 s wait whose
  // first half is the fade-in.
  redraw(moved, resetBoard(), 2 * kFade, [self] { self->lock(false); });
}

void Game::skip() {
  lock(true);
  beforeSkip();
  // The list must be taken before `redraw` replaces the board. Unlike a reset, a skip goes on when
  // it is empty, since the win check must still follow.
  const std::vector<std::string> misplaced = misplacedPieces();
  if (auto e = entry()) e->set("skip", 1);
  auto self = std::static_pointer_cast<Game>(shared_from_this());
  redraw(misplaced, solvedBoard(), kFade,
         [self] { self->afterSkip([self] { self->checkWin(); }); });
}

void Game::checkWin() {
  beforeCheck();
  if (!solved()) {
    notSolved();
    return;
  }
  lock(true);
  win();
  auto self = std::static_pointer_cast<Game>(shared_from_this());
  afterWin([self] { self->winEnd(); });
}

void Game::afterWin(std::function<void()> winEnd) {
  const double delay = replay() ? config_.replayWinDelay : config_.winDelay;
  kit::chain(ctx_, {kit::wait(names_.timer, delay)}, std::move(winEnd));
}

void Game::win() {
  closingSteps();
  onWin();
}

void Game::closingSteps() {
  if (replay()) {
    calls::rm_extra::miniGameHide(ctx_);
    calls::int_dialog_secretroom::stopTimer(ctx_);
  } else {
    calls::cmn::miniGameHide(ctx_);
    calls::common_impl::pauseAchiev(ctx_, true);
    calls::cmn::endTimePassing(ctx_, names_.module);
  }
}

void Game::winEnd() {
  // Only a story win with `lockIntoRoomAfterWin` keeps the lock; a replay returns below before any
  // change of room, so it releases the lock here.
  if (replay() || !config_.lockIntoRoomAfterWin) lock(false);
  beforeWinEnd();
  // The flag must be set before the event handler is called below, since the won-state parts do
  // nothing until the event is done.
  calls::cmn::setEventDone(ctx_, names_.event);
  if (replay()) {
    calls::interface_impl::showStarsWindow(ctx_);
    ctx_.pf.scene.setProp(names_.exitGate, "input", false);
    return;
  }
  calls::cmn::callEventHandler(ctx_, names_.event);
  auto record = savedState(ctx_);
  auto e = entry();
  auto noSkip = noSkipGames(record);
  // A missing entry counts as not skipped. With `skip` at 0 the first win is added and the
  // achievement checked; with `skip` at 1 the game enters only the played set.
  if (noSkip && !(e && e->get("skip").num(0) == 1) && !noSkip->has(names_.event)) {
    noSkip->set(names_.event, 1);
    calls::common_impl::checkAchiev(ctx_, "mg");
  }
  if (auto played = playedGames(record); played && !played->has(names_.event))
    played->set(names_.event, 1);
  calls::common_impl::pauseAchiev(ctx_, false);
  if (!config_.roomAfterWin.empty()) calls::cmn::gotoRoom(ctx_, config_.roomAfterWin);
}

}  // namespace qv::mgframe
