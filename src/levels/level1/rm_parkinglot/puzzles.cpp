// Placeholder until the circuit, the scan and the dialogue land: every share does nothing.
#include "levels/level1/rm_parkinglot/puzzles.h"

#include <utility>

namespace qv::parking {

Puzzles::Puzzles(Context& ctx, RoomSteps steps) : ctx_(ctx), steps_(std::move(steps)) {
  (void)ctx_;
  (void)steps_;
}

void Puzzles::install(rt::Table&) {}
void Puzzles::init() {}
void Puzzles::load() {}
void Puzzles::repairworksPreOpen() {}
void Puzzles::repairworksPreClose() {}
void Puzzles::repairworksClose() {}
void Puzzles::openRepairworks() {}
void Puzzles::startArthurDialogue1() {}

}  // namespace qv::parking
