/*
 * Turns a count of fan clicks into a win. A click stores the new count on the board, turns the fan
 * from the old angle to the new one, then has the count judged; drawing derives the angle from
 * that same count, so a reopened zone matches the save. A win marks the event done and closes the
 * zone after a wait, and the room's close hook carries on from there.
 */
#include "levels/level2/rm_ridezovsstudy/statue.h"

#include <cmath>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level2::ridezovsstudy {

namespace {

constexpr const char* kRay = "spr_statue_lefthand_ray2";
constexpr const char* kTimer = "tmr_statue_timer";
constexpr const char* kItems[] = {"use_wineglass", "use_antiquefan"};
constexpr double kTurn = 0.3, kGrow = 0.3, kToClose = 1.3;

}  // namespace

kit::RoomDecl statueWinDecl() {
  using namespace kit;
  // The stained glass opens with whichever of the two wins comes second, so a statue won before
  // the tree leaves just its ray.
  const Cond withTree = ifDone({"win_tree"});
  return RoomDecl{
      .room = kRoom,
      .events = {
          win(kStatueWin,
              HintRecord{.type = "click",
                         .usePlace = "obj_statue_lefthand_fan_click",
                         .zz = kStatue,
                         .zzGate = kStatueGate},
              {del(kStatueGate), set("anm_ridezovsstudy_statue_ray", {{prop::frame, 400}}),
               when(withTree, del("obj_ridezovsstudy_stainedglass_bbt")),
               when(withTree, activate("gmg_ridezovsstudy_stainedglass")),
               when(withTree, input("gmg_ridezovsstudy_stainedglass")),
               when(withTree, set("anm_ridezovsstudy_stainedglass", {{prop::frame, 400}}))})}};
}

Statue::Statue(Context& ctx)
    : ZonePuzzle(ctx, {.event = kStatueWin,
                       .zone = kStatue,
                       .room = kRoom,
                       .winDecl = statueWinDecl,
                       .start = {0}}) {}

void Statue::installControls(const rt::Binder& op) {
  op("ClickFan", [this] { clickFan(); });
}

// A missing board, a negative or a fraction also reads as 0, so 1.5 or 3 puts the fan back at its
// start.
int Statue::clicks() const {
  auto s = board();
  const double v = s ? s->get(1).num(0) : 0;
  // A saved count beyond the win's is no turn the fan could have made.
  return v >= 0 && v <= kFanClicks && v == std::floor(v) ? static_cast<int>(v) : 0;
}

bool Statue::playable() const {
  return board() && !won() && calls::cmn::isEventDone(ctx_, kItems[0]) &&
         calls::cmn::isEventDone(ctx_, kItems[1]);
}

void Statue::preOpen() {
  if (playable()) drawScene();
}

// Judging on entry finishes a profile saved with both clicks made but no win, which clickFan would
// refuse as full.
void Statue::open() {
  if (playable()) checkWin();
}

void Statue::drawScene() {
  ctx_.pf.scene.set(kFan, rt::Table{{prop::angle, clicks() * kFanStep}});
}

void Statue::clickFan() {
  auto s = board();
  if (!s || !playable() || clicks() >= kFanClicks) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Read before the store, since clicks() then gives the new count: the first click turns 0 to
  // 0.15, the second 0.15 to 0.3.
  const int from = clicks();
  s->set(1, from + 1);
  playSfx(ctx_, "aud_zz_statue_move_1");
  kit::chain(ctx_,
             {kit::track(kFan, prop::angle,
                         {{0, 0, {from * kFanStep}}, {kTurn, 0, {(from + 1) * kFanStep}}})},
             [self = this->self<Statue>()] { self->checkWin(); });
}

// The lock stays on at the win: the zone's close plays the statue's ray in the room, raises
// the win and releases it.
void Statue::checkWin() {
  if (won() || clicks() != kFanClicks)
    return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  // Taken here too because open() can arrive without the lock clickFan holds.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Must precede the close: the room's hook does nothing unless this event is done.
  calls::cmn::setEventDone(ctx_, kStatueWin);
  playSfx(ctx_, "aud_zz_statue_light");
  kit::start(ctx_, kit::track(kRay, prop::scale, {{0, 0, {0, 0}}, {kGrow, 0, {1, 1}}}));
  kit::chain(ctx_, {kit::wait(kTimer, kToClose)}, [c = &ctx_] { calls::common::closeSubRoom(*c); });
}

}  // namespace qv::level2::ridezovsstudy
