/*
 * Runs a digit keypad whose entry is kept on the puzzle's saved board, with the text slots as its
 * picture. A press locks input, appends its digit and fades it in; the end of that fade calls
 * checkWin(), which unlocks a partial entry, cuts a wrong one back to its correct beginning, or
 * plays the door's opening and then win(). Opening the zone and skipping lead to checkWin() too,
 * so a full entry is judged in one place. Each locking path has to reach a release at the end of
 * its chain.
 */
#include "levels/level2/rm_party/servicedoor.h"

#include <cmath>
#include <string>
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/room_util.h"

namespace qv::level2::party {

namespace {

using kit::start;

constexpr const char* kRoom = "rm_party";
constexpr const char* kName = "servicedoor";
constexpr const char* kKeypad = "obj_servicedoor_game";
constexpr const char* kCodeRow = "obj_servicedoor_game_code";
constexpr const char* kTimer = "tmr_servicedoor_timer";
constexpr const char* kDoor = "anm_servicedoor_door";
constexpr const char* kReady = "use_makeupbrush";
constexpr double kFade = 0.3;

// Slots count from 1 while kDoorCode and the digit vectors count from 0, so slot(1) shows
// kDoorCode[0].
std::string slot(int i) {
  return "txt_servicedoor_game_code_" + std::to_string(i);
}
std::string highlight(int digit) {
  return "spr_servicedoor_game_button_" + std::to_string(digit);
}
// The text is set before the fade starts, so the slot does not come in showing an earlier digit.
void fadeIn(Context& ctx, int i, int digit) {
  ctx.pf.scene.set(slot(i), rt::Table{{prop::text, std::to_string(digit)}});
  start(ctx, kit::fade(slot(i), 0, 1, kFade));
}
void fadeOut(Context& ctx, int i) {
  start(ctx, kit::fade(slot(i), 1, 0, kFade));
}
rt::TablePtr listOf(const std::vector<int>& digits) {
  auto t = rt::newTable();
  for (int d : digits) t->push(d);
  return t;
}

}  // namespace

std::string digitButton(int digit) {
  return "obj_servicedoor_game_button_" + std::to_string(digit);
}

kit::RoomDecl serviceDoorWinDecl() {
  using namespace kit;
  std::vector<Op> ops = {del(kServicedoorGate), showWithInput("grm_party_galleryhall"),
                         input(kKeypad, false), show("spr_party_servicedoor_open"),
                         gateGlow("grm_party_galleryhall_focus")};
  // The keypad is left as its win leaves it, also when a restart rebuilds it: the code that
  // opened the door in its slots, and no button lit, since the keypad takes no pointer any more
  // to put out the highlight of the last button pressed.
  for (int i = 1; i <= kCodeLength; ++i)
    ops.push_back(
        set(slot(i), {{prop::text, std::to_string(kDoorCode[i - 1])}, {prop::opacity, 1}}));
  for (int digit = 0; digit <= 9; ++digit)
    ops.push_back(set(highlight(digit), {{prop::opacity, 0}}));
  return RoomDecl{
      .room = kRoom,
      .events = {win(kServicedoorWin,
                     HintRecord{.type = "win", .zz = kServicedoor, .zzGate = kServicedoorGate},
                     std::move(ops))}};
}

ServiceDoor::ServiceDoor(Context& ctx)
    : ZonePuzzle(ctx, {.event = kServicedoorWin,
                       .zone = kServicedoor,
                       .room = kRoom,
                       .ready = kReady,
                       .resetAndSkip = true,
                       .winDecl = serviceDoorWinDecl,
                       .freshUnskipped = true}) {}

void ServiceDoor::installControls(const rt::Binder& op) {
  op("FocusButton", [this](rt::Whole num, double inout) { focusButton(num, inout != 0); });
  op("ClickButton", [this](rt::Whole num) { clickButton(num); });
}

// Replaces the board with an empty one and drops the skipped mark; both reset() and a missing
// board in repairBoard() come here.
void ServiceDoor::startConditions() {
  markSkipped(false);
  storeBoard(rt::newTable());
}

// A damaged profile keeps the digits it can still read, up to the code's length: a digit is
// never shown that the keypad could not have entered.
void ServiceDoor::repairBoard() {
  auto s = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the service door's saved entry is unreadable; it starts again");
  if (!s) return startConditions();
  // Good digits close up over dropped ones: a saved 3, 12, 7 becomes 3, 7, and the 7 moves to slot
  // 2. Fractions such as 2.5 fail the floor test.
  std::vector<int> kept;
  bool damaged = s->length() > static_cast<std::size_t>(kCodeLength);
  for (std::size_t i = 1; i <= s->length() && kept.size() < kCodeLength; ++i) {
    const rt::Value v = s->get(rt::Value(static_cast<double>(i)));
    if (v.isNumber() && v.num() >= 0 && v.num() <= 9 && v.num() == std::floor(v.num()))
      kept.push_back(static_cast<int>(v.num()));
    else
      damaged = true;
  }
  // An intact entry is left untouched; otherwise the same table is emptied and refilled in place.
  if (!damaged) return;
  ctx_.pf.log.write("[warning] puzzle 'win_servicedoor': saved entries that are no digit dropped");
  while (s->length() > 0) s->removeAt(s->length());
  for (int d : kept) s->push(d);
}

std::vector<int> ServiceDoor::entered() const {
  return boardNumbers();
}

// The keypad takes presses only between the brush's use and the win.
bool ServiceDoor::live() const {
  return !won() && calls::cmn::isEventDone(ctx_, kReady);
}

// Slots are drawn even before the keypad is live; after a win they are left showing the code.
void ServiceDoor::preOpen() {
  if (!won()) drawScene();
}

void ServiceDoor::open() {
  if (!live()) return;
  calls::cmn::miniGameShow(ctx_);
  // A full entry may have been saved before its test finished, and this judges it now. A shorter
  // one only gets input unlocked.
  checkWin();
}

void ServiceDoor::preClose() {
  if (live()) calls::cmn::miniGameHide(ctx_, kName);
}

// With two digits entered, slots 1 and 2 show them and the rest go to opacity 0; a hidden slot's
// old text is not cleared, so opacity alone decides what is seen.
void ServiceDoor::drawScene() {
  const auto digits = entered();
  for (int i = 1; i <= kCodeLength; ++i) {
    const bool shown = i <= static_cast<int>(digits.size());
    rt::Table props{{prop::opacity, shown ? 1 : 0}};
    if (shown) props.set(prop::text, std::to_string(digits[static_cast<std::size_t>(i - 1)]));
    ctx_.pf.scene.set(slot(i), std::move(props));
  }
}

void ServiceDoor::focusButton(int num, bool in) {
  kit::keyHover(ctx_, highlight(num), in);
}

void ServiceDoor::clickButton(int num) {
  auto s = board();
  // The keypad is full while a fifth digit's test runs; a press then would be judged nowhere.
  if (!s || !live() || num < 0 || num > 9 || s->length() >= kCodeLength) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Stored before the fade, so a digit counts even if the zone is left before its slot is fully
  // visible.
  s->push(num);
  const int n = static_cast<int>(s->length());
  playSfx(ctx_, "aud_mmg_zz_servicedoor_click");
  ctx_.pf.scene.set(slot(n), rt::Table{{prop::text, std::to_string(num)}});
  // The lock taken above is passed on to checkWin(), which releases it or keeps it for its own
  // chain. The captured self keeps the puzzle alive until then.
  kit::chain(ctx_, {kit::fade(slot(n), 0, 1, kFade)},
             [self = this->self<ServiceDoor>()] { self->checkWin(); });
}

void ServiceDoor::checkWin() {
  if (!board() || won()) return;
  const auto digits = entered();
  const int n = static_cast<int>(digits.size());
  if (n < kCodeLength) return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  // f counts the leading digits that match. If the first two are right and the third is wrong, f
  // is 2: two digits stay and slots 3 onward are cleared, even where a later digit matches.
  int f = 0;
  while (f < kCodeLength && digits[static_cast<std::size_t>(f)] == kDoorCode[f]) ++f;
  auto self = this->self<ServiceDoor>();
  if (f == kCodeLength) {
    calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
    // This pause and the lock last through the door's animation, and win() lifts both.
    calls::common_impl::pauseAchiev(ctx_, true);
    calls::cmn::miniGameHide(ctx_, kName);
    kit::chain(ctx_,
               {kit::wait(kTimer, 0.5),
                kit::run([](Context& c) { playSfx(c, "aud_mmg_zz_servicedoor_win"); }),
                kit::play(kDoor, "func_door_open")},
               [self] { self->win(); });
    return;
  }
  // Everything from the first wrong digit goes, right or not; the leading right ones stay.
  auto s = board();
  while (static_cast<int>(s->length()) > f) s->removeAt(s->length());
  // The board is already cut back here, so leaving during the blink keeps just the correct
  // beginning. The wrong digits stay visible through the blink and fade afterwards, and the final
  // wait equals that fade, so input returns when they are gone.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  playSfx(ctx_, "aud_mmg_zz_servicedoor_wrong");
  const int firstWrong = f + 1;
  kit::chain(ctx_,
             {kit::track(kCodeRow, prop::opacity,
                         {{0, 0, {1}}, {0.2, 0, {0}}, {0.4, 0, {1}}, {0.6, 0, {0}}, {0.8, 0, {1}}}),
              kit::run([firstWrong](Context& c) {
                for (int i = firstWrong; i <= kCodeLength; ++i) fadeOut(c, i);
              }),
              kit::wait(kTimer, kFade)},
             [self] { calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain); });
}

