/*
 * Runs the lamp-swapping puzzle on one saved table that maps lamp to socket. A first click selects
 * a lamp, and a second click on another lamp swaps their two entries at once, before any
 * animation; sockets() then reads the table back wherever pictures are drawn or compared. Swaps,
 * skips and resets that moved lamps take the input lock and end in checkWin(), which releases it
 * while the order is wrong or keeps it and leads on to win(). treeWinDecl() describes the finished
 * scene separately, as a list of operations.
 */
#include "levels/level2/rm_ridezovsstudy/tree.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"

namespace qv::level2::ridezovsstudy {

namespace {

using kit::start;

constexpr const char* kName = "tree";
constexpr const char* kReady = "use_coloredlamp";
constexpr const char* kTimer = "tmr_tree_timer";
// kSwap and kBack time half a move: pictures fade out, are rehung while invisible, then fade in. A
// swap therefore takes 0.4, plus kLight when a lamp lands in place, and a reset or skip takes 0.6.
constexpr double kMark = 0.2, kSwap = 0.2, kLight = 0.3, kBack = 0.3;

std::string light(const std::string& lamp) {
  return lamp + "_light";
}
std::string mark(int lamp) {
  return zoneLamp(lamp) + "_select";
}
void opacity(Context& ctx, const std::string& object, double value) {
  ctx.pf.scene.set(object, rt::Table{{prop::opacity, value}});
}
// Builds a new table on each call, so later swaps never write into the constants. The table counts
// from 1 and the array from 0: element 0 becomes entry 1, the socket of lamp 1.
rt::TablePtr listOf(const std::array<int, kLamps>& sockets) {
  auto t = rt::newTable();
  for (int s : sockets) t->push(s);
  return t;
}
constexpr std::array<int, kLamps> kSolved = {1, 2, 3, 4, 5};

}  // namespace

std::string zoneLamp(int lamp) {
  return "spr_tree_treewithlamps_lamp_" + std::to_string(lamp);
}
std::string zoneSocket(int socket) {
  return "obj_tree_treewithlamps_lamp_" + std::to_string(socket);
}
std::string roomLamp(int lamp) {
  return "spr_ridezovsstudy_tree_lamp_" + std::to_string(lamp);
}
std::string roomSocket(int socket) {
  return "obj_ridezovsstudy_tree_lamp_" + std::to_string(socket);
}

// The first two conditions exclude each other, and eyesOpen is a narrower case of withoutStatue:
// the two items are used but the statue is not yet solved.
kit::RoomDecl treeWinDecl() {
  using namespace kit;
  const Cond withStatue = ifDone({"win_statue"});
  const Cond withoutStatue = ifNotDone({"win_statue"});
  const Cond eyesOpen{.done = {"use_wineglass", "use_antiquefan"}, .notDone = {"win_statue"}};
  std::vector<Op> ops = {del(kTreeGate)};
  for (int i = 1; i <= kLamps; ++i) {
    ops.push_back(del(roomSocket(i)));
    ops.push_back(del(light(roomSocket(i))));
    // The zone's lamps hang lit in place as the last swap left them, also when a replay rebuilds
    // the tree, whose board is not drawn again once it is won.
    ops.push_back(attach(zoneLamp(i), zoneSocket(i)));
    ops.push_back(input(zoneLamp(i), false));
    ops.push_back(set(light(zoneLamp(i)), {{prop::opacity, 1}}));
  }
  ops.push_back(set("anm_ridezovsstudy_tree_light", {{prop::opacity, 1}, {prop::frame, 400}}));
  ops.push_back(when(withStatue, del("obj_ridezovsstudy_stainedglass_bbt")));
  ops.push_back(when(withStatue, activate("gmg_ridezovsstudy_stainedglass")));
  ops.push_back(when(withStatue, input("gmg_ridezovsstudy_stainedglass")));
  ops.push_back(when(withStatue, set("anm_ridezovsstudy_stainedglass", {{prop::frame, 400}})));
  ops.push_back(when(withoutStatue, del("obj_statue_no_light_bbt")));
  ops.push_back(when(eyesOpen, input("anm_statue_lefthand")));
  ops.push_back(when(eyesOpen, frameEnd("anm_statue_lefthand", "func_eyes_open")));
  ops.push_back(
      when(eyesOpen, set("spr_statue_lefthand_ray1", {{prop::scaleX, 1}, {prop::scaleY, 1}})));
  ops.push_back(when(eyesOpen, show("anm_ridezovsstudy_statue_ray")));
  ops.push_back(when(eyesOpen, show("spr_ridezovsstudy_statue_eyes")));
  return RoomDecl{
      .room = kRoom,
      .events = {win(kTreeWin, HintRecord{.type = "win", .zz = kTree, .zzGate = kTreeGate},
                     std::move(ops))}};
}

LampTree::LampTree(Context& ctx)
    : ZonePuzzle(ctx, {.event = kTreeWin,
                       .zone = kTree,
                       .room = kRoom,
                       .ready = kReady,
                       .resetAndSkip = true,
                       .winDecl = treeWinDecl,
                       .start = std::vector<double>(kTreeStart.begin(), kTreeStart.end()),
                       .freshUnskipped = true}) {}

void LampTree::installControls(const rt::Binder& op) {
  op("ClickLamp", [this](rt::Whole num) { clickLamp(num); });
}

// Shared by repairBoard() and reset(). Clearing the skipped mark along with the board means a
// restarted tree counts as not skipped.
void LampTree::startConditions() {
  markSkipped(false);
  storeBoard(listOf(kTreeStart));
}

// The sockets index the scene's objects: a saved list that is no arrangement of the five
// lamps on the five sockets starts again.
void LampTree::repairBoard() {
  auto s = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the lamp tree's saved board is unreadable; it starts again");
  // With no board there is nothing to check, so the start order is stored and the loop below can
  // rely on a table.
  if (!s) return startConditions();
  bool damaged = s->length() != static_cast<std::size_t>(kLamps);
  // One slot more than there are lamps, so socket numbers 1 to 5 index it directly and slot 0
  // stays unused.
  std::array<bool, kLamps + 1> seen{};
  for (int i = 1; !damaged && i <= kLamps; ++i) {
    const rt::Value v = s->get(i);
    // The order of these tests matters: the number, whole-value and range tests must pass before
    // the value indexes seen. A saved 4, 3, 5, 1, 1 passes them all until the fifth entry, where
    // socket 1 is already taken and the list is damaged.
    damaged = !v.isNumber() || v.num() != std::floor(v.num()) || v.num() < 1 || v.num() > kLamps ||
              seen[static_cast<std::size_t>(v.num())];
    if (!damaged) seen[static_cast<std::size_t>(v.num())] = true;
  }
  if (!damaged) return;
  ctx_.pf.log.write("[warning] puzzle 'win_tree': the saved lamps are damaged; they start again");
  startConditions();
}

// Falls back to the start order when there is no board, so callers always get five entries. The
// index shifts by one between the table and the array.
std::array<int, kLamps> LampTree::sockets() const {
  std::array<int, kLamps> out = kTreeStart;
  if (auto s = board())
    for (int i = 1; i <= kLamps; ++i) out[static_cast<std::size_t>(i - 1)] = int(s->get(i).num(0));
  return out;
}

bool LampTree::playable() const {
  return board() && !won() && calls::cmn::isEventDone(ctx_, kReady);
}

// checkWin() runs here too because the board is saved before the animations: a tree that was left
// solved but not yet won is won on opening. For an unsolved tree the call releases the lock.
void LampTree::open() {
  if (!playable()) return;
  calls::cmn::miniGameShow(ctx_, kName);
  checkWin();
}

void LampTree::preClose() {
  if (playable()) calls::cmn::miniGameHide(ctx_, kName);
}

// Moves the lamp in both pictures together, so the room never shows another order than the zone.
void LampTree::hang(int lamp, int socket) {
  ctx_.pf.scene.attach(roomLamp(lamp), roomSocket(socket));
  ctx_.pf.scene.attach(zoneLamp(lamp), zoneSocket(socket));
}

void LampTree::drawScene() {
  const auto at = sockets();
  for (int i = 1; i <= kLamps; ++i) {
    const int socket = at[static_cast<std::size_t>(i - 1)];
    ctx_.pf.scene.attach(zoneLamp(i), zoneSocket(socket));
    // Lamps out of place get no input or light change here. Those in place stop taking clicks and
    // are lit, the same state a finished swap leaves.
    if (socket != i) continue;
    ctx_.pf.scene.set(zoneLamp(i), rt::Table{{prop::input, false}});
    opacity(ctx_, light(zoneLamp(i)), 1);
  }
}

void LampTree::mirrorInRoom() {
  const auto at = sockets();
  for (int i = 1; i <= kLamps; ++i) {
    const int socket = at[static_cast<std::size_t>(i - 1)];
    ctx_.pf.scene.attach(roomLamp(i), roomSocket(socket));
    if (socket == i) opacity(ctx_, light(roomLamp(i)), 1);
  }
}

void LampTree::clickLamp(int num) {
  auto s = board();
  // The board test comes first because the last test reads from it. A lamp already on its own
  // socket is ignored, so a solved lamp can't be selected or swapped away.
  if (!s || !playable() || num < 1 || num > kLamps || s->get(num).num(0) == num) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  auto self = this->self<LampTree>();
  auto unlock = [self] { calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain); };
  // With nothing selected the click selects; on the selected lamp it deselects. Both just fade the
  // mark and leave the board alone.
  if (current_ == 0 || current_ == num) {
    const bool select = current_ == 0;
    current_ = select ? num : 0;
    playSfx(ctx_, "aud_mmg_zz_tree_click");
    kit::chain(ctx_, {kit::fade(mark(num), select ? 0 : 1, select ? 1 : 0, kMark)}, unlock);
    return;
  }
  const int sel = current_;
  // Both entries are read before either is written. From the start order, selecting lamp 1 and
  // clicking lamp 4 reads a = 1 and b = 4, then stores 4 for lamp 4 and 1 for lamp 1, which puts
  // both in place.
  const rt::Value a = s->get(num), b = s->get(sel);
  s->set(num, b);
  s->set(sel, a);
  playSfx(ctx_, "aud_mmg_zz_tree_swap");
  // Runs beside the chain's first fade for the same time, so both lamps are invisible when the
  // next step rehangs them.
  start(ctx_, kit::fade(zoneLamp(sel), 1, 0, kSwap));
  kit::chain(ctx_,
             {kit::fade(zoneLamp(num), 1, 0, kSwap), kit::run([self, sel, num](Context& c) {
                opacity(c, mark(sel), 0);
                const auto at = self->sockets();
                for (int lamp : {sel, num})
                  self->hang(lamp, at[static_cast<std::size_t>(lamp - 1)]);
                start(c, kit::fade(zoneLamp(sel), 0, 1, kSwap));
              }),
              kit::fade(zoneLamp(num), 0, 1, kSwap)},
             [self, sel, num] {
               Context& c = self->ctx_;
               const auto at = self->sockets();
               bool lit = false;
               for (int lamp : {sel, num}) {
                 // A swap can bring home neither, one or both lamps. Those that are home lose
                 // their input and light up in the room at once, in the zone by a fade.
                 if (at[static_cast<std::size_t>(lamp - 1)] != lamp) continue;
                 lit = true;
                 c.pf.scene.set(zoneLamp(lamp), rt::Table{{prop::input, false}});
                 opacity(c, light(roomLamp(lamp)), 1);
                 start(c, kit::fade(light(zoneLamp(lamp)), 0, 1, kLight));
               }
               // The selection is kept until the animation ends, and the lock holds off clicks
               // meanwhile.
               self->current_ = 0;
               // Without a newly lit lamp the check follows directly; otherwise it waits kLight,
               // so the light fade finishes before the puzzle can close.
               if (!lit) return self->checkWin();
               kit::chain(c, {kit::wait(kTimer, kLight)}, [self] { self->checkWin(); });
             });
}

