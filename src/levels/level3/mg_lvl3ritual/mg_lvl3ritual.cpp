// The ritual on the minigame frame: the tile panel behind the left vase with its flips and the
// neighbours' highlights, the note, the first pouring once the board is solved, the ingredients
// picked and dropped into the right vase (the right trio, a wrong one emptying the vase), the
// second pouring, the amulet into the vase and its win, the take of the charged amulet back to
// the sanctuary, the staged reset and the skip that plays only what is missing.
#include "levels/level3/mg_lvl3ritual/mg_lvl3ritual.h"

#include <memory>
#include <utility>

#include "levels/level3/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv {

namespace level3::lvl3ritual {

namespace {

constexpr const char* kModule = "mg_lvl3ritual";
constexpr const char* kMapRoom = "rm_sanctuary";
constexpr const char* kEntryGate = "gmg_sanctuary_lvl3ritual";
constexpr const char* kTake = "get_chargedguardianamulet";
constexpr const char* kTakeObject = "obj_lvl3ritual_chargedguardianamulet";
constexpr const char* kGlint = "gfx_lvl3ritual_chargedguardianamulet";
constexpr const char* kAmulet = "spr_lvl3ritual_chargedguardianamulet";
constexpr const char* kRightVase = "obj_lvl3ritual_rightvase";
constexpr const char* kBowlWithAmulet = "anm_lvl3ritual_bowlwithamulet";
constexpr const char* kTablet = "spr_lvl3ritual_tablet_small";

}  // namespace

mgframe::Config config() {
  // The event is built first because one more part is added to it below, before it is moved into
  // the config.
  kit::EventDecl take = kit::take(
      kTake, kTakeObject, kModule, kEntryGate,
      {kit::invAdd("inv_chargedguardianamulet", kTakeObject), kit::mapTasksDown(kMapRoom)},
      {kit::del(kGlint)});
  // This part belongs to the map room: taking the amulet removes the gate into the minigame and
  // the amulet on the altar there.
  take.parts.push_back(
      {.kind = kit::PartKind::Loc,
       .place = kMapRoom,
       .ops = {kit::del(kEntryGate), kit::del("anm_sanctuary_ancientaltar_amulet")}});
  return {
      .game = "lvl3ritual",
      .exitRoom = kMapRoom,
      .ambience = level3::env("aud_mg_lvl3ritual_env"),
      .music = common_audio::path("aud_talk_1_loop_mus"),
      .wonBoard = {kit::del(kAmulet), kit::del(std::string(kAmulet) + "_sh"), kit::del(kRightVase),
                   kit::set(kBowlWithAmulet,
                            {{prop::input, true}, {prop::opacity, 1}, {prop::frame, 400}}),
                   kit::activate(kGlint), kit::input(kTablet, false)},
      .wonExitRoom = {kit::show("spr_sanctuary_ancientaltar_mg_water"),
                      kit::show("anm_sanctuary_ancientaltar_amulet")},
      .pickups = {std::move(take)},
      .takes = {{.event = kTake,
                 .before = kit::drawnAngle(kTakeObject),
                 .after = [](Context& ctx) { calls::cmn::gotoRoom(ctx, kMapRoom); }}},
  };
}

namespace {

constexpr const char* kRoot = "mg_lvl3ritual";
constexpr const char* kLeftVase = "obj_lvl3ritual_leftvase";
constexpr const char* kPanel = "obj_lvl3ritual_bowlminigame";
constexpr const char* kNote = "obj_lvl3ritual_hintnote";
constexpr const char* kWater = "obj_lvl3ritual_clk_water";
constexpr const char* kWater2 = "obj_lvl3ritual_clk_water2";
constexpr const char* kBowls = "anm_lvl3ritual_bowls";
constexpr const char* kLeftFx = "anm_lvl3ritual_bowl_left_fx";
constexpr const char* kRightFx = "anm_lvl3ritual_bowl_right_fx";
constexpr const char* kHub = "obj_lvl3ritual_blackberry_hub";
constexpr const char* kDragLayer = "obj_lvl3ritual_dragitem";
constexpr const char* kAmuletShadow = "spr_lvl3ritual_chargedguardianamulet_sh";
constexpr const char* kFirstPour = "func_water_use";
constexpr const char* kSecondPour = "func_water_bowl";
constexpr const char* kPartPath = "assets/levels/level3/mg_lvl3ritual/part_";
constexpr double kPanelFade = 0.5;
constexpr double kTileFade = 0.15;
constexpr double kHover = 0.3;
constexpr double kShadowFade = 0.15;
constexpr double kDropFade = 0.2;
constexpr double kResetFade = 0.3;
constexpr double kWrongWait = 0.3;
constexpr double kLastFrame = 400;
constexpr double kAmuletDepth = 2, kAmuletDragDepth = 30;
constexpr double kMushroomDepth = 6, kMushroomPouredDepth = 4;
// The ingredient whose picking animation changes depth at the second pouring. Both resets have to
// set the first depth again.
constexpr int kMushroom = 3;

// Each ingredient sprite's place inside its holder.
constexpr pf::Vec2 kHome[kIngredients] = {{4, 7}, {4, -14}, {0, 0}, {0, 0}};

std::string n(int i) {
  return std::to_string(i);
}
std::string clickArea(int k) {
  return "obj_lvl3ritual_clk_" + itemName(k);
}
std::string picking(int k) {
  return "anm_lvl3ritual_" + itemName(k);
}
std::string holder(int k) {
  return "obj_lvl3ritual_" + itemName(k);
}
std::string sprite(int k) {
  return "spr_lvl3ritual_" + itemName(k);
}
std::string shadow(int k) {
  return sprite(k) + "_sh";
}
// All face-down tiles share one picture: tile 5 is part_5 when up and part_0 when down.
std::string picture(int tileNumber, bool up) {
  return kPartPath + n(up ? tileNumber : 0);
}

// The minigame's script operations, drawing and animations. Progress lives in the saved state,
// which is read through short-lived Ritual objects; the members here hold just what a running
// scene needs. Most actions lock input, write the state first, play their animation and unlock in
// its last callback, so leaving halfway still keeps the step.
class MgLvl3ritual : public mgframe::Game {
 public:
  explicit MgLvl3ritual(Context& ctx) : Game(ctx, level3::lvl3ritual::config()) {}

