/*
 * Runs the relief from a two-entry board, the stage number first and that stage's list of 0/1
 * flags second. A click or a drop sets a flag, plays its movement and then calls `checkWin`, which
 * either points the hint at the first part left or hands over to `completeStage`. That writes the
 * next stage, or marks the event done, before the pictures change. Input is locked from the click
 * or drop until `checkWin`, a refused piece's slide or the door animation releases it, so each
 * path has to end in an unlock.
 */
#include "levels/level2/rm_ruins/basrelief.h"

#include <cmath>
#include <utility>

#include "levels/common/port/port.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/room_util.h"

namespace qv::level2::ruins {

namespace {

using kit::start;

constexpr const char* kRoom = "rm_ruins";
constexpr const char* kFly = "obj_basrelief_minigame_fly";
constexpr const char* kDrag = "obj_basrelief_minigame_drag";
constexpr const char* kDoor = "anm_basrelief_door_game";
constexpr const char* kTimer = "tmr_basrelief_timer";
constexpr const char* kChain = "use_oldchain";
constexpr const char* kWheel = "use_wheel";
constexpr double kAccepted = 0.15;
constexpr double kRefused = 0.3;
constexpr double kPlacedDepth = 3;
constexpr double kStageSwitch = 0.8;

// `place` is where the piece ends up once accepted, `back` where a refused one slides to.
struct Piece {
  pf::Vec2 place, back;
};
const Piece kStage2[] = {{{77, -81}, {188, 156}},
                         {{141, -83}, {-77, 155}},
                         {{50, -5}, {16, 158}},
                         {{119, -5}, {277, 157}},
                         {{178, -6}, {108, 157}}};
const Piece kStage3[] = {{{-53, 110}, {203, 153}}, {{56, 109}, {151, 148}},
                         {{224, 130}, {100, 159}}, {{-51, -16}, {-4, 150}},
                         {{88, -91}, {56, 153}},   {{206, -9}, {-48, 156}}};

// Pieces count from 1 and the arrays from 0, so `piece(3, 6)` reads `kStage3[5]`, placed at {206,
// -9}. Nothing is range-checked and stage 1 has no coordinates: callers must pass stage 2 or 3 and
// a piece from 1 to `stageParts(stage)`.
const Piece& piece(int stage, int i) {
  return stage == 2 ? kStage2[i - 1] : kStage3[i - 1];
}
// The hint on a loose piece and its place.
void hintPiece(Context& ctx, int stage, int i) {
  kit::setHintField(ctx, kBasreliefWin, "type", "use");
  kit::setHintField(ctx, kBasreliefWin, "inv_obj", reliefPiece(stage, i));
  kit::setHintField(ctx, kBasreliefWin, "use_place", reliefPlace(stage, i));
}

}  // namespace

int stageParts(int stage) {
  return stage == 1 ? 3 : stage == 2 ? 5 : 6;
}
std::string stageGroup(int stage) {
  return "obj_basrelief_minigame_stage_" + std::to_string(stage);
}
std::string stage1Click(int part) {
  return "obj_basrelief_stage_1_part_" + std::to_string(part) + "_clk";
}
std::string stage1Anim(int part) {
  return "anm_basrelief_stage_1_part_" + std::to_string(part);
}
std::string reliefPiece(int stage, int i) {
  return "spr_basrelief_minigame_stage_" + std::to_string(stage) + "_part_" + std::to_string(i);
}
std::string reliefPlace(int stage, int i) {
  return "obj_basrelief_minigame_stage_" + std::to_string(stage) + "_use_" + std::to_string(i);
}
pf::Vec2 piecePlace(int stage, int i) {
  return piece(stage, i).place;
}
pf::Vec2 pieceReturn(int stage, int i) {
  return piece(stage, i).back;
}

// The hint starts as a click on part 1, matching the new board; `hintPiece` turns it into a "use"
// hint from stage 2 on.
kit::RoomDecl basreliefWinDecl() {
  using namespace kit;
  std::vector<Op> ops;
  for (int s = 1; s <= kStages; ++s) ops.push_back(del(stageGroup(s)));
  ops.push_back(del("spr_ruins_basrelief_door_1"));
  ops.push_back(input("obj_basrelief_firesphere"));
  // The door stands open after its last animation, as a reload must show it over the sphere.
  ops.push_back(frameEnd(kDoor));
  return RoomDecl{.room = kRoom,
                  .events = {win(kBasreliefWin,
                                 HintRecord{.type = "click",
                                            .usePlace = stage1Click(1),
                                            .zz = kBasrelief,
                                            .zzGate = kBasreliefGate},
                                 std::move(ops))}};
}

Basrelief::Basrelief(Context& ctx)
    : ZonePuzzle(ctx, {.event = kBasreliefWin,
                       .zone = kBasrelief,
                       .room = kRoom,
                       .winDecl = basreliefWinDecl}) {}

void Basrelief::installControls(const rt::Binder& op) {
  op("ClickPart", [this](rt::Whole part) { clickPart(part); });
  op("StartDrag", [this](rt::Whole piece) { startDrag(piece); });
  op("Drag", [this] { drag(); });
  op("EndDrag", [this] { endDrag(); });
}

// A new board is {1, {0, 0, 0}}. The order matters, as the stage is read back from index 1 and the
// flags from index 2.
void Basrelief::startBoard(rt::Table& b) {
  b.push(1);
  b.push(kit::zeros(stageParts(1)));
}

// The stage and the flags become indexes: a readable stage keeps its place with its flags
// started again where they are damaged, an unreadable one starts the relief again.
void Basrelief::repairBoard() {
  auto s = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the bas-relief's saved board is unreadable; it starts again");
  if (!s) return;
  const rt::Value st = s->get(1);
  // A fraction such as 2.5 fails the floor test, and a NaN fails it too because it never equals
  // itself.
  const bool stageSound =
      st.isNumber() && st.num() == std::floor(st.num()) && st.num() >= 1 && st.num() <= kStages;
  if (!stageSound) {
    restartBoard("the saved stage is damaged; the relief starts again");
    return;
  }
  const int stage = static_cast<int>(st.num());
  auto f = s->get(2).table();
  // The list must fit its stage: three flags saved with stage 2 count as damaged, since five are
  // due. A missing list sets `damaged` here, which keeps the loop below from dereferencing it.
  bool damaged = !f || f->length() != static_cast<std::size_t>(stageParts(stage));
  for (std::size_t i = 1; !damaged && i <= f->length(); ++i) {
    const rt::Value v = f->get(rt::Value(static_cast<double>(i)));
    damaged = !v.isNumber() || (v.num() != 0 && v.num() != 1);
  }
  if (!damaged) return;
  ctx_.pf.log.write(
      "[warning] puzzle 'win_basrelief': the saved flags are damaged; the stage starts again");
  s->set(2, kit::zeros(stageParts(stage)));
}

int Basrelief::stage() const {
  auto s = board();
  return s ? static_cast<int>(s->get(1).num(1)) : 1;
}

// A copy, empty when there is no board or no list; changes go through `setFlag`.
std::vector<int> Basrelief::flags() const {
  std::vector<int> out;
  auto s = board();
  auto f = s ? s->get(2).table() : nullptr;
  if (f)
    for (const auto& v : f->list()) out.push_back(static_cast<int>(v.num(0)));
  return out;
}

// Needs a board: `clickPart` has checked `playable` first, and `endDrag` gets here only after a
// `startDrag` that did.
void Basrelief::setFlag(int part) {
  if (auto f = board()->get(2).table()) f->set(part, 1);
}

bool Basrelief::playable() const {
  return board() && !won() && calls::cmn::isEventDone(ctx_, kChain) &&
         calls::cmn::isEventDone(ctx_, kWheel);
}

void Basrelief::preOpen() {
  if (!playable()) return;
  drawScene();
  port::setDragMode(ctx_, false);
}

// Catches up with the saved board. If the zone was left after the last flag was set but before its
// movement ended, say at {2, {1, 1, 1, 1, 1}}, the stage is completed now; otherwise the hint is
// pointed again.
void Basrelief::open() {
  if (playable()) checkWin();
}

void Basrelief::preClose() {
  port::setDragMode(ctx_, true);
}

void Basrelief::drawScene() {
  auto& scene = ctx_.pf.scene;
  const int s = stage();
  // Every group is set, not just the current one, so the other stages are hidden and take no
  // clicks.
  for (int g = 1; g <= kStages; ++g)
    scene.set(stageGroup(g), rt::Table{{prop::opacity, g == s ? 1 : 0}, {prop::input, g == s}});
  const auto done = flags();
  for (int i = 1; i <= static_cast<int>(done.size()); ++i) {
    if (done[static_cast<std::size_t>(i - 1)] != 1) continue;
    if (s == 1) {
      scene.set(stage1Anim(i), rt::Table{{prop::frame, 400}});
      scene.set(stage1Click(i), rt::Table{{prop::input, false}});
      continue;
    }
    // A placed piece is drawn at its exact place, because only its flag is saved, not where it was
    // let go.
    const pf::Vec2 at = piecePlace(s, i);
    scene.set(
        reliefPiece(s, i),
        rt::Table{
            {prop::x, at.x}, {prop::y, at.y}, {prop::input, false}, {prop::depth, kPlacedDepth}});
  }
}

void Basrelief::clickPart(int part) {
  if (!playable() || stage() != 1 || part < 1 || part > stageParts(1)) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Set before the animation, so leaving midway doesn't lose the click.
  setFlag(part);
  // The sounds run against the parts: part 1 plays number 3, part 3 plays number 1.
  playSfx(ctx_, "aud_mmg_zz_basrelief_1_stage_" + std::to_string(4 - part));
  ctx_.pf.scene.set(stage1Click(part), rt::Table{{prop::input, false}});
  auto self = this->self<Basrelief>();
  kit::chain(ctx_, {kit::play(stage1Anim(part))}, [self] { self->checkWin(); });
}

void Basrelief::startDrag(int i) {
  const int s = stage();
  if (!playable() || s == 1 || i < 1 || i > stageParts(s)) return;
  dragItem_ = i;
  playSfx(ctx_, "aud_mmg_zz_basrelief_2_3_stage_1");
  // The piece leaves its stage's group while it is dragged; `endDrag` attaches it back.
  ctx_.pf.scene.attach(reliefPiece(s, i), kFly);
  ctx_.pf.pointer.startDrag(kDrag);
  setCursor(ctx_, "CURSOR_DEFAULT");
}

void Basrelief::drag() {
  if (dragItem_ == 0) return;
  // Kept for `endDrag`, which judges the drop and starts the slide from this point. A pointer at x
  // 900 gives 900 - 512 = 388, held to 335.
  dragItemPos_ = zonePointer(ctx_, kReliefClamp);
  ctx_.pf.scene.set(reliefPiece(stage(), dragItem_),
                    rt::Table{{prop::x, dragItemPos_.x}, {prop::y, dragItemPos_.y}});
}

void Basrelief::endDrag() {
  // Cleared before anything else, so a second release finds 0 and does nothing.
  const int i = std::exchange(dragItem_, 0);
  if (i == 0) return;
  // The drag is the game's own: the release does not end it by itself.
  ctx_.pf.pointer.stopDrag();
  const int s = stage();
  const std::string p = reliefPiece(s, i);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  ctx_.pf.scene.attach(p, stageGroup(s));
  const pf::Vec2 at = dragItemPos_, place = piecePlace(s, i);
  // Stage 2 compares coordinates, stage 3 overlaps the piece with its area. For piece 1 of stage
  // 2, placed at {77, -81}, a drop at {101, -60} is 24 and 21 away and is taken; one at {102, -81}
  // is exactly 25 away and is refused.
  const bool accepted =
      s == 2 ? std::abs(at.x - place.x) < kStage2Reach && std::abs(at.y - place.y) < kStage2Reach
             : ctx_.pf.pointer.overlap(p, reliefPlace(s, i));
  auto self = this->self<Basrelief>();
  if (!accepted) {
    playSfx(ctx_, "aud_mmg_zz_basrelief_2_3_stage_3");
    // A refusal saves nothing and skips `checkWin`, so the slide's end has to unlock the input
    // itself.
    kit::chain(ctx_, {kit::slide(p, at, pieceReturn(s, i), kRefused)},
               [self] { calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain); });
    return;
  }
  setFlag(i);
  playSfx(ctx_, "aud_mmg_zz_basrelief_2_3_stage_2");
  ctx_.pf.scene.set(p, rt::Table{{prop::input, false}, {prop::depth, kPlacedDepth}});
  kit::chain(ctx_, {kit::slide(p, at, place, kAccepted)}, [self] { self->checkWin(); });
}