void LampTree::checkWin() {
  if (!board() || won()) return;
  // Releases the lock taken by the swap, reset or skip that led here. An early return from this
  // method leaves that lock as it was.
  if (sockets() != kSolved) return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Stays in force through the delay below, until win() lifts it.
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::miniGameHide(ctx_, kName);
  playSfx(ctx_, "aud_mmg_zz_tree_win");
  kit::chain(ctx_, {kit::wait(kTimer, 1)}, [self = this->self<LampTree>()] { self->win(); });
}

// The lock stays on: the zone's close lights the tree in the room, raises the win and
// releases it.
void LampTree::win() {
  calls::common_impl::pauseAchiev(ctx_, false);
  calls::cmn::setEventDone(ctx_, kTreeWin);
  countNoSkipWin();
  calls::common::closeSubRoom(ctx_);
}

// The old order must be read before startConditions() overwrites the board, since the list of
// lamps to animate comes from comparing the two.
void LampTree::reset() {
  if (!board() || won()) return;
  const auto before = sockets();
  // The fresh start table is the board from here on, whatever was moved: a swap after a reset
  // must go into the table the profile keeps.
  startConditions();
  std::vector<int> moved;
  for (int i = 1; i <= kLamps; ++i)
    if (before[static_cast<std::size_t>(i - 1)] != kTreeStart[static_cast<std::size_t>(i - 1)])
      moved.push_back(i);
  auto self = this->self<LampTree>();
  // The pictures already match the start order, so at most a selection has to be cleared, under a
  // lock of its own.
  if (moved.empty()) {
    if (current_ == 0) return;
    calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
    const int sel = std::exchange(current_, 0);
    kit::chain(ctx_, {kit::fade(mark(sel), 1, 0, kBack)},
               [self] { calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain); });
    return;
  }
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  if (current_ != 0) start(ctx_, kit::fade(mark(std::exchange(current_, 0)), 1, 0, kBack));
  for (int lamp : moved) {
    // Fades the light out just for lamps that were in place. For the others it is already dark,
    // and a fade starting at 1 would flash it.
    if (before[static_cast<std::size_t>(lamp - 1)] == lamp)
      start(ctx_, kit::fade(light(zoneLamp(lamp)), 1, 0, kBack));
    start(ctx_, kit::fade(zoneLamp(lamp), 1, 0, kBack));
  }
  kit::chain(ctx_,
             {kit::wait(kTimer, kBack), kit::run([self, moved](Context& c) {
                for (int lamp : moved) {
                  // No lamp starts on its own socket, so all moved lamps can go dark and take
                  // clicks again. Input must be restored here because coming into place had
                  // removed it.
                  opacity(c, light(zoneLamp(lamp)), 0);
                  opacity(c, light(roomLamp(lamp)), 0);
                  c.pf.scene.set(zoneLamp(lamp), rt::Table{{prop::input, true}});
                  self->hang(lamp, kTreeStart[static_cast<std::size_t>(lamp - 1)]);
                  start(c, kit::fade(zoneLamp(lamp), 0, 1, kBack));
                }
              }),
              kit::wait(kTimer, kBack)},
             [self] { self->checkWin(); });
}