 protected:
  void installGame(const rt::Binder& op) override;
  void initGame() override { noteOpen_ = panelOpen_ = false; }
  void startEntry(rt::Table& e) override { e.set("stage", 1); }
  rt::TablePtr startingBoard() override { return Ritual::fresh(); }
  // The decoy's flag is carried over, so a skip does not mark it as picked when the player never
  // picked it.
  rt::TablePtr solvedBoard() override { return Ritual::skipped(now().picked(kDecoy)); }
  bool solved() override { return now().amuletPlaced(); }
  void drawScene() override;
  void resetForReplay() override;
  void beforeCheck() override {
    if (solved()) playSfx(ctx_, "aud_use_item");
  }
  // The root's input is turned off at a win in a replay; resetForReplay() turns it on again.
  void onWin() override {
    if (replay()) put(kRoot, {{prop::input, false}});
  }
  void afterWin(std::function<void()> winEnd) override;
  void reset() override;
  void skip() override;

 private:
  // A Ritual works on the state table itself, so a setter called on a temporary one still changes
  // the saved state.
  Ritual now() const { return Ritual(state()); }
  void setStage(int stage) {
    if (auto e = entry()) e->set("stage", stage);
  }
  // The saved entry's state written at once, the board played on still the one before.
  void writeBoard(rt::TablePtr board) {
    if (auto e = entry()) e->set("state", std::move(board));
  }
  bool inRange(const char* what, int k, int hi);
  void showTile(int t, bool up);
  void bindWater(bool solvedBoard);
  // An object moved under another parent where it stands on screen.
  void reparentInPlace(const std::string& object, const std::string& parent);
  // Here `at` is a position on screen, unlike in placeIn(), where it is in the parent's space.
  void placeAt(const std::string& object, const std::string& parent, pf::Vec2 at);
  // An object put back under its parent at a place in the parent's space.
  void placeIn(const std::string& object, const std::string& parent, pf::Vec2 at) {
    if (!scene().exists(object) || !scene().exists(parent)) return;
    scene().attach(object, parent);
    put(object, {{prop::x, at.x}, {prop::y, at.y}});
  }
  void blinkInfo() { calls::widgets::infoButtonBlink(ctx_); }
  // Closes the note or else the tile panel, then `then` (at once when neither is open).
  void closeOverlays(std::function<void()> then);

  void clickBowlMinigame(int typ);
  void focusTile(int t, bool enter);
  void clickTile(int t);
  void checkWinTiles();
  void clickNote();
  void clickWater();
  void clickItem(int k);
  void touchMushrooms(int k);
  void startDragItem(int k);
  void stopDragItem(int k);
  void trioComplete();
  void clickWater2();
  void startDragAmulet();
  void stopDragAmulet();

