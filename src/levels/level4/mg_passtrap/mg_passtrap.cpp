// Pass-the-trap on the minigame frame: the figure drawn on its square from the saved counter,
// the tiles beside it taking clicks, each step raising the counter before the move, a wrong tile
// springing its trap and sending the figure back to the start, the hint note, the reset and the
// skip that bring the note down first, the eye revealed by the crossing and its take back to the
// ruins.
#include "levels/level4/mg_passtrap/mg_passtrap.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv {

namespace level4::passtrap {

namespace {

constexpr const char* kModule = "mg_passtrap";
constexpr const char* kMapRoom = "rm_lvl4ruins";
constexpr const char* kEntryGate = "gmg_lvl4ruins_passtrap";
constexpr const char* kTake = "get_lvl4allseeingeye";
constexpr const char* kEye = "obj_passtrap_lvl4allseeingeye";
constexpr const char* kGlint = "gfx_passtrap_lvl4allseeingeye";

// The tiles beside the figure's square at each counter, not yet walked.
const std::vector<int> kClickable[kSteps] = {
    {6, 13, 19},  {7, 14, 20}, {1, 6, 8},    {2, 9, 14}, {15, 21}, {9, 16, 22},
    {10, 17, 23}, {4, 9, 11},  {3},          {2, 4},     {5},      {11},
    {12, 17},     {18, 24},    {23, 25, 26}, {18},
};

}  // namespace

// Gives an empty list for a counter outside 1 to 16, so at 17, once crossed, no tile is offered.
// That list is static because the result is a reference and has to outlive the call.
const std::vector<int>& clickableTiles(int counter) {
  static const std::vector<int> kNone;
  if (counter < 1 || counter > kSteps) return kNone;
  return kClickable[counter - 1];
}

std::string tile(int n) {
  return "spr_passtrap_tile_" + std::to_string(n);
}

// Tile numbers count from 1 and the table from 0. Out-of-range numbers are clamped, not refused: 0
// reads as tile 1 and 30 as tile 26, so a caller that must reject a bad number has to check it
// first.
const Tile& tileAt(int n) {
  return kTileTable[static_cast<std::size_t>(std::clamp(n, 1, kTiles) - 1)];
}

// Clamped like tileAt(): counter 17 still gives the last tile, 18, so a caller has to test for the
// crossing itself.
int safeTile(int counter) {
  return kSafePath[static_cast<std::size_t>(std::clamp(counter, 1, kSteps) - 1)];
}

// A missing table, a value that is no number, a fraction or anything outside 1 to 17 reads as 1,
// so the lookups built on the counter start from a valid step.
int Board::counter() const {
  const rt::Value v = t_ ? t_->get(1) : rt::Value();
  if (!v.isNumber()) return 1;
  const auto w = rt::wholeNumber(v.num());
  return w && *w >= 1 && *w <= kCrossed ? *w : 1;
}

// Stores the value unchecked, since the range is enforced on reading; without a table the write is
// dropped.
void Board::setCounter(int c) {
  if (t_) t_->set(1, c);
}

rt::TablePtr Board::at(int counter) {
  return rt::newList({counter});
}

mgframe::Config config() {
  kit::EventDecl take = kit::take(kTake, kEye, kModule, kEntryGate,
                                  {kit::invAdd("inv_lvl4allseeingeye", kEye)}, {kit::del(kGlint)});
  // The eye's own operations concern this minigame. This added part is placed in the ruins and
  // deletes the entry gate there.
  take.parts.push_back(
      {.kind = kit::PartKind::Loc, .place = kMapRoom, .ops = {kit::del(kEntryGate)}});
  return {
      .game = "passtrap",
      .exitRoom = kMapRoom,
      .ambience = level4::env("aud_mg_passtrap_env"),
      .music = common_audio::path("aud_tension_vox_loop_mus"),
      .wonBoard = {kit::input("obj_passtrap_tiles", false),
                   kit::input("spr_passtrap_note_small", false), kit::input(kEye, true),
                   kit::activate(kGlint)},
      .pickups = {std::move(take)},
      .takes = {{.event = kTake,
                 .after = [](Context& ctx) { calls::common::gotoRoom(ctx, kMapRoom); }}},
  };
}

namespace {

constexpr const char* kRoot = "mg_passtrap";
constexpr const char* kFigure = "spr_passtrap_player";
constexpr const char* kTrap = "anm_passtrap_trap";
constexpr const char* kNote = "obj_passtrap_note";
constexpr const char* kSmallNote = "spr_passtrap_note_small";
constexpr const char* kTileGroup = "obj_passtrap_tiles";
constexpr const char* kReveal = "anm_passtrap_lvl4allseeingeye";
constexpr const char* kPluck = "aud_tension_pluck_mus";
constexpr double kMove = 0.5;
constexpr double kHover = 0.3;
constexpr double kFigureFade = 0.3;
constexpr double kNoteFade = 0.5;
constexpr double kPluckBackground = 96;
// The trap's and the figure's fade after the trap's frames: held, then out.
const std::vector<pf::Key> kTrapFade = {{0, 0, {1}}, {0.5, 0, {1}}, {0.8, 0, {0}}};

struct Spot {
  double x, y;
};

// The saved counter decides where the figure stands, which tiles answer and whether the game is
// won; only the open note is kept apart from it. A step runs from clickTile() to checkWin() on the
// safe tile, or through springTrap() to backToStart() on a wrong one. The lock clickTile() takes
// is released at the end of that path, in notSolved() or backToStart().
class MgPasstrap : public mgframe::Game {
 public:
  explicit MgPasstrap(Context& ctx) : Game(ctx, level4::passtrap::config()) {}