void LampTree::skip() {
  if (!board() || won()) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  const auto before = sockets();
  markSkipped(true);
  // The solved order is stored before the animation, and the chain's final checkWin() reads it and
  // wins.
  storeBoard(listOf(kSolved));
  std::vector<int> moved;
  // With 1, 3, 5, 4, 2 on the board, lamps 2, 3 and 5 move, while 1 and 4 are already home and
  // lit. An empty list still runs the waits and then wins.
  for (int i = 1; i <= kLamps; ++i)
    if (before[static_cast<std::size_t>(i - 1)] != i) moved.push_back(i);
  for (int lamp : moved) start(ctx_, kit::fade(zoneLamp(lamp), 1, 0, kBack));
  auto self = this->self<LampTree>();
  kit::chain(ctx_,
             {kit::wait(kTimer, kBack), kit::run([self, moved](Context& c) {
                if (self->current_ != 0) opacity(c, mark(std::exchange(self->current_, 0)), 0);
                for (int lamp : moved) {
                  opacity(c, light(roomLamp(lamp)), 1);
                  self->hang(lamp, lamp);
                  start(c, kit::fade(zoneLamp(lamp), 0, 1, kBack));
                  start(c, kit::fade(light(zoneLamp(lamp)), 0, 1, kBack));
                }
              }),
              kit::wait(kTimer, kBack)},
             [self] { self->checkWin(); });
}

}  // namespace qv::level2::ridezovsstudy
