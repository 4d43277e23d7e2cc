// The broken plane's scheme finds and assembly. The saved board is {stage, {placed 1 to 4}}: a
// find is saved when its effect ends, a placement at the release, and the win before the plane
// moves, so a reload during any of them shows what the player has already done.
#include "levels/level2/mod_inventory2/brokenplane.h"

#include <algorithm>
#include <cmath>

#include "levels/level2/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"

namespace qv::level2::inventory2 {

namespace {

constexpr const char* kCard = "inv_complex_brokenplane";
constexpr const char* kCaption = "txt_complex_brokenplane_planescheme_text";
constexpr const char* kParts_ = "obj_complex_brokenplane_planeparts";
constexpr const char* kEffect = "anm_complex_brokenplane_p_miniho";
constexpr const char* kPlane = "obj_complex_brokenplane_plane";
constexpr const char* kPlaneAnimation = "anm_complex_brokenplane_plane";
constexpr const char* kSchemeAnimation = "anm_complex_brokenplane_planescheme";
constexpr const char* kController = "anm_complex_brokenplane_controller";
constexpr const char* kFly = "obj_complex_brokeplane_planescheme_stage_5_fly";
// Where the find effect plays, by stage minus one: stage 3 uses {508, 495}.
constexpr pf::Vec2 kEffectAt[kFindStages] = {{615, 382}, {424, 610}, {508, 495}, {832, 573}};
// Distance per second of a dropped part's flight back; flightHome() limits the resulting time.
constexpr double kHomeSpeed = 1300;

std::string stageObject(int s) {
  return "obj_complex_brokeplane_planescheme_stage_" + std::to_string(s);
}

// Declares the card after the win, and further changes that also need "use_battery" done. It
// reaches by direct settings what win() shows by animation, so a finished puzzle needs no replay.
kit::RoomDecl winDecl() {
  using namespace kit;
  RoomDecl d{.room = kCard, .closeUp = true};
  EventDecl e{.name = kPlaneWin, .family = Family::Plain};
  e.record = HintRecord{
      .type = "click", .usePlace = kSmallScheme, .zz = kCard, .zzGate = "inv_brokenplane"};
  const Cond won = ifDone({kPlaneWin});
  const Cond charged = ifDone({kPlaneWin, "use_battery"});
  // The controller's offset (-110, 81) is the exact opposite of the plane's (110, -81). Attached
  // to the plane, it therefore ends up at the card's own origin; change the two pairs together.
  e.parts = {PartDecl{
      .kind = PartKind::End,
      .place = kCard,
      .ops = {when(won, attach(kPlane, kCard)), when(won, set(kPlane, {{"x", 110}, {"y", -81}})),
              when(won, del(kSchemePanel)), when(won, del(kPlaneAnimation)),
              when(won, del(kSchemeAnimation)), when(won, del(kSmallScheme)),
              when(won, del(kParts_)), when(charged, attach(kController, kPlane)),
              when(charged, set(kController, {{"x", -110}, {"y", 81}})),
              when(charged, activate("gfx_complex_brokenplane_plane")),
              when(charged, input(kPlane))}}};
  d.events = {e};
  return d;
}

// Accepts only numbers without a fraction, both bounds included: for 0 to 1, the value 1 passes,
// while 0.5, 2 and text fail.
bool isWhole(const rt::Value& v, int lo, int hi) {
  const double n = v.num(0);
  return v.isNumber() && n >= lo && n <= hi && n == std::floor(n);
}

// Each find runs found(), nextStage() and checkWin(), raising the stage by one until kAssembly.
// From there startDrag() and stopDrag() place the parts, and checkWin() calls win() when none is
// left. The object must live in a shared_ptr, because the animation callbacks hold it through
// shared_from_this().
class BrokenPlane : public CardPuzzle, public std::enable_shared_from_this<BrokenPlane> {
 public:
  explicit BrokenPlane(Context& ctx) : ctx_(ctx), state_(ctx, kPlaneWin) {}

