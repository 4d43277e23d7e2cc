/*
 * Owns the room's puzzles and the dialogue strip, and passes the room's calls and the players'
 * clicks on to them.
 */
#include "levels/level1/rm_parkinglot/puzzles.h"

#include <utility>

#include "levels/common/picture_strip/picture_strip.h"
#include "levels/level1/rm_parkinglot/dialogue1.h"
#include "levels/level1/rm_parkinglot/repairworks.h"
#include "levels/level1/rm_parkinglot/scan.h"

namespace qv::parking {

// `steps_` is declared before both puzzles and so is initialised first; they are built from it,
// not from the moved-out parameter.
Puzzles::Puzzles(Context& ctx, RoomSteps steps)
    : ctx_(ctx),
      steps_(std::move(steps)),
      repairworks_(std::make_shared<Repairworks>(ctx, steps_)),
      scan_(std::make_shared<Scan>(ctx, steps_)) {}

void Puzzles::install(rt::Table& module) {
  repairworks_->install(module);
  scan_->install(module);
  // The table's handler holds a weak pointer, so it does not keep this object alive. `install`
  // needs an object already owned by a `shared_ptr`; clicks before the dialogue starts do nothing.
  std::weak_ptr<Puzzles> weak = weak_from_this();
  const rt::Binder op(module, "rm_parkinglot");
  op("ChangePhrase", [weak](rt::Whole n) {
    if (auto self = weak.lock(); self && self->dialogue1_) self->dialogue1_->click(n);
  });
}

void Puzzles::init() {
  repairworks_->init();
}

void Puzzles::load() {
  repairworks_->load();
  scan_->load();
}

void Puzzles::repairworksPreOpen() {
  repairworks_->preOpen();
}
void Puzzles::repairworksPreClose() {
  repairworks_->preClose();
}
void Puzzles::repairworksClose() {
  repairworks_->close();
}
void Puzzles::openRepairworks() {
  repairworks_->openMmg();
}

// `phoneAndSand` is copied, so the dialogue can be started again with a new strip.
void Puzzles::startArthurDialogue1() {
  dialogue1_ = std::make_shared<strip::Strip>(ctx_, arthurDialogue1(steps_.phoneAndSand));
  dialogue1_->start();
}

}  // namespace qv::parking
