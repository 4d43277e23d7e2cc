/*
 * Runs a fixed sequence of five drag-and-drop actions, each accepting one object on one target.
 * The board holds a single number, the next action, from 1 up to 6 when all are done, and the
 * drawing, the hint and the judging of a drop derive from it. A drop takes the input lock and goes
 * to succeed() or fail(); fail() releases it after the flight home, while succeed() ends in
 * checkWin(), which releases it or hands over to win().
 */
#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/common_audio.h"

#include <string>
#include <utility>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ruins/drag_support.h"
#include "shared/calls/cmn.h"
#include "shared/room_util.h"

namespace qv::level2::ruins {

namespace {

using kit::start;

constexpr const char* kRoom = "rm_ruins";
constexpr const char* kElements = "obj_altarofelements_game_elements";
constexpr const char* kFly = "obj_altarofelements_game_fly";
constexpr const char* kDrag = "obj_altarofelements_game_drag";
constexpr const char* kMetalPan = "spr_altarofelements_metal_pan";
constexpr const char* kLiquidPan = "spr_altarofelements_liquid_pan";
constexpr const char* kAction = "anm_altarofelements_game_action";
constexpr const char* kTimer = "tmr_altarofelements_timer";
constexpr const char* kMoonMetal = "use_moonmetal";
constexpr const char* kWrong = "aud_game_use_stuff_wrong";
constexpr const char* kItems[] = {kMoonMetal, "use_firesphere", "use_icesphere",
                                  "use_lvl2historytextbook"};
constexpr double kFade = 0.2;
constexpr double kShadowFade = 0.1;
constexpr double kPause = 0.2;
constexpr double kPerPixel = 0.002;
constexpr Bounds kClamp = {-240, 240, -240, 240};

// Numbered from 1 like the num that the scene passes to StartDrag; altarObject() subtracts 1 to
// index the array.
enum Object { kMetal = 1, kPan, kCube, kHammer };

const AltarObject kObjects[kAltarObjects] = {
    {"metal", {25, 202}}, {"pan", {-103, 184}}, {"cube", {165, 165}}, {"hammer", {115, 201}}};
// The row order is the order of play. Action 3 is the third row, the pan on
// "obj_altarofelements_cube"; the pan serves two actions in a row.
const AltarAction kActions[kAltarActions] = {
    {kMetal, "spr_altarofelements_pan"},   {kPan, "obj_altarofelements_fire"},
    {kPan, "obj_altarofelements_cube"},    {kCube, "obj_altarofelements_ice"},
    {kHammer, "spr_altarofelements_cube"},
};

std::string shadow(int num) {
  return altarPicture(num) + "_sh";
}
std::string mark(int side, int k) {
  return "spr_altarofelements_game_cross_" + std::to_string(side) + "_" + std::to_string(k);
}
std::string step(int n) {
  return "func_eyemake_step" + std::to_string(n);
}
void opacity(Context& ctx, const std::string& object, double o) {
  ctx.pf.scene.set(object, rt::Table{{prop::opacity, o}});
}
// The object put at its home, fading in with its shadow.
std::vector<kit::Step> backHome(int num) {
  // The picture is moved first, while succeed() or the win has it faded out, so the jump home
  // isn't seen. The shadow's fade then runs beside the picture's.
  return {kit::run([num](Context& c) {
            const pf::Vec2 home = altarObject(num).home;
            c.pf.scene.set(altarPicture(num), rt::Table{{prop::x, home.x}, {prop::y, home.y}});
          }),
          kit::alongside(kit::fade(shadow(num), 0, 1, kFade)),
          kit::fade(altarPicture(num), 0, 1, kFade)};
}

}  // namespace

// There is no range check: num must be 1 to 4, which startDrag() ensures for numbers coming from
// the scene.
const AltarObject& altarObject(int num) {
  return kObjects[num - 1];
}
std::string altarPicture(int num) {
  return std::string("spr_altarofelements_") + altarObject(num).word;
}
// Valid for 1 to 5 only. The finished board holds 6, so callers compare with kAltarActions first.
const AltarAction& altarAction(int action) {
  return kActions[action - 1];
}

kit::RoomDecl altarWinDecl() {
  using namespace kit;
  std::vector<Op> ops;
  for (const std::string& o :
       {altarPicture(kCube), shadow(kCube), altarPicture(kMetal), shadow(kMetal)})
    ops.push_back(del(o));
  // Matches live play, where the last action leaves the hammer on the fly layer: succeed() returns
  // before its reattaching step and win() doesn't move it back.
  ops.push_back(attach(altarPicture(kHammer), kFly));
  for (const char* o :
       {"spr_ruins_altarofelements_pan_metal", "spr_ruins_altarofelements_pan_liquid",
        "spr_ruins_altarofelements_cube_1", "spr_ruins_altarofelements_metal"})
    ops.push_back(del(o));
  ops.push_back(input(kElements, false));
  ops.push_back(frameEnd(kAction, step(5)));
  ops.push_back(input(kAction));
  ops.push_back(show("spr_ruins_altarofelements_cube_2"));
  // The record starts with the first action's object and target; checkWin() overwrites both fields
  // as the altar advances.
  return RoomDecl{.room = kRoom,
                  .events = {win(kAltarWin,
                                 HintRecord{.type = "use",
                                            .invObj = altarPicture(kMetal),
                                            .usePlace = kActions[0].target,
                                            .zz = kAltar,
                                            .zzGate = kAltarGate},
                                 std::move(ops))}};
}

AltarOfElements::AltarOfElements(Context& ctx)
    : ZonePuzzle(ctx, {.event = kAltarWin,
                       .zone = kAltar,
                       .room = kRoom,
                       .winDecl = altarWinDecl,
                       .start = {1}}) {}

void AltarOfElements::installControls(const rt::Binder& op) {
  op("StartDrag", [this](rt::Whole num) { startDrag(num); });
  op("Drag", [this] { drag(); });
  op("Drop", [this] { drop(); });
}

// The next action becomes an index into the action list, so a damaged one starts the altar
// again rather than pointing anywhere.
void AltarOfElements::repairBoard() {
  auto s = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the altar's saved board is unreadable; it starts again");
  if (!s) return;
  const rt::Value v = s->get(1);
  // Whole numbers from 1 to 6 are sound. 6 must be accepted, as it is what the board holds between
  // the last drop and the win; 0, 2.5 or 7 starts the altar again.
  const bool sound = s->length() == 1 && v.isNumber() && v.num() == static_cast<int>(v.num()) &&
                     v.num() >= 1 && v.num() <= kAltarActions + 1;
  if (sound) return;
  restartBoard("the saved board is damaged; it starts again");
}

int AltarOfElements::next() const {
  auto s = board();
  return s ? static_cast<int>(s->get(1).num(1)) : 1;
}

bool AltarOfElements::playable() const {
  if (!board() || won()) return false;
  for (const char* e : kItems)
    if (!calls::cmn::isEventDone(ctx_, e)) return false;
  return true;
}

void AltarOfElements::preOpen() {
  drawScene();
}

void AltarOfElements::open() {
  // Refreshes the hint for the current action, or finishes an altar whose last action was saved
  // but whose win was not recorded.
  if (playable()) checkWin();
}

void AltarOfElements::preClose() {
  if (playable()) drawSceneLoc();
}

void AltarOfElements::drawScene() {
  auto& scene = ctx_.pf.scene;
  // d is the number of actions done. At 0 the metal lies loose once its item is placed, at 1 it is
  // in the pan, at 2 the pan holds liquid, and from 3 on the pan is empty.
  const int d = next() - 1;
  const bool metal = d == 0 && calls::cmn::isEventDone(ctx_, kMoonMetal);
  scene.set(altarPicture(kMetal), rt::Table{{prop::opacity, metal ? 1 : 0}, {prop::input, metal}});
  opacity(ctx_, shadow(kMetal), metal ? 1 : 0);
  opacity(ctx_, kMetalPan, d == 1 ? 1 : 0);
  opacity(ctx_, std::string(kMetalPan) + "_sh", d == 1 ? 1 : 0);
  opacity(ctx_, kLiquidPan, d == 2 ? 1 : 0);
  // Mark k stands for action k + 1; the next action's mark is left as it stands.
  for (int k = 1; k <= kAltarObjects; ++k) {
    // With three actions done, marks 1 and 2 are shown, 4 is hidden and 3, which belongs to action
    // 4, is skipped.
    if (k == d) continue;
    for (int side : {1, 2}) opacity(ctx_, mark(side, k), k < d ? 1 : 0);
  }
}

// Repeats the stages of drawScene() for the room's own pictures. The plain pan is hidden only at
// stage 2, when the liquid one takes its place.
void AltarOfElements::drawSceneLoc() {
  const int d = next() - 1;
  opacity(ctx_, "spr_ruins_altarofelements_metal",
          d == 0 && calls::cmn::isEventDone(ctx_, kMoonMetal) ? 1 : 0);
  opacity(ctx_, "spr_ruins_altarofelements_pan_metal", d == 1 ? 1 : 0);
  opacity(ctx_, "spr_ruins_altarofelements_pan", d == 2 ? 0 : 1);
  opacity(ctx_, "spr_ruins_altarofelements_pan_liquid", d == 2 ? 1 : 0);
}

void AltarOfElements::startDrag(int num) {
  if (num < 1 || num > kAltarObjects || !board() || won()) return;
  // Zero means nothing is carried, and both drag() and drop() return at once on it.
  dragItem_ = num;
  ctx_.pf.scene.attach(altarPicture(num), kFly);
  ctx_.pf.pointer.startDrag(kDrag);
  setCursor(ctx_, "CURSOR_DEFAULT");
  if (num == kPan)
    playSfx(ctx_, "aud_zz_altarofelements_take_metal");
  else
    kit::playTakeSound(ctx_);
  start(ctx_, kit::fade(shadow(num), 1, 0, kShadowFade));
}

void AltarOfElements::drag() {
  if (dragItem_ == 0) return;
  const pf::Vec2 at = zonePointer(ctx_, kClamp);
  ctx_.pf.scene.set(altarPicture(dragItem_), rt::Table{{prop::x, at.x}, {prop::y, at.y}});
}

void AltarOfElements::drop() {
  // Cleared as it is read, so a second Drop for the same drag finds nothing to do.
  const int num = std::exchange(dragItem_, 0);
  if (num == 0) return;
  // The drag is the game's own: the release does not end it by itself.
  ctx_.pf.pointer.stopDrag();
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  const int action = next();
  // The bound is tested before the table is read, then the object, then the overlap. With action 2
  // next, the pan on the fire succeeds, while the pan on the cube or any other object flies home.
  if (action <= kAltarActions && altarAction(action).object == num &&
      ctx_.pf.pointer.overlap(altarPicture(num), altarAction(action).target)) {
    succeed(action, num);
    return;
  }
  fail(num);
}

void AltarOfElements::succeed(int action, int num) {
  // Saved at the drop, before any animation.
  board()->set(1, action + 1);
  auto self = this->self<AltarOfElements>();
  // The first action has no mark and no clip: the metal fades out as the filled pan fades in, and
  // the metal then stops taking input.
  if (action == 1) {
    playSfx(ctx_, "aud_mmg_zz_altarofelements_action_1");
    start(ctx_, kit::fade(std::string(kMetalPan) + "_sh", 0, 1, kFade));
    start(ctx_, kit::fade(altarPicture(kMetal), 1, 0, kFade));
    kit::chain(ctx_, {kit::fade(kMetalPan, 0, 1, kFade)}, [self] {
      auto& scene = self->ctx_.pf.scene;
      scene.set(altarPicture(kMetal), rt::Table{{prop::input, false}});
      scene.attach(altarPicture(kMetal), kElements);
      self->checkWin();
    });
    return;
  }
  start(ctx_, kit::fade(altarPicture(num), 1, 0, kFade));
  playSfx(ctx_, "aud_mmg_zz_altarofelements_action_" + std::to_string(action));
  // Action 1 has returned above, so action - 1 is at least 1 here: action 2 lights mark 1, action
  // 5 mark 4.
  opacity(ctx_, mark(1, action - 1), 1);
  start(ctx_, kit::fade(mark(2, action - 1), 0, 1, kFade));
  // The board now holds 6, so checkWin() goes straight to win(), which plays the fifth clip
  // itself.
  if (action == kAltarActions) {
    checkWin();
    return;
  }
  kit::chain(ctx_, {kit::play(kAction, step(action))}, [self, action, num] {
    Context& c = self->ctx_;
    c.pf.scene.attach(altarPicture(num), kElements);
    // The clip ends with the pan's contents changed: after action 2 liquid replaces the metal,
    // after action 3 the pan is empty.
    if (action == 2) {
      for (const std::string& o : {std::string(kMetalPan), std::string(kMetalPan) + "_sh"})
        opacity(c, o, 0);
      opacity(c, kLiquidPan, 1);
    } else if (action == 3) {
      opacity(c, kLiquidPan, 0);
    }
    // Rewinds the action animation and clears its sequence, ready for the next action's clip.
    c.pf.scene.set(kAction, rt::Table{{prop::frame, 0}, {prop::sequence, ""}});
    kit::chain(c, {kit::alongside(backHome(num)), kit::wait(kTimer, kPause)},
               [self] { self->checkWin(); });
  });
}

void AltarOfElements::fail(int num) {
  // Uses the same clamp as drag(), so the flight begins where the picture was last drawn even if
  // the pointer is outside the bounds.
  const pf::Vec2 from = zonePointer(ctx_, kClamp);
  const pf::Vec2 home = altarObject(num).home;
  const double t = flightTime(from, home, kPerPixel);
  calls::cmn::playAudio(ctx_, chan::snd, common_audio::path(kWrong));
  // The shadow stays hidden during the flight and appears over the last 0.05 of it, as the object
  // lands.
  start(ctx_,
        kit::track(shadow(num), prop::opacity, {{0, 0, {0}}, {t - 0.05, 0, {0}}, {t, 0, {1}}}));
  auto self = this->self<AltarOfElements>();
  const std::string picture = altarPicture(num);
  kit::chain(ctx_, {kit::slide(picture, from, home, t)}, [self, picture] {
    self->ctx_.pf.scene.attach(picture, kElements);
    calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
  });
}

void AltarOfElements::checkWin() {
  if (!board() || won()) return;
  const int action = next();
  if (action <= kAltarActions) {
    // Points the hint at the next action: once the metal is in the pan, it names the pan and the
    // fire.
    kit::setHintField(ctx_, kAltarWin, "inv_obj", altarPicture(altarAction(action).object));
    kit::setHintField(ctx_, kAltarWin, "use_place", altarAction(action).target);
    calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
    return;
  }
  win();
}

void AltarOfElements::win() {
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Recorded before the closing animation, so the win doesn't depend on its finishing. The event's
  // handler is called only after the clip has played and the hammer is home.
  calls::cmn::setEventDone(ctx_, kAltarWin);
  for (const std::string& o : {altarPicture(kCube), shadow(kCube)}) opacity(ctx_, o, 0);
  auto self = this->self<AltarOfElements>();
  std::vector<kit::Step> steps = {kit::play(kAction, step(5))};
  for (auto& s : backHome(kHammer)) steps.push_back(std::move(s));
  kit::chain(ctx_, std::move(steps), [self] {
    // Released before the handler runs, so a lock the handler takes is not undone here.
    calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
    calls::cmn::callEventHandler(self->ctx_, kAltarWin);
  });
}

}  // namespace qv::level2::ruins
