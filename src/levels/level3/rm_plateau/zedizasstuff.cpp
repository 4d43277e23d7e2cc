// The bag lock in Zediza's things: the right presses saved one by one as a beginning of the
// order, a wrong press shaking its button, and the bag opening at the fourth.
#include <string>

#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_plateau/rm_plateau.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"

namespace qv::level3::plateau {

namespace {

constexpr const char* kBag = "anm_zedizasstuff_zedizasbag";
constexpr const char* kReady = "use_bagcode";
constexpr double kMove = 0.3;

}  // namespace

BagLock::BagLock(Context& ctx)
    : ZonePuzzle(ctx, {.event = kLockWin,
                       .zone = kStuff,
                       .room = kRoom,
                       .ready = kReady,
                       .winDecl = lockWinDecl}) {}

void BagLock::installControls(const rt::Binder& op) {
  op("ClickButton", [this](rt::Whole num) { clickButton(num); });
}

// A damaged profile keeps the presses that begin the order; the rest could never have been
// saved and is pressed again.
void BagLock::repairBoard() {
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the bag lock's saved entry is unreadable; it starts again");
  keepBeginningOf(kLockOrder, "saved presses off the order dropped");
}

std::vector<int> BagLock::pressed() const {
  return boardNumbers();
}

void BagLock::drawScene() {
  auto& scene = ctx_.pf.scene;
  for (int n : pressed()) {
    const std::string button = lockButton(n);
    if (scene.exists(button))
      scene.set(button, rt::Table{{prop::x, 5}, {prop::y, 18}, {prop::input, false}});
  }
}

void BagLock::clickButton(int num) {
  auto s = board();
  if (!s || won() || num < 1 || num > kLockButtons || !calls::cmn::isEventDone(ctx_, kReady) ||
      s->length() >= static_cast<std::size_t>(kLockButtons))
    return;
  const std::string button = lockButton(num);
  calls::cmn::lockInput(ctx_, true);
  auto self = this->self<BagLock>();
  if (num == kLockOrder[s->length()]) {
    s->push(num);
    playSfx(ctx_, "aud_mmg_zz_zedizasstuff_clk_right");
    if (ctx_.pf.scene.exists(button)) ctx_.pf.scene.setProp(button, prop::input, false);
    kit::chain(ctx_, {kit::track(button, "position", {{0, 0, {0, 0}}, {kMove, 0, {5, 18}}})},
               [self] { self->checkWin(); });
    return;
  }
  // A wrong press keeps the right ones before it.
  playSfx(ctx_, "aud_mmg_zz_zedizasstuff_clk_wrong");
  kit::chain(ctx_,
             {kit::track(button, "position",
                         {{0, 0, {0, 0}}, {kMove / 2, 0, {2, 2}}, {kMove, 0, {0, 0}}})},
             [self] { calls::cmn::lockInput(self->ctx_, false); });
}

void BagLock::checkWin() {
  const auto s = pressed();
  if (s.size() < static_cast<std::size_t>(kLockButtons)) {
    kit::setHintField(ctx_, kLockWin, "use_place", lockButton(kLockOrder[s.size()]));
    calls::cmn::lockInput(ctx_, false);
    return;
  }
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::setEventDone(ctx_, kLockWin);
  playSfx(ctx_, "aud_win_zedizasstuff");
  kit::chain(ctx_, {kit::play(kBag, "func_bag_open")}, [self = self<BagLock>()] {
    calls::cmn::callEventHandler(self->ctx_, kLockWin);
    calls::cmn::lockInput(self->ctx_, false);
  });
}

}  // namespace qv::level3::plateau
