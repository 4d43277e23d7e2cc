// The lab's two boards of flags: the locker's flasks moved into the chemical set, whose win turns
// the instruction's page and hands it over, and the table's reagents poured into the flask.
#include <string>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_arthurslab/rm_arthurslab.h"
#include "shared/calls/cmn.h"

namespace qv::level4::arthurslab {

namespace {

using namespace kit;

constexpr int kThree = 3;
// Flask numbers and reagent numbers do not share a colour order: flask 1 is green, while reagent 1
// plays the pink pour. Both arrays are indexed by number less one.
constexpr const char* kColours[] = {"green", "pink", "blue"};
constexpr const char* kPours[] = {"func_pink_reagent", "func_green_reagent", "func_blue_reagent"};
constexpr const char* kRack = "anm_labtable_reagents";
constexpr const char* kLiquid = "anm_labtable_flask_liquid";
constexpr const char* kInstruction = "anm_lockerwithchemicals_machineinstruction";

// The close-up names its flasks by colour and the room view by number, so flask(2, "_set") is
// spr_lockerwithchemicals_flask_pink_set and its room counterpart is roomFlask(2, "_2").
std::string flask(int i, const std::string& rest = "") {
  return std::string("spr_lockerwithchemicals_flask_") + kColours[i - 1] + rest;
}
std::string roomFlask(int i, const std::string& rest = "") {
  return "spr_arthurslab_lockerwithchemicals_flask_" + std::to_string(i) + rest;
}
std::string reagentArea(int i) {
  return "obj_labtable_minigame_liquid_" + std::to_string(i);
}
// A reagent's liquid is drawn in two pieces, k = 1 and 2, which are hidden together.
std::string reagentLiquid(int i, int k) {
  return "spr_labtable_reagents_liquid_" + std::to_string(i) + "_" + std::to_string(k);
}
// The number is how many reagents have been poured, not which one.
std::string fill(int n) {
  return "func_fill_" + std::to_string(n);
}

// Logs a number outside 1 to 3 and refuses it. The click handlers call it first, before the number
// is used for a flag or an array.
bool inRange(Context& ctx, const char* what, int num) {
  if (num >= 1 && num <= kThree) return true;
  ctx.pf.log.write(std::string("[warning] rm_arthurslab: no ") + what + " " + std::to_string(num));
  return false;
}

HintRecord clickRecord(std::string place, const char* zone, const char* gate) {
  return HintRecord{.type = "click", .usePlace = std::move(place), .zz = zone, .zzGate = gate};
}

// Describes the locker after its win: every flask is gone from its old place in both the close-up
// and the room, its copy in the set is shown, and the set takes input. All of it is conditional on
// the win.
RoomDecl flasksWin() {
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({"win_lockerwithchemicals"});
  EventDecl e{.name = "win_lockerwithchemicals", .family = Family::Plain};
  e.record = clickRecord(flask(1), kLocker, kLockerGate);
  std::vector<Op> ops;
  for (int i = 1; i <= kThree; ++i)
    for (Op op : {del(flask(i)), del(flask(i, "_sh")), del(roomFlask(i)), show(flask(i, "_set")),
                  show(flask(i, "_sh_set")), show(roomFlask(i, "_2"))})
      ops.push_back(when(won, std::move(op)));
  ops.push_back(when(won, input("obj_lockerwithchemicals_chemicalset")));
  ops.push_back(when(won, set("gfx_lockerwithchemicals_chemicalset",
                              {{prop::active, true}, {prop::visible, true}})));
  e.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  d.events = {e};
  return d;
}

// Describes the table after its win. The operations are first listed plainly and then wrapped in
// the win condition together, so an operation added to the list before that loop is covered as
// well.
RoomDecl reagentsWin() {
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({"win_labtable"});
  EventDecl e{.name = "win_labtable", .family = Family::Plain};
  e.record = clickRecord(reagentArea(1), kTable, kTableGate);
  std::vector<Op> ops = {del("obj_labtable_minigame"), del("spr_arthurslab_labtable_chemicalset_1"),
                         del("spr_arthurslab_labtable_chemicalsolution_1")};
  for (int i = 1; i <= kThree; ++i)
    for (int k = 1; k <= 2; ++k) ops.push_back(hide(reagentLiquid(i, k)));
  // The rack ends as the board draws it, at the highest reagent's pour, whichever came last.
  for (Op op : {input("obj_labtable_flask"), frameEnd(kRack, kPours[kThree - 1]),
                set("gfx_labtable_chemicalsolution", {{prop::active, true}, {prop::visible, true}}),
                frameEnd(kLiquid, fill(kThree)), show("spr_arthurslab_labtable_chemicalsolution_2"),
                show("spr_arthurslab_labtable_chemicalset_2")})
    ops.push_back(std::move(op));
  for (auto& op : ops) op = when(won, std::move(op));
  e.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  d.events = {e};
  return d;
}

}  // namespace

// ---- the locker's flasks ----

Flasks::Flasks(Context& ctx)
    : FlagPuzzle(ctx,
                 {.event = "win_lockerwithchemicals",
                  .zone = kLocker,
                  .room = kRoom,
                  .winDecl = flasksWin},
                 kThree, [](int n) { return flask(n); }) {}

void Flasks::installControls(const rt::Binder& op) {
  op("ClickItem", [this](rt::Whole num) { clickItem(num); });
}

void Flasks::clickItem(int num) {
  auto b = board();
  // A flask already moved, a missing board or a finished puzzle ends the click before the lock is
  // taken, so no unlock is owed.
  if (!inRange(ctx_, "flask", num) || !b || flag(num) || won()) return;
  calls::cmn::lockInput(ctx_, true);
  // The flag is set before the fades, so checkWin at their end counts this flask.
  b->set(num, 1);
  put(ctx_, flask(num), {{prop::input, false}});
  // The room view changes at once along with the close-up. On a later entry the room redraws these
  // copies itself from the flags, as drawScene here covers the close-up alone.
  put(ctx_, roomFlask(num), {{prop::opacity, 0}});
  put(ctx_, roomFlask(num, "_2"), {{prop::opacity, 1}});
  level4::playSfx(ctx_, "aud_zz_lockerwithchemicals_clickreagent");
  // The copy in the set stays invisible for the first 0.2 s, while the flask fades from its old
  // place, and then rises to full by 0.4 s.
  const std::vector<pf::Key> in = {{0, 0, {0}}, {0.2, 0, {0}}, {0.4, 0, {1}}};
  start(ctx_, fade(flask(num), 1, 0, 0.2));
  start(ctx_, fade(flask(num, "_sh"), 1, 0, 0.2));
  start(ctx_, track(flask(num, "_set"), prop::opacity, in));
  // The check hangs on one of the two longest tracks, 0.4 s, by which time the 0.2 s fades have
  // had their time.
  chain(ctx_, {track(flask(num, "_sh_set"), prop::opacity, in)},
        [me = shared_from_this(), this] { checkWin(); });
}

// Reached after a click, and also from the room when the locker is opened with the list used and
// no win recorded. An incomplete board gives the input back; a full one keeps it locked until the
// instruction is handed over.
void Flasks::checkWin() {
  if (!allSetElseHint()) return calls::cmn::lockInput(ctx_, false);
  calls::cmn::lockInput(ctx_, true);
  // The win is recorded before the page turns, while the instruction's own event follows the
  // animation. If that is cut short, the room sees the first without the second and hands the
  // instruction over at a later opening.
  calls::cmn::setEventDone(ctx_, config().event);
  level4::playSfx(ctx_, "aud_zz_lockerwithchemicals_turn_page");
  chain(ctx_, {play(kInstruction, "func_diary")}, [me = shared_from_this(), this] {
    calls::cmn::callEventHandler(ctx_, config().event);
    handOverInstruction(ctx_);
  });
}

// Both callers lock input before their animation and leave the unlocking to this function. The
// event is marked done before its handler is called, as with the wins.
void handOverInstruction(Context& ctx) {
  calls::cmn::setEventDone(ctx, "get_machineinstruction");
  calls::cmn::callEventHandler(ctx, "get_machineinstruction");
  kit::playTakeSound(ctx);
  calls::cmn::lockInput(ctx, false);
}

// Redraws a partly filled set without animation: a moved flask and its shadow are removed and
// their copies in the set shown, the same end that the click's fades reach.
void Flasks::drawScene() {
  for (int i = 1; i <= kThree; ++i) {
    if (!flag(i)) continue;
    runOps(ctx_, {del(flask(i)), del(flask(i, "_sh")), show(flask(i, "_set")),
                  show(flask(i, "_sh_set"))});
  }
}

// ---- the table's reagents ----

Reagents::Reagents(Context& ctx)
    : FlagPuzzle(ctx,
                 {.event = "win_labtable", .zone = kTable, .room = kRoom, .winDecl = reagentsWin},
                 kThree, [](int n) { return reagentArea(n); }) {}

void Reagents::installControls(const rt::Binder& op) {
  op("ClickReagent", [this](rt::Whole num) { clickReagent(num); });
}

// A finished table is not ready either, so opening the zone again neither redraws nor judges it.
bool Reagents::ready() const {
  return calls::cmn::isEventDone(ctx_, "use_gloves") &&
         calls::cmn::isEventDone(ctx_, "use_chemicalset") && !won();
}

void Reagents::preOpen() {
  if (ready()) drawScene();
}

void Reagents::open() {
  // Judging on entry completes a board whose three flags were saved before its win was recorded,
  // and otherwise refreshes the hint.
  if (ready()) checkWin();
}

void Reagents::clickReagent(int num) {
  auto b = board();
  if (!inRange(ctx_, "reagent", num) || !b || flag(num) || won()) return;
  calls::cmn::lockInput(ctx_, true);
  b->set(num, 1);
  // Counted after the new flag is set, so this reagent is included. With reagent 3 already in, a
  // click on 1 plays the pink pour on the rack and func_fill_2 on the liquid.
  int poured = 0;
  for (int i = 1; i <= kThree; ++i) poured += flag(i);
  level4::playSfx(ctx_, "aud_zz_labtable_clickreagent");
  chain(ctx_, {play(kRack, kPours[num - 1])}, [me = shared_from_this(), this] { checkWin(); });
  // The liquid rises 1.3 s after the pour begins, in a separate chain that the check does not wait
  // for. The count is copied into the lambda, so it stays the one for this click.
  chain(ctx_, {wait("tmr_labtable_timer", 1.3)},
        [&ctx = ctx_, poured] { playFree(ctx, kLiquid, fill(poured)); });
  put(ctx_, reagentArea(num), {{prop::input, false}});
  put(ctx_, reagentLiquid(num, 1), {{prop::opacity, 0}});
  put(ctx_, reagentLiquid(num, 2), {{prop::opacity, 0}});
}

// Input is released whether or not the board is full, since no win animation follows here as it
// does at the locker. The win is recorded before the handler runs, because the handler's
// operations are conditional on it.
void Reagents::checkWin() {
  const bool all = allSetElseHint();
  calls::cmn::lockInput(ctx_, false);
  if (!all) return;
  calls::cmn::setEventDone(ctx_, config().event);
  calls::cmn::callEventHandler(ctx_, config().event);
}

void Reagents::drawScene() {
  // Two measures are needed: the liquid's level follows the count, the rack's frame the highest
  // number. With reagents 1 and 3 poured, the liquid stands at the end of func_fill_2 and the rack
  // at the end of func_blue_reagent.
  int poured = 0, highest = 0;
  for (int i = 1; i <= kThree; ++i) {
    if (!flag(i)) continue;
    ++poured;
    highest = i;
    runOps(ctx_, {del(reagentArea(i)), hide(reagentLiquid(i, 1)), hide(reagentLiquid(i, 2))});
  }
  runOps(ctx_, {frameEnd(kLiquid, fill(poured))});
  // With nothing poured there is no pour to show, and the index would be -1, so the rack is left
  // alone.
  if (highest > 0) runOps(ctx_, {frameEnd(kRack, kPours[highest - 1])});
}

}  // namespace qv::level4::arthurslab
