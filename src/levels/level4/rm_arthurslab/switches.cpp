// The dating machine's switches: each click steps a switch on in its direction, turning back at
// its ends, with its screen picture faded over to the new position; both at their targets run the
// machine, light the result and close the zone 3 s later.
#include <array>
#include <cmath>
#include <string>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_arthurslab/rm_arthurslab.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level4::arthurslab {

namespace {

using namespace kit;

constexpr const char* kWin = "win_radioactivitydatingmachine";
constexpr int kSwitches = 2;
// These tables are indexed by switch number less one: the first switch has positions 1 to 4, the
// second 1 to 3. Both targets lie at an end of the range.
constexpr std::array<int, kSwitches> kLast = {4, 3};
constexpr std::array<int, kSwitches> kTarget = {4, 1};
// With both directions starting at 1, the first switch needs one click, 3 to 4. The second needs
// three: 2 to 3, back to 2, then to 1.
constexpr std::array<int, kSwitches> kStart = {3, 2};
// The second row's last 0 only fills the array, as that switch stops at position 3.
constexpr std::array<std::array<double, 4>, kSwitches> kAngles = {
    {{-1.44, -2.45, -3.86, -4.93}, {-1.56, -3.15, -4.76, 0}}};
constexpr double kTurn = 0.3;
constexpr double kScreenFade = 0.15;

std::string switchObject(int k) {
  return "obj_radioactivitydatingmachine_minigame_switch_" + std::to_string(k);
}
std::string screen(int k) {
  return "spr_radioactivitydatingmachine_minigame_screen_" + std::to_string(k);
}
// The picture is chosen by switch and position, so switch 2 at position 3 shows the one ending in
// interactive_color3.
std::string picture(int k, int p) {
  return std::string(
             "assets/levels/level4/rm_arthurslab/zz_radioactivitydatingmachine/"
             "interactive_") +
         (k == 1 ? "noise" : "color") + std::to_string(p);
}
// Both arguments count from one: angleOf(2, 3) reads kAngles[1][2], which is -4.76.
double angleOf(int k, int p) {
  return kAngles[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(p - 1)];
}

// Accepts a finite number without a fraction from lo to hi, both included. With the range 1 to 4,
// 4 passes while 2.5 and 5 fail.
bool whole(const rt::Value& v, int lo, int hi) {
  return v.isNumber() && std::isfinite(v.num()) && v.num() == std::floor(v.num()) &&
         v.num() >= lo && v.num() <= hi;
}

// The hint starts at switch 1, which is off its target on a fresh board; checkWin moves it later.
// The scene operations of the Only part hang on the win, so an unsolved machine stays as it is.
RoomDecl switchesWin() {
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({kWin});
  EventDecl e{.name = kWin, .family = Family::Plain};
  e.record = HintRecord{
      .type = "click", .usePlace = switchObject(1), .zz = kMachine, .zzGate = kMachineGate};
  e.parts = {
      PartDecl{.kind = PartKind::Only,
               .ops = {when(won, del(kMachineGate)),
                       when(won, del("spr_arthurslab_radioactivitydatingmachine_artifacts_2")),
                       when(won, show("spr_arthurslab_radioactivitydatingmachine_artifacts_3"))}},
      // The map's count of the lab's tasks, rebuilt at every load.
      PartDecl{.kind = PartKind::Tsk, .place = kInstant, .ops = {mapTasksDown(kRoom)}},
  };
  d.events = {e};
  return d;
}

}  // namespace

Switches::Switches(Context& ctx)
    : ZonePuzzle(ctx, {.event = kWin, .zone = kMachine, .room = kRoom, .winDecl = switchesWin}) {}

void Switches::installControls(const rt::Binder& op) {
  op("ClickSwitch", [this](rt::Whole num) { clickSwitch(num); });
}

// Slots 1 and 2 hold the positions and slot 3 a nested list with the two directions. position,
// direction, clickSwitch and repairBoard all rely on this order.
void Switches::startBoard(rt::Table& b) {
  b.push(kStart[0]);
  b.push(kStart[1]);
  b.push(rt::Value(rt::newList({1, 1})));
}

// Positions outside their switch's range or directions other than ±1 could not have been saved
// by play: the board starts again.
void Switches::repairBoard() {
  auto b = board();
  // The length is tested first and the slots are read only if it fits; the direction list below is
  // likewise fetched only when the positions have passed.
  bool sound =
      b && b->length() == 3 && whole(b->get(1), 1, kLast[0]) && whole(b->get(2), 1, kLast[1]);
  const auto dirs = sound ? b->get(3).table() : nullptr;
  sound = dirs && dirs->length() == 2;
  for (int k = 1; sound && k <= kSwitches; ++k)
    sound = dirs->get(k) == rt::Value(1) || dirs->get(k) == rt::Value(-1);
  if (sound && !savedBoardUnreadable()) return;
  // No board and nothing unreadable means there is nothing to repair, so no restart is made.
  if (!b && !savedBoardUnreadable()) return;
  restartBoard("the saved switches are damaged; they start again");
}