// Looks for the first flag that isn't 1: with {3, {1, 0, 1, 0, 0, 0}} the hint goes to piece 2. An
// empty list would pass for a finished stage, which is why `repairBoard` insists on the full
// length.
void Basrelief::checkWin() {
  if (!board() || won()) return;
  const int s = stage();
  const auto done = flags();
  for (int h = 1; h <= static_cast<int>(done.size()); ++h) {
    if (done[static_cast<std::size_t>(h - 1)] == 1) continue;
    if (s == 1)
      kit::setHintField(ctx_, kBasreliefWin, "use_place", stage1Click(h));
    else
      hintPiece(ctx_, s, h);
    calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
    return;
  }
  completeStage(s);
}

void Basrelief::completeStage(int s) {
  // Locked again because `open` can lead here without a click or drop having locked it.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  if (s == kStages) {
    calls::cmn::setEventDone(ctx_, kBasreliefWin);
    port::setDragMode(ctx_, true);
  } else {
    // Saved at once, before the door animation.
    board()->set(1, s + 1);
    // Stage and flags change together: finishing stage 2 leaves {3, {0, 0, 0, 0, 0, 0}}. A new
    // stage with the old list would be judged damaged on loading.
    board()->set(2, kit::zeros(stageParts(s + 1)));
  }
  playSfx(ctx_, "aud_mmg_zz_basrelief_drag");
  auto self = this->self<Basrelief>();
  // This chain and the door's below start together: the groups are swapped after the wait, while
  // the input stays locked until the door animation ends.
  kit::chain(ctx_, {kit::wait(kTimer, kStageSwitch)}, [self, s] {
    auto& scene = self->ctx_.pf.scene;
    if (s == kStages) {
      scene.set(stageGroup(s), rt::Table{{prop::opacity, 0}});
      return;
    }
    hintPiece(self->ctx_, s + 1, 1);
    scene.set(stageGroup(s), rt::Table{{prop::opacity, 0}, {prop::input, false}});
    scene.set(stageGroup(s + 1), rt::Table{{prop::opacity, 1}, {prop::input, true}});
  });
  // The event was marked done earlier, but its handler and the closing text wait for the door's
  // last animation.
  kit::chain(ctx_, {kit::play(kDoor)}, [self, s] {
    calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
    if (s != kStages) return;
    calls::cmn::callEventHandler(self->ctx_, kBasreliefWin);
    calls::cmn::showBbt(self->ctx_, "basrelief_after_win");
  });
}

}  // namespace qv::level2::ruins