 protected:
  void installGame(const rt::Binder& op) override;
  void initGame() override { hintOpen_ = false; }
  rt::TablePtr startingBoard() override { return Board::at(1); }
  rt::TablePtr solvedBoard() override { return Board::at(kCrossed); }
  // Counter 16 offers tile 18 alone, which is the safe one, so a wrong step can't raise the
  // counter to 17.
  bool solved() override { return counter() == kCrossed; }
  void drawScene() override;
  void resetForReplay() override;
  void notSolved() override {
    setTileInput();
    lock(false);
  }
  // Only a replay shuts off input on the whole root here; resetForReplay() turns it on again.
  void onWin() override {
    if (replay()) put(kRoot, {{prop::input, false}});
  }
  void afterWin(std::function<void()> winEnd) override;
  void leaveMusic() override;
  void reset() override;
  void skip() override;

 private:
  int counter() const { return Board(state()).counter(); }
  void setCounter(int c) { Board(state()).setCounter(c); }
  // Where the figure stands at the counter: the start square, else the safe tile last walked.
  static Spot standing(int c) {
    // The counter names the step to come, so the figure stands on the tile of the step before.
    // Counter 3 gives safeTile(2), tile 7, at 218, 204; counter 17 gives safeTile(16), tile 18, at
    // 819, 324.
    if (c <= 1) return {kStartX, kStartY};
    const auto& t = tileAt(safeTile(std::min(c, kCrossed) - 1));
    return {t.x, t.y};
  }
  void placeFigure(Spot at) { put(kFigure, {{prop::x, at.x}, {prop::y, at.y}}); }
  void setTileInput();
  // The hint note brought down when it is open, then `then` (at once when it is closed).
  void closeNote(std::function<void()> then);

  void focusTile(int n, bool enter);
  void clickTile(int n);
  void springTrap(int n);
  void backToStart();
  void clickHint();

