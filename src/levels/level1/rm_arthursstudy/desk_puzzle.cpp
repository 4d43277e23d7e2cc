/*
 * Takes the digits of the desk computer's code one at a time, moves them through four display
 * slots and judges the result. A press goes through clickCode, which stores the digit in the board
 * list and animates it; checkWin then compares the whole list with kDeskCode and moves the hint,
 * calls win, or lets wrong take the last digit back. The note's entry sends the code through the
 * same clickCode on a timer, and drawScene rebuilds the resting picture from the stored list.
 */
#include "levels/level1/rm_arthursstudy/desk_puzzle.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/port.h"

namespace qv::level1::arthursstudy {

namespace {

using kit::start;

// kSlots needs one position per digit of kDeskCode: a shorter code fails to compile, while a
// longer one compiles with the added slots left at their default value.
constexpr std::size_t kCodeLength = std::size(kDeskCode);
// The display's slots 1 to 4, slot 1 at the right.
constexpr pf::Vec2 kSlots[kCodeLength] = {{-75, -192}, {-95, -187}, {-117, -181}, {-140, -175}};
constexpr const char* kPictures = "assets/levels/level1/rm_arthursstudy/zz_arthursdesk/";
const std::string kSfx = level1::sfx("aud_mmg_zz_arthursdesk_");
constexpr const char* kKeypad = "obj_arthursdesk_minigame";
constexpr const char* kComputer = "anm_arthursdesk_pc";
constexpr const char* kTimer = "tmr_arthursdesk_timer";

std::string number(std::size_t k) {
  return "spr_arthursdesk_number_" + std::to_string(k);
}
std::string button(int digit) {
  return "spr_arthursdesk_button_" + std::to_string(digit);
}
std::string star() {
  return std::string(kPictures) + "star";
}
void sound(Context& ctx, const char* name) {
  calls::cmn::playAudio(ctx, chan::snd, std::string(kSfx) + name);
}
// A slide of the k-th of `count` digits from one slot to another (slots 1-based).
kit::Step slide(std::size_t k, std::size_t from, std::size_t to, double seconds) {
  const pf::Vec2 a = kSlots[from - 1], b = kSlots[to - 1];
  return kit::track(number(k), "position", {{0, 2, {a.x, a.y}}, {seconds, 2, {b.x, b.y}}});
}
}  // namespace

DeskPuzzle::DeskPuzzle(Context& ctx)
    : ZonePuzzle(
          ctx,
          {.event = kDeskEvent, .zone = kDesk, .room = kRoom, .ready = "use_notewithpassword"}) {}

void DeskPuzzle::installControls(const rt::Binder& op) {
  op("ClickCode", [this](rt::Whole digit) { clickCode(digit); });
}

std::vector<int> DeskPuzzle::entered() const {
  std::vector<int> out;
  // No board gives an empty vector. The list counts from 1, the result from 0.
  if (auto s = board())
    for (std::size_t i = 1; i <= s->length(); ++i)
      out.push_back(static_cast<int>(s->get(rt::Value(static_cast<double>(i))).num()));
  return out;
}

void DeskPuzzle::drawScene() {
  const auto digits = entered();
  // The cap keeps n - k inside kSlots. With three digits the first goes to kSlots[2] and the third
  // to kSlots[0], which is where clickCode's slides leave them.
  const std::size_t n = std::min(digits.size(), kCodeLength);
  for (std::size_t k = 1; k <= n; ++k) {
    const pf::Vec2 at = kSlots[n - k];
    ctx_.pf.scene.set(
        number(k),
        rt::Table{{prop::opacity, 1}, {prop::x, at.x}, {prop::y, at.y}, {prop::resource, star()}});
  }
}

void DeskPuzzle::clickCode(int digit) {
  auto s = board();
  if (!s) return;
  calls::cmn::lockInput(ctx_, true);
  sound(ctx_, "click_numeral");
  s->push(digit);
  const std::size_t n = s->length();
  // More digits than the display holds can only be wrong; they never take a slot.
  const bool shown = n <= kCodeLength;
  // Before this press digit k stood in slot n - k. For n = 3 the first moves from 2 to 3 and the
  // second from 1 to 2, which frees slot 1 for the new digit.
  for (std::size_t k = 1; shown && k < n; ++k) start(ctx_, slide(k, n - k, n - k + 1, 0.3));
  start(ctx_,
        kit::track(button(digit), prop::opacity, {{0, 2, {0}}, {0.15, 2, {1}}, {0.3, 2, {0}}}));
  // Testing shown first keeps a fifth digit from reading past the end of kDeskCode.
  const bool right = shown && kDeskCode[n - 1] == digit;
  // The callback holds a shared pointer, so the puzzle outlives the animation it waits for.
  auto self = std::static_pointer_cast<DeskPuzzle>(shared_from_this());
  std::vector<kit::Step> steps;
  if (shown) {
    const std::string picture = number(n);
    ctx_.pf.scene.set(picture, rt::Table{{prop::x, kSlots[0].x},
                                         {"y", kSlots[0].y},
                                         {"resource", std::string(kPictures) + "green_" +
                                                          std::to_string(digit)}});
    steps.push_back(
        kit::track(picture, prop::opacity, {{0, 2, {0}}, {0.15, 2, {0}}, {0.45, 2, {1}}}));
    // A right digit fades out, becomes a star while invisible and fades in again. A wrong one
    // stays green until wrong blinks it away.
    if (right) {
      steps.push_back(kit::fade(picture, 1, 0, 0.15, 2));
      steps.push_back(kit::run([picture](Context& c) {
        sound(c, "click_right");
        c.pf.scene.setProp(picture, prop::resource, star());
      }));
      steps.push_back(kit::fade(picture, 0, 1, 0.15, 2));
    }
  }
  kit::chain(ctx_, std::move(steps), [self] { self->checkWin(); });
}

void DeskPuzzle::checkWin() {
  const auto digits = entered();
  const std::size_t n = digits.size();
  std::size_t wrongAt = 0;
  // Stops at the first mismatch. For 3, 7, 1 wrongAt is 3, so the hint points at the button for 5
  // and the last digit is removed. An empty list has no mismatch, and the hint points at 3.
  for (std::size_t k = 1; k <= n && !wrongAt; ++k)
    if (k > kCodeLength || digits[k - 1] != kDeskCode[k - 1]) wrongAt = k;
  if (wrongAt && wrongAt <= kCodeLength)
    kit::setHintField(ctx_, kDeskEvent, "use_place", button(kDeskCode[wrongAt - 1]));
  if (wrongAt) return wrong(static_cast<int>(n));
  if (n == kCodeLength) return win();
  if (n < kCodeLength) kit::setHintField(ctx_, kDeskEvent, "use_place", button(kDeskCode[n]));
}

void DeskPuzzle::win() {
  calls::cmn::lockInput(ctx_, true);
  // The event is marked before the animation, but its handlers run after it, once the lock is
  // lifted.
  calls::cmn::setEventDone(ctx_, kDeskEvent);
  kit::chain(
      ctx_,
      {kit::wait(kTimer, 0.5), kit::fade(kKeypad, 1, 0, 0.3, 2),
       kit::run([](Context& c) { sound(c, "win"); }), kit::play(kComputer, "func_win_loading")},
      [c = &ctx_] {
        calls::cmn::lockInput(*c, false);
        calls::cmn::callEventHandler(*c, kDeskEvent);
      });
}

void DeskPuzzle::wrong(int count) {
  auto s = board();
  if (!s || count < 1) return;
  const auto n = static_cast<std::size_t>(count);
  calls::cmn::lockInput(ctx_, true);
  sound(ctx_, "click_wrong");
  s->removeAt(n);
  std::vector<kit::Step> steps;
  if (n <= kCodeLength) {
    steps.push_back(kit::track(number(n), prop::opacity,
                               {{0, 0, {1}},
                                {0.15, 0, {0}},
                                {0.3, 0, {1}},
                                {0.45, 0, {0}},
                                {0.6, 0, {1}},
                                {0.75, 0, {0}}}));
    // The digits before it go back one slot each, the newest to slot 1 again.
    steps.push_back(kit::run([n](Context& c) {
      for (std::size_t k = 1; k < n; ++k) start(c, slide(k, n - k + 1, n - k, 0.2));
    }));
  }
  kit::chain(ctx_, std::move(steps), {});
}

void DeskPuzzle::enterCode() {
  calls::cmn::setEventDone(ctx_, kDeskEvent);
  typeFrom(0);
}

// Each call types one digit a second later and then arms the next, until next reaches 4. A right
// digit's chain takes 0.45 + 0.15 + 0.15 = 0.75 seconds, so checkWin has judged it before the next
// one is pushed.
void DeskPuzzle::typeFrom(std::size_t next) {
  if (next >= kCodeLength) return;
  auto self = std::static_pointer_cast<DeskPuzzle>(shared_from_this());
  calls::port::callFuncTimer(ctx_, 1, rt::trigger("rm_arthursstudy.code_entry", [self, next] {
                               self->clickCode(kDeskCode[next]);
                               self->typeFrom(next + 1);
                             }));
}

}  // namespace qv::level1::arthursstudy
