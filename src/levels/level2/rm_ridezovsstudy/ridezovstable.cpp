/*
 * Lets the player drag a calendar part onto one of a row of slots, one of which wins. The pointer
 * drags a handle while onDrag moves the visible part after it, and stopDrag either snaps both to a
 * slot or sends them to the home point. The board holds a single number, the slot, with 0 for
 * home. A drop on a slot ends in checkWin, which marks the win, plays the phone and the box, and
 * calls the event's handler last.
 */
#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "shared/calls/cmn.h"
#include "shared/room_util.h"

namespace qv::level2::ridezovsstudy {

namespace {

using kit::start;

constexpr const char* kGroup = "obj_ridezovstable_minigame";
constexpr const char* kPhone = "anm_ridezovstable_phone_use";
constexpr const char* kBox = "anm_ridezovstable_calendar";
constexpr const char* kItemsPlaced[] = {"use_calendarpart", "use_importantdate"};
// Pointer positions are turned into the zone's own coordinates by taking this point away; the
// slots, the home point and the limits are all in those coordinates.
constexpr pf::Vec2 kZoneCentre = {512, 350};
constexpr pf::Vec2 kHome = {-280, -23};
constexpr double kMinX = -315, kMaxX = 320, kMinY = -240, kMaxY = 240;
// A drop takes a slot strictly nearer than this on both axes.
constexpr double kWindow = 10;
constexpr double kToSlot = 0.1, kToHome = 0.3;

// Most neighbours are less than 20 apart in x, so their windows of 10 to each side overlap; the
// wider step from slot 7 to 8 leaves a gap where a drop misses both.
const pf::Vec2 kSlots[kCalendarSlots] = {
    {-282, -187}, {-261, -191}, {-241, -194}, {-220, -198}, {-202, -200},
    {-182, -204}, {-163, -207}, {-133, -189}, {-113, -192}, {-94, -196},
    {-75, -199},  {-57, -202},  {-40, -205},  {-22, -209},
};

kit::Step slide(pf::Vec2 from, pf::Vec2 to, double seconds) {
  return kit::track(kCalendarPart, "position",
                    {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}});
}

}  // namespace

// Slots count from 1, and any other number gives the home point, so the board's 0 needs no special
// case.
pf::Vec2 calendarSlot(int slot) {
  return slot >= 1 && slot <= kCalendarSlots ? kSlots[slot - 1] : kHome;
}

// These steps set the scene as the win's animations leave it: no phone, the box on its open frame,
// the part on the winning slot and the group's input off.
kit::RoomDecl calendarWinDecl() {
  using namespace kit;
  const pf::Vec2 at = calendarSlot(kCalendarWinSlot);
  return RoomDecl{.room = kRoom,
                  .events = {win(kTableWin,
                                 HintRecord{.type = "use",
                                            .invObj = kCalendarPart,
                                            .usePlace = kCalendarWinPlace,
                                            .zz = kTable,
                                            .zzGate = kTableGate},
                                 {del(kPhone), input(kBox), frameEnd(kBox, "func_calendarbox_open"),
                                  input(kGroup, false),
                                  set(kCalendarPart, {{prop::x, at.x}, {prop::y, at.y}})})}};
}

Calendar::Calendar(Context& ctx)
    : ZonePuzzle(ctx, {.event = kTableWin,
                       .zone = kTable,
                       .room = kRoom,
                       .winDecl = calendarWinDecl,
                       .start = {0}}) {}

void Calendar::installControls(const rt::Binder& op) {
  op("StartDrag", [this] { startDrag(); });
  op("OnDrag", [this] { onDrag(); });
  op("StopDrag", [this] { stopDrag(); });
}

// A fraction such as 3.5 counts as 0, so the part is drawn at home.
int Calendar::slot() const {
  auto s = board();
  const double v = s ? s->get(1).num(0) : 0;
  // A saved slot that is no slot stands for the home point.
  return v >= 1 && v <= kCalendarSlots && v == std::floor(v) ? static_cast<int>(v) : 0;
}

// The part can be moved only after both item events are done, and no longer once the puzzle is
// won.
bool Calendar::playable() const {
  return board() && !won() &&
         std::all_of(std::begin(kItemsPlaced), std::end(kItemsPlaced),
                     [this](const char* e) { return calls::cmn::isEventDone(ctx_, e); });
}

