// The stained glass on the minigame frame: the board drawn from the saved stage, pan and lines;
// the pan under a held arrow; the stars selected, deselected and joined by lines as a path; the
// check of a full set (the next constellation, the blink of a wrong set, the final slide); the
// reset of the stage's lines, the skip's slide, and the two items behind the glass.
#include "levels/level2/mg_stainedglass/mg_stainedglass.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/common_audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "levels/level2/mg_stainedglass/stars.h"
#include "shared/calls/cmn.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget.h"
#include "shared/room_util.h"

namespace qv {

namespace level2::stainedglass {

namespace {

constexpr const char* kTimer = "tmr_stainedglass_timer";
constexpr const char* kLightResource = "assets/levels/level2/mg_stainedglass/anm_mg_stainedglass";
constexpr const char* kLightSequence = "func_star";
constexpr const char* kLineResource = "assets/levels/level2/mg_stainedglass/connection";
constexpr const char* kPanLoop = "aud_mg_stainedglass_loop";

constexpr double kFade = 0.3;
constexpr double kQuickFade = 0.15;
constexpr double kPanTime = 0.1;
constexpr double kLoopFadeOut = 0.5;
// Absolute key time, not a duration: the mark holds at 0 until kFade (0.3), while the old lines
// fade, then rises until 0.6.
constexpr double kMarkRise = 0.6;
// Three kQuickFade steps (3 * 0.15 = 0.45). It is both the last key of the wrong set's blink and
// the wait before its pictures are removed, so the two end together; change it together with
// kQuickFade.
constexpr double kBlink = 0.45;
constexpr double kGlassHome = 512;
constexpr double kGlassAway = 2200;
constexpr double kSlide = 3;
constexpr double kLineOffset = 3;

std::string num(int n) {
  return std::to_string(n);
}

// A whole number of the saved record within [lo, hi], or nothing.
std::optional<int> savedWhole(const rt::Value& v, int lo, int hi) {
  // Text, tables and absent values give nothing here, so callers choose the fallback: stage()
  // takes 1, lines() drops the pair, mend() rewrites the field.
  if (!v.isNumber()) return std::nullopt;
  const auto n = rt::wholeNumber(v.num());
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return n;
}

// The inverse of lines(): each line becomes a two-element list, in the form in which the board
// saves it.
rt::TablePtr listOf(const std::vector<Line>& lines) {
  auto out = rt::newList({});
  for (const auto& [a, b] : lines) out->push(rt::newList({a, b}));
  return out;
}

// A take's part in the study: its shadow and the room picture's counterpart go, and the gate
// goes once the other item is taken too.
kit::PartDecl studyPart(const char* shadow, const char* counterpart, const char* other) {
  // Neither item has to come first: each take clears only its own shadow and counterpart, and
  // whichever comes second finds the other done and removes the gate.
  return {.kind = kit::PartKind::Loc,
          .place = kExitRoom,
          .ops = {kit::del(shadow), kit::del(counterpart),
                  kit::when(kit::ifDone({other}), kit::del(kEntryGate))}};
}

kit::EventDecl pickup(const char* event, const char* object, const char* item, const char* glint,
                      kit::PartDecl inStudy) {
  kit::EventDecl e =
      kit::take(event, object, kModule, kEntryGate, {kit::invAdd(item, object)}, {kit::del(glint)});
  e.parts.push_back(std::move(inStudy));
  return e;
}

}  // namespace

std::string star(int n) {
  return "obj_stainedglass_star_" + num(n);
}
std::string starHighlight(int n) {
  return "spr_stainedglass_star_" + num(n);
}
std::string light(int n) {
  return "anm_stainedglass_starlight_" + num(n);
}
std::string linePicture(int a, int b) {
  // Ordering the pair first gives a line one name in both directions: (7, 3) and (3, 7) both end
  // in "_3_7".
  const Line l = lineOf(a, b);
  return "spr_stainedglass_starline_" + num(l.first) + "_" + num(l.second);
}
std::string magnifierTask(int i) {
  return "spr_stainedglass_magnifier_task_" + num(i);
}
std::string solvedMark(int i) {
  return "spr_stainedglass_task_" + num(i) + "_win";
}
std::string arrow(int k) {
  return "obj_stainedglass_magnifier_arrow_" + num(k);
}
std::string arrowPressed(int k) {
  return "spr_stainedglass_magnifier_arrow_" + num(k) + "_press";
}
std::string arrowFocus(int k) {
  return "spr_stainedglass_magnifier_arrow_" + num(k) + "_focus";
}

mgframe::Config config() {
  // Each pickup passes the other item's take event to studyPart. Swapping or repeating these names
  // would remove the study's gate too early or leave it standing.
  return {
      .game = "stainedglass",
      .exitRoom = kExitRoom,
      .ambience = level2::env("aud_mg_stainedglass_env"),
      .music = common_audio::path("aud_talk_1_loop_mus"),
      .wonBoard = {kit::del(kGlass), kit::input(kItems)},
      .wonExitRoom = {kit::del("anm_ridezovsstudy_stainedglass"),
                      kit::del("anm_ridezovsstudy_statue_ray"),
                      kit::del("anm_ridezovsstudy_tree_light"),
                      kit::show("spr_ridezovsstudy_stainedglass_2")},
      .pickups = {pickup(kTabletTake, kTablet, "inv_ancienttablet2",
                         "gfx_stainedglass_ancienttablet2",
                         studyPart("spr_stainedglass_ancienttablet2_sh",
                                   "spr_ridezovsstudy_stainedglass_tablet", kEggTake)),
                  pickup(kEggTake, kEgg, "inv_fossilizedegg", "gfx_stainedglass_fossilizedegg",
                         studyPart("spr_stainedglass_fossilizedegg_sh",
                                   "spr_ridezovsstudy_stainedglass_egg", kTabletTake))},
  };
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

namespace {

class MgStainedglass : public mgframe::Game {
 public:
  explicit MgStainedglass(Context& ctx) : Game(ctx, level2::stainedglass::config()) {}

 protected:
  void installGame(const rt::Binder& op) override;
  // These fields live only for the visit and are never saved. drawScene rebuilds the lit stars and
  // the set of pictures from the saved lines, and a selection does not survive leaving.
  void initGame() override {
    current_ = 0;
    arrow_ = 0;
    starlight_.clear();
    pictures_.clear();
  }
  // The board's three slots, counted from 1: the stage, the pan as {x, y}, and the list of lines
  // as pairs of star numbers.
  rt::TablePtr startingBoard() override {
    return rt::newList({1, rt::newList({0, 0}), rt::newList({})});
  }
  // The stage stored is the last constellation with all its lines, not kFinalStage, so that
  // afterWin still goes through stageSolved and its mark before the final slide. The current pan
  // is kept.
  rt::TablePtr solvedBoard() override {
    const pf::Vec2 p = pan();
    return rt::newList({kStages, rt::newList({p.x, p.y}), listOf(constellation(kStages).lines)});
  }
  // The game is won by the third constellation, or by a stage saved while the final slide ran.
  bool solved() override {
    const int s = stage();
    return s == kFinalStage || (s == kStages && targetsDrawn() == lineCount(s));
  }
  void notSolved() override;
  void drawScene() override;
  void resetForReplay() override;
  void onPreOpen() override { ctx_.pf.mobile.request("drag_mode", {0}); }
  void onPreClose() override { ctx_.pf.mobile.request("drag_mode", {1}); }
  void reset() override;
  void skip() override;
  void afterWin(std::function<void()> winEnd) override;

 private:
  // ---- the saved board ----
  int stage() const {
    auto s = state();
    return s ? savedWhole(s->get(1), 1, kFinalStage).value_or(1) : 1;
  }
  pf::Vec2 pan() const {
    auto s = state();
    const rt::Value p = s ? s->get(2) : rt::Value();
    if (!p.isTable()) return {0, 0};
    return {p.table()->get(1).num(0), p.table()->get(2).num(0)};
  }
  std::vector<Line> lines() const;
  // Constellations exist only for 1 to kStages. Any other stage counts 0 lines, which is why
  // notSolved tests for more than 0 before it compares.
  static int lineCount(int stage) {
    return stage >= 1 && stage <= kStages ? static_cast<int>(constellation(stage).lines.size()) : 0;
  }
  // Counts saved lines, not pictures, so it also holds after a skip. A line saved twice would
  // count twice; mend() and the hasLine test in clickStar keep each line single.
  int targetsDrawn() const {
    const int s = stage();
    const auto drawn = lines();
    return static_cast<int>(
        std::count_if(drawn.begin(), drawn.end(), [s](const Line& l) { return isTarget(s, l); }));
  }
  bool endsLine(int n) const;
  bool hasLine(Line l) const;
  // The stars at the other end of every saved line that star n ends.
  std::vector<int> joined(int n) const;
  void clearLines() {
    if (auto s = state()) s->set(3, rt::newList({}));
  }
  // A damaged board is mended in place, keeping what can be kept.
  void mend();

  // ---- the scene ----
  void animate(const std::string& object, pf::Channel ch, std::vector<pf::Key> keys,
               std::function<void()> end = {}) {
    pf::Handler trigger;
    if (end) trigger = widget::action("mg_stainedglass.step", std::move(end));
    if (!ctx_.pf.anim.animate(object, ch, std::move(keys), false, trigger) && end) end();
  }
  void fadeOne(const std::string& object, double from, double to, double seconds,
               std::function<void()> end = {}) {
    animate(object, pf::Channel::Opacity, {{0, 0, {from}}, {seconds, 0, {to}}}, std::move(end));
  }
  void starInput(int n, bool on) { scene().setProp(star(n), prop::input, on); }
  // Works from the saved lines, so it finds nobody once they are cleared. While a star is
  // selected, its neighbours take no input, since a second line to them would be refused anyway.
  void joinedInput(int n, bool on) {
    for (int j : joined(n)) starInput(j, on);
  }
  // A light or a line picture is made once and found again on a later entry of the same run.
  void showLight(int n, double opacity);
  void showLine(Line l, double opacity);
  void deleteLight(int n) { scene().remove(light(n)); }
  void deleteLines(const std::vector<Line>& ls);
  // Keeps each star once, though several lines may end at it; otherwise its light would be faded
  // and removed more than once.
  void lightStar(int n) {
    if (std::find(starlight_.begin(), starlight_.end(), n) == starlight_.end())
      starlight_.push_back(n);
  }
  void unlightStar(int n) { std::erase(starlight_, n); }
  std::vector<std::string> pictures(const std::vector<Line>& ls) const;
  std::vector<std::string> lights() const;
  void markOn(int n, double seconds, std::function<void()> then = {});
  void markOff(double seconds, std::function<void()> then);
  void detachMarker() { scene().attach(kMarker, kStarLayer); }

  // ---- play ----
  void pressArrow(int k);
  void onMovingMap();
  void stopMovingMap();
  void focusStar(int n, bool enter);
  void clickStar(int n);
  void select(int n);
  void deselect(int n);
  void drawLine(int from, int to);
  // The selection ends as a solved or a wrong set clears the lines.
  void deselectStep();
  // A stage whose lines are all drawn: the next one is asked for, or after the third the final
  // slide runs and `winEnd` follows.
  void stageSolved(std::function<void()> winEnd);
  void finalSlide(std::function<void()> winEnd);
  void wrongSet();
  void takeTablet();
  void takeEgg();

  int current_ = 0;  // the selected star
  int arrow_ = 0;    // the arrow held
  // The stars that have a light picture. A star just selected is in here too, with its light still
  // at opacity 0 until its first line is drawn.
  std::vector<int> starlight_;
  std::set<Line> pictures_;  // the lines whose pictures stand in the scene
};

void MgStainedglass::installGame(const rt::Binder& op) {
  // Numbers come from the scene's scripts, so an unusable one is logged and the call dropped
  // before it can name an object that does not exist or index a constellation.
  auto inRange = [this](const char* what, int n, int hi) {
    if (n >= 1 && n <= hi) return true;
    ctx_.pf.log.write(std::string("[warning] mg_stainedglass.") + what + ": no number " + num(n) +
                      " (1 to " + num(hi) + ")");
    return false;
  };
  op("FocusArrow", [](rt::Whole, double) {});
  op("PressArrow", [this, inRange](rt::Whole k) {
    if (inRange("PressArrow", k.value, 4)) pressArrow(k.value);
  });
  op("OnMovingMap", [this] { onMovingMap(); });
  op("StopMovingMap", [this] { stopMovingMap(); });
  op("FocusStar", [this, inRange](rt::Whole n, double inout) {
    if (inRange("FocusStar", n.value, kStars)) focusStar(n.value, inout != 0);
  });
  op("ClickStar", [this, inRange](rt::Whole n) {
    if (inRange("ClickStar", n.value, kStars)) clickStar(n.value);
  });
  op(kTabletTake, [this] { takeTablet(); });
  op(kEggTake, [this] { takeEgg(); });
}

// Reads leniently: entries that are no pair, name a star outside 1 to kStars or join a star to
// itself are skipped. Each pair comes out ordered by lineOf, so lines compare equal whichever way
// they were saved. Duplicates remain; only mend() removes them.
std::vector<Line> MgStainedglass::lines() const {
  std::vector<Line> out;
  auto s = state();
  const rt::Value list = s ? s->get(3) : rt::Value();
  if (!list.isTable()) return out;
  for (const auto& pair : list.table()->list()) {
    if (!pair.isTable()) continue;
    const auto a = savedWhole(pair.table()->get(1), 1, kStars);
    const auto b = savedWhole(pair.table()->get(2), 1, kStars);
    if (a && b && *a != *b) out.push_back(lineOf(*a, *b));
  }
  return out;
}

bool MgStainedglass::endsLine(int n) const {
  const auto ls = lines();
  return std::any_of(ls.begin(), ls.end(),
                     [n](const Line& l) { return l.first == n || l.second == n; });
}

bool MgStainedglass::hasLine(Line l) const {
  const auto ls = lines();
  return std::find(ls.begin(), ls.end(), l) != ls.end();
}

std::vector<int> MgStainedglass::joined(int n) const {
  std::vector<int> out;
  for (const auto& [a, b] : lines()) {
    // lines() never yields a star joined to itself, so one line adds at most one neighbour.
    if (a == n) out.push_back(b);
    if (b == n) out.push_back(a);
  }
  return out;
}

void MgStainedglass::mend() {
  auto s = state();
  if (!s) return;
  std::vector<std::string> faults;
  if (!savedWhole(s->get(1), 1, kFinalStage)) {
    faults.push_back("stage " + s->get(1).toString() + " started again at 1");
    s->set(1, 1);
  }
  const rt::Value p = s->get(2);
  // NAN stands for a missing number and fails the isfinite test below. Each axis is judged alone:
  // a broken x with a good y of 40 becomes {0, 40}.
  const double x = p.isTable() ? p.table()->get(1).num(NAN) : NAN;
  const double y = p.isTable() ? p.table()->get(2).num(NAN) : NAN;
  const bool xOk = std::isfinite(x) && inside(kPanX, x), yOk = std::isfinite(y) && inside(kPanY, y);
  if (!xOk || !yOk) {
    faults.push_back("the pan position put back inside its bounds");
    s->set(2, rt::newList({xOk ? x : 0, yOk ? y : 0}));
  }
  // Lines that name no two stars, and a line saved twice, are dropped; the others stay.
  const rt::Value saved = s->get(3);
  std::vector<Line> kept;
  for (const Line& l : lines())
    if (std::find(kept.begin(), kept.end(), l) == kept.end()) kept.push_back(l);
  // Both counts must match: length() for the list part and size() for every entry, so a stray
  // named key also causes a rebuild. Equal counts mean no line was dropped, which lets the branch
  // below pair list[i] with kept[i].
  if (!saved.isTable() || saved.table()->length() != kept.size() ||
      saved.table()->size() != kept.size()) {
    faults.push_back("lines that join no two stars dropped");
    s->set(3, listOf(kept));
  } else {
    // The pairs are kept as the smaller star first, which the drawn pictures' names follow.
    const auto& list = saved.table()->list();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      auto pair = list[i].table();
      // A pair saved as {9, 4} is kept as (4, 9); 9 differs from 4, so both numbers are rewritten
      // in place.
      if (pair->get(1).num() != kept[i].first) {
        pair->set(1, kept[i].first);
        pair->set(2, kept[i].second);
      }
    }
  }
  for (const auto& f : faults)
    ctx_.pf.log.write("[warning] mg_stainedglass: a damaged saved board: " + f);
}

void MgStainedglass::showLight(int n, double opacity) {
  const std::string name = light(n);
  auto& sc = scene();
  // A light that already exists keeps its running sequence and only has its opacity set. It takes
  // no input, so a click is left to the star under it.
  if (!sc.exists(name)) {
    if (!sc.create(name, pf::ObjKind::FrameAnim, star(n))) return;
    sc.set(name, rt::Table{{prop::x, 1},
                           {prop::y, 1},
                           {prop::input, false},
                           {prop::resource, kLightResource},
                           {prop::frame, 0}});
    ctx_.pf.anim.playSequence(name, kLightSequence, {});
  }
  sc.setProp(name, prop::opacity, opacity);
}

void MgStainedglass::showLine(Line l, double opacity) {
  const std::string name = linePicture(l.first, l.second);
  auto& sc = scene();
  if (!sc.exists(name)) {
    if (!sc.create(name, pf::ObjKind::Sprite, kStarLayer)) return;
    // One connection picture serves for every line: the geometry places, turns and scales it to
    // span the two stars, with the same scale on both axes so that it is not distorted.
    const LineGeometry g = lineGeometry(l.first, l.second);
    sc.set(name, rt::Table{{prop::x, g.x},
                           {prop::y, g.y},
                           {prop::scaleX, g.scale},
                           {prop::scaleY, g.scale},
                           {prop::angle, g.angle},
                           {prop::depth, 1},
                           {"offset_x", kLineOffset},
                           {prop::input, false},
                           {prop::resource, kLineResource}});
  }
  // Done even when the picture was already there: initGame empties the set while the scene may
  // still hold the picture, and deleteLines removes only lines found in the set.
  pictures_.insert(l);
  sc.setProp(name, prop::opacity, opacity);
}

void MgStainedglass::deleteLines(const std::vector<Line>& ls) {
  for (const Line& l : ls)
    if (pictures_.erase(l)) scene().remove(linePicture(l.first, l.second));
}

// Only the lines drawn have pictures: a skip saves its lines without them.
std::vector<std::string> MgStainedglass::pictures(const std::vector<Line>& ls) const {
  std::vector<std::string> out;
  for (const Line& l : ls)
    if (pictures_.count(l)) out.push_back(linePicture(l.first, l.second));
  return out;
}

std::vector<std::string> MgStainedglass::lights() const {
  std::vector<std::string> out;
  for (int n : starlight_) out.push_back(light(n));
  return out;
}

void MgStainedglass::markOn(int n, double seconds, std::function<void()> then) {
  scene().attach(kMarker, star(n));
  // The position is relative to the star the marker now hangs on, so 0, 0 puts it on that star and
  // it follows the pan.
  scene().set(kMarker, rt::Table{{prop::x, 0}, {prop::y, 0}});
  fadeOne(kMarker, 0, 1, seconds, std::move(then));
}

void MgStainedglass::markOff(double seconds, std::function<void()> then) {
  fadeOne(kMarker, 1, 0, seconds, std::move(then));
}

void MgStainedglass::drawScene() {
  // Must come first: everything below reads the saved board and builds names and pictures from it.
  mend();
  if (won()) return;
  const int s = stage();
  auto& sc = scene();
  // At stage 2, for example, task 2 shows, mark 1 stands at full opacity and the first
  // constellation's stars take no input, while later stars stay open.
  for (int i = 1; i <= kStages; ++i) {
    sc.setProp(magnifierTask(i), prop::opacity, i == s ? 1 : 0);
    if (i >= s) continue;
    sc.setProp(solvedMark(i), prop::opacity, 1);
    for (int n = constellation(i).first; n <= constellation(i).last; ++n) starInput(n, false);
  }
  const auto ls = lines();
  // Collects the stars first, so that one ending several lines gets a single light; the saved
  // order of the lines does not matter.
  for (const auto& [a, b] : ls) {
    lightStar(a);
    lightStar(b);
  }
  for (int n : starlight_) showLight(n, 1);
  for (const Line& l : ls) showLine(l, 1);
  const pf::Vec2 p = pan();
  sc.set(std::vector<std::string>{kBackground, kStarLayer},
         rt::Table{{prop::x, p.x}, {prop::y, p.y}});
}

// The replay starts afresh: what an earlier replay of this stay left on the glass goes.
void MgStainedglass::resetForReplay() {
  auto& sc = scene();
  // The final slide left the glass at kGlassAway with the frame showing.
  sc.setProp(kGlass, prop::x, kGlassHome);
  sc.setProp(kFrame, prop::opacity, 0);
  for (int i = 1; i <= kStages; ++i) {
    sc.setProp(solvedMark(i), prop::opacity, 0);
    for (int n = constellation(i).first; n <= constellation(i).last; ++n) starInput(n, true);
  }
  // Passes a copy, since deleteLines erases from pictures_ itself and would otherwise change the
  // set it is walking through.
  deleteLines({pictures_.begin(), pictures_.end()});
  if (current_ != 0) {
    sc.setProp(kMarker, prop::opacity, 0);
    deleteLight(current_);
  }
  for (int n : starlight_) {
    starInput(n, true);
    deleteLight(n);
  }
  arrow_ = 0;
  current_ = 0;
  starlight_.clear();
}

// ---- panning ----

void MgStainedglass::pressArrow(int k) {
  arrow_ = k;
  setCursor(ctx_, "CURSOR_DEFAULT");
  // As music: it stops the game's music, which stays off while the game is open.
  calls::cmn::playAudio(ctx_, chan::mus, level2::sfx(kPanLoop), true);
  playSfx(ctx_, "aud_mg_stainedglass_clk_arrow");
  fadeOne(arrowPressed(k), 1, 0, kQuickFade);
  ctx_.pf.pointer.startDrag(kFollower);
}

// Moves the map by one step of the pressed arrow, on one axis. The new pan is saved at once and
// the pictures follow within kPanTime, so leaving in mid-step loses nothing.
void MgStainedglass::onMovingMap() {
  if (arrow_ == 0) return;
  auto s = state();
  if (!s) return;
  const ArrowStep step = arrowStep(arrow_);
  const pf::Vec2 p = pan();
  const double from = step.onX ? p.x : p.y;
  const double to = from + step.delta;
  // A step past the edge is refused whole, not shortened: if the bound were 100, a step of 30 from
  // 90 would leave the pan at 90.
  if (!inside(step.onX ? kPanX : kPanY, to)) return;
  // pan() reads a missing position as 0, 0; the table has to exist before one axis can be written
  // into it.
  if (!s->get(2).isTable()) s->set(2, rt::newList({p.x, p.y}));
  s->get(2).table()->set(step.onX ? 1 : 2, to);
  const pf::Channel ch = step.onX ? pf::Channel::X : pf::Channel::Y;
  // The background and the star layer get the same keys, or the stars would drift off the glass
  // picture.
  for (const char* o : {kBackground, kStarLayer})
    animate(o, ch, {{0, 0, {from}}, {kPanTime, 0, {to}}});
}

void MgStainedglass::stopMovingMap() {
  ctx_.pf.sound.stop(chan::mus, level2::sfx(kPanLoop), kLoopFadeOut);
  if (arrow_ != 0) {
    scene().setProp(arrowFocus(arrow_), prop::opacity, 0);
    fadeOne(arrowPressed(arrow_), 0, 1, kQuickFade);
  }
  // Ends the drag only if it is the one pressArrow began, leaving any other dragged object alone.
  if (ctx_.pf.pointer.dragged() == kFollower) ctx_.pf.pointer.stopDrag();
}

// ---- stars ----

void MgStainedglass::focusStar(int n, bool enter) {
  setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  const widget::Track t = widget::fadeFromHere(ctx_, starHighlight(n), enter ? 1 : 0, kFade, 2);
  ctx_.pf.anim.animate(t.object, t.channel, t.keys, false, {});
}

void MgStainedglass::clickStar(int n) {
  // Input stays locked until the click has played out, so every path has to unlock: select and
  // deselect when the marker's fade ends, a refused line at once, and drawLine by way of the
  // check.
  lock(true);
  if (current_ == 0) return select(n);
  if (current_ == n) return deselect(n);
  // A star already joined to the selected one takes no second line.
  if (hasLine(lineOf(current_, n))) return lock(false);
  drawLine(current_, n);
}

void MgStainedglass::select(int n) {
  current_ = n;
  // A star without lines gets an invisible light now, which drawLine fades in with its first line.
  // A star already on the path is lit, so only its neighbours need closing.
  if (!endsLine(n)) {
    showLight(n, 0);
    lightStar(n);
  } else {
    joinedInput(n, false);
  }
  playSfx(ctx_, "aud_mg_stainedglass_clk_star");
  auto keep = this->self<MgStainedglass>();
  markOn(n, kFade, [keep] { keep->lock(false); });
}

void MgStainedglass::deselect(int n) {
  current_ = 0;
  playSfx(ctx_, "aud_mg_stainedglass_clk_star");
  auto keep = this->self<MgStainedglass>();
  markOff(kFade, [keep, n] {
    keep->detachMarker();
    // A light belongs to a star that ends a line, so a star left without one loses it. Otherwise
    // the light stays and the neighbours select() closed are opened again.
    if (!keep->endsLine(n)) {
      keep->deleteLight(n);
      keep->unlightStar(n);
    } else {
      keep->joinedInput(n, true);
    }
    keep->lock(false);
  });
}

void MgStainedglass::drawLine(int from, int to) {
  const Line l = lineOf(from, to);
  // Tested before the line is saved below; afterwards the new line itself would count, and the
  // star would never get its light.
  if (!endsLine(to)) {
    showLight(to, 0);
    lightStar(to);
    fadeOne(light(to), 0, 1, kFade);
  }
  // Opacity 0 means this is the first line from the selected star. A light that cannot be read
  // counts as 1 and is not faded.
  if (scene().getProp(light(from), prop::opacity).num(1) == 0) fadeOne(light(from), 0, 1, kFade);
  if (auto s = state(); s && s->get(3).isTable())
    s->get(3).table()->push(rt::newList({l.first, l.second}));
  showLine(l, 0);
  // With 1 selected and 2 clicked, line (1, 2) is saved and star 2 opened, then star 1 is closed
  // once the selection moves to 2. Clicking 3 next opens 1 and 3 and closes 2.
  joinedInput(from, true);
  playSfx(ctx_, "aud_mg_stainedglass_starline");
  auto keep = this->self<MgStainedglass>();
  // The marker leaves and arrives in two fades of 0.15, together the 0.3 of the line's own fade.
  // The selection has thus moved to the new star by the time checkWin runs.
  markOff(kQuickFade, [keep, to] {
    keep->current_ = to;
    keep->joinedInput(to, false);
    keep->markOn(to, kQuickFade);
  });
  fadeOne(linePicture(l.first, l.second), 0, 1, kFade, [keep] { keep->checkWin(); });
}

// ---- the check ----

void MgStainedglass::deselectStep() {
  // Needs the saved lines and the old selection, so it comes before current_ is cleared. Callers
  // that want the neighbours opened must call this before clearLines().
  joinedInput(current_, true);
  current_ = 0;
  auto keep = this->self<MgStainedglass>();
  markOff(kQuickFade, [keep] { keep->detachMarker(); });
}

void MgStainedglass::notSolved() {
  const int s = stage();
  const int needed = lineCount(s);
  // The sets are judged as soon as they are full. If 5 lines are needed and 4 of 5 drawn are
  // targets, the first test fails with 4 and the second calls the set wrong; with 4 lines drawn,
  // play simply goes on.
  if (needed > 0 && targetsDrawn() == needed) return stageSolved({});
  // A full set, or a damaged one beyond it, is judged wrong.
  if (needed > 0 && static_cast<int>(lines().size()) >= needed) return wrongSet();
  lock(false);
}

void MgStainedglass::stageSolved(std::function<void()> winEnd) {
  lock(true);
  // Both are noted before the board changes: from here on stage() returns the next stage and
  // lines() is empty, while the callback still needs the old ones.
  const int solvedStage = stage();
  const std::vector<Line> noted = lines();
  // Saved before any animation, so leaving during the fade does not lose the solved constellation.
  if (auto s = state()) s->set(1, solvedStage + 1);
  clearLines();
  std::vector<std::string> fading = pictures(noted);
  const auto lit = lights();
  fading.insert(fading.end(), lit.begin(), lit.end());
  fading.push_back(magnifierTask(solvedStage));
  for (const auto& o : fading) fadeOne(o, 1, 0, kFade);
  if (current_ != 0) deselectStep();
  playSfx(ctx_, "aud_mg_stainedglass_right");
  auto keep = this->self<MgStainedglass>();
  // The mark is the longest of these animations, so its end is where the faded pictures are
  // removed, the solved stars closed to input and the next task shown, or the final slide begun.
  animate(solvedMark(solvedStage), pf::Channel::Opacity,
          {{0, 0, {0}}, {kFade, 0, {0}}, {kMarkRise, 0, {1}}},
          [keep, noted, solvedStage, winEnd = std::move(winEnd)] {
            keep->deleteLines(noted);
            for (int n : keep->starlight_) {
              keep->deleteLight(n);
              keep->starInput(n, false);
            }
            keep->starlight_.clear();
            if (solvedStage == kStages) return keep->finalSlide(winEnd);
            keep->fadeOne(magnifierTask(solvedStage + 1), 0, 1, kFade,
                          [keep] { keep->lock(false); });
          });
}

void MgStainedglass::finalSlide(std::function<void()> winEnd) {
  scene().setProp(kFrame, prop::opacity, 1);
  playSfx(ctx_, "aud_mg_stainedglass_win");
  animate(kGlass, pf::Channel::X, {{0, 0, {kGlassHome}}, {kSlide, 0, {kGlassAway}}},
          [winEnd = std::move(winEnd)] {
            // notSolved passes an empty winEnd, hence the test.
            if (winEnd) winEnd();
          });
}

void MgStainedglass::afterWin(std::function<void()> winEnd) {
  // A board saved at kFinalStage has had its third constellation cleared already, so only the
  // slide is left to play; otherwise the third stage is finished first.
  if (stage() == kFinalStage) return finalSlide(std::move(winEnd));
  stageSolved(std::move(winEnd));
}

void MgStainedglass::wrongSet() {
  lock(true);
  // Before clearLines(), since opening the neighbours of the selected star depends on the saved
  // lines.
  if (current_ != 0) deselectStep();
  const std::vector<Line> noted = lines();
  clearLines();
  std::vector<std::string> blinking = pictures(noted);
  const auto lit = lights();
  blinking.insert(blinking.end(), lit.begin(), lit.end());
  for (const auto& o : blinking)
    animate(o, pf::Channel::Opacity,
            {{0, 0, {1}}, {kQuickFade, 0, {0}}, {2 * kQuickFade, 0, {1}}, {kBlink, 0, {0}}});
  playSfx(ctx_, "aud_mg_stainedglass_wrong");
  auto keep = this->self<MgStainedglass>();
  kit::chain(ctx_, {kit::wait(kTimer, kBlink)}, [keep, noted] {
    keep->deleteLines(noted);
    for (int n : keep->starlight_) keep->deleteLight(n);
    keep->starlight_.clear();
    keep->lock(false);
  });
}

// ---- the buttons ----

void MgStainedglass::reset() {
  lock(true);
  const std::vector<Line> noted = lines();
  clearLines();
  auto keep = this->self<MgStainedglass>();
  if (!noted.empty()) {
    std::vector<std::string> fading = pictures(noted);
    const auto lit = lights();
    fading.insert(fading.end(), lit.begin(), lit.end());
    if (current_ != 0) fading.push_back(kMarker);
    for (const auto& o : fading) fadeOne(o, 1, 0, kFade);
    kit::chain(ctx_, {kit::wait(kTimer, kFade)}, [keep, noted] {
      for (int n : keep->starlight_) {
        // Stars joined to the selected one were closed, and with the lines already cleared
        // joinedInput could not find them; the lit stars include them all.
        keep->starInput(n, true);
        keep->deleteLight(n);
      }
      keep->deleteLines(noted);
      if (keep->current_ != 0) keep->deleteLight(keep->current_);
      keep->current_ = 0;
      keep->starlight_.clear();
      keep->lock(false);
    });
    return;
  }
  if (current_ != 0) {
    markOff(kFade, [keep] {
      // current_ still names the star here, so its light has to go before the selection is
      // cleared.
      keep->deleteLight(keep->current_);
      keep->current_ = 0;
      keep->starlight_.clear();
      keep->lock(false);
    });
    return;
  }
  lock(false);
}

// The constellations left are solved at once: the third's lines are saved without pictures,
// and the map slides home in x before the check finds the third solved.
void MgStainedglass::skip() {
  lock(true);
  if (auto e = entry()) e->set("skip", 1);
  // Only x slides home; the stored board keeps the pan it had.
  const double x = pan().x;
  storeBoard(solvedBoard());
  const double t = skipSlideTime(x);
  fadeOne(kMagnifierTasks, 1, 0, kFade);
  animate(kBackground, pf::Channel::X, {{0, 0, {x}}, {t, 0, {0}}});
  auto keep = this->self<MgStainedglass>();
  // Both layers take the same time, so the end of either would do; only this one carries the
  // check, which must run once.
  animate(kStarLayer, pf::Channel::X, {{0, 0, {x}}, {t, 0, {0}}}, [keep] { keep->checkWin(); });
}

// ---- the items ----

// The tablet takes the egg along, and either way the study follows.
void MgStainedglass::takeTablet() {
  if (kit::done(ctx_, kTabletTake)) return;
  calls::cmn::setEventDone(ctx_, kTabletTake);
  calls::cmn::callEventHandler(ctx_, kTabletTake);
  // The tablet is already marked done, so takeEgg plays the one take sound for both and its last
  // test leads to the study. The line order matters: marked later, the player would stay here.
  if (!kit::done(ctx_, kEggTake)) return takeEgg();
  kit::playTakeSound(ctx_);
  calls::cmn::gotoRoom(ctx_, kExitRoom);
}

void MgStainedglass::takeEgg() {
  // Guards against a second click while the room is still open, which would otherwise run the
  // take's event again.
  if (kit::done(ctx_, kEggTake)) return;
  calls::cmn::setEventDone(ctx_, kEggTake);
  calls::cmn::callEventHandler(ctx_, kEggTake);
  kit::playTakeSound(ctx_);
  if (kit::done(ctx_, kTabletTake)) calls::cmn::gotoRoom(ctx_, kExitRoom);
}

}  // namespace

}  // namespace level2::stainedglass

void registerMgStainedglass(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::stainedglass::MgStainedglass>(ctx, assetPath, name);
}

}  // namespace qv