  // These are not saved: a start and a replay both begin with the note and the panel closed.
  bool noteOpen_ = false, panelOpen_ = false;
  // The amulet goes in by a drop (no fade before the bowl) or by the check at an entry or a skip.
  bool dropped_ = false;
  // Where the object being dragged stood in its parent when the drag began.
  pf::Vec2 dragFrom_{};
};

// Numbers come from script calls, and the ingredient number indexes kHome, so one outside 1 to
// `hi` is logged and refused before the handler runs.
bool MgLvl3ritual::inRange(const char* what, int k, int hi) {
  if (k >= 1 && k <= hi) return true;
  ctx_.pf.log.write(std::string("[warning] mg_lvl3ritual.") + what + ": no number " + n(k) +
                    " (1 to " + n(hi) + ")");
  return false;
}

// Binds the names that script strings such as "mg_lvl3ritual.clk_water()" call. Tile and
// ingredient numbers are checked here, so the handlers behind them can rely on their range.
void MgLvl3ritual::installGame(const rt::Binder& op) {
  op("ClickBowlMinigame", [this](rt::Whole typ) { clickBowlMinigame(typ.value); });
  op("ClickNote", [this](const rt::Args&) { clickNote(); });
  op("FocusTile", [this](rt::Whole t, double inout) {
    if (inRange("FocusTile", t.value, kTiles)) focusTile(t.value, inout != 0);
  });
  op("ClickTile", [this](rt::Whole t) {
    if (inRange("ClickTile", t.value, kTiles)) clickTile(t.value);
  });
  op("clk_water", [this] { clickWater(); });
  op("clk_item", [this](rt::Whole k) {
    if (inRange("clk_item", k.value, kIngredients)) clickItem(k.value);
  });
  // No range check here, since touchMushrooms() looks for the numbered object in the scene itself.
  op("touch_mushrooms", [this](rt::Whole k) { touchMushrooms(k.value); });
  op("StartDragItem", [this](rt::Whole k) {
    if (inRange("StartDragItem", k.value, kIngredients)) startDragItem(k.value);
  });
  op("StopDragItem", [this](rt::Whole k) {
    if (inRange("StopDragItem", k.value, kIngredients)) stopDragItem(k.value);
  });
  op("clk_water_2", [this] { clickWater2(); });
  op("StartDragAmulet", [this] { startDragAmulet(); });
  op("StopDragAmulet", [this] { stopDragAmulet(); });
}

// ---- helpers ----

void MgLvl3ritual::showTile(int t, bool up) {
  // The highlight has its own copy of the picture, so both are changed together; otherwise
  // hovering over a neighbour would show the tile's old face.
  for (const std::string& o : {tile(t), tile(t) + "_select"})
    put(o, {{prop::resource, picture(t, up)}});
}

// Chooses what the water does under the pointer: the pouring with a hand cursor once the board is
// solved, a cmn.ShowBbt call with a question cursor before that. It has to be called again
// whenever the board becomes solved or is reset, as the handlers do not look at the state for
// themselves.
void MgLvl3ritual::bindWater(bool solvedBoard) {
  if (!scene().exists(kWater)) return;
  scene().setHandler(kWater, pf::PointerEvent::Up,
                     rt::Value(solvedBoard ? "mg_lvl3ritual.clk_water()"
                                           : "cmn.ShowBbt('obj_lvl3ritual_clk_water')"));
  scene().setHandler(
      kWater, pf::PointerEvent::Enter,
      rt::Value(solvedBoard ? "cmn.ShowCursor(CURSOR_HAND)" : "cmn.ShowCursor(CURSOR_QUESTION)"));
}

void MgLvl3ritual::reparentInPlace(const std::string& object, const std::string& parent) {
  if (!scene().exists(object) || !scene().exists(parent)) return;
  // The screen position is read before placeAt() attaches the object, because x and y count from
  // the parent and would mean another place afterwards.
  placeAt(object, parent, scene().positionIn(object, ""));
}

void MgLvl3ritual::placeAt(const std::string& object, const std::string& parent, pf::Vec2 at) {
  if (!scene().exists(object) || !scene().exists(parent)) return;
  scene().attach(object, parent);
  // The screen position becomes a local one by taking away the parent's origin: (300, 200) under a
  // parent at (120, 50) gives x 180 and y 150. This is a plain shift, with no account of a scaled
  // or turned parent.
  const pf::Vec2 origin = scene().positionIn(parent, "");
  put(object, {{prop::x, at.x - origin.x}, {prop::y, at.y - origin.y}});
}

// The flag and the input go off before the fade starts, and `then` runs after it. With nothing
// open `then` runs within this call, so callers must have finished their own preparation first.
void MgLvl3ritual::closeOverlays(std::function<void()> then) {
  if (noteOpen_) {
    noteOpen_ = false;
    put(kNote, {{prop::input, false}});
    playSfx(ctx_, "aud_mg_lvl3ritual_drop_tablet");
    kit::chain(ctx_, {kit::fade(kNote, 1, 0, kPanelFade)}, std::move(then));
  } else if (panelOpen_) {
    panelOpen_ = false;
    put(kPanel, {{prop::input, false}});
    kit::chain(ctx_, {kit::fade(kPanel, 1, 0, kPanelFade)}, std::move(then));
  } else {
    then();
  }
}

// ---- drawing ----

void MgLvl3ritual::drawScene() {
  const Ritual r = now();
  setStage(1);
  // This is a copy of the saved vase, which is why the branch below clears it as well as the
  // state.
  auto in = r.vase();
  // A game left while a wrong trio was being turned away kept it in the vase; the three come
  // back out as that reaction would have brought them.
  if (in.size() == kRightSeq.size() && !r.rightTrio()) {
    ctx_.pf.log.write("[warning] mg_lvl3ritual: a wrong trio was saved in the vase; it is emptied");
    Ritual(state()).emptyVase();
    in.clear();
  }
  // A solved board needs no tile pictures, since the left vase no longer opens the panel.
  // Otherwise just the face-down tiles are changed, and the rest keep the picture the scene gave
  // them.
  if (r.boardSolved()) {
    put(kLeftVase, {{prop::input, false}});
    put(kPanel, {{prop::input, false}});
    bindWater(true);
  } else {
    for (int t = 1; t <= kTiles; ++t)
      if (!r.tileUp(t)) showTile(t, false);
  }
  // The bowls stand at the start of the second pouring, as clickWater() leaves them, and take a
  // click if the trio is in. Wrong trios were cleared above, so a full vase means the right one
  // here.
  if (r.poured1()) {
    put(kWater, {{prop::input, false}});
    put(kBowls, {{prop::sequence, kSecondPour}, {prop::frame, 0}});
    put(kLeftFx, {{prop::opacity, 1}});
    if (in.size() == kRightSeq.size()) put(kBowls, {{prop::input, true}});
    if (r.poured2()) put(kWater2, {{prop::input, true}});
  }
  for (int k = 1; k <= kIngredients; ++k) {
    if (!r.picked(k)) continue;
    put(clickArea(k), {{prop::input, false}});
    // A picked ingredient is shown at the end of its picking animation and accepts input, which is
    // the state clickItem() ends in.
    put(picking(k), {{prop::frame, kLastFrame}, {prop::input, true}});
    // The first ingredient leaves its hub for the root when picked, as in clickItem(); both resets
    // put it back under the hub.
    if (k == 1 && scene().exists(picking(k))) scene().attach(picking(k), kRoot);
  }
  if (in.size() == kRightSeq.size()) {
    for (int k = 1; k <= 3; ++k) {
      put(sprite(k), {{prop::opacity, 0}});
      put(shadow(k), {{prop::opacity, 0}});
    }
    // This must follow the loop above, which has just turned on the input of the picked ones. With
    // the trio complete nothing more may be dragged, and the decoy can no longer be picked.
    for (int k = 1; k <= kIngredients; ++k) put(picking(k), {{prop::input, false}});
    if (r.poured1()) put(kBowls, {{prop::input, true}});
    put(clickArea(kDecoy), {{prop::input, false}});
  } else {
    // With a part of the trio in, just those sprites are hidden: a vase holding 3 hides sprite 3
    // and its shadow, and the others can still be dragged.
    for (int k : in) {
      put(sprite(k), {{prop::opacity, 0}});
      put(shadow(k), {{prop::opacity, 0}});
    }
  }
  // Comes last because the lines above may have turned the bowls' input on; after the second
  // pouring they take no more clicks and rest on the final frame.
  if (r.poured2())
    put(kBowls, {{prop::input, false}, {prop::sequence, kSecondPour}, {prop::frame, kLastFrame}});
}

// Puts the scene back by hand to how it looks before the first move, without fades and without
// asking what had been done. Whatever play or drawScene() changes on an object has to be undone
// here too. Tile pictures are left alone, because clickBowlMinigame() sets them when the panel
// opens.
void MgLvl3ritual::resetForReplay() {
  noteOpen_ = panelOpen_ = false;
  put(kRoot, {{prop::input, true}});
  put(kNote, {{prop::opacity, 0}, {prop::input, false}});
  put(kPanel, {{prop::opacity, 0}, {prop::input, false}});
  put(picking(kMushroom), {{prop::depth, kMushroomDepth}});
  put(kLeftVase, {{prop::input, true}});
  put(kBowls,
      {{prop::opacity, 1}, {prop::sequence, kFirstPour}, {prop::frame, 0}, {prop::input, false}});
  put(kLeftFx, {{prop::opacity, 0}});
  put(kWater, {{prop::input, true}});
  bindWater(false);
  for (int k = 1; k <= kIngredients; ++k) {
    put(clickArea(k), {{prop::input, true}});
    const pf::Vec2 home = kHome[k - 1];
    // A sprite may have been left under the drag layer, so it is attached to its holder again and
    // not merely moved.
    placeIn(sprite(k), holder(k), home);
    if (k == 1 && scene().exists(picking(k)) && scene().exists(kHub))
      scene().attach(picking(k), kHub);
    put(picking(k), {{prop::frame, 0}, {prop::input, false}, {prop::opacity, 1}});
    put(sprite(k), {{prop::opacity, 1}, {prop::input, true}});
    put(shadow(k), {{prop::opacity, 1}});
  }
  // Stopped before the frame is set, so that a sequence still running cannot move the frame on
  // from 0.
  ctx_.pf.anim.stopSequence(kBowlWithAmulet);
  put(kBowlWithAmulet, {{prop::opacity, 0}, {prop::input, false}, {prop::frame, 0}});
  put(kAmulet, {{prop::opacity, 1}, {prop::input, true}, {prop::depth, kAmuletDepth}});
  put(kAmuletShadow, {{prop::opacity, 1}});
  put(kGlint, {{prop::active, false}, {prop::visible, false}});
}

// ---- the tile panel ----

void MgLvl3ritual::clickBowlMinigame(int typ) {
  lock(true);
  if (typ == 1) {
    const Ritual r = now();
    for (int t = 1; t <= kTiles; ++t) showTile(t, r.tileUp(t));
    if (r.allUp()) {
      // A board saved all face up is solved as the panel would open on it.
      panelOpen_ = true;
      put(kPanel, {{prop::opacity, 1}});
      // The lock taken above is handed on: checkWinTiles() releases it after its fade.
      checkWinTiles();
      return;
    }
  }
  panelOpen_ = !panelOpen_;
  const bool open = panelOpen_;
  if (open) playSfx(ctx_, "aud_mg_lvl3ritual_mmg_appear");
  put(kPanel, {{prop::input, open}});
  auto me = self<MgLvl3ritual>();
  // The stage follows the panel, 2 while it is open and 1 when it is closed, and changes once the
  // fade is over, just before input returns.
  kit::chain(ctx_, {kit::fade(kPanel, open ? 0 : 1, open ? 1 : 0, kPanelFade)}, [me] {
    me->setStage(me->panelOpen_ ? 2 : 1);
    me->blinkInfo();
    me->lock(false);
  });
}

void MgLvl3ritual::focusTile(int t, bool enter) {
  setCursor(ctx_, rt::Value(enter ? "CURSOR_HAND" : "CURSOR_DEFAULT"));
  const std::string focus = tile(t) + "_focus";
  const double a = scene().getProp(focus, prop::opacity).num(0);
  // The time shrinks with the way still to go, so a pointer moving in and out quickly keeps the
  // same fading speed. With the focus at 0.4, entering takes 0.6 * 0.3 = 0.18 and leaving 0.4 *
  // 0.3 = 0.12.
  const double time = (enter ? 1 - a : a) * kHover;
  const double to = enter ? 1 : 0;
  // The tile under the pointer is lit by its focus object, and the neighbours that would turn with
  // it by their select objects.
  std::vector<std::string> lit = {focus};
  for (int m : nearTiles(t)) lit.push_back(tile(m) + "_select");
  for (const auto& o : lit) {
    if (!scene().exists(o)) continue;
    // Each object starts from its own opacity, so none jumps, while all of them share the one time
    // and finish together.
    const double from = scene().getProp(o, prop::opacity).num(0);
    ctx_.pf.anim.animate(o, pf::Channel::Opacity, {{0, 2, {from}}, {time, 2, {to}}}, false, {});
  }
}

// The state is turned at once for the tile and its neighbours, but the pictures change halfway,
// when everything has faded out. The neighbours' fades run on their own beside the clicked tile's
// chain; all last kTileFade, so the chain's end stands for the end of them all.
void MgLvl3ritual::clickTile(int t) {
  lock(true);
  Ritual r = now();
  const std::vector<int>& near = nearTiles(t);
  for (int m : near) {
    r.flip(m);
    kit::start(ctx_, kit::fade(tile(m), 1, 0, kTileFade));
  }
  playSfx(ctx_, "aud_mg_lvl3ritual_tiles");
  r.flip(t);
  auto me = self<MgLvl3ritual>();
  // The neighbours are captured as a copy of the list, and the state is read again inside, so the
  // pictures show what was actually saved.
  kit::chain(ctx_, {kit::fade(tile(t), 1, 0, kTileFade)}, [me, t, near] {
    const Ritual now = me->now();
    for (int m : near) {
      me->showTile(m, now.tileUp(m));
      kit::start(me->ctx_, kit::fade(tile(m), 0, 1, kTileFade));
    }
    me->showTile(t, now.tileUp(t));
    kit::chain(me->ctx_, {kit::fade(tile(t), 0, 1, kTileFade)}, [me] { me->checkWinTiles(); });
  });
}

// Expects input to be locked by the caller and releases it on both paths: at once while a tile is
// still down, or after the panel has faded out.
void MgLvl3ritual::checkWinTiles() {
  Ritual r = now();
  if (!r.allUp()) {
    lock(false);
    return;
  }
  // Replaces the tile list by the solved mark before the fade, so a game left during the fade
  // comes back with the board solved.
  r.setBoardSolved();
  playSfx(ctx_, "aud_mg_lvl3ritual_mmg_win");
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, {kit::fade(kPanel, 1, 0, kPanelFade)}, [me] {
    // The left vase stops taking clicks so the panel cannot be opened again, and the water now
    // leads to the first pouring.
    me->put(kLeftVase, {{prop::input, false}});
    me->put(kPanel, {{prop::input, false}});
    me->bindWater(true);
    me->panelOpen_ = false;
    me->setStage(1);
    me->blinkInfo();
    me->lock(false);
  });
}

// ---- the note and the water ----

void MgLvl3ritual::clickNote() {
  // Opening and closing share this one click. The note's input is switched before the fade, and
  // the lock covers the time until the fade ends.
  lock(true);
  noteOpen_ = !noteOpen_;
  const bool open = noteOpen_;
  playSfx(ctx_, open ? "aud_mg_lvl3ritual_take_tablet" : "aud_mg_lvl3ritual_drop_tablet");
  put(kNote, {{prop::input, open}});
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, {kit::fade(kNote, open ? 0 : 1, open ? 1 : 0, kPanelFade)},
             [me] { me->lock(false); });
}