// A board that already holds the winning slot, with its win not yet set, is won as the zone opens;
// with any other slot this only unlocks the input.
void Calendar::open() {
  if (playable()) checkWin();
}

void Calendar::put(pf::Vec2 at) {
  ctx_.pf.scene.set(kCalendarPart, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
}

// The part and its handle must be placed together, or the player would have to grab the part
// somewhere other than where it is seen.
void Calendar::drawScene() {
  const pf::Vec2 at = calendarSlot(slot());
  put(at);
  ctx_.pf.scene.set(kCalendarHandle, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
}

// The point is rounded down, shifted and then held inside the field: a pointer at (900, 350.7)
// gives 388 and 0, and the 388 is cut to 320.
pf::Vec2 Calendar::dragPoint() const {
  const pf::Vec2 p = ctx_.pf.pointer.position();
  return {std::clamp(std::floor(p.x) - kZoneCentre.x, kMinX, kMaxX),
          std::clamp(std::floor(p.y) - kZoneCentre.y, kMinY, kMaxY)};
}

void Calendar::startDrag() {
  if (!playable()) return;
  setCursor(ctx_, "CURSOR_DEFAULT");
  playSfx(ctx_, "aud_mmg_zz_ridezovstable_take");
  ctx_.pf.pointer.startDrag(kCalendarHandle);
}

void Calendar::onDrag() {
  if (ctx_.pf.pointer.dragged() == kCalendarHandle) put(dragPoint());
}

void Calendar::stopDrag() {
  if (ctx_.pf.pointer.dragged() != kCalendarHandle) return;
  ctx_.pf.pointer.stopDrag();
  const pf::Vec2 p = dragPoint();
  auto s = board();
  bool taken = false;
  // Neighbouring windows share points: each slot there takes the drop in turn, and the later
  // one's slide, started last, is the one that stands.
  for (int n = 1; s && n <= kCalendarSlots; ++n) {
    const pf::Vec2 at = calendarSlot(n);
    // A drop at (-211, -199) is 9 from both slot 4 and slot 5 in x, so both take it and the board
    // ends with 5, the later one.
    if (std::abs(at.x - p.x) >= kWindow || std::abs(at.y - p.y) >= kWindow) continue;
    taken = true;
    calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
    // Stored before the slide, because checkWin reads the slot from the board when the slide ends.
    s->set(1, n);
    playSfx(ctx_, "aud_mmg_zz_ridezovstable_insert");
    ctx_.pf.scene.set(kCalendarHandle, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
    kit::chain(ctx_, {slide(p, at, kToSlot)},
               [self = this->self<Calendar>()] { self->checkWin(); });
  }
  if (taken) return;
  // A missed drop keeps the input locked while the part slides home, so it cannot be grabbed on
  // the way.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  calls::cmn::wrongApply(ctx_, true);
  playSfx(ctx_, "aud_mmg_zz_ridezovstable_drop");
  ctx_.pf.scene.set(kCalendarHandle, rt::Table{{prop::x, kHome.x}, {prop::y, kHome.y}});
  kit::chain(ctx_, {slide(p, kHome, kToHome)},
             [c = &ctx_] { calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain); });
}

// Wins without a drag by writing the slot and running the usual check; the part itself is not
// moved here.
void Calendar::placeOnWinningSlot() {
  auto s = board();
  if (!s || won()) return;
  s->set(1, kCalendarWinSlot);
  checkWin();
}

// Unlocks the input when there is nothing to win, which ends the lock stopDrag took for the slide.
void Calendar::checkWin() {
  if (won() || slot() != kCalendarWinSlot)
    return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Marked done before the animations, so a further call of checkWin meanwhile stops at won(). The
  // handler has to wait for them, as its steps delete the phone being played.
  calls::cmn::setEventDone(ctx_, kTableWin);
  playSfx(ctx_, "aud_mmg_zz_ridezovstable_win");
  // The zone stays open on the opened box.
  kit::chain(ctx_,
             {kit::play(kPhone, "func_telephone_get"), kit::play(kBox, "func_calendarbox_open")},
             [c = &ctx_] {
               calls::cmn::callEventHandler(*c, kTableWin);
               calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
             });
}

}  // namespace qv::level2::ridezovsstudy
