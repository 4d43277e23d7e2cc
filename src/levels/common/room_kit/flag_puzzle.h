// A zone puzzle whose board is a flag (0 or 1) per thing gathered, found or moved, in any order,
// with a hint that points at the first thing left.
#pragma once

#include <functional>
#include <string>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::kit {

class FlagPuzzle : public ZonePuzzle {
 public:
  // Thing n is gathered or found, as saved.
  bool flag(int n) const {
    auto b = board();
    return b && b->get(n).num(0) == 1;
  }

 protected:
  // `place(n)` is thing n's object, which the win's hint names while n is left.
  FlagPuzzle(Context& ctx, ZonePuzzleConfig config, int count,
             std::function<std::string(int)> place)
      : ZonePuzzle(ctx, unset(std::move(config), count)), count_(count), place_(std::move(place)) {}

  int count() const { return count_; }
  // A saved board that is not `count` flags starts again.
  void repairBoard() override {
    auto b = board();
    bool intact = b && static_cast<int>(b->list().size()) == count_;
    for (int n = 1; intact && n <= count_; ++n) {
      const rt::Value v = b->get(n);
      intact = v.isNumber() && (v.num(-1) == 0 || v.num(-1) == 1);
    }
    if (intact) return;
    restartBoard("the saved flags are damaged; they start again");
  }
  // Points the hint at the first thing left and answers false, or answers true when all are set.
  bool allSetElseHint() {
    for (int n = 1; n <= count_; ++n) {
      if (flag(n)) continue;
      setHintField(ctx_, config().event, "use_place", place_(n));
      return false;
    }
    return true;
  }

 private:
  // A fresh board: every flag unset.
  static ZonePuzzleConfig unset(ZonePuzzleConfig config, int count) {
    config.start.assign(static_cast<std::size_t>(count), 0);
    return config;
  }

  int count_;
  std::function<std::string(int)> place_;
};

}  // namespace qv::kit
