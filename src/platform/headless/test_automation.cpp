/*
 * Plays input into the game as a player would and keeps a record of what was sent. Each public
 * input call records its action at once and leaves the effect to the clock through later(), so the
 * record runs ahead of the pointer. aim_ bridges that gap: it holds where the events already sent
 * will leave the pointer. Notices arriving on the bus are taken in as well.
 */
#include "platform/headless/test_automation.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/notices.h"

namespace qv::pf::headless {

HeadlessTestAutomation::HeadlessTestAutomation(HeadlessClock& clock, HeadlessPointer& pointer,
                                               HeadlessBus& bus, pf::Build& build,
                                               std::function<std::vector<PendingWork>()> pending)
    : clock_(clock), pointer_(pointer), bus_(bus), build_(build), pending_(std::move(pending)) {
  // The game tells its notices on the bus; the record keeps them for its drivers.
  bus_.subscribe(kNoticeMessage,
                 rt::Value(rt::fn("test_automation.notice", [this](const rt::Args& a) {
                   if (auto told = noticeIn(rt::arg(a, 0))) notice(std::move(*told));
                   return rt::Value();
                 })));
}

void HeadlessTestAutomation::setMode(bool on, double speed) {
  on_ = on;
  speed_ = speed;
}

// count is a total since the start, not a number to drop. With 10 forgotten and 20 held,
// forgetSent(25) drops 15, and repeating it does nothing. The early return also keeps the unsigned
// subtraction from wrapping.
void HeadlessTestAutomation::forgetSent(std::size_t count) {
  if (count <= forgotten_) return;
  const std::size_t n = std::min(count - forgotten_, sent_.size());
  sent_.erase(sent_.begin(), sent_.begin() + static_cast<std::ptrdiff_t>(n));
  forgotten_ += n;
}

void HeadlessTestAutomation::later(std::function<void()> op) {
  // Work sent from within a clock callback goes through defer; anything else is scheduled without
  // delay.
  if (clock_.inCallback()) {
    clock_.defer(std::move(op));
  } else {
    clock_.schedule(0, std::move(op));
  }
}

void HeadlessTestAutomation::press(double x, double y) {
  record(act::press({x, y}));
  // Set now and not in the callback, so a release sent straight after compares with this point.
  aim_ = Vec2{x, y};
  later([this, x, y] { pointer_.press(x, y); });
}

void HeadlessTestAutomation::move(double x, double y) {
  record(act::move({x, y}));
  aim_ = Vec2{x, y};
  later([this, x, y] { pointer_.move(x, y); });
}

void HeadlessTestAutomation::release(double x, double y) {
  // Decided when sent, against where the events sent before leave the pointer.
  const bool moveFirst = aim_.value_or(pointer_.position()) != Vec2{x, y};
  sendRelease(x, y, moveFirst);
}

void HeadlessTestAutomation::dragRelease(double x, double y) {
  // Moves even when the pointer is already at the point, unlike release().
  sendRelease(x, y, true);
}

void HeadlessTestAutomation::sendRelease(double x, double y, bool moveFirst) {
  if (moveFirst) record(act::move({x, y}));
  record(act::release());
  aim_ = Vec2{x, y};
  // Move and release run as one operation, so nothing else that was queued can come between them.
  later([this, x, y, moveFirst] {
    if (moveFirst) pointer_.move(x, y);
    pointer_.release();
  });
}

void HeadlessTestAutomation::key(int code) {
  record(act::key(code));
  later([this, code] { keyNow(code); });
}

void HeadlessTestAutomation::type(const std::string& text) {
  record(act::type(text));
  later([this, text] { typeNow(text); });
}

void HeadlessTestAutomation::keyNow(int code) {
  // Enter reaches the pointer in every build. Other keys need a cheat build and are otherwise
  // dropped here, though key() has already recorded them.
  if (code == pf::Pointer::kEnter) {
    pointer_.pressKey(code);
    return;
  }
  if (!build_.info().cheat) return;
  // A cheat build hears a key both as a developer key and as the panel's key.
  const double key = code;
  // Each message gets a dispatch of its own. The lambdas hold key by reference, so they must run
  // before this method returns.
  clock_.dispatch([&] { bus_.send(pf::msg::kCheatKey, rt::newTable({{"key", key}})); });
  clock_.dispatch([&] { bus_.send(pf::msg::kCheatPanelKey, rt::newTable({{"key", key}})); });
}

void HeadlessTestAutomation::typeNow(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length of a UTF-8 character. For "é" (C3 A9) it is 2, the
    // mask 0x1F leaves 3, and 3 * 64 + 0x29 gives 233.
    const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    // The second condition stops at the end of the text when its last character is cut short.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    pointer_.typeCharacter(c);
    i += length;
  }
}

}  // namespace qv::pf::headless
