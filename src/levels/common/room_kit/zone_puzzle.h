// The frame of a puzzle played inside a room's close-up zone (a keypad, a panel of switches, a
// circuit board): its board is the very `state` table of its win event's entry (`EventFrame`),
// so every move is saved at once; the room hosts the puzzle one way, and the puzzle writes only
// what is its own.
//
//   class Dial : public kit::ZonePuzzle {
//    public:
//     explicit Dial(Context& ctx)
//         : ZonePuzzle(ctx, {.event = "win_dial", .zone = "zz_dial", .room = "rm_yard",
//                            .ready = "use_dialkey", .start = {0}}) {}
//    protected:
//     void drawScene() override { ... the board as saved ... }
//     void checkWin() override { ... }
//     void installControls(const rt::Binder& op) override { op("Turn", ...); }
//   };
//
//   // in the room:  installRoom: dial_->install(op.table());
//   //               init:        dial_->host(zone("zz_dial"));
//   //               load:        dial_->load();
//
// By default the zone's entry draws the board unless it is won, and its open judges the board
// once the `ready` event is done; a puzzle whose zone does more overrides those shares, and a
// room that adds steps of its own to a zone hook sets that hook after `host`, calling the share.
//
// Two puzzles sharing one zone are hosted together, each with a table of its own:
//
//   //   init:  kit::hostTogether(zone("zz_roots"), {discs_, miniHo_});
//
// A board played in the room itself has no zone: its `active` flags say when it is in play, the
// room's entry draws it and the room's opening judges it while they hold and it is not won.
//
//   //   ZonePuzzle(ctx, {.event = "win_throw", .room = "rm_study", .table = "mmg_throw",
//   //                    .active = kit::ifDone({"use_globe"})})
//   //   installRoom: throw_->install(op.table());    init: throw_->host();
//   //   load: throw_->load();   preOpen: throw_->preOpen();   open: throw_->open();
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "levels/common/room_kit/event_frame.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/common/room_kit/self.h"

namespace qv::kit {

struct ZonePuzzleConfig {
  std::string event{};  // the win event; its entry's `state` is the board
  // The close-up zone the puzzle is played in; "" for a board played in the room itself.
  std::string zone{};
  std::string room{};  // the room module whose table publishes the controls
  // The event after which opening the zone judges the board ("" never on opening).
  std::string ready{};
  bool resetAndSkip = false;  // the zone has Reset and Skip buttons
  // The win event's declaration, where the puzzle declares it itself (null where the room's
  // declaration holds it).
  RoomDecl (*winDecl)() = nullptr;
  // The public table in the room's table the controls are published under; "" is the zone, and
  // for a board in the room the room's table itself.
  std::string table{};
  // A board in the room itself: the flags under which it is in play (until it is won).
  Cond active{};
  // What a fresh board holds, first entry first; a board of another shape (tables in it) is
  // the puzzle's own `startBoard`.
  std::vector<double> start{};
  // A fresh board clears the entry's skip mark as well: the puzzle is played from the start.
  bool freshUnskipped = false;
};

// The hover of a zone puzzle's key: the hand cursor on entering, the default one on leaving, and
// the focus picture from where it stands to 1 in (1 - present) x 0.3 s or to 0 in present x 0.3
// s, eased both ways.
void keyHover(Context& ctx, const std::string& focus, bool enter);

class ZonePuzzle : public std::enable_shared_from_this<ZonePuzzle>,
                   public EventFrame,
                   public KeptBySelf<ZonePuzzle> {
 public:
  virtual ~ZonePuzzle() = default;
  ZonePuzzle(const ZonePuzzle&) = delete;
  ZonePuzzle& operator=(const ZonePuzzle&) = delete;

  // From the room's `installRoom`: the public table `<zone>` in the room's table with the
  // controls, each holding the puzzle, and Reset and Skip where the zone has them.
  void install(rt::Table& module);
  // From the room's `init`: the zone's four hooks answered by this puzzle, its own `init`, and
  // the win event declared where the puzzle declares it; answers the zone for the room's own
  // hooks.
  ZoneHooks host(ZoneHooks zone);
  // A board in the room itself, from the room's `init`: its own `init` and the win event declared
  // where the puzzle declares it.
  void host();
  // From the room's `load`: bound to the saved board, a fresh one where there is none.
  void load();

  const ZonePuzzleConfig& config() const { return config_; }
  // Whether the opening judges the board now: not won, and in a zone with its `ready` event done,
  // in the room with its `active` flags holding.
  bool inPlay() const;

  // The zone hooks' shares (a board in the room: the room's hooks'). In a zone, the entry draws
  // the board unless it is won; in the room, while it is in play. The opening judges it while it
  // is in play.
  virtual void preOpen();
  virtual void open();
  virtual void preClose() {}
  virtual void close() {}

 protected:
  ZonePuzzle(Context& ctx, ZonePuzzleConfig config);

  // ---- the puzzle's own ----
  virtual void installControls(const rt::Binder&) {}
  // At every level load, before the win is declared.
  virtual void init() {}
  // What a fresh board holds: by default the config's `start`, and the skip mark cleared where
  // it says so.
  virtual void startBoard(rt::Table& b);
  // After the board is bound: what a damaged profile holds is mended or started again.
  virtual void repairBoard() {}
  virtual void drawScene() {}
  virtual void checkWin() = 0;
  virtual void reset() {}
  virtual void skip() {}

  // ---- for the puzzle's code ----
  // The saved board the last load found was no table (and was started afresh).
  bool savedBoardUnreadable() const { return unreadable_; }
  // A damaged board started again as a fresh one, with one warning that ends with `why`.
  void restartBoard(const std::string& why);
  // The board's entries as whole numbers, the first first.
  std::vector<int> boardNumbers() const;
  // Keeps the longest beginning of `order` the board starts with: what follows could never have
  // been saved between two presses and goes, with one warning that ends with `dropped`.
  void keepBeginningOf(std::span<const int> order, const std::string& dropped);
  // The entry's skip mark, which the no-skip achievement reads.
  void markSkipped(bool skipped);
  // A win with no skip counts for the minigame achievement, once.
  void countNoSkipWin();

  Context& ctx_;

 private:
  // The puzzle's own `init` and the win's declaration, once hosted.
  void attach();
  friend ZoneHooks hostTogether(ZoneHooks zone, std::vector<std::shared_ptr<ZonePuzzle>> puzzles);

  ZonePuzzleConfig config_;
  std::shared_ptr<Room> win_;
  bool unreadable_ = false;
};

// Several puzzles played in one zone, from the room's `init`: each hosted as `host` hosts one,
// the zone's entry drawing each as its share does, its opening judging the first of them in play
// (in the order given), its closing passing to each.
ZoneHooks hostTogether(ZoneHooks zone, std::vector<std::shared_ptr<ZonePuzzle>> puzzles);

}  // namespace qv::kit