  // Not saved: each start and each replay begins with the note closed.
  bool hintOpen_ = false;
};

void MgPasstrap::installGame(const rt::Binder& op) {
  // Numbers arriving from scripts are checked here because tileAt() would quietly turn a bad one
  // into tile 1 or 26.
  auto known = [this](const char* what, int n) {
    if (n >= 1 && n <= kTiles) return true;
    ctx_.pf.log.write(std::string("[warning] mg_passtrap.") + what + ": no tile " +
                      std::to_string(n) + " (1 to 26)");
    return false;
  };
  op("FocusTile", [this, known](rt::Whole n, double inout) {
    if (known("FocusTile", n.value)) focusTile(n.value, inout != 0);
  });
  op("ClickTile", [this, known](rt::Whole n) {
    if (known("ClickTile", n.value)) clickTile(n.value);
  });
  op("ClickHint", [this] { clickHint(); });
}

// ---- drawing ----

void MgPasstrap::drawScene() {
  placeFigure(standing(counter()));
  // A trap leaves the figure at opacity 0, so drawing the scene has to bring it back.
  put(kFigure, {{prop::opacity, 1}});
  setTileInput();
}

// A replay plays the floor afresh: what the story's win or an earlier replay left on it goes.
void MgPasstrap::resetForReplay() {
  hintOpen_ = false;
  put(kRoot, {{prop::input, true}});
  put(kTileGroup, {{prop::input, true}});
  put(kSmallNote, {{prop::input, true}});
  put(kNote, {{prop::input, false}, {prop::opacity, 0}});
  put(kTrap, {{prop::opacity, 0}});
  put(kEye, {{prop::input, false}});
  put(kGlint, {{prop::active, false}, {prop::visible, false}});
}

// All 26 tiles are switched off first, or those offered at the previous counter would go on
// answering. Counter 3 then turns on 1, 6 and 8. Call it after the counter changes, since it reads
// the saved value.
void MgPasstrap::setTileInput() {
  for (int n = 1; n <= kTiles; ++n) put(tile(n), {{prop::input, false}});
  for (int n : clickableTiles(counter())) put(tile(n), {{prop::input, true}});
}

void MgPasstrap::focusTile(int n, bool enter) {
  const std::string t = tile(n);
  if (!ctx_.pf.scene.exists(t)) return;
  setCursor(ctx_, enter ? rt::Value("CURSOR_HAND") : rt::Value());
  const double now = ctx_.pf.scene.getProp(t, prop::opacity).num(0);
  // The time is scaled to the opacity still to cover, so the speed stays the same when the pointer
  // turns back midway: from 0.4, entering takes 0.18 s and leaving 0.12 s.
  const double time = enter ? (1 - now) * kHover : now * kHover;
  ctx_.pf.anim.animate(t, pf::Channel::Opacity, {{0, 2, {now}}, {time, 2, {enter ? 1.0 : 0.0}}},
                       false, {});
}

// ---- the steps and the traps ----

void MgPasstrap::clickTile(int n) {
  const int c = counter();
  const auto& offered = clickableTiles(c);
  // The layout gives input only to the tiles beside the figure; a call by name is held to them.
  if (std::find(offered.begin(), offered.end(), n) == offered.end()) {
    ctx_.pf.log.write("[warning] mg_passtrap.ClickTile: tile " + std::to_string(n) +
                      " is not beside the figure at step " + std::to_string(c));
    return;
  }
  lock(true);
  // Taken before the counter goes up; afterwards standing() would give the next safe tile and the
  // move would start from the wrong square.
  const Spot from = standing(c);
  const auto& to = tileAt(n);
  // Raised for a wrong tile as well; backToStart() sets it back to 1.
  setCounter(c + 1);
  level4::playSfx(ctx_, "aud_mg_passtrap_move");
  auto me = self<MgPasstrap>();
  kit::chain(
      ctx_, {kit::track(kFigure, "position", {{0, 0, {from.x, from.y}}, {kMove, 0, {to.x, to.y}}})},
      [me, n, c] {
        // Compares with the counter from before the step, as the saved one is already higher. At
        // counter 1 the tiles 6, 13 and 19 are offered: 13 goes on to checkWin(), while 6 springs
        // its trap of kind 3.
        if (n == safeTile(c))
          me->checkWin();
        else
          me->springTrap(n);
      });
}

// The tile's kind picks both the sound and the trap's sequence, and decides when the figure
// disappears.
void MgPasstrap::springTrap(int n) {
  const auto& t = tileAt(n);
  const std::string kind = std::to_string(t.kind);
  level4::playSfx(ctx_, "aud_mg_passtrap_trap" + kind);
  put(kTrap, {{prop::x, t.x}, {prop::y, t.y}, {prop::opacity, 1}});
  if (t.kind == 1) put(kFigure, {{prop::opacity, 0}});
  auto me = self<MgPasstrap>();
  const bool fadeFigure = t.kind != 1;
  kit::chain(ctx_,
             {kit::play(kTrap, "func_trap" + kind), kit::run([fadeFigure](Context& c) {
                if (fadeFigure) kit::start(c, kit::track(kFigure, prop::opacity, kTrapFade));
              }),
              kit::track(kTrap, prop::opacity, kTrapFade)},
             [me] { me->backToStart(); });
}

// Entered with the figure invisible, so the jump to the start square isn't seen. The counter is
// reset first because setTileInput() reads it, and the lock holds until the figure has faded in.
void MgPasstrap::backToStart() {
  setCounter(1);
  setTileInput();
  placeFigure(standing(1));
  auto me = self<MgPasstrap>();
  kit::chain(ctx_, {kit::fade(kFigure, 0, 1, kFigureFade)}, [me] { me->lock(false); });
}

// ---- the win ----

void MgPasstrap::afterWin(std::function<void()> winEnd) {
  level4::playSfx(ctx_, "aud_mg_passtrap_win");
  kit::chain(ctx_, {kit::play(kReveal)}, std::move(winEnd));
}

// A replay leaves in silence. Otherwise the finished event brings the pluck, and an unfinished
// game the usual background music.
void MgPasstrap::leaveMusic() {
  calls::cmn::stopAllMus(ctx_);
  if (replay()) return;
  if (calls::cmn::isEventDone(ctx_, event()))
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kPluck), kPluckBackground);
  else
    calls::common_impl::playBackgroundMusic(ctx_);
}