// Releases what checkWin() held before anything else, then marks the event, runs its handler,
// counts the win and closes the zone last.
void ServiceDoor::win() {
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::common_impl::pauseAchiev(ctx_, false);
  calls::cmn::setEventDone(ctx_, kServicedoorWin);
  calls::cmn::callEventHandler(ctx_, kServicedoorWin);
  countNoSkipWin();
  calls::common::closeSubRoom(ctx_);
}

void ServiceDoor::reset() {
  // Counted before startConditions() empties the board, since the fades need the old length. An
  // empty entry returns with nothing to fade.
  const int n = static_cast<int>(entered().size());
  if (n == 0 || won()) return;
  for (int i = 1; i <= n; ++i) fadeOut(ctx_, i);
  startConditions();
  // The lock is released here without having been set: a press's own fade keeps it meanwhile.
  kit::chain(ctx_, {kit::wait(kTimer, kFade)}, [self = this->self<ServiceDoor>()] {
    calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
  });
}

// Puts the right code on the board and lets checkWin() play the usual win. Only slots that differ
// change: with three digits entered and the second wrong, slot 2 fades out and back in corrected,
// slots 1 and 3 stay, and those from 4 on fade in.
void ServiceDoor::skip() {
  if (!board() || won()) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Copied before storeBoard() replaces the entry; the comparison and the later fades depend on
  // what was there.
  const auto before = entered();
  const int n = static_cast<int>(before.size());
  markSkipped(true);
  std::vector<int> wrong;
  for (int i = 1; i <= n && i <= kCodeLength; ++i)
    if (before[static_cast<std::size_t>(i - 1)] != kDoorCode[i - 1]) {
      wrong.push_back(i);
      fadeOut(ctx_, i);
    }
  storeBoard(listOf(std::vector<int>(std::begin(kDoorCode), std::end(kDoorCode))));
  auto self = this->self<ServiceDoor>();
  // The first wait lets the wrong digits fade out before their slots get new text, and the second
  // lets the right ones appear before the test.
  kit::chain(ctx_,
             {kit::wait(kTimer, kFade), kit::run([wrong, n](Context& c) {
                for (int i : wrong) fadeIn(c, i, kDoorCode[i - 1]);
                for (int i = n + 1; i <= kCodeLength; ++i) fadeIn(c, i, kDoorCode[i - 1]);
              }),
              kit::wait(kTimer, kFade)},
             [self] { self->checkWin(); });
}

}  // namespace qv::level2::party