  void declare() override {
    win_ = std::make_shared<kit::Room>(ctx_, kit::sharedView<winDecl>());
    win_->declare();
  }

  void install(rt::Table& module) override {
    auto t = rt::newTable();
    module.set("complex_brokenplane", t);
    const rt::Binder op(*t, "inventory2.complex_brokenplane", shared_from_this());
    op("FoundHoItem", [this] { found(); });
    op("StartDrag", [this](rt::Whole num) { startDrag(num); });
    op("StopDrag", [this](rt::Whole num) { stopDrag(num); });
  }

  void startConditions(rt::Table& state) override {
    state.set(1, 1);
    // Each board gets its own list of flags, all 0 for not placed.
    state.set(2, rt::newList({0, 0, 0, 0}));
  }

  void drawScene(rt::Table& state) override {
    mend(state);
    auto& scene = ctx_.pf.scene;
    const int s = stage(state);
    // A saved stage of 3 removes the objects of stages 1 and 2 and shows the third. Later stages
    // are left alone for nextStage() to reveal.
    for (int i = 1; i < s; ++i) scene.remove(stageObject(i));
    scene.set(stageObject(s), rt::Table{{prop::opacity, 1}, {prop::input, true}});
    // During the finds the caption and the loose parts must stay; they go only when assembly
    // begins.
    if (s != kAssembly) return;
    scene.remove(kParts_);
    scene.remove(kCaption);
    for (int i = 1; i <= kParts; ++i) {
      // A placed part is two objects: the loose one is removed and its "_end" counterpart shown,
      // matching what stopDrag() leaves visible.
      if (!placed(state, i)) continue;
      scene.remove(planePart(i));
      scene.set(placedPart(i), rt::Table{{prop::opacity, 1}});
    }
  }

  void checkWin(rt::Table& state) override {
    const int s = stage(state);
    if (s < kAssembly) {
      kit::setHintField(ctx_, kPlaneWin, "use_place", findOf(s));
      return calls::cmn::lockInput(ctx_, false);
    }
    // The hint names the first part not yet placed, whatever order the player chose: flags {1, 0,
    // 1, 0} point to part 2. Only when the loop finds none does win() run, and it handles the lock
    // itself.
    for (int i = 1; i <= kParts; ++i) {
      if (placed(state, i)) continue;
      kit::setHintField(ctx_, kPlaneWin, "type", "use");
      kit::setHintField(ctx_, kPlaneWin, "inv_obj", planePart(i));
      kit::setHintField(ctx_, kPlaneWin, "use_place", placedPart(i));
      return calls::cmn::lockInput(ctx_, false);
    }
    win();
  }

 private:
  static int stage(const rt::Table& state) { return static_cast<int>(state.get(1).num(1)); }
  // A missing list or an unreadable flag counts as not placed.
  static bool placed(const rt::Table& state, int i) {
    auto flags = state.get(2).table();
    return flags && flags->get(i).num(0) == 1;
  }
  rt::TablePtr board() {
    state_.load([this](rt::Table& t) { startConditions(t); });
    return state_.table();
  }

  // A damaged profile keeps what it can still read: a stage out of range starts the finds
  // again, a placed flag that is neither 0 nor 1 counts as not placed.
  void mend(rt::Table& state) {
    bool damaged = false;
    if (!isWhole(state.get(1), 1, kAssembly)) {
      state.set(1, 1);
      damaged = true;
    }
    // Replaced before the loop below, which needs a list to read and correct.
    auto flags = state.get(2).table();
    if (!flags) {
      flags = rt::newList({0, 0, 0, 0});
      state.set(2, flags);
      damaged = true;
    }
    for (int i = 1; i <= kParts; ++i)
      if (!isWhole(flags->get(i), 0, 1)) {
        flags->set(i, 0);
        damaged = true;
      }
    if (damaged)
      ctx_.pf.log.write(
          "[warning] puzzle 'win_brokenplane': unreadable saved stage or parts reset");
  }

