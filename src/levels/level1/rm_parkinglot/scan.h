// The cable-detector scan: the player drags the detector over the car park; a window around it
// shows the second background, and within 30 px of the cable's point it snaps on and the find
// ends the scan, once per load of the module.
#pragma once

#include <functional>
#include <memory>

#include "platform/types.h"
#include "shared/context.h"

namespace qv::level1::parkinglot {

inline constexpr pf::Vec2 kWirePos = {407, 589};

// The cable's point when `at` lies within the hit radius (inclusive), else (0, 0).
pf::Vec2 researcherHit(pf::Vec2 at);
// Where a pointer position puts the detector: whole pixels (the floor), then within the drag
// bounds of the screen.
pf::Vec2 researcherPlace(pf::Vec2 pointer, bool wide);

class Scan : public std::enable_shared_from_this<Scan> {
 public:
  // `hintBack` takes back the hint rows the scan appended, once it has found the cable.
  Scan(Context& ctx, std::function<void()> hintBack);
  void install(rt::Table& module);
  void load() { found_ = false; }

  void startDrag();
  void drag();
  void drop();

 private:
  void win();

  Context& ctx_;
  std::function<void()> hintBack_;
  bool found_ = false;  // the end of the scan has started
};

}  // namespace qv::level1::parkinglot
