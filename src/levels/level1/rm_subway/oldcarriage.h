// The old carriage's control panel in the subway's zone "zz_oldcarriage": four switches, four
// sliders on slanted tracks, three geared dials turned by three arrows and a lever, worked
// through in that order, each stage lighting one of four lamps. The subway module hosts one
// `OldCarriage` in its zone. The working state is the very `state` list of
// the entry of "win_oldcarriage": {values of the current stage, stage number}.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level1::subway {

inline constexpr const char* kOldcarriage = "zz_oldcarriage";
inline constexpr const char* kOldcarriageGate = "gzz_subway_oldcarriage";
inline constexpr const char* kOldcarriageWin = "win_oldcarriage";
inline constexpr int kStages = 4;

using Values = std::vector<int>;

// The values a stage starts from (its controls in order).
Values stageStart(int stage);
// The values a stage is drawn with once solved (the lever has none).
Values stageSolved(int stage);
// Whether the values solve the stage.
bool stageSolves(int stage, const Values& values);

// A slider's track: the line y = floor((a x + b) / c) for x strictly between `left` and
// `right`, in the zone's space, and its three slots.
struct Track {
  int left, right;
  int a, b, c;
  std::array<pf::Vec2, 3> slots;
};
const Track& track(int slider);
// The point of slider n's track at x, or nothing when x is not strictly inside the bounds.
std::optional<pf::Vec2> onTrack(int slider, int x);
// The slot (1 to 3) nearest to `at`; of equal distances the lower number.
int nearestSlot(int slider, pf::Vec2 at);

// Dial d's step count; a dial's value runs from 0 to 2 x steps, both standing for one place.
int dialSteps(int dial);
// The value after a change by `by`, brought back into 0 to 2 x steps.
int turnDial(int dial, int value, int by);
struct DialMove {
  int dial, by;
};
// The dials an arrow moves, in order.
const std::vector<DialMove>& arrowMoves(int arrow);

// The event "win_oldcarriage": its hint record and its part, which opens the way on to the
// guards' room once the carriage has left.
kit::RoomDecl oldCarriageWinDecl();

class OldCarriage : public kit::ZonePuzzle {
 public:
  explicit OldCarriage(Context& ctx);

  // The zone's hooks' shares. The panel is live once fuel and engine part are in and until it
  // is won; all but `close` act only then.
  bool live() const;
  void preOpen() override;
  void open() override;
  void preClose() override;
  // After the win, the zone's one close drives the carriage off and raises the win.
  void close() override;

  void clickSwitch(int num);
  void startDragButton(int num);
  void onDragButton();
  void stopDragButton();
  void clickArrow(int num);
  void clickItem(int num);
  void reset() override;
  void skip() override;

 protected:
  void installControls(const rt::Binder& op) override;
  void init() override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  int stage() const;
  Values values() const;
  void setValue(int index, int value);
  void startConditions();
  void drawStage(int stage, const Values& values);
  void advance(int stage);
  void win();
  void lock(bool on);
  bool playing(int stage) const;

  int currentItem_ = 0;
  pf::Vec2 currentPos_{0, 0};
  pf::Vec2 startPos_{0, 0};
};

}  // namespace qv::level1::subway
