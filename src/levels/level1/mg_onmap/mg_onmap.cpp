// On the map on the minigame frame: the tiles offered at the path's end, a step with its stroke
// and the marker, the blink and the wipe back to the start tile, the reset and the skip along
// the 21-tile path, and the two win animations before the way on to the subway.
#include "levels/level1/mg_onmap/mg_onmap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv {

namespace level1::onmap {

namespace {

constexpr const char* kGallery = "rm_neargallery";
constexpr const char* kTiles = "obj_onmap_tiles";
constexpr const char* kPath = "obj_onmap_path";
constexpr const char* kMarker = "spr_onmap_hint_chosen";
constexpr const char* kStartIcon = "spr_onmap_start_icon";
constexpr const char* kGoalIcon = "spr_onmap_finish_icon";
constexpr const char* kWinFirst = "anm_onmap_win_1";
constexpr const char* kWinSecond = "anm_onmap_win_2";
constexpr const char* kWinAll = "anm_onmap_win";
constexpr const char* kStroke = "assets/levels/level1/mg_onmap/stroke";
const std::string kClick = level1::sfx("aud_mg_onmap_click");
const std::string kWrong = level1::sfx("aud_mg_onmap_wrong");
const std::string kWon = level1::sfx("aud_mg_onmap_win");

constexpr double kOffer = 0.3;       // a highlight fading in, and the lock held after it
constexpr double kWithdraw = 0.2;    // highlights fading out, the marker's moves
constexpr double kStrokeFade = 0.4;  // a stroke fading in at a step, out at a wipe
constexpr double kPathFade = 0.3;    // the whole path at a skip
constexpr double kBeforeWin = 1;

// A win animation back at its first frame, with no sequence.
void rest(Context& ctx, const char* animation) {
  ctx.pf.scene.set(animation, rt::Table{{prop::frame, 0}, {prop::sequence, ""}});
}

std::string tileStem(Tile t) {
  return "spr_onmap_tiles_" + std::to_string(t.x) + "_" + std::to_string(t.y);
}

}  // namespace

std::string tileName(Tile t) {
  return tileStem(t);
}
std::string highlightName(Tile t) {
  return tileStem(t) + "_select";
}
// Stroke i joins path tiles i - 1 and i, so numbering starts at 1 and a path of n tiles has n - 1
// strokes.
std::string strokeName(int i) {
  return "spr_onmap_chosen_path_" + std::to_string(i);
}

mgframe::Config config() {
  return {
      .game = "onmap",
      .exitRoom = kGallery,
      .ambience = level1::env("aud_mg_onmap_env"),
      .music = common_audio::path("aud_detective_1_loop_mus"),
      .wonBoard = {kit::input(kTiles, false)},
      .wonExitRoom = {kit::del("gmg_neargallery_onmap"), kit::del("spr_neargallery_hatch_oldmap"),
                      kit::showWithInput("grm_neargallery_subway"),
                      kit::gateGlow("grm_neargallery_subway_focus")},
      .roomAfterWin = "rm_subway",
  };
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

namespace {

// Plays the game on the saved table: actions read the path afresh through model() and store it
// with write(), while the fields hold only what concerns the screen. A click runs through
// choose(), the stroke's fade and checkWin(); notSolved() takes up an unfinished path and either
// offers the next tiles or blinks the path and calls reset(). The lock taken at the click stays on
// until one of these ends.
class MgOnmap : public mgframe::Game {
 public:
  explicit MgOnmap(Context& ctx) : Game(ctx, level1::onmap::config()) {}

 protected:
  void installGame(const rt::Binder& op) override {
    op("ChoosePath", [this](double x, double y) { choose(x, y); });
    // Only the third argument counts: 1 shows the hand, any other value the default cursor.
    op("FocusPath", [this](double, double, double inout) {
      setCursor(ctx_, inout == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
    });
  }
  void initGame() override {
    // Cleared so that the next drawScene() lays the strokes of the saved path again.
    created_ = false;
    blocker_ = false;
    needAnim_ = false;
    offered_.clear();
    replayVisit_ = false;
  }
  rt::TablePtr startingBoard() override { return newState(startingModel()); }
  rt::TablePtr solvedBoard() override { return newState(skippedModel()); }
  bool solved() override { return model().atGoal(); }
  // Every entry: the icons as the game starts, then the board from the saved path.
  void drawScene() override;
  // Every replay starts with no wipe pending and the whole board taking the pointer.
  void resetForReplay() override {
    blocker_ = false;
    auto& s = scene();
    // afterWin() turns this input off, and with it off no tile could be chosen in the replay.
    s.setProp(kTiles, prop::input, true);
    for (const Tile& t : offered_) showAtOnce(highlightName(t), 0);
  }
  void notSolved() override;
  void reset() override;
  void skip() override;
  void afterWin(std::function<void()> winEnd) override;
  void beforeWinEnd() override { rest(ctx_, kWinAll); }
  // A replay's strokes leave with it; the story's stay for the next visit.
  void onClose() override {
    if (!replayVisit_) return;
    takeOff(1, static_cast<int>(model().path.size()) - 1);
  }

 private:
  // Damage is mended only in the returned copy; the saved table keeps it until the next write. As
  // this runs several times in a step, reported_ keeps the same problem from being logged each
  // time.
  Model model() {
    auto s = state();
    if (!s) return startingModel();
    std::string problem;
    Model m = readState(*s, problem);
    if (!problem.empty() && problem != reported_) {
      reported_ = problem;
      ctx_.pf.log.write("[warning] mg_onmap: the saved board is damaged: " + problem);
    }
    return m;
  }
  void write(const Model& m) {
    if (auto s = state()) writeState(m, *s);
  }
  // Callbacks capture this pointer so that the game object outlives the animations they wait for.
  std::shared_ptr<MgOnmap> self() { return std::static_pointer_cast<MgOnmap>(shared_from_this()); }

  void choose(double x, double y);
  void checkInput();
  // Stroke i between two path tiles, made once and attached again when it is used again.
  void placeStroke(int i, Tile from, Tile to, double opacity);
  // Both ends are included; a `first` beyond `last` takes nothing off.
  void takeOff(int first, int last);
  // The marker fades out, moves to the symbol and fades in again.
  void moveMarker(int symbol, double hold);
  void fadeHighlights(const std::vector<Tile>& tiles);
  void showAtOnce(const std::string& object, double opacity) {
    // A fade still running could overwrite the opacity set here.
    ctx_.pf.anim.stop(object, pf::Channel::Opacity);
    scene().setProp(object, prop::opacity, opacity);
  }

  // The strokes of the saved path are laid; later entries leave them as they are.
  bool created_ = false;
  // The path is to be wiped: checkInput() and choose() set it, reset() clears it.
  bool blocker_ = false;
  // Set by the first step and kept until initGame(): from then on highlights fade in, and
  // checkInput() releases the lock by timer.
  bool needAnim_ = false;
  // What replay() said at the last drawing, kept for onClose().
  bool replayVisit_ = false;
  // The tiles now lit. choose() accepts no others, and fadeHighlights() needs the list to put them
  // out.
  std::vector<Tile> offered_;
  std::string reported_;
};

void MgOnmap::drawScene() {
  replayVisit_ = replay();
  auto& s = scene();
  // A win leaves the start icon faded out and the goal icon shown, so each entry puts both back.
  s.setProp(kStartIcon, prop::opacity, 1);
  s.setProp(kGoalIcon, prop::opacity, 0);
  const Model m = model();
  s.setProp(kMarker, prop::y, markerY(m.next));
  if (!created_) {
    created_ = true;
    for (std::size_t i = 1; i < m.path.size(); ++i)
      placeStroke(static_cast<int>(i), m.path[i - 1], m.path[i], 1);
  }
  checkInput();
}

// Brings tiles and highlights into line with the saved path, so the path must be written before
// this is called. All 70 tiles are visited, since those offered before have to be switched off
// too.
void MgOnmap::checkInput() {
  const Model m = model();
  offered_ = offered(m);
  for (int x = 1; x <= kColumns; ++x)
    for (int y = 1; y <= kRows; ++y) {
      const Tile t{x, y};
      const bool offer = std::find(offered_.begin(), offered_.end(), t) != offered_.end();
      scene().setProp(tileName(t), prop::input, offer);
      if (offer && needAnim_)
        kit::chain(ctx_, {kit::fade(highlightName(t), 0, 1, kOffer)}, {});
      else
        showAtOnce(highlightName(t), offer ? 1 : 0);
    }
  // Only ever sets the flag; clearing it here would drop the wipe that choose() asked for.
  if (mustWipe(m)) blocker_ = true;
  // The lock lasts until the new highlights have faded in. On a path to be wiped it stays on, and
  // reset() releases it after the blink.
  if (needAnim_ && !blocker_) {
    auto keep = self();
    kit::chain(ctx_, {kit::wait(names().timer, kOffer)}, [keep] { keep->lock(false); });
  }
}

void MgOnmap::choose(double x, double y) {
  // The script passes plain numbers; the range and whole-number tests come before the casts to
  // int.
  const bool whole =
      x >= 1 && x <= kColumns && y >= 1 && y <= kRows && x == std::floor(x) && y == std::floor(y);
  const Tile t = whole ? Tile{static_cast<int>(x), static_cast<int>(y)} : Tile{};
  // Only an offered tile takes the pointer; a call by name for any other would break the path.
  if (!whole || std::find(offered_.begin(), offered_.end(), t) == offered_.end()) {
    ctx_.pf.log.write("[warning] mg_onmap.ChoosePath: (" + rt::Value(x).toString() + ", " +
                      rt::Value(y).toString() + ") is not offered");
    return;
  }
  lock(true);
  calls::cmn::playAudio(ctx_, chan::snd, kClick);
  Model m = model();
  // Taken before the new tile is added, because the stroke starts at the old end.
  const Tile from = m.path.back();
  m.path.push_back(t);
  needAnim_ = true;
  // Counted after the tile is added: the second tile of the path gets stroke 1.
  const int stroke = static_cast<int>(m.path.size()) - 1;
  placeStroke(stroke, from, t, 0);
  // offered_ still holds the tiles offered before this step; checkInput() replaces it only later.
  fadeHighlights(offered_);
  if (symbolAt(t) == m.next) {
    // At the goal the expected symbol stays at 5 and the marker stays put. Elsewhere a right 5
    // makes 1 the next.
    if (t != kGoal) {
      m.next = following(m.next);
      moveMarker(m.next, kWithdraw);
    }
  } else {
    // A wrong step is drawn and saved like a right one, but `next` stays as it was, which is how
    // mustWipe() can tell it from the saved board later.
    blocker_ = true;
  }
  // Must come before checkWin(): solved() reads the path from the saved table, not from this copy.
  write(m);
  auto keep = self();
  kit::chain(ctx_, {kit::fade(strokeName(stroke), 0, 1, kStrokeFade)},
             [keep] { keep->checkWin(); });
}

void MgOnmap::notSolved() {
  checkInput();
  if (!blocker_) {
    // After a step the offer's timer releases the lock.
    if (!needAnim_) lock(false);
    return;
  }
  lock(true);
  calls::cmn::playAudio(ctx_, chan::snd, kWrong);
  auto keep = self();
  // The strokes are children of kPath, so fading that one object blinks the whole path. The last
  // key is 1, leaving the path visible for reset() to fade stroke by stroke.
  kit::chain(
      ctx_,
      {kit::track(kPath, prop::opacity,
                  {{0, 0, {1}}, {0.2, 0, {0}}, {0.4, 0, {1}}, {0.6, 0, {0}}, {0.8, 0, {1}}})},
      [keep] { keep->reset(); });
}

// The whole entry goes back to the start, `skip` included.
void MgOnmap::reset() {
  // Cleared before checkInput() runs again below, which would otherwise still find the path
  // blocked.
  blocker_ = false;
  const Model before = model();
  // With the start tile alone there is no stroke to withdraw, so neither lock nor animation is
  // begun.
  if (before.path.size() == 1) return;
  lock(true);
  // Counted before startConditions() puts the board back, as the callback still needs the old
  // number.
  const int strokes = static_cast<int>(before.path.size()) - 1;
  for (int i = 1; i <= strokes; ++i)
    kit::chain(ctx_, {kit::fade(strokeName(i), 1, 0, kStrokeFade)}, {});
  fadeHighlights(offered_);
  if (before.next != 1) moveMarker(1, 0);
  startConditions();
  auto keep = self();
  // Waits exactly as long as the strokes fade, so they are detached only once they can no longer
  // be seen.
  kit::chain(ctx_, {kit::wait(names().timer, kStrokeFade)}, [keep, strokes] {
    keep->takeOff(1, strokes);
    keep->lock(false);
    keep->checkInput();
  });
}

void MgOnmap::skip() {
  lock(true);
  // Read before storeBoard() replaces the path, since the old strokes and marker position are
  // still needed.
  const Model before = model();
  if (auto e = entry()) e->set("skip", 1);
  storeBoard(solvedBoard());
  fadeHighlights(offered_);
  // The marker ends at 5, the goal's symbol, as it does after a win by play.
  if (before.next != kSymbols) moveMarker(kSymbols, 0);
  const int oldStrokes = static_cast<int>(before.path.size()) - 1;
  auto keep = self();
  // The whole path is hidden through its parent, the strokes are laid anew while nothing shows,
  // and the parent fades in again. That is why they are placed at full opacity at once.
  kit::chain(ctx_, {kit::fade(kPath, 1, 0, kPathFade)}, [keep, oldStrokes] {
    calls::cmn::playAudio(keep->ctx_, chan::snd, kClick);
    const std::span<const Tile> path = skippedPath();
    const int strokes = static_cast<int>(path.size()) - 1;
    for (int i = 1; i <= strokes; ++i)
      keep->placeStroke(i, path[static_cast<std::size_t>(i) - 1], path[static_cast<std::size_t>(i)],
                        1);
    // The solution has 20 strokes. An old path with 25 leaves 21 to 25 to take off; one with 7
    // leaves none, and the loop does not run.
    keep->takeOff(strokes + 1, oldStrokes);
    kit::chain(keep->ctx_, {kit::fade(kPath, 0, 1, kPathFade)}, [keep] { keep->checkWin(); });
  });
}

// The steps run one after another, but the icon fades are only started from theirs, so they play
// alongside the win animation that follows. Each animation is put back to rest once it has played,
// and winEnd comes last.
void MgOnmap::afterWin(std::function<void()> winEnd) {
  scene().setProp(kTiles, prop::input, false);
  kit::chain(
      ctx_,
      {kit::wait(names().timer, kBeforeWin), kit::run([](Context& c) {
         calls::cmn::playAudio(c, chan::snd, kWon);
         c.pf.anim.animate(kStartIcon, pf::Channel::Opacity,
                           {{0, 0, {1}}, {0.8, 0, {1}}, {1.02, 0, {0}}}, false, {});
       }),
       kit::play(kWinFirst, "func_anm_off"), kit::run([](Context& c) {
         c.pf.anim.animate(kGoalIcon, pf::Channel::Opacity,
                           {{0, 0, {0}}, {0.85, 0, {0}}, {1.07, 0, {1}}}, false, {});
         rest(c, kWinFirst);
       }),
       kit::play(kWinSecond, "func_anm_on"), kit::run([](Context& c) { rest(c, kWinSecond); })},
      std::move(winEnd));
}

// Reuses stroke i if it already exists, whichever tiles it joined before; place, angle and opacity
// are therefore set on every call.
void MgOnmap::placeStroke(int i, Tile from, Tile to, double opacity) {
  auto& s = scene();
  const std::string name = strokeName(i);
  if (!s.exists(name)) {
    s.create(name, pf::ObjKind::Sprite, kPath);
    s.set(name, rt::Table{{prop::resource, kStroke}, {prop::input, false}});
  } else if (s.parent(name) != kPath) {
    s.attach(name, kPath);
  }
  // The fade of an earlier use may still be running and would change the opacity set below.
  ctx_.pf.anim.stop(name, pf::Channel::Opacity);
  const pf::Vec2 at = strokePlace(from, to);
  s.set(name, rt::Table{{prop::x, at.x},
                        {prop::y, at.y},
                        {prop::angle, strokeAngle(from, to)},
                        {prop::opacity, opacity}});
}

void MgOnmap::takeOff(int first, int last) {
  for (int i = first; i <= last; ++i) scene().detach(strokeName(i));
}

void MgOnmap::moveMarker(int symbol, double hold) {
  const double y = markerY(symbol);
  std::vector<kit::Step> steps;
  // After a step the marker stays fully visible for `hold`, then vanishes at once; without a hold
  // it fades out first. Either way it jumps while unseen and fades in at the new symbol.
  if (hold > 0)
    steps.push_back(kit::track(kMarker, prop::opacity, {{0, 0, {1}}, {hold, 0, {1}}}));
  else
    steps.push_back(kit::fade(kMarker, 1, 0, kWithdraw));
  steps.push_back(kit::run([y](Context& c) {
    c.pf.scene.set(kMarker, rt::Table{{prop::y, y}, {prop::opacity, 0}});
  }));
  steps.push_back(kit::fade(kMarker, 0, 1, kWithdraw));
  kit::chain(ctx_, std::move(steps), {});
}

void MgOnmap::fadeHighlights(const std::vector<Tile>& tiles) {
  // One chain for each tile, so that all the highlights fade together rather than in turn.
  for (const Tile& t : tiles) kit::chain(ctx_, {kit::fade(highlightName(t), 1, 0, kWithdraw)}, {});
}

}  // namespace

}  // namespace level1::onmap

void registerMgOnmap(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::onmap::MgOnmap>(ctx, assetPath, name);
}

}  // namespace qv