// ---- the note, reset and skip ----

void MgPasstrap::clickHint() {
  lock(true);
  // Flipped first, so everything below works from the new state: opening fades 0 to 1 with paper
  // sound 1, closing fades 1 to 0 with sound 2.
  hintOpen_ = !hintOpen_;
  const double open = hintOpen_ ? 1 : 0;
  put(kNote, {{prop::input, hintOpen_}});
  level4::playSfx(ctx_, "aud_mg_passtrap_paper_" + std::to_string(hintOpen_ ? 1 : 2));
  auto me = self<MgPasstrap>();
  kit::chain(ctx_, {kit::fade(kNote, 1 - open, open, kNoteFade)}, [me] { me->lock(false); });
}

// With the note closed, `then` runs before this returns, so callers put all that must follow
// inside it. The flag is cleared before the fade starts.
void MgPasstrap::closeNote(std::function<void()> then) {
  if (!hintOpen_) {
    then();
    return;
  }
  hintOpen_ = false;
  put(kNote, {{prop::input, false}});
  kit::chain(ctx_, {kit::fade(kNote, 1, 0, kNoteFade)}, std::move(then));
}

void MgPasstrap::reset() {
  auto me = self<MgPasstrap>();
  closeNote([me] {
    // On the start square there is nothing to undo, so a reset only closes the note and takes no
    // lock.
    if (me->counter() <= 1) return;
    me->lock(true);
    me->startConditions();
    kit::chain(me->ctx_,
               {kit::fade(kFigure, 1, 0, kFigureFade), kit::run([me](Context&) {
                  me->setTileInput();
                  me->placeFigure(me->standing(1));
                }),
                kit::fade(kFigure, 0, 1, kFigureFade)},
               [me] { me->lock(false); });
  });
}

void MgPasstrap::skip() {
  lock(true);
  if (auto e = entry()) e->set("skip", 1);
  // The crossed board is stored before anything is animated; checkWin() at the end finds counter
  // 17, and the figure reappears on tile 18.
  storeBoard(solvedBoard());
  auto me = self<MgPasstrap>();
  closeNote([me] {
    kit::chain(me->ctx_,
               {kit::fade(kFigure, 1, 0, kFigureFade),
                kit::run([me](Context&) { me->placeFigure(me->standing(kCrossed)); }),
                kit::fade(kFigure, 0, 1, kFigureFade)},
               [me] { me->checkWin(); });
  });
}

}  // namespace

}  // namespace level4::passtrap

void registerMgPasstrap(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::passtrap::MgPasstrap>(ctx, assetPath, name);
}

}  // namespace qv
