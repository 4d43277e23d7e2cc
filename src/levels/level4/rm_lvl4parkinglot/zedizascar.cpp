// The sticker case in Zediza's car: one sticker selected, a second one clicked, and the two change
// slots; the case opens once every sticker sits in its own slot.
#include <algorithm>
#include <cmath>
#include <string>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level4::parkinglot {

namespace {

constexpr const char* kReady = "use_voyagersemblem";
constexpr const char* kCaseAnim = "anm_zedizascar_case";
constexpr double kMark = 0.2;
constexpr double kSwap = 0.3;

std::string mark(int i) {
  return sticker(i).replace(0, 3, "spr") + "_select";
}

void unlock(Context& ctx) {
  calls::cmn::lockInput(ctx, false);
}

}  // namespace

std::string sticker(int i) {
  return "obj_zedizascar_case_item_" + std::to_string(i);
}

std::string slot(int s) {
  return "obj_zedizascar_casemmg_item_" + std::to_string(s);
}

kit::RoomDecl caseWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({kCaseWin});
  EventDecl e{.name = kCaseWin, .family = Family::Plain};
  e.record = HintRecord{
      .type = "use", .invObj = slot(1), .usePlace = sticker(1), .zz = kCar, .zzGate = kCarGate};
  std::vector<Op> ops = {
      when(won, del(kCarGate)),
      when(won, del("spr_lvl4parkinglot_zedizascar_emblems")),
      when(won, set(kBagGate, {{prop::active, true}, {prop::input, true}, {prop::opacity, 1}})),
      when(won, show("spr_lvl4parkinglot_zedizascar_box_open")),
      when(won, show("spr_lvl4parkinglot_zedizascar_ho")),
      // The case as the win leaves it, for a game rebuilt from the profile.
      when(won, frameEnd(kCaseAnim, "func_case_opn")),
  };
  for (int i = 1; i <= kStickers; ++i) {
    ops.push_back(when(won, attach(sticker(i), slot(i))));
    ops.push_back(when(won, hide(mark(i))));
  }
  e.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  d.events = {e};
  return d;
}

StickerCase::StickerCase(Context& ctx)
    : ZonePuzzle(ctx,
                 {.event = kCaseWin,
                  .zone = kCar,
                  .room = kRoom,
                  .ready = kReady,
                  .winDecl = caseWinDecl,
                  .start = std::vector<double>(std::begin(kStartSlots), std::end(kStartSlots))}) {}

void StickerCase::installControls(const rt::Binder& op) {
  op("FocusSticker", [this](rt::Whole num, double inout) { focusSticker(num, inout != 0); });
  op("ClickSticker", [this](rt::Whole num) { clickSticker(num); });
}

// The board must place each sticker in a slot of its own; anything else (a damaged profile)
// starts the case again from its first order.
void StickerCase::repairBoard() {
  auto s = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the sticker case's saved entry is unreadable; it starts again");
  if (!s) return;
  std::vector<int> seen;
  bool sound = s->length() == static_cast<std::size_t>(kStickers);
  for (int i = 1; sound && i <= kStickers; ++i) {
    const rt::Value v = s->get(rt::Value(i));
    const double n = v.num(0);
    sound = v.isNumber() && n >= 1 && n <= kStickers && n == std::floor(n) &&
            std::find(seen.begin(), seen.end(), static_cast<int>(n)) == seen.end();
    seen.push_back(static_cast<int>(n));
  }
  if (sound) return;
  restartBoard("saved slots unreadable; the case starts from its first order");
}

std::vector<int> StickerCase::slots() const {
  return boardNumbers();
}

bool StickerCase::live() const {
  return !won() && calls::cmn::isEventDone(ctx_, kReady);
}

void StickerCase::preOpen() {
  if (live()) drawScene();
}

void StickerCase::drawScene() {
  const auto at = slots();
  auto& scene = ctx_.pf.scene;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const std::string s = sticker(static_cast<int>(i + 1));
    const std::string into = slot(at[i]);
    if (scene.exists(s) && scene.exists(into)) scene.attach(s, into);
  }
}

void StickerCase::focusSticker(int num, bool enter) {
  if (num < 1 || num > kStickers) return;
  kit::keyHover(ctx_, sticker(num).replace(0, 3, "spr") + "_focus", enter);
}

void StickerCase::clickSticker(int num) {
  if (!board() || !live() || num < 1 || num > kStickers) return;
  calls::cmn::lockInput(ctx_, true);
  auto self = this->self<StickerCase>();
  if (current_ == 0 || current_ == num) {
    const bool selecting = current_ == 0;
    level4::playSfx(ctx_, "aud_zz_zedizascar_clicksticker");
    current_ = selecting ? num : 0;
    kit::chain(ctx_, {kit::fade(mark(num), selecting ? 0 : 1, selecting ? 1 : 0, kMark)},
               [self] { unlock(self->ctx_); });
    return;
  }
  swap(current_, num);
}

void StickerCase::swap(int c, int num) {
  auto s = board();
  const rt::Value a = s->get(rt::Value(c));
  s->set(rt::Value(c), s->get(rt::Value(num)));
  s->set(rt::Value(num), a);
  level4::playSfx(ctx_, "aud_zz_zedizascar_swapsticker");
  kit::start(ctx_, kit::fade(mark(c), 1, 0, 0.1));
  kit::start(ctx_, kit::fade(sticker(num), 1, 0, kSwap));
  // Both groups move to their new slots at the end of the fade-out and fade back in.
  auto self = this->self<StickerCase>();
  kit::chain(ctx_,
             {kit::fade(sticker(c), 1, 0, kSwap), kit::run([self, num](Context& ctx) {
                self->drawScene();
                kit::start(ctx, kit::fade(sticker(num), 0, 1, kSwap));
              }),
              kit::fade(sticker(c), 0, 1, kSwap)},
             [self] {
               self->current_ = 0;
               self->checkWin();
             });
}

void StickerCase::checkWin() {
  if (!board() || won()) return;
  const auto at = slots();
  for (std::size_t i = 0; i < at.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    if (at[i] == n) continue;
    kit::setHintField(ctx_, kCaseWin, "use_place", sticker(n));
    kit::setHintField(ctx_, kCaseWin, "inv_obj", slot(n));
    unlock(ctx_);
    return;
  }
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::setEventDone(ctx_, kCaseWin);
  // The pointer rests on the sticker pressed last; once the case takes no input no leave comes
  // to put its highlight out, and a rebuilt case shows none.
  for (int n = 1; n <= kStickers; ++n) focusSticker(n, false);
  level4::playSfx(ctx_, "aud_zz_zedizascar_wintickers");
  kit::chain(ctx_, {kit::play(kCaseAnim, "func_case_opn")}, [self = self<StickerCase>()] {
    unlock(self->ctx_);
    calls::cmn::callEventHandler(self->ctx_, kCaseWin);
    calls::common::closeSubRoom(self->ctx_);
  });
}

}  // namespace qv::level4::parkinglot