void MgLvl3ritual::clickWater() {
  Ritual r = now();
  // The water's handlers call this only once the board is solved; a call by name is refused.
  if (!r.boardSolved() || r.poured1()) {
    ctx_.pf.log.write(r.poured1() ? "[warning] mg_lvl3ritual.clk_water: poured already"
                                  : "[warning] mg_lvl3ritual.clk_water: the board is not solved");
    return;
  }
  lock(true);
  // Saved before the animation, so the pouring counts even if the room is left while the water
  // runs.
  r.setPoured1();
  playSfx(ctx_, "aud_mg_lvl3ritual_water1");
  put(kWater, {{prop::input, false}});
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, {kit::play(kBowls, kFirstPour)}, [me] {
    // The bowls are made ready for the second pouring, whose first frame takes over from the end
    // of the first sequence.
    me->put(kBowls, {{prop::sequence, kSecondPour}, {prop::frame, 0}});
    // The trio and the first pouring can come in either order. If the trio went in first, the
    // bowls become clickable here; if the water came first, trioComplete() does it.
    if (me->now().vase().size() == kRightSeq.size()) me->put(kBowls, {{prop::input, true}});
    kit::chain(me->ctx_, {kit::fade(kLeftFx, 0, 1, kDropFade)}, [me] { me->lock(false); });
  });
}

