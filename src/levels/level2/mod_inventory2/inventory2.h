// Chapter 2's inventory module `inventory2`: the four close-up items (the box with a secret, the
// pendulum, the tablet photo and the broken plane), each a card on the close-up panel declared on
// the chapter-content toolkit, and the hooks of the three puzzles played on them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"

namespace qv::level2::inventory2 {

inline constexpr const char* kModule = "inventory2";
inline constexpr const char* kBox = "boxwithsecret";
inline constexpr const char* kPendulum = "pendulum";
inline constexpr const char* kTablet = "tabletphoto";
inline constexpr const char* kPlane = "brokenplane";
inline constexpr const char* kBigCard = "obj_complex_boxwithsecret_predictioncard";
inline constexpr const char* kSchemePanel = "obj_complex_brokenplane_planescheme_miniho";
inline constexpr const char* kSmallScheme = "obj_complex_brokenplane_planescheme_small";

// The cards in the order their events are declared: box, pendulum, tablet photo, broken plane.
std::vector<kit::RoomDecl> cardDecls();

// What the card of each use takes and what it needs collected: a get event, or all `parts` parts
// of a multi-part item `needs`.
extern const kit::CardUse kCardUses[9];

// A puzzle played on a card (the box's levers, the tablet photo's lights, the plane's
// assembly). Its board is the very `state` of its win's entry on the story track.
class CardPuzzle {
 public:
  virtual ~CardPuzzle() = default;
  // From the inventory's Init, before its cards declare: the win's record and parts.
  virtual void declare() = 0;
  // Its controls in the module's public table (`complex_<item>`).
  virtual void install(rt::Table& module) { (void)module; }
  virtual void startConditions(rt::Table& state) = 0;
  virtual void drawScene(rt::Table& state) = 0;
  virtual void checkWin(rt::Table& state) = 0;

  // What the card does when a win takes its overlay away (the plane's scheme panel).
  void onOverlayGone(std::function<void()> f) { overlayGone_ = std::move(f); }

 protected:
  void overlayGone() {
    if (overlayGone_) overlayGone_();
  }

 private:
  std::function<void()> overlayGone_;
};
using PuzzleMaker = std::function<std::shared_ptr<CardPuzzle>(Context&)>;
// The puzzles of the three cards that hold one; a card without a maker plays its uses alone.
struct Puzzles {
  PuzzleMaker box, tablet, plane;
};

// Registers `inventory2` with the given puzzles (tests hand in their own).
void registerWith(Context& ctx, const char* assetPath, const char* name, Puzzles puzzles);

}  // namespace qv::level2::inventory2