  void found() {
    auto state = board();
    // The stage comes from the saved board, not from the clicked object. No board gives 0, which
    // the next line rejects along with the assembly stage.
    const int s = state ? stage(*state) : 0;
    if (s < 1 || s > kFindStages) return;
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_inv_copter_click");
    const pf::Vec2 at = kEffectAt[s - 1];
    ctx_.pf.scene.set(kEffect, rt::Table{{"x", at.x}, {"y", at.y}});
    auto self = shared_from_this();
    // The stage is passed on by value, and the board moves on only in nextStage(), once the effect
    // has played.
    kit::chain(ctx_, {kit::play(kEffect, "func_fx_mho_" + std::to_string(s))},
               [self, s] { self->nextStage(s); });
  }

  void nextStage(int s) {
    auto state = board();
    // Unlocks before giving up, since found() locked the input and no later step would release it.
    if (!state) return calls::cmn::lockInput(ctx_, false);
    // The new stage is saved before the cross-fade starts, so a reload during it draws the next
    // stage.
    state->set(1, s + 1);
    auto& scene = ctx_.pf.scene;
    scene.set(stageObject(s), rt::Table{{prop::input, false}});
    scene.set(stageObject(s + 1), rt::Table{{prop::input, true}});
    // After the last find the caption and the loose parts fade out; drawScene() removes the same
    // two objects when it starts in assembly.
    if (s == kFindStages)
      for (const char* o : {kCaption, kParts_}) kit::start(ctx_, kit::fade(o, 1, 0, 0.5));
    playSfx(ctx_, "aud_inv_copter_change");
    kit::start(ctx_, kit::fade(stageObject(s), 1, 0, 0.5));
    auto self = shared_from_this();
    // The new stage stays invisible for the first 0.5 while the old one fades out, then rises to
    // full at 1. Only then does checkWin() update the hint and unlock the input.
    kit::chain(
        ctx_,
        {kit::track(stageObject(s + 1), prop::opacity, {{0, 0, {0}}, {0.5, 0, {0}}, {1, 0, {1}}})},
        [self] {
          if (auto b = self->board()) self->checkWin(*b);
        });
  }

  // Guards both ends of a drag. The order of the tests matters: the board is checked for null
  // before its stage and flags are read.
  bool assembling(int num) {
    auto state = board();
    return num >= 1 && num <= kParts && state && stage(*state) == kAssembly && !placed(*state, num);
  }

  void startDrag(int num) {
    if (!assembling(num)) return;
    playSfx(ctx_, "aud_inv_copter_take");
    // The part hangs under kFly while it is dragged. A miss attaches it to the assembly stage
    // again once it has flown home.
    ctx_.pf.scene.attach(planePart(num), kFly);
  }

  void stopDrag(int num) {
    if (!assembling(num)) return;
    const pf::Vec2 pointer = ctx_.pf.pointer.position();
    // Brings the pointer into the coordinates of kPartPlaces and kPartHomes, so the same point
    // serves for the hit test, the fade and the start of the flight.
    const pf::Vec2 p{std::floor(pointer.x) - kAssemblyOrigin.x,
                     std::floor(pointer.y) - kAssemblyOrigin.y};
    auto& scene = ctx_.pf.scene;
    auto self = shared_from_this();
    calls::cmn::lockInput(ctx_, true);
    // Bare scheme gives 0 and another part's place gives that part's number; both fail here and
    // send the part home.
    if (placeAt(p) == num) {
      // Set before the fades, so a reload during them already shows the part as placed.
      if (auto flags = board()->get(2).table()) flags->set(num, 1);
      playSfx(ctx_, "aud_inv_copter_insert");
      scene.set(planePart(num), rt::Table{{"x", p.x}, {"y", p.y}});
      kit::start(ctx_, kit::fade(planePart(num), 1, 0, 0.15));
      // The loose part fades out at the drop point by 0.15, and the "_end" picture appears from
      // 0.15 to 0.3, so the two are not seen together.
      kit::chain(ctx_,
                 {kit::track(placedPart(num), prop::opacity,
                             {{0, 0, {0}}, {0.15, 0, {0}}, {0.3, 0, {1}}})},
                 [self] {
                   if (auto b = self->board()) self->checkWin(*b);
                 });
      return;
    }
    playSfx(ctx_, "aud_inv_copter_drop");
    const pf::Vec2 home = kPartHomes[num - 1];
    kit::chain(ctx_,
               {kit::track(planePart(num), "position",
                           {{0, 0, {p.x, p.y}}, {flightHome(num, p), 0, {home.x, home.y}}})},
               [self, num] {
                 // Reattached only after the flight, and the input stays locked until then, so the
                 // part cannot be picked up halfway.
                 self->ctx_.pf.scene.attach(planePart(num), stageObject(kAssembly));
                 calls::cmn::lockInput(self->ctx_, false);
               });
  }