// The second pouring, which has to be done before the amulet is accepted: stopDragAmulet() checks
// the flag set here.
void MgLvl3ritual::clickWater2() {
  const Ritual r = now();
  // The bowls take this click only then; a call by name at another time is refused.
  if (!r.poured1() || !r.rightTrio() || r.poured2()) {
    ctx_.pf.log.write(
        "[warning] mg_lvl3ritual.clk_water_2: needs the first pouring and the right trio, once");
    return;
  }
  lock(true);
  Ritual(state()).setPoured2();
  playSfx(ctx_, "aud_mg_lvl3ritual_water2");
  put(kBowls, {{prop::input, false}});
  // The depth changes before the sequence starts, so the mushroom is already in its new layer
  // while the water runs.
  put(picking(kMushroom), {{prop::depth, kMushroomPouredDepth}});
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, {kit::play(kBowls, kSecondPour)}, [me] {
    me->put(kWater2, {{prop::input, true}});
    me->lock(false);
  });
}

// ---- the ingredients ----

void MgLvl3ritual::clickItem(int k) {
  lock(true);
  // The flag is saved before the animation. A game left while it plays is drawn with the
  // ingredient already picked.
  Ritual(state()).setPicked(k);
  // The move to the root comes before the animation, so the whole of it plays outside the hub.
  if (k == 1 && scene().exists(picking(k))) scene().attach(picking(k), kRoot);
  playSfx(ctx_, "aud_mg_lvl3ritual_takeitem");
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, {kit::play(picking(k))}, [me, k] {
    me->put(clickArea(k), {{prop::input, false}});
    me->put(picking(k), {{prop::input, true}});
    me->lock(false);
  });
}