// Without a board this gives 0, which is neither switch's target, so checkWin cannot take a
// missing board for a solved one.
int Switches::position(int k) const {
  auto b = board();
  return b ? static_cast<int>(b->get(k).num(kStart[static_cast<std::size_t>(k - 1)])) : 0;
}

int Switches::direction(int k) const {
  auto b = board();
  const auto dirs = b ? b->get(3).table() : nullptr;
  return dirs ? static_cast<int>(dirs->get(k).num(1)) : 1;
}

void Switches::open() {
  // clickSwitch stores the new position before the switch has turned, so a board can stand at its
  // targets with no win recorded if play stopped in between. Judging it on entry completes that
  // win, or else points the hint at the switch still off.
  if (calls::cmn::isEventDone(ctx_, "use_importantartifacts") &&
      calls::cmn::isEventDone(ctx_, "use_machineinstruction") &&
      calls::cmn::isEventDone(ctx_, "use_chemicalsolution") && !won())
    checkWin();
}

void Switches::drawScene() {
  for (int k = 1; k <= kSwitches; ++k) {
    put(ctx_, switchObject(k), {{prop::angle, angleOf(k, position(k))}});
    put(ctx_, screen(k), {{prop::resource, picture(k, position(k))}});
  }
}

void Switches::clickSwitch(int num) {
  auto b = board();
  if (num < 1 || num > kSwitches) {
    ctx_.pf.log.write("[warning] rm_arthurslab: no switch " + std::to_string(num));
    return;
  }
  if (!b || won()) return;
  calls::cmn::lockInput(ctx_, true);
  const int old = position(num);
  int dir = direction(num);
  // The direction is corrected at the ends before the step, which keeps the result in range.
  // Switch 2 at 3 turns to -1 and goes to 2; the stored -1 then carries it on to 1, where it turns
  // back to 1.
  if (old == 1) dir = 1;
  if (old == kLast[static_cast<std::size_t>(num - 1)]) dir = -1;
  const int now = old + dir;
  // The board changes before the animations start, so checkWin at the end of the turn judges the
  // new position.
  b->set(num, now);
  if (auto dirs = b->get(3).table()) dirs->set(num, dir);
  level4::playSfx(ctx_, "aud_zz_radioactivitydatingmachine_clickswitch");
  const std::string s = screen(num);
  // The picture is swapped while the screen is fully faded out. The two fades of 0.15 s together
  // last as long as the 0.3 s turn, which runs in a chain of its own.
  chain(ctx_,
        {fade(s, 1, 0, kScreenFade), run([s, pic = picture(num, now)](Context& ctx) {
           put(ctx, s, {{prop::resource, pic}});
         }),
         fade(s, 0, 1, kScreenFade)},
        {});
  // The end of the turn triggers the judging; the lock taken above holds until checkWin decides.
  // The shared pointer keeps the puzzle alive meanwhile.
  chain(ctx_,
        {track(switchObject(num), prop::angle,
               {{0, 0, {angleOf(num, old)}}, {kTurn, 0, {angleOf(num, now)}}})},
        [me = shared_from_this(), this] { checkWin(); });
}

// Switches are judged in order, and the first one off its target gets the hint and ends the check
// with input unlocked. From positions 3 and 1 the hint goes to switch 1; from 4 and 2, to switch
// 2.
void Switches::checkWin() {
  for (int k = 1; k <= kSwitches; ++k) {
    if (position(k) == kTarget[static_cast<std::size_t>(k - 1)]) continue;
    setHintField(ctx_, kWin, "use_place", switchObject(k));
    return calls::cmn::lockInput(ctx_, false);
  }
  // Input stays locked until the second conversation begins.
  calls::cmn::lockInput(ctx_, true);
  // The win is recorded before the animation, so it stands even if the closing steps are cut
  // short. The handler called at the end relies on it, as its operations are conditional on this
  // event.
  calls::cmn::setEventDone(ctx_, kWin);
  level4::playSfx(ctx_, "aud_zz_radioactivitydatingmachine_win");
  chain(ctx_,
        {alongside(fade("obj_radioactivitydatingmachine_minigame_screen", 1, 0, 0.3)),
         play("anm_radioactivitydatingmachine_artifacts", "func_stage2"),
         alongside(fade("txt_radioactivitydatingmachine_screen_text", 0, 1, 0.5)),
         wait("tmr_radioactivitydatingmachine_timer", 3)},
        [me = shared_from_this(), this] {
          calls::cmn::callEventHandler(ctx_, kWin);
          kit::playTakeSound(ctx_);
          // Closing the zone carries the story on: the room's close hook finds the win done and
          // begins the second conversation. The win must therefore be recorded before this call.
          calls::common::closeSubRoom(ctx_);
        });
}

}  // namespace qv::level4::arthurslab
