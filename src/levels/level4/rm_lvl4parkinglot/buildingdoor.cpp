// The building door's keypad: each digit judged as it shows, a wrong one blinking away alone
// while the error light blinks, and the fourth right digit opening the door into the study.
#include <string>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level4::parkinglot {

namespace {

constexpr const char* kReady = "use_buildingcode";
constexpr const char* kRight = "spr_buildingdoor_screen_right";
constexpr const char* kWrong = "spr_buildingdoor_screen_wrong";
constexpr const char* kDoorAnim = "anm_buildingdoor_door";
constexpr const char* kHandle = "anm_buildingdoor_doorhandle";
constexpr const char* kInside = "obj_buildingdoor_inside";
constexpr double kShow = 0.3;

std::string number(int i) {
  return "txt_buildingdoor_number_" + std::to_string(i);
}

}  // namespace

std::string keyFocus(int digit) {
  return "spr_buildingdoor_button_" + std::to_string(digit);
}

std::string keyObject(int digit) {
  return "obj_buildingdoor_button_" + std::to_string(digit);
}

kit::RoomDecl keypadWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({kKeypadWin});
  EventDecl e{.name = kKeypadWin, .family = Family::Plain};
  e.record = HintRecord{
      .type = "click", .usePlace = keyFocus(kDoorCode[0]), .zz = kDoor, .zzGate = kDoorGate};
  std::vector<Op> ops = {
      // The open door hands over a necklace still lying by it; a game saved with the door open
      // and the necklace left (as an earlier build let it) keeps the zone until it is taken.
      when(ifDone({kKeypadWin, kNecklace}), del(kDoorGate)),
      when(won, del("spr_lvl4parkinglot_buildingdoor_door_close")),
      when(won, showWithInput(kStudyGate)),
      when(won, show("spr_lvl4parkinglot_buildingdoor_door_open")),
      when(won, gateGlow(std::string(kStudyGate) + "_focus")),
      // The zone as the win leaves it, for a game rebuilt from the profile: the code in the
      // display, the right light on and the door open inside.
      when(won, show(kRight)),
      when(won, attach(kDoorAnim, kInside)),
      when(won, attach(kHandle, kInside)),
      when(won, frameEnd(kDoorAnim, "func_door_opens")),
  };
  for (int i = 1; i <= kCodeLength; ++i)
    ops.push_back(when(
        won, set(number(i), {{prop::text, std::to_string(kDoorCode[i - 1])}, {prop::opacity, 1}})));
  e.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  d.events = {e};
  return d;
}

Keypad::Keypad(Context& ctx)
    : ZonePuzzle(ctx, {.event = kKeypadWin,
                       .zone = kDoor,
                       .room = kRoom,
                       .ready = kReady,
                       .winDecl = keypadWinDecl}) {}

void Keypad::installControls(const rt::Binder& op) {
  op("FocusCode", [this](rt::Whole num, double inout) { focusCode(num, inout != 0); });
  op("ClickCode", [this](rt::Whole num) { clickCode(num); });
}

// A damaged profile keeps the digits that begin the code: nothing else could have been saved
// between two presses, and a won keypad keeps the whole code.
void Keypad::repairBoard() {
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the keypad's saved entry is unreadable; it starts again");
  keepBeginningOf(kDoorCode, "saved digits off the code dropped");
}

std::vector<int> Keypad::entered() const {
  return boardNumbers();
}

bool Keypad::live() const {
  return !won() && calls::cmn::isEventDone(ctx_, kReady);
}

void Keypad::preOpen() {
  if (live()) drawScene();
}

void Keypad::drawScene() {
  const auto digits = entered();
  for (std::size_t i = 0; i < digits.size(); ++i)
    ctx_.pf.scene.set(number(static_cast<int>(i + 1)),
                      rt::Table{{prop::opacity, 1}, {prop::text, std::to_string(digits[i])}});
}

void Keypad::focusCode(int num, bool enter) {
  if (num < 0 || num > 9) return;
  kit::keyHover(ctx_, keyFocus(num), enter);
}

void Keypad::clickCode(int num) {
  auto s = board();
  // A fourth digit's check (or the win it starts) is under way: a press then is judged nowhere.
  if (!s || !live() || num < 0 || num > 9 || s->length() >= static_cast<std::size_t>(kCodeLength))
    return;
  calls::cmn::lockInput(ctx_, true);
  level4::playSfx(ctx_, "aud_mmg_buildingdoor_click");
  s->push(num);
  const int n = static_cast<int>(s->length());
  ctx_.pf.scene.set(number(n), rt::Table{{prop::text, std::to_string(num)}});
  kit::start(ctx_, kit::fade(keyFocus(num), 1, 0, 0.15));
  kit::chain(ctx_, {kit::fade(number(n), 0, 1, kShow)},
             [self = self<Keypad>()] { self->checkWin(); });
}

void Keypad::checkWin() {
  if (!board() || won()) return;
  const auto digits = entered();
  const std::size_t n = digits.size();
  std::size_t right = 0;
  while (right < n && right < static_cast<std::size_t>(kCodeLength) &&
         digits[right] == kDoorCode[right])
    ++right;
  if (right == static_cast<std::size_t>(kCodeLength)) return win();
  // The key due next: the wrong digit's own position, or the one after the right ones.
  kit::setHintField(ctx_, kKeypadWin, "use_place", keyFocus(kDoorCode[right]));
  if (right == n) {
    calls::cmn::lockInput(ctx_, false);
    return;
  }
  // Every digit is judged as it shows, so the wrong one is the last: it alone goes.
  calls::cmn::lockInput(ctx_, true);
  level4::playSfx(ctx_, "aud_zz_buildingdoor_wrong");
  auto s = board();
  while (s->length() > right) s->removeAt(s->length());
  const std::string shown = number(static_cast<int>(n));
  kit::start(
      ctx_,
      kit::track(kWrong, prop::opacity,
                 {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}, {0.45, 0, {1}}, {0.6, 0, {0}}}));
  kit::chain(ctx_,
             {kit::track(shown, prop::opacity,
                         {{0, 0, {1}},
                          {0.15, 0, {0}},
                          {0.3, 0, {1}},
                          {0.45, 0, {0}},
                          {0.6, 0, {1}},
                          {0.75, 0, {0}}})},
             [self = self<Keypad>()] { calls::cmn::lockInput(self->ctx_, false); });
}

void Keypad::win() {
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::setEventDone(ctx_, kKeypadWin);
  level4::playSfx(ctx_, "aud_mmg_buildingdoor_win");
  kit::chain(ctx_,
             {kit::fade(kRight, 0, 1, 0.5), kit::run([](Context& c) {
                level4::playSfx(c, "aud_mmg_buildingdoor_dooropen");
                for (const char* o : {kDoorAnim, kHandle})
                  if (c.pf.scene.exists(o) && c.pf.scene.exists(kInside))
                    c.pf.scene.attach(o, kInside);
              }),
              kit::play(kDoorAnim, "func_door_opens")},
             [self = self<Keypad>()] {
               calls::cmn::lockInput(self->ctx_, false);
               if (self->opened_) self->opened_();
               calls::cmn::callEventHandler(self->ctx_, kKeypadWin);
               calls::common::closeSubRoom(self->ctx_);
             });
}

}  // namespace qv::level4::parkinglot