void MgLvl3ritual::touchMushrooms(int k) {
  const std::string deco = "anm_lvl3ritual_mushrooms" + n(k);
  // Checked before locking, so a number with no matching object returns without leaving the input
  // locked.
  if (!scene().exists(deco)) {
    ctx_.pf.log.write("[warning] mg_lvl3ritual.touch_mushrooms: no decoration " + n(k));
    return;
  }
  lock(true);
  playSfx(ctx_, "aud_xx_mg_lvl3ritual_mushrooms");
  playSfx(ctx_, "aud_mg_lvl3ritual_mushroom_xx");
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, {kit::play(deco)}, [me] { me->lock(false); });
}

void MgLvl3ritual::startDragItem(int k) {
  if (!scene().exists(sprite(k))) return;
  const pf::ObjectProps* p = scene().get(sprite(k));
  // The place in the holder is kept before the sprite moves to the drag layer, since that move
  // rewrites x and y. A drop outside the vase needs the old values.
  dragFrom_ = {p->x, p->y};
  reparentInPlace(sprite(k), kDragLayer);
  kit::start(ctx_, kit::fade(shadow(k), 1, 0, kShadowFade));
}

void MgLvl3ritual::stopDragItem(int k) {
  if (!scene().exists(sprite(k))) return;
  const pf::Vec2 home = kHome[k - 1];
  // A miss takes the sprite back to its holder where the drag began and brings its shadow back.
  // Nothing is saved and nothing was locked, so the drag can be tried again straight away.
  if (!ctx_.pf.pointer.overlap(sprite(k), kRightVase)) {
    placeIn(sprite(k), holder(k), dragFrom_);
    kit::start(ctx_, kit::fade(shadow(k), 0, 1, kShadowFade));
    calls::cmn::wrongApply(ctx_, true);
    playSfx(ctx_, "aud_aud_mg_lvl3ritual_take_tablet_drop_object");
    return;
  }
  lock(true);
  playSfx(ctx_, "aud_use_item");
  playSfx(ctx_, "aud_mg_lvl3ritual_dropinbowl");
  // The drop is saved before the fade. The vase keeps the order of the drops, which rightTrio()
  // compares later.
  Ritual(state()).addToVase(k);
  // The sprite is placed at the pointer while still on the drag layer, so it fades out where it
  // was let go.
  placeAt(sprite(k), kDragLayer, ctx_.pf.pointer.position());
  put(sprite(k), {{prop::input, false}});
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, {kit::fade(sprite(k), 1, 0, kDropFade)}, [me, k, home] {
    // Once invisible, the sprite returns to its home in the holder. If the trio turns out wrong,
    // it can then simply fade in at the right place.
    me->placeIn(sprite(k), holder(k), home);
    me->trioComplete();
  });
}

