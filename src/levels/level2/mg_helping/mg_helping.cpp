// Helping on the minigame frame: the six slots refilled one after another on the game's one
// timer, each item's flight to the amulet at a speed set by the charge, clicks and arrivals,
// the bar and its flash, the amulet's effect, the reset's fresh fill, the skip to a full bar,
// and the win's sequence, whose lock the subway takes over.
#include "levels/level2/mg_helping/mg_helping.h"
#include "levels/level2/chapter_assets.h"
#include "shared/common_audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "levels/level2/chapter_assets.h"
#include "levels/level2/mg_helping/field.h"
#include "shared/calls/cmn.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace level2::helping {

namespace {

constexpr const char* kTimer = "tmr_helping_timer";
constexpr const char* kRick = "anm_helping_rick";
constexpr const char* kSandman = "anm_helping_sandman";
constexpr const char* kSfx = "aud_mg_helping_";
constexpr const char* kPictures = "assets/levels/level2/mg_helping/";

constexpr double kFade = 0.3;
constexpr double kArrivalFade = 0.1;
constexpr double kBarStep = 0.1;
constexpr double kWinPause = 1;

std::string num(int n) {
  return std::to_string(n);
}

double barScale(double charge) {
  return charge / kBarCharges;
}

}  // namespace

std::string item(int s) {
  return "obj_helping_item_" + num(s);
}
std::string picture(int s) {
  return "spr_helping_item_" + num(s);
}
std::string effect(int s) {
  return "anm_helping_p_itemfx_" + num(s);
}

