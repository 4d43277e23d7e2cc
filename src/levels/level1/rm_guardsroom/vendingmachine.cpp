/*
 * Runs the vending machine's code from a press on the keypad to the end of the win. An accepted
 * press in clickCode takes the input lock, pushes the button onto the saved board and leaves
 * checkWin to the end of the press animation. checkWin either aims the hint anew and releases the
 * lock, or goes on to win, which releases it once the machine has played. The board holds the
 * order of entry, and both the live shift of the digits and drawScene work out the slots from it,
 * so a redraw shows what the presses left.
 */
#include "levels/level1/rm_guardsroom/vendingmachine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/room_util.h"

namespace qv::level1::guardsroom {

namespace {

using kit::start;

// The size follows the code, so kSlots needs a position for each of its buttons: a shorter code
// would not compile, while a longer one would, with slots nobody has placed.
constexpr std::size_t kCodeLength = std::size(kVendingCode);
// The display's slots: slot 1 shows the newest entry, slot 2 lies one step to its left.
constexpr pf::Vec2 kSlots[kCodeLength] = {{186, -153}, {171, -153}};
constexpr const char* kPictures = "assets/levels/level1/rm_guardsroom/zz_vendingmachine/";
const std::string kSfx = level1::sfx("aud_mg_zz_vendingmachine_");
constexpr const char* kKeypad = "obj_vendingmachine_minigame";
constexpr const char* kMachine = "anm_vendingmachine_machine";
constexpr double kHover = 0.3;

bool inCode(int num) {
  return std::find(std::begin(kVendingCode), std::end(kVendingCode), num) != std::end(kVendingCode);
}
// Here k is the place in the order of entry, from 1, and not the digit shown: with 2 entered
// first, number 1 carries the picture of 2.
std::string number(std::size_t k) {
  return "spr_vendingmachine_minigame_number_" + std::to_string(k);
}
std::string part(int num, const char* what) {
  return "spr_vendingmachine_minigame_button_" + std::to_string(num) + "_" + what;
}
// The digit picture the display shows for a code button.
std::string picture(int num) {
  return std::string(kPictures) + "number_" + std::to_string(num);
}
void sound(Context& ctx, int n) {
  calls::cmn::playAudio(ctx, chan::snd, kSfx + std::to_string(n));
}
}  // namespace

std::string keypadButton(int num) {
  return "obj_vendingmachine_minigame_button_" + std::to_string(num);
}

kit::EventDecl vendingWin() {
  // A started entry is queued at a load as well: the part acts only once the code is in.
  return kit::win(
      kVendingWin, kit::Zone{.zone = kVending, .gate = kVendingGate}, keypadButton(kVendingCode[0]),
      {kit::del(kKeypad), kit::input(kMachine), kit::frameEnd(kMachine),
       kit::activate("gfx_vendingmachine_hook"), kit::activate("gfx_vendingmachine_seeds")});
}

VendingMachine::VendingMachine(Context& ctx)
    : ZonePuzzle(ctx,
                 {.event = kVendingWin, .zone = kVending, .room = kRoom, .ready = "use_dollar"}) {}

void VendingMachine::installControls(const rt::Binder& op) {
  op("FocusButton", [this](rt::Whole num, double inout) { focusButton(num, inout != 0); });
  op("ClickCode", [this](rt::Whole num) { clickCode(num); });
}

// Keeps the first of each valid button in its order and rewrites the list only when something was
// dropped: {7, 7, 5, 2} becomes {7, 2}. A value that is no number counts as 0, which is not in the
// code.
void VendingMachine::repairBoard() {
  auto s = board();
  if (!s) return;
  std::vector<int> kept;
  bool damaged = false;
  for (std::size_t i = 1; i <= s->length(); ++i) {
    const rt::Value v = s->get(rt::Value(static_cast<double>(i)));
    const int num = v.isNumber() ? rt::wholeNumber(std::trunc(v.num())).value_or(0) : 0;
    if (inCode(num) && std::find(kept.begin(), kept.end(), num) == kept.end())
      kept.push_back(num);
    else
      damaged = true;
  }
  if (!damaged) return;
  ctx_.pf.log.write("[warning] puzzle '" + std::string(kVendingWin) +
                    "': saved entries that are no button of the code dropped");
  while (s->length() > 0) s->removeAt(s->length());
  // The refill goes into the same list, since that list is the saved state itself and not a copy.
  for (int num : kept) s->push(num);
}

std::vector<int> VendingMachine::entered() const {
  std::vector<int> out;
  if (auto s = board())
    for (std::size_t i = 1; i <= s->length(); ++i)
      out.push_back(static_cast<int>(s->get(rt::Value(static_cast<double>(i))).num()));
  return out;
}

void VendingMachine::focusButton(int num, bool in) {
  const std::string light = part(num, "select");
  auto& scene = ctx_.pf.scene;
  setCursor(ctx_, in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (!scene.exists(light)) return;
  const double a = scene.getProp(light, prop::opacity).num(0);
  const double to = in ? 1 : 0;
  // The time follows the distance left, which keeps the speed constant: a pointer that leaves at
  // opacity 0.5 gets 0.15 seconds.
  const double seconds = std::abs(to - a) * kHover;
  if (seconds <= 0) return;
  start(ctx_, kit::track(light, prop::opacity, {{0, 2, {a}}, {seconds, 2, {to}}}));
}

void VendingMachine::clickCode(int num) {
  auto s = board();
  if (!s || calls::cmn::isEventDone(ctx_, kVendingWin)) return;
  const auto before = entered();
  const bool accepted = inCode(num) && std::find(before.begin(), before.end(), num) == before.end();
  // Every press holds input until its flash has ended: a zone closed under a running press
  // would cut the chain that releases the lock, and the win would never end.
  calls::cmn::lockInput(ctx_, true);
  if (!accepted) {
    sound(ctx_, 1);
    kit::chain(
        ctx_,
        {kit::track(part(num, "error"), prop::opacity,
                    {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}, {0.45, 0, {1}}, {0.6, 0, {0}}})},
        [c = &ctx_] { calls::cmn::lockInput(*c, false); });
    return;
  }
  sound(ctx_, 2);
  s->push(num);
  const std::size_t k = s->length();
  // Older digits move one slot to the left. With k = 2 the loop runs for j = 1, from kSlots[0] to
  // kSlots[1], so x goes from 186 to 171. Refusing repeats keeps k within kCodeLength and the
  // indexes inside kSlots.
  for (std::size_t j = 1; j < k; ++j) {
    const pf::Vec2 a = kSlots[k - j - 1], b = kSlots[k - j];
    start(ctx_, kit::track(number(j), "position", {{0, 2, {a.x, a.y}}, {0.3, 2, {b.x, b.y}}}));
  }
  const std::string shown = number(k);
  ctx_.pf.scene.set(shown, rt::Table{{prop::opacity, 0},
                                     {prop::x, kSlots[0].x},
                                     {prop::y, kSlots[0].y},
                                     {prop::resource, picture(num)}});
  // The chain's end calls a member, so it holds a shared pointer that keeps the puzzle alive until
  // then.
  auto self = std::static_pointer_cast<VendingMachine>(shared_from_this());
  kit::chain(
      ctx_,
      {kit::track(part(num, "press"), prop::opacity, {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}}),
       kit::fade(shown, 0, 1, 0.15, 2)},
      [self] { self->checkWin(); });
}

