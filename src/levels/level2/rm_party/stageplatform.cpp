/*
 * Runs a drag puzzle whose whole progress is a saved list of five 0/1 flags, one per item. A drag
 * lifts an item onto a separate layer. The drop either slides it home or sets its flag and slides
 * it into place. Every drop takes the input lock, and checkWin decides whether it is released for
 * the next item or kept for the win. Opening the zone runs the same check, so a board saved full
 * but not yet won still finishes.
 */
#include "levels/level2/rm_party/stageplatform.h"

#include <cmath>
#include <string>

#include "levels/common/port/port.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level2::party {

namespace {

using kit::start;

constexpr const char* kRoom = "rm_party";
constexpr const char* kLayer = "obj_stageplatform_minigame";
constexpr const char* kFly = "obj_stageplatform_minigame_fly";
constexpr const char* kTimer = "tmr_stageplatform_minigame_timer";
constexpr double kMove = 0.3;
constexpr double kShadowFade = 0.15;
// The zone's centre in the game field once it has opened: the origin of the puzzle's layers.
constexpr pf::Vec2 kZoneCentre = {512, 350};

// Rows follow item numbers 1 to 5. Each gives home, place, shadowMoves, shadow and hasShadow, and
// the shadow point is read only where shadowMoves is true.
const StageItem kItems[kStageItems] = {
    {{-172, 86}, {-80, -105}, true, {-86, -88}, true}, {{57, 70}, {156, -112}, false, {}, true},
    {{-37, 59}, {208, -61}, false, {}, true},          {{149, -29}, {-79, -46}, false, {}, false},
    {{149, 96}, {-126, 52}, true, {-103, 115}, true},
};

std::string shadow(int num) {
  return stageItemPicture(num) + "_sh";
}

}  // namespace

// Items count from 1 and the table from 0, with no range check here, so callers must pass 1 to
// kStageItems.
const StageItem& stageItem(int num) {
  return kItems[num - 1];
}
std::string stageItemPicture(int num) {
  return "spr_stageplatform_minigame_item_" + std::to_string(num);
}
std::string stageItemPlace(int num) {
  return "obj_stageplatform_minigame_useitem_" + std::to_string(num);
}

kit::RoomDecl stagePlatformWinDecl() {
  using namespace kit;
  std::vector<Op> ops = {
      del(kLayer), input("obj_stageplatform_layer1"),
      set("spr_stageplatform_screen",
          {{prop::resource, "assets/levels/level2/rm_party/zz_stageplatform/screen_on2"}})};
  // The placed items hang on the drag layer, not on the board they go with: the win takes them
  // too, as a reload that rebuilds the won board leaves none.
  for (int n = 1; n <= kStageItems; ++n) ops.push_back(del(stageItemPicture(n)));
  return RoomDecl{.room = kRoom,
                  .events = {win(kStageplatformWin,
                                 HintRecord{.type = "use",
                                            .invObj = stageItemPicture(1),
                                            .usePlace = stageItemPlace(1),
                                            .zz = kStageplatform,
                                            .zzGate = kStageplatformGate},
                                 std::move(ops))}};
}

// The starting board is five zeros, nothing placed; repairBoard expects this same length.
StagePlatform::StagePlatform(Context& ctx)
    : ZonePuzzle(ctx, {.event = kStageplatformWin,
                       .zone = kStageplatform,
                       .room = kRoom,
                       .ready = "use_flashdrive",
                       .winDecl = stagePlatformWinDecl,
                       .start = std::vector<double>(kStageItems, 0)}) {}

void StagePlatform::installControls(const rt::Binder& op) {
  op("StartDrag", [this](rt::Whole num) { startDrag(num); });
  op("UseItem", [this](rt::Whole num) { useItem(num); });
}

// A damaged profile keeps the flags it can read as placed or not; one of another length starts
// again, since its flags could belong to no item.
void StagePlatform::repairBoard() {
  auto s = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the stage platform's saved board is unreadable; it starts again");
  if (!s) return;
  bool damaged = s->length() != static_cast<std::size_t>(kStageItems);
  // The list's keys start at 1. The scan stops at the first value that is not exactly 0 or 1, so
  // {1, 0, 2, 0, 0} is judged damaged at key 3 and the whole board is restarted.
  for (std::size_t i = 1; !damaged && i <= s->length(); ++i) {
    const rt::Value v = s->get(rt::Value(static_cast<double>(i)));
    damaged = !v.isNumber() || (v.num() != 0 && v.num() != 1);
  }
  if (!damaged) return;
  restartBoard("the saved board is damaged; it starts again");
}

// Flag n lands at index n - 1. With no board every item reads as unplaced.
std::array<bool, kStageItems> StagePlatform::placed() const {
  std::array<bool, kStageItems> out{};
  if (auto s = board())
    for (int n = 1; n <= kStageItems; ++n)
      out[static_cast<std::size_t>(n - 1)] = s->get(n).num(0) == 1;
  return out;
}