// Runs after each drop with the input still locked, and every path ends by releasing it: at once
// while the vase is not full, otherwise after the effect for a right or a wrong trio.
void MgLvl3ritual::trioComplete() {
  const Ritual r = now();
  const auto in = r.vase();
  if (in.size() < kRightSeq.size()) {
    lock(false);
    return;
  }
  auto me = self<MgLvl3ritual>();
  if (r.rightTrio()) {
    for (int k = 1; k <= kIngredients; ++k) put(picking(k), {{prop::input, false}});
    // Without the first pouring the bowls are left alone; clickWater() then makes them clickable
    // when its animation ends.
    if (r.poured1())
      put(kBowls, {{prop::input, true}, {prop::sequence, kSecondPour}, {prop::frame, 0}});
    playSfx(ctx_, "aud_mg_lvl3ritual_rightitems");
    put(clickArea(kDecoy), {{prop::input, false}});
    put(kRightFx, {{prop::opacity, 1}});
    kit::chain(ctx_, {kit::play(kRightFx, "func_win_ing")}, [me] {
      me->put(kRightFx, {{prop::opacity, 0}});
      me->lock(false);
    });
    return;
  }
  playSfx(ctx_, "aud_mg_lvl3ritual_wrongitems");
  put(kRightFx, {{prop::opacity, 1}});
  // The list is captured by value, so the sprites to bring back are still known when the saved
  // vase is emptied. The state keeps the wrong trio until the effect ends, which is the case
  // drawScene() clears up on entry.
  kit::chain(ctx_, {kit::play(kRightFx, "func_bad_ingrid")}, [me, in] {
    for (int k : in) {
      kit::start(me->ctx_, kit::fade(sprite(k), 0, 1, kDropFade));
      kit::start(me->ctx_, kit::fade(shadow(k), 0, 1, kDropFade));
      me->put(sprite(k), {{prop::input, true}});
    }
    Ritual(me->state()).emptyVase();
    // The wait matches no fade exactly: the sprites need 0.2 and input returns after 0.3, so they
    // are fully visible again before one can be dragged.
    kit::chain(me->ctx_, {kit::wait(me->names().timer, kWrongWait)}, [me] {
      me->put(kRightFx, {{prop::opacity, 0}});
      me->lock(false);
    });
  });
}

// ---- the amulet and the win ----

void MgLvl3ritual::startDragAmulet() {
  if (!scene().exists(kAmulet)) return;
  const pf::ObjectProps* p = scene().get(kAmulet);
  dragFrom_ = {p->x, p->y};
  put(kAmulet, {{prop::depth, kAmuletDragDepth}});
  playSfx(ctx_, "aud_mg_lvl3ritual_amulet_take");
  kit::start(ctx_, kit::fade(kAmuletShadow, 1, 0, kShadowFade));
}

void MgLvl3ritual::stopDragAmulet() {
  if (!scene().exists(kAmulet)) return;
  // The overlap is tested before the amulet is moved back, since afterwards it would be measured
  // at its old place.
  const bool inVase = ctx_.pf.pointer.overlap(kAmulet, kRightVase);
  // A released drag is back where it began; a drop into the vase hides it there.
  put(kAmulet, {{prop::x, dragFrom_.x}, {prop::y, dragFrom_.y}});
  // A drop counts if it hits the vase, the second pouring is done and the game is not won yet.
  // Anything else is a wrong use: the depth and the shadow are restored and the state stays as it
  // was.
  if (!inVase || !now().poured2() || won()) {
    put(kAmulet, {{prop::depth, kAmuletDepth}});
    kit::start(ctx_, kit::fade(kAmuletShadow, 0, 1, kShadowFade));
    calls::cmn::wrongApply(ctx_, true);
    playSfx(ctx_, "aud_mg_lvl3ritual_click_place");
    return;
  }
  // The flag must be set before checkWin(), as solved() reads it. dropped_ tells afterWin() that
  // the player let the amulet go into the vase, so it needs no fade.
  Ritual(state()).setAmuletPlaced();
  dropped_ = true;
  checkWin();
}

void MgLvl3ritual::afterWin(std::function<void()> winEnd) {
  std::vector<kit::Step> steps;
  // At an entry or a skip the amulet still lies in its place, so it and its shadow fade out
  // together first. After a drop the steps begin directly with the bowl.
  if (!dropped_)
    steps = {kit::alongside(kit::fade(kAmuletShadow, 1, 0, kShadowFade)),
             kit::fade(kAmulet, 1, 0, kShadowFade)};
  // Cleared at once, so that a later win by a skip gets its fade again.
  dropped_ = false;
  // The amulet disappears and the bowl's animation appears in the same step, right before it
  // plays, so there is no moment with neither or both.
  steps.push_back(kit::run([](Context& c) {
    playSfx(c, "aud_mg_lvl3ritual_amulet_use");
    c.pf.scene.set(kAmulet, rt::Table{{prop::opacity, 0}, {prop::input, false}});
    c.pf.scene.set(kRightVase, rt::Table{{prop::input, false}});
    c.pf.scene.set(kBowlWithAmulet, rt::Table{{prop::opacity, 1}});
  }));
  steps.push_back(kit::play(kBowlWithAmulet));
  auto me = self<MgLvl3ritual>();
  kit::chain(ctx_, std::move(steps), [me, winEnd = std::move(winEnd)] {
    // The bowl takes input and the glint appears after the animation has ended and winEnd() has
    // been called.
    winEnd();
    me->put(kBowlWithAmulet, {{prop::input, true}});
    me->put(kGlint, {{prop::active, true}, {prop::visible, true}});
  });
}

// ---- reset and skip ----