mgframe::Config config() {
  return {
      .game = "helping",
      .exitRoom = kExitRoom,
      .ambience = level2::env("aud_mg_helping_env"),
      .music = common_audio::path("aud_fight_1_mus"),
      .wonInstant = {kit::miniature(kExitRoom, 2)},
      // The gate goes with the sand man: a won game entered again would hold the lock its win
      // leaves on, with nothing to release it.
      .wonExitRoom = {kit::del("anm_subway2_sandman"), kit::del(kEntryGate)},
      .roomAfterWin = kExitRoom,
      .lockIntoRoomAfterWin = true,
  };
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

namespace {

class MgHelping : public mgframe::Game {
 public:
  explicit MgHelping(Context& ctx) : Game(ctx, level2::helping::config()) {}

 protected:
  void installGame(const rt::Binder& op) override {
    op("ClickItem", [this](double s) {
      if (const int slot = slotOf(s)) clickItem(slot);
    });
  }
  void initGame() override {
    slots_.fill(0);
    free_.fill(true);
    effectPlaying_ = false;
    ended_ = false;
  }
  rt::TablePtr startingBoard() override { return rt::newList({0}); }
  rt::TablePtr solvedBoard() override { return rt::newList({kWinCharge}); }
  bool solved() override { return charge() >= kWinCharge; }
  // An arrival's check below 14 leaves the lock to whoever holds it.
  void notSolved() override {}
  void drawScene() override;
  void resetForReplay() override;
  void reset() override;
  void skip() override;
  void onWin() override;
  void afterWin(std::function<void()> winEnd) override;

 private:
  // The saved charge as a number to play with: one that is not a number counts as 0, and the
  // game knows no charge beyond its win.
  int charge() {
    auto s = state();
    const double c = s ? s->get(1).num(0) : 0;
    if (!std::isfinite(c) || c < 0) return 0;
    return c >= kWinCharge ? kWinCharge : static_cast<int>(c);
  }
  void setCharge(int c) {
    if (auto s = state()) s->set(1, c);
  }
  // A slot number from the layout's binding; 0 for one that names no slot.
  int slotOf(double s) {
    if (s >= 1 && s <= kSlots && std::floor(s) == s) return static_cast<int>(s);
    ctx_.pf.log.write("[warning] mg_helping.ClickItem: no slot numbered " +
                      rt::Value(s).toString());
    return 0;
  }
  int& slot(int s) { return slots_[static_cast<std::size_t>(s - 1)]; }
  const Slot& slotRow(int s) const { return kSlotTable[static_cast<std::size_t>(s - 1)]; }
  pf::Vec2& start(int s) { return starts_[static_cast<std::size_t>(s - 1)]; }
  bool& isFree(int kind) { return free_[static_cast<std::size_t>(kind - 1)]; }
  // The slot gives its kind back and holds nothing.
  void empty(int s) {
    if (slot(s) != 0) isFree(slot(s)) = true;
    slot(s) = 0;
  }
  void emptySlots();
  void callNewItem(int s);
  void setNewItem(int s);
  void animItem(int s);
  void clickItem(int s);
  void intersectHero(int s);
  void fadeItemThen(int s, double seconds, std::function<void()> then);

  std::array<int, kSlots> slots_{};
  std::array<bool, kKinds> free_{};
  std::array<pf::Vec2, kSlots> starts_{};
  bool effectPlaying_ = false;  // the amulet's arrival effect
  bool ended_ = false;          // play has ended: arrivals are ignored
};

void MgHelping::emptySlots() {
  for (int s = 1; s <= kSlots; ++s) {
    empty(s);
    ctx_.pf.anim.stopAll(item(s));
    start(s) = slotRow(s).starts[0];
    scene().set(item(s), rt::Table{{prop::x, start(s).x}, {prop::y, start(s).y}});
  }
}

// An entry empties the slots before the fill; a reset has parked them out of sight instead.
void MgHelping::drawScene() {
  emptySlots();
  // The bar shows the charge the game is entered with.
  scene().setProp(kBar, prop::scaleX, barScale(charge()));
  callNewItem(1);
}

void MgHelping::resetForReplay() {
  ended_ = false;
  auto& sc = scene();
  sc.setProp(kAmulets, prop::opacity, 1);
  sc.set(kItems, rt::Table{{prop::opacity, 1}, {prop::input, true}});
  ctx_.pf.timers.stop(kTimer);
  for (const auto& [object, sequence] :
       {std::pair{kRick, "func_rick_1"}, std::pair{kSandman, "func_sand_man"}}) {
    sc.setProp(object, prop::frame, 0);
    ctx_.pf.anim.playSequence(object, sequence, {});
  }
  sc.setProp(kBar, prop::scaleX, 0);
}

// Each slot sets off less than a second after the one before, on the game's one timer.
void MgHelping::callNewItem(int s) {
  setNewItem(s);
  auto keep = this->self<MgHelping>();
  const double pause = ctx_.rt.random().unit();
  widget::kit::armTimer(ctx_, kTimer, pause,
                        widget::action("mg_helping.fill",
                                       [keep, s] {
                                         if (s < kSlots) keep->callNewItem(s + 1);
                                       }),
                        "mg_helping");
}

void MgHelping::setNewItem(int s) {
  empty(s);
  int kind = 0;
  // At most six kinds are ever in use, so a free one always comes up.
  do {
    kind = static_cast<int>(ctx_.rt.random().range(1, kKinds));
  } while (!isFree(kind));
  isFree(kind) = false;
  slot(s) = kind;
  start(s) = slotRow(s).starts[static_cast<std::size_t>(ctx_.rt.random().range(1, 3) - 1)];
  const Kind& k = kKindTable[static_cast<std::size_t>(kind - 1)];
  scene().set(picture(s), rt::Table{{prop::resource, std::string(kPictures) + pictureOf(kind)},
                                    {prop::angle, k.pictureAngle}});
  auto hit = rt::newTable({{"x", k.x}, {"y", k.y}, {"w", k.width}, {"h", k.height}});
  scene().set(item(s), rt::Table{{prop::opacity, 1},
                                 {prop::input, true},
                                 {prop::angle, slotRow(s).itemAngle},
                                 {prop::x, start(s).x},
                                 {prop::y, start(s).y},
                                 {"hit", hit}});
  animItem(s);
}

// The overlap is tested where a flight starts and where it ends; an item resting at an end
// point that misses the amulet is tested again after every flight time.
void MgHelping::animItem(int s) {
  const int kind = slot(s);
  if (kind != 0 && ctx_.pf.pointer.overlap(item(s), kTarget)) {
    intersectHero(s);
    return;
  }
  if (kind == 0 || isFree(kind)) return;
  const double t = flightTime(charge());
  const pf::Vec2 from = start(s), to = slotRow(s).end;
  start(s) = to;
  auto keep = this->self<MgHelping>();
  ctx_.pf.anim.animate(item(s), pf::Channel::Position,
                       {{0, 0, {from.x, from.y}}, {t, 0, {to.x, to.y}}}, false,
                       widget::action("mg_helping.flight", [keep, s] { keep->animItem(s); }));
}

void MgHelping::fadeItemThen(int s, double seconds, std::function<void()> then) {
  ctx_.pf.anim.animate(item(s), pf::Channel::Opacity, {{0, 0, {1}}, {seconds, 0, {0}}}, false,
                       widget::action("mg_helping.fade", std::move(then)));
}

void MgHelping::clickItem(int s) {
  // An item already on its way out has nothing left to click away.
  if (slot(s) == 0) return;
  empty(s);
  playSfx(ctx_, kSfx + ("click_" + num(static_cast<int>(ctx_.rt.random().range(1, 3)))));
  kit::playFree(ctx_, effect(s));
  scene().setProp(item(s), prop::input, false);
  auto keep = this->self<MgHelping>();
  fadeItemThen(s, kFade, [keep, s] { keep->setNewItem(s); });
}

void MgHelping::intersectHero(int s) {
  if (ended_) return;
  const int kind = slot(s);
  const int before = charge();
  const int now = chargeAfterArrival(before, kind);
  setCharge(now);
  auto& sc = scene();
  if (violet(kind)) {
    sc.setProp(kFlash, prop::x, 363 + 358 * now / kBarCharges);
    ctx_.pf.anim.animate(kFlash, pf::Channel::Opacity, {{0, 0, {0}}, {0.1, 0, {1}}, {0.2, 0, {0}}},
                         false, {});
  }
  if (now >= kWinCharge) {
    ended_ = true;
    ctx_.pf.timers.stop(kTimer);
    fade({kItems}, 1, 0);
  }
  auto keep = this->self<MgHelping>();
  if (!effectPlaying_) {
    effectPlaying_ = true;
    playSfx(ctx_, kSfx + std::string(violet(kind) ? "violetitem" : "reditem"));
    sc.setProp(kAmuletEffect, prop::frame, 0);
    if (!ctx_.pf.anim.playSequence(
            kAmuletEffect, violet(kind) ? "func_big_violet" : "func_big_red",
            widget::action("mg_helping.effect", [keep] { keep->effectPlaying_ = false; })))
      effectPlaying_ = false;
  }
  // The slot is emptied at once, so no other slot's draw can take its kind while it fades.
  empty(s);
  fadeItemThen(s, kArrivalFade, [keep, s] { keep->setNewItem(s); });
  ctx_.pf.anim.animate(kBar, pf::Channel::ScaleX,
                       {{0, 0, {barScale(before)}}, {kBarStep, 0, {barScale(now)}}}, false,
                       widget::action("mg_helping.bar", [keep] { keep->checkWin(); }));
}

void MgHelping::reset() {
  lock(true);
  storeBoard(startingBoard());
  for (int s = 1; s <= kSlots; ++s) empty(s);
  fade({kItems}, 1, 0);
  auto keep = this->self<MgHelping>();
  ctx_.pf.anim.animate(kBar, pf::Channel::Opacity, {{0, 0, {1}}, {kFade, 0, {0}}}, false,
                       widget::action("mg_helping.reset", [keep] {
                         auto& sc = keep->scene();
                         sc.setProp(kItems, prop::opacity, 1);
                         sc.set(kBar, rt::Table{{prop::opacity, 1}, {prop::scaleX, 0}});
                         for (int s = 1; s <= kSlots; ++s) {
                           const pf::Vec2 at = kParking[static_cast<std::size_t>(s - 1)];
                           keep->ctx_.pf.anim.stopAll(item(s));
                           sc.set(item(s), rt::Table{{prop::x, at.x}, {prop::y, at.y}});
                         }
                         keep->callNewItem(1);
                         keep->lock(false);
                       }));
}

void MgHelping::skip() {
  lock(true);
  const int before = charge();
  if (auto e = entry()) e->set("skip", 1);
  storeBoard(solvedBoard());
  ended_ = true;
  for (int s = 1; s <= kSlots; ++s) empty(s);
  fade({kItems}, 1, 0);
  auto keep = this->self<MgHelping>();
  // The skipped game's bar stands full, not at the won charge.
  ctx_.pf.anim.animate(kBar, pf::Channel::ScaleX, {{0, 0, {barScale(before)}}, {kFade, 0, {1}}},
                       false, widget::action("mg_helping.skip", [keep] { keep->checkWin(); }));
}

void MgHelping::onWin() {
  ended_ = true;
  auto keep = this->self<MgHelping>();
  ctx_.pf.anim.animate(kAmulets, pf::Channel::Opacity, {{0, 0, {1}}, {kFade, 0, {0}}}, false,
                       widget::action("mg_helping.amulets", [keep] {
                         keep->scene().setProp(kItems, prop::input, false);
                         for (int s = 1; s <= kSlots; ++s)
                           keep->ctx_.pf.anim.stop(item(s), pf::Channel::Position);
                       }));
}

// The pause also ends a fill still under way; then the win sound and the characters, and the
// win end once the sand man is gone.
void MgHelping::afterWin(std::function<void()> winEnd) {
  auto keep = this->self<MgHelping>();
  kit::chain(ctx_,
             {kit::wait(kTimer, kWinPause), kit::run([keep](Context& c) {
                playSfx(c, "aud_mg_helping_win");
                kit::chain(c, {kit::play(kRick, "func_rick_2")},
                           [&c] { kit::playFree(c, kRick, "func_rick_1"); });
              }),
              kit::play(kSandman, "func_sand_man_off")},
             std::move(winEnd));
}

}  // namespace

}  // namespace level2::helping

void registerMgHelping(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::helping::MgHelping>(ctx, assetPath, name);
}

}  // namespace qv
