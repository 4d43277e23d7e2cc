/*
 * Runs a two-step board: a click keeps one of two pictures, then the six parts of that picture are
 * dragged home one by one. The saved board is the state that counts, and drawScene can rebuild the
 * scene from it at any point. Control keeps coming back to checkWin, after a draw, a choice or a
 * drop: it either refreshes the hint and gives the input back, or goes on to the win. That is why
 * chooseOption and dropPart take the input lock but leave its release to checkWin.
 */
#include "levels/level2/rm_ruins/ruinsdialog.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "levels/common/port/port.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ruins/drag_support.h"
#include "shared/calls/cmn.h"
#include "shared/room_util.h"

namespace qv::level2::ruins {

namespace {

using kit::start;

constexpr const char* kRoom = "rm_ruins";
constexpr const char* kFly = "obj_ruins_dialog_guardian1_game_fly";
constexpr const char* kBody = "anm_ruins_dialog_guardian1_body";
constexpr const char* kBody2 = "anm_ruins_dialog_guardian1_body_2";
constexpr double kPerPixel = 0.001;
constexpr double kOptionGrowth = 1.05;
constexpr double kPartGrowth = 1.1;
// Time for a full change of scale; hover uses only the share still to go.
constexpr double kHoverTime = 0.3;
constexpr double kChoiceFade = 0.3;

struct PartPlace {
  pf::Vec2 start, goal;
};
// By the kept option: its six parts' starts and targets.
const PartPlace kPlaces[2][kDialogParts] = {
    {{{925, 452}, {234, 395}},
     {{707, 166}, {332, 397}},
     {{558, 224}, {406, 329}},
     {{753, 359}, {388, 235}},
     {{890, 180}, {154, 286}},
     {{611, 462}, {269, 177}}},
    {{{169, 434}, {736, 194}},
     {{110, 252}, {647, 306}},
     {{425, 315}, {736, 417}},
     {{244, 129}, {845, 406}},
     {{376, 499}, {883, 329}},
     {{471, 128}, {880, 215}}},
};

// Builds a new table on each call, so the two options get separate lists and placing a part of one
// leaves the other alone.
rt::TablePtr allLoose() {
  auto t = rt::newTable();
  for (int i = 0; i < kDialogParts; ++i) t->push(kLoose);
  return t;
}
// Accepts only a number without a fraction, with both bounds included: for 0 to 2, the values 0, 1
// and 2 pass, while 1.5, 3 or a string fail.
bool whole(const rt::Value& v, double low, double high) {
  return v.isNumber() && v.num() == std::floor(v.num()) && v.num() >= low && v.num() <= high;
}
// Grows or shrinks an object at one speed, so a hover left halfway takes half the time back.
void hover(Context& ctx, const std::string& object, double growth, bool in) {
  const double s = ctx.pf.scene.getProp(object, prop::scaleX).num(1);
  const double end = in ? growth : 1;
  // With growth 1.1 and the scale at 1.05, either direction takes 0.05 * 0.3 / 0.1 = 0.15 s. The
  // max keeps the time from going negative when the scale already lies past the end.
  const double time = std::max(0.0, (in ? growth - s : s - 1) * kHoverTime / (growth - 1));
  ctx.pf.anim.animate(object, pf::Channel::Scale, {{0, 2, {s, s}}, {time, 2, {end, end}}}, false,
                      {});
}

}  // namespace

std::string dialogOption(int option) {
  return "spr_ruins_dialog_guardian1_choice_" + std::to_string(option);
}
std::string dialogOptionAnim(int option) {
  return "anm_ruins_dialog_guardian1_choice_" + std::to_string(option);
}
std::string dialogParts(int option) {
  return "obj_ruins_dialog_guardian1_game_parts_" + std::to_string(option);
}
std::string dialogPart(int option, int part) {
  return "spr_ruins_dialog_guardian1_part_" + std::to_string(option) + "_" + std::to_string(part);
}
std::string dialogTarget(int option, int part) {
  return "obj_ruins_dialog_guardian1_part_" + std::to_string(option) + "_" + std::to_string(part);
}
// Option and part count from 1 and are not checked here, so the methods below rule out option 0
// before asking for a place.
pf::Vec2 dialogStart(int option, int part) {
  return kPlaces[option - 1][part - 1].start;
}
pf::Vec2 dialogGoal(int option, int part) {
  return kPlaces[option - 1][part - 1].goal;
}

// The scene after the win, as data: the board goes, and the sand, the flame and the magic sand
// hang on the second body, which takes over from the first. The hint record covers the choice
// only; checkWin later points it at a loose part.
kit::RoomDecl ruinsDialogWinDecl() {
  using namespace kit;
  std::vector<Op> ops = {del(kDialogBoard)};
  for (int j = 1; j <= 4; ++j)
    ops.push_back(attach("obj_ruins_dialog_guardian1_sand_" + std::to_string(j), kBody2));
  for (const char* o : {"obj_ruins_dialog_guardian1_flame", "obj_ruins_magicsand"})
    ops.push_back(attach(o, kBody2));
  ops.push_back(del(kBody));
  ops.push_back(showWithInput(kBody2));
  return RoomDecl{
      .room = kRoom,
      .events = {
          win(kDialogWin,
              HintRecord{.type = "use", .invObj = dialogOption(1), .usePlace = dialogOption(2)},
              std::move(ops))}};
}

RuinsDialog::RuinsDialog(Context& ctx, std::function<void()> secondDialogue)
    : ZonePuzzle(ctx, {.event = kDialogWin,
                       .room = kRoom,
                       .winDecl = ruinsDialogWinDecl,
                       .active = kit::ifDone({"use_allseeingeye"})}),
      secondDialogue_(std::move(secondDialogue)) {}

// The numbers come from the layout, so each handler checks its own range. An inout of 1 means the
// pointer enters; any other value counts as leaving.
void RuinsDialog::installControls(const rt::Binder& op) {
  op("FocusDlgOption",
     [this](rt::Whole option, rt::Whole inout) { focusOption(option, inout == 1); });
  op("ChooseDlgOption", [this](rt::Whole option) { chooseOption(option); });
  op("FocusDlgPart", [this](rt::Whole part, rt::Whole inout) { focusPart(part, inout == 1); });
  op("DragDlgPart", [this](rt::Whole part) { dragPart(part); });
  op("DropDlgPart", [this](rt::Whole part) { dropPart(part); });
}

// The push order fixes the slots: 1 is the kept option, 2 and 3 are the part lists of options 1
// and 2. Hence the `option + 1` wherever a list is read.
void RuinsDialog::startBoard(rt::Table& b) {
  b.push(0);
  b.push(allLoose());
  b.push(allLoose());
}

void RuinsDialog::preOpen() {
  if (!inPlay()) return;
  drawScene();
  checkWin();
}

// The kept option and the part states become indexes and positions: a damaged kept option asks
// for the choice again, a damaged picture starts with its parts loose, and what is sound is kept.
void RuinsDialog::repairBoard() {
  auto s = board();
  if (!s) return;
  if (!whole(s->get(1), 0, 2)) {
    ctx_.pf.log.write(
        "[warning] puzzle 'win_ruinsdialog': the saved choice is damaged; it is asked again");
    s->set(1, 0);
  }
  for (int option = 1; option <= 2; ++option) {
    auto parts = s->get(option + 1).table();
    // A wrong length is damage by itself, and the loop below then reads nothing. One bad state,
    // such as 3, loosens all six parts of that option.
    bool damaged = !parts || parts->length() != static_cast<std::size_t>(kDialogParts);
    for (int i = 1; !damaged && i <= kDialogParts; ++i)
      damaged = !whole(parts->get(i), kLoose, kPlaced);
    if (!damaged) continue;
    ctx_.pf.log.write("[warning] puzzle 'win_ruinsdialog': the saved parts of option " +
                      std::to_string(option) + " are damaged; they lie loose again");
    s->set(option + 1, allLoose());
  }
}

// Also 0 when there is no board, so code that writes to the board has to test board() as well.
int RuinsDialog::kept() const {
  auto s = board();
  return s ? static_cast<int>(s->get(1).num(0)) : 0;
}

int RuinsDialog::partState(int option, int part) const {
  auto s = board();
  auto parts = s ? s->get(option + 1).table() : nullptr;
  return parts ? static_cast<int>(parts->get(part).num(kLoose)) : kLoose;
}

void RuinsDialog::drawScene() {
  auto& scene = ctx_.pf.scene;
  const int k = kept();
  if (k == 0) {
    for (int n = 1; n <= 2; ++n) {
      scene.set(dialogOptionAnim(n), rt::Table{{prop::opacity, 1}, {prop::frame, 0}});
      scene.set(dialogOption(n), rt::Table{{prop::input, true}});
      scene.set(dialogParts(n), rt::Table{{prop::opacity, 0}, {prop::input, false}});
    }
    return;
  }
  // The options add up to 3, so keeping 1 drops 2 and the other way round.
  const int o = 3 - k;
  scene.set(dialogOptionAnim(k), rt::Table{{prop::opacity, 1}, {prop::frame, 300}});
  scene.set(dialogOptionAnim(o), rt::Table{{prop::opacity, 0}, {prop::frame, 0}});
  for (int n = 1; n <= 2; ++n) scene.set(dialogOption(n), rt::Table{{prop::input, false}});
  scene.set(dialogParts(k), rt::Table{{prop::opacity, 1}, {prop::input, true}});
  scene.set(dialogParts(o), rt::Table{{prop::opacity, 0}, {prop::input, false}});
  for (int i = 1; i <= kDialogParts; ++i) {
    const bool placed = partState(k, i) == kPlaced;
    // A part saved as placed is drawn at its goal and takes no input, even if its flight never
    // finished on screen.
    const pf::Vec2 at = placed ? dialogGoal(k, i) : dialogStart(k, i);
    scene.set(dialogPart(k, i),
              rt::Table{{prop::x, at.x}, {prop::y, at.y}, {prop::input, !placed}});
  }
}

void RuinsDialog::focusOption(int option, bool in) {
  if (option < 1 || option > 2) return;
  setCursor(ctx_, in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  hover(ctx_, dialogOptionAnim(option), kOptionGrowth, in);
}

void RuinsDialog::focusPart(int part, bool in) {
  const int k = kept();
  if (k == 0 || part < 1 || part > kDialogParts) return;
  setCursor(ctx_, in ? "CURSOR_GET" : "CURSOR_DEFAULT");
  hover(ctx_, dialogPart(k, part), kPartGrowth, in);
}

void RuinsDialog::chooseOption(int option) {
  if (option < 1 || option > 2 || !board() || kept() != 0 || won()) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  playSfx(ctx_, "aud_rm_ruins_choose_dlg_option");
  // The clicked option goes away; the other one is kept, and saved at once.
  const int k = 3 - option;
  // From here kept() is no longer 0, which turns away a second choice while the fade runs.
  board()->set(1, k);
  auto self = this->self<RuinsDialog>();
  kit::chain(ctx_, {kit::fade(dialogOptionAnim(option), 1, 0, kChoiceFade)}, [self, k] {
    Context& c = self->ctx_;
    // Runs alongside the picture's own animation: the parts stay hidden until 0.94 s and are full
    // at 1.16 s. They take input only once drawScene runs at the animation's end.
    start(c,
          kit::track(dialogParts(k), prop::opacity, {{0, 0, {0}}, {0.94, 0, {0}}, {1.16, 0, {1}}}));
    kit::chain(c, {kit::play(dialogOptionAnim(k))}, [self] {
      self->drawScene();
      self->checkWin();
    });
  });
}

void RuinsDialog::dragPart(int part) {
  const int k = kept();
  if (k == 0 || part < 1 || part > kDialogParts || partState(k, part) != kLoose) return;
  playSfx(ctx_, "aud_rm_ruins_puzzle_2");
  // The part leaves its group for the drag; dropPart puts it back once the flight has ended.
  ctx_.pf.scene.attach(dialogPart(k, part), kFly);
}

void RuinsDialog::dropPart(int part) {
  const int k = kept();
  if (k == 0 || part < 1 || part > kDialogParts || partState(k, part) != kLoose) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // The pointer, not the picture's own position, decides the hit, and the flight starts from it
  // too.
  const pf::Vec2 p = ctx_.pf.pointer.position();
  const pf::Vec2 goal = dialogGoal(k, part);
  // The edge counts as a hit. For option 1, part 1, with its goal at (234, 395), a drop at (258,
  // 427) gives 576 + 1024 = 1600, exactly 40 squared, and is placed; at (259, 427) the sum is 1649
  // and the part flies back.
  const bool hit =
      std::pow(p.x - goal.x, 2) + std::pow(p.y - goal.y, 2) <= kDialogReach * kDialogReach;
  const std::string picture = dialogPart(k, part);
  pf::Vec2 to = dialogStart(k, part);
  if (hit) {
    // Saved at the drop, before the flight.
    board()->get(k + 1).table()->set(part, kPlaced);
    to = goal;
    playSfx(ctx_, "aud_rm_ruins_puzzle_1");
    ctx_.pf.scene.set(picture, rt::Table{{prop::input, false}});
  } else {
    playSfx(ctx_, "aud_rm_ruins_drop_puzzle");
  }
  const double t = flightTime(p, to, kPerPixel);
  auto self = this->self<RuinsDialog>();
  kit::chain(ctx_, {kit::slide(picture, p, to, t)}, [self, picture, k] {
    self->ctx_.pf.scene.attach(picture, dialogParts(k));
    self->checkWin();
  });
}

void RuinsDialog::checkWin() {
  if (!board() || won()) return;
  const int k = kept();
  if (k == 0) {
    calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
    return;
  }
  for (int i = 1; i <= kDialogParts; ++i) {
    // The first loose part in order becomes the hint: with 1 and 2 placed and 3 loose, it pairs
    // part 3 with target 3.
    if (partState(k, i) != kLoose) continue;
    kit::setHintField(ctx_, kDialogWin, "inv_obj", dialogPart(k, i));
    kit::setHintField(ctx_, kDialogWin, "use_place", dialogTarget(k, i));
    calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
    return;
  }
  win();
}

// The second dialogue releases the lock and, at its end, raises the event.
void RuinsDialog::win() {
  const int k = kept();
  // A board that wins from preOpen has not taken the lock itself, unlike one won by a drop.
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  calls::cmn::setEventDone(ctx_, kDialogWin);
  // Undoes the switch the room made for dragging the parts.
  port::setDragMode(ctx_, true);
  playSfx(ctx_, "aud_rm_ruins_puzzle_win");
  auto self = this->self<RuinsDialog>();
  kit::chain(ctx_, {kit::play(dialogOptionAnim(k) + "_win")}, [self] {
    if (self->secondDialogue_) self->secondDialogue_();
  });
  // Starts together with the win animation: the board holds until 0.8 s and is gone at 1.3 s. This
  // only hides it; the win's declared part deletes it.
  start(ctx_, kit::track(kDialogBoard, prop::opacity, {{0, 0, {1}}, {0.8, 0, {1}}, {1.3, 0, {0}}}));
}

}  // namespace qv::level2::ruins