void MgLvl3ritual::reset() {
  lock(true);
  // Holds on to the state from before the reset, because the entry gets a new table below and the
  // scene changes depend on what had been done.
  const Ritual was(state());
  rt::TablePtr fresh = Ritual::fresh();
  if (auto e = entry()) {
    e->set("skip", 0);
    e->set("stage", 1);
  }
  writeBoard(fresh);
  auto me = self<MgLvl3ritual>();
  closeOverlays([me, was, fresh] {
    std::vector<std::string> out;
    if (was.poured1()) out.push_back(kBowls);
    for (int k = 1; k <= kIngredients; ++k)
      if (was.picked(k)) out.push_back(picking(k));
    for (const auto& o : out) kit::start(me->ctx_, kit::fade(o, 1, 0, kResetFade));
    // This wait lasts as long as the fades just started, so the bowls and the picked ingredients
    // are invisible when they jump back to their first frame.
    kit::chain(me->ctx_, {kit::wait(me->names().timer, kResetFade)}, [me, was, fresh] {
      // The vase and the water changed only with a solved board, so an unsolved one needs nothing
      // here. Tiles already turned get their new pictures when the panel is next opened.
      if (was.boardSolved()) {
        me->put(kLeftVase, {{prop::input, true}});
        me->put(kWater, {{prop::input, true}});
        me->bindWater(false);
      }
      me->put(kBowls, {{prop::sequence, kFirstPour}, {prop::frame, 0}, {prop::input, false}});
      if (was.poured1()) {
        me->put(kLeftFx, {{prop::opacity, 0}});
        kit::start(me->ctx_, kit::fade(kBowls, 0, 1, kResetFade));
      }
      for (int k = 1; k <= kIngredients; ++k) {
        me->put(clickArea(k), {{prop::input, true}});
        const pf::Vec2 home = kHome[k - 1];
        me->placeIn(sprite(k), holder(k), home);
        if (k == 1 && me->scene().exists(picking(k)) && me->scene().exists(kHub))
          me->scene().attach(picking(k), kHub);
        // Just the ingredients that were faded out are rewound and faded in; the others never left
        // their first frame.
        if (was.picked(k)) {
          me->put(picking(k), {{prop::frame, 0}, {prop::input, false}});
          kit::start(me->ctx_, kit::fade(picking(k), 0, 1, kResetFade));
        }
      }
      // Sprites in the vase had been hidden, and they are shown again at the homes they were given
      // above.
      for (int k : was.vase()) {
        me->put(sprite(k), {{prop::opacity, 1}, {prop::input, true}});
        me->put(shadow(k), {{prop::opacity, 1}});
      }
      me->put(picking(kMushroom), {{prop::depth, kMushroomDepth}});
      kit::chain(me->ctx_, {kit::wait(me->names().timer, kResetFade)}, [me, fresh] {
        // The fresh board becomes the one in play when the last fades are over, directly before
        // input returns.
        me->bindBoard(fresh);
        me->lock(false);
      });
    });
  });
}

// Saves the finished state first, then plays just the steps the player had not done. Input stays
// locked at the end of the chain, where checkWin() carries on with the win.
void MgLvl3ritual::skip() {
  lock(true);
  const Ritual was(state());
  // Built from the old state, as the decoy's flag is the one value that depends on what was
  // picked.
  rt::TablePtr done = Ritual::skipped(was.picked(kDecoy));
  if (auto e = entry()) e->set("skip", 1);
  writeBoard(done);
  for (int k = 1; k <= kIngredients; ++k) put(clickArea(k), {{prop::input, false}});
  for (const char* o : {kLeftVase, kTablet, kRightVase, kBowls, kWater})
    put(o, {{prop::input, false}});
  auto me = self<MgLvl3ritual>();
  // The steps are chosen from `was`, since the entry already holds the finished state and would
  // show nothing left to do.
  closeOverlays([me, was, done] {
    std::vector<kit::Step> steps;
    if (!was.poured1()) {
      steps.push_back(kit::sound(sfx("aud_mg_lvl3ritual_water1")));
      steps.push_back(kit::play(kBowls, kFirstPour));
    }
    if (was.vase().size() < kRightSeq.size()) {
      for (int k = 1; k <= 3; ++k) {
        // An opacity of 0 means the sprite is already in the vase. With 3 and 2 dropped, just
        // sprite 1 and its shadow fade out.
        if (me->scene().getProp(sprite(k), prop::opacity).num(0) == 0) continue;
        steps.push_back(kit::alongside(kit::fade(sprite(k), 1, 0, kDropFade)));
        steps.push_back(kit::alongside(kit::fade(shadow(k), 1, 0, kDropFade)));
      }
      // The fades above run alongside the chain and do not hold it up, so this wait of the same
      // length keeps the second pouring from starting early.
      steps.push_back(kit::wait(me->names().timer, kDropFade));
    }
    if (!was.poured2()) {
      steps.push_back(kit::sound(sfx("aud_mg_lvl3ritual_water2")));
      steps.push_back(kit::run([](Context& c) {
        c.pf.scene.set(picking(kMushroom), rt::Table{{prop::depth, kMushroomPouredDepth}});
      }));
      steps.push_back(kit::play(kBowls, kSecondPour));
    }
    kit::chain(me->ctx_, std::move(steps), [me, done] {
      // The finished board has to be bound before checkWin(), because solved() reads the state in
      // play. dropped_ is not set here, so afterWin() fades the amulet out itself.
      me->bindBoard(done);
      me->checkWin();
    });
  });
}

}  // namespace

}  // namespace level3::lvl3ritual

// Makes the class available as a script module under the given asset path and name.
void registerMgLvl3ritual(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::lvl3ritual::MgLvl3ritual>(ctx, assetPath, name);
}

}  // namespace qv