void VendingMachine::drawScene() {
  const auto nums = entered();
  const std::size_t n = std::min(nums.size(), kCodeLength);
  for (std::size_t k = 1; k <= n; ++k) {
    // The newest entry takes kSlots[0]: a single entry stands there, while of two the first goes
    // to kSlots[1].
    const pf::Vec2 at = kSlots[n - k];
    ctx_.pf.scene.set(number(k), rt::Table{{prop::opacity, 1},
                                           {prop::x, at.x},
                                           {prop::y, at.y},
                                           {prop::resource, picture(nums[k - 1])}});
  }
}

void VendingMachine::checkWin() {
  const auto nums = entered();
  for (int b : kVendingCode)
    if (std::find(nums.begin(), nums.end(), b) == nums.end()) {
      // After 2 alone the hint asks for 7, after 7 alone for 2.
      kit::setHintField(ctx_, kVendingWin, "use_place", keypadButton(b));
      calls::cmn::lockInput(ctx_, false);
      return;
    }
  win();
}

void VendingMachine::win() {
  if (calls::cmn::isEventDone(ctx_, kVendingWin)) return;
  calls::cmn::lockInput(ctx_, true);
  // The event is marked done before the animation, so clickCode refuses further presses from here
  // on; the handler is called only at the chain's end.
  calls::cmn::setEventDone(ctx_, kVendingWin);
  kit::chain(ctx_,
             {kit::fade(kKeypad, 1, 0, 0.3, 0), kit::run([](Context& c) { sound(c, 3); }),
              kit::play(kMachine)},
             [c = &ctx_] {
               calls::cmn::lockInput(*c, false);
               calls::cmn::callEventHandler(*c, kVendingWin);
             });
}

}  // namespace qv::level1::guardsroom