void StagePlatform::drawScene() {
  auto& scene = ctx_.pf.scene;
  const auto flags = placed();
  for (int n = 1; n <= kStageItems; ++n) {
    if (!flags[static_cast<std::size_t>(n - 1)]) continue;
    const StageItem& item = stageItem(n);
    scene.remove(stageItemPlace(n));
    scene.set(stageItemPicture(n),
              rt::Table{{prop::input, false}, {prop::x, item.place.x}, {prop::y, item.place.y}});
    // shadowMoves must be tested first: items 1 and 5 also have hasShadow set, so the other order
    // would remove the shadows they keep.
    if (item.shadowMoves)
      scene.set(shadow(n), rt::Table{{prop::x, item.shadow.x}, {prop::y, item.shadow.y}});
    else if (item.hasShadow)
      scene.remove(shadow(n));
  }
}

bool StagePlatform::playing() const {
  return board() && !won() && calls::cmn::isEventDone(ctx_, "use_flashdrive");
}

void StagePlatform::open() {
  if (!playing()) return;
  port::setDragMode(ctx_, false);
  checkWin();
}

// Once the puzzle is won this does nothing, which is why checkWin turns drag mode on itself.
void StagePlatform::preClose() {
  if (playing()) port::setDragMode(ctx_, true);
}

void StagePlatform::startDrag(int num) {
  // The range is checked before stageItem indexes the table with num.
  if (num < 1 || num > kStageItems || !board() || won()) return;
  kit::playTakeSound(ctx_);
  ctx_.pf.scene.attach(stageItemPicture(num), kFly);
  if (stageItem(num).hasShadow) start(ctx_, kit::fade(shadow(num), 1, 0, kShadowFade));
}

void StagePlatform::useItem(int num) {
  auto s = board();
  if (num < 1 || num > kStageItems || !s || won()) return;
  const pf::Vec2 at = ctx_.pf.pointer.position();
  // Turns the pointer's field position into layer coordinates: a drop at (600.7, 400.2) gives (88,
  // 50), where the slide starts.
  const pf::Vec2 p{std::floor(at.x) - kZoneCentre.x, std::floor(at.y) - kZoneCentre.y};
  const StageItem& item = stageItem(num);
  const std::string picture = stageItemPicture(num);
  // Both outcomes must settle this lock: a wrong drop releases it after the slide home, a right
  // one leaves it to checkWin.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  auto self = this->self<StagePlatform>();
  if (!calls::cmn::applyObj(ctx_, picture, stageItemPlace(num))) {
    calls::cmn::wrongApply(ctx_);
    // The drag faded the shadow out. It stays hidden until 0.2 and is back at full opacity at
    // kMove, just as the item reaches home.
    if (item.hasShadow)
      start(ctx_,
            kit::track(shadow(num), prop::opacity, {{0, 0, {0}}, {0.2, 0, {0}}, {kMove, 0, {1}}}));
    kit::chain(ctx_, {kit::slide(picture, p, item.home, kMove)}, [self, picture] {
      // Undoes startDrag's move to the fly layer, before input is allowed again.
      self->ctx_.pf.scene.attach(picture, kLayer);
      calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
    });
    return;
  }
  // Saved at the drop, before the move ends.
  s->set(num, 1);
  playSfx(ctx_, "aud_mmg_zz_stageplatform_correct");
  std::vector<kit::Step> steps = {kit::slide(picture, p, item.place, kMove)};
  // The shadow is moved while still invisible, after the item has arrived, and only then faded in,
  // so it is never seen jumping. Items 2 and 3 keep theirs faded out.
  if (item.shadowMoves) {
    steps.push_back(kit::run([num, item](Context& c) {
      c.pf.scene.set(shadow(num), rt::Table{{prop::x, item.shadow.x}, {prop::y, item.shadow.y}});
    }));
    steps.push_back(kit::fade(shadow(num), 0, 1, kShadowFade));
  }
  kit::chain(ctx_, std::move(steps), [self, num, picture] {
    auto& scene = self->ctx_.pf.scene;
    scene.set(picture, rt::Table{{prop::input, false}});
    scene.set(stageItemPlace(num), rt::Table{{prop::input, false}});
    self->checkWin();
  });
}

void StagePlatform::checkWin() {
  if (!board() || won()) return;
  const auto flags = placed();
  // The first unplaced item becomes the hint and ends the check: flags {1, 0, 1, 0, 0} point it at
  // item 2. Only a full board gets past the loop.
  for (int n = 1; n <= kStageItems; ++n) {
    if (flags[static_cast<std::size_t>(n - 1)]) continue;
    kit::setHintField(ctx_, kStageplatformWin, "use_place", stageItemPlace(n));
    kit::setHintField(ctx_, kStageplatformWin, "inv_obj", stageItemPicture(n));
    calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
    return;
  }
  // Needed when open() leads here, since no drop has taken the lock then.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  calls::cmn::setEventDone(ctx_, kStageplatformWin);
  port::setDragMode(ctx_, true);
  // The lock stays on: the room's close walks the crowd to the stage and releases it.
  kit::chain(ctx_, {kit::wait(kTimer, 1)}, [c = &ctx_] { calls::common::closeSubRoom(*c); });
}

}  // namespace qv::level2::party