  void win() {
    calls::cmn::lockInput(ctx_, true);
    // Saved before the plane moves. The handler runs after the move, and the input is unlocked
    // last.
    calls::cmn::setEventDone(ctx_, kPlaneWin);
    auto& scene = ctx_.pf.scene;
    for (const char* o : {kPlaneAnimation, kSchemeAnimation})
      scene.set(o, rt::Table{{prop::opacity, 0}});
    playSfx(ctx_, "aud_inv_copter_move");
    for (const char* o : {"spr_complex_brokeplane_planescheme_stage_5_back_1",
                          "spr_complex_brokenplane_planescheme"})
      kit::start(ctx_, kit::fade(o, 1, 0, 0.3));
    auto self = shared_from_this();
    // The move takes 0.5, longer than the 0.3 fades above, so the scheme has vanished before the
    // plane stops.
    kit::chain(ctx_, {kit::track(kPlane, "position", {{0, 0, {0, 0}}, {0.5, 0, {110, -20}}})},
               [self] {
                 self->overlayGone();
                 calls::cmn::callEventHandler(self->ctx_, kPlaneWin, kCard);
                 calls::cmn::lockInput(self->ctx_, false);
               });
  }

  Context& ctx_;
  kit::PuzzleState state_;
  std::shared_ptr<kit::Room> win_;
};

}  // namespace

std::string findOf(int stage) {
  // A stage outside the finds takes item 1 instead of reading past kRightFinds; the stage number
  // itself still goes into the name as given.
  const int k = stage >= 1 && stage <= kFindStages ? kRightFinds[stage - 1] : 1;
  return "spr_complex_brokenplane_miniho_item_" + std::to_string(stage) + "_" + std::to_string(k);
}

std::string planePart(int i) {
  return "spr_complex_brokenplane_miniho_5_" + std::to_string(i);
}

std::string placedPart(int i) {
  return planePart(i) + "_end";
}

// Returns the part whose place lies under p, or 0 for none, which is no part's number. Each axis
// is compared separately, so the target is a square, and a distance equal to the tolerance already
// misses. Where squares overlap, the lowest number wins.
int placeAt(pf::Vec2 p) {
  for (int i = 1; i <= kParts; ++i) {
    const pf::Vec2 t = kPartPlaces[i - 1];
    if (std::abs(p.x - t.x) < kPlaceTolerance && std::abs(p.y - t.y) < kPlaceTolerance) return i;
  }
  return 0;
}

// The part must be between 1 and kParts, as it is not checked here. A distance of 390 takes 390 /
// 1300 = 0.3. Distances under 195 are held at 0.15 and those over 520 at 0.4, so short flights
// stay visible and long ones brief.
double flightHome(int part, pf::Vec2 p) {
  const pf::Vec2 home = kPartHomes[part - 1];
  return std::clamp(std::hypot(p.x - home.x, p.y - home.y) / kHomeSpeed, 0.15, 0.4);
}

std::shared_ptr<CardPuzzle> makeBrokenPlane(Context& ctx) {
  return std::make_shared<BrokenPlane>(ctx);
}

}  // namespace qv::level2::inventory2
