// Connections on the minigame frame: the boards drawn from the saved placement, the hover, drag
// and drop of the cards, the slide from one board to the next with its note, the reset of the
// current board, the skip through the remaining boards, the win layer and its two rewards.
#include "levels/level1/mg_connections/mg_connections.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/mg_connections/boards.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget.h"
#include "shared/room_util.h"

namespace qv {

namespace level1::connections {

namespace {

constexpr const char* kStudy = "rm_arthursstudy";
constexpr const char* kEntryGate = "gmg_arthursstudy_connections";
constexpr const char* kBack = "obj_connections_back";
constexpr const char* kFly = "obj_connections_stage_fly";
constexpr const char* kWinLayer = "obj_connections_win";
constexpr const char* kDark = "spr_connections_dark";
constexpr const char* kNotePicture = "spr_connections_notewithpassword";
constexpr const char* kClue = "obj_connections_clues1";
constexpr const char* kTimer = "tmr_connections_timer";
constexpr const char* kNoteTake = "get_notewithpassword";
constexpr const char* kClueTake = "get_clues1";
const std::string kSfx = level1::sfx("aud_mg_connections_");

// Board 2 lies on the background's second screen; boards 1 and 3 share the first.
constexpr double kSecondScreen = -1364;
constexpr double kWinLayerBelow = 705;
constexpr double kDimmed = 0.6;
constexpr double kHover = 0.3;
constexpr double kSlot = 0.3;
constexpr double kShadowFade = 0.15;

std::string sfx(const char* what) {
  return std::string(kSfx) + what;
}
std::string stage(int s) {
  return "obj_connections_stage_" + std::to_string(s);
}
std::string noteOf(int s) {
  return "obj_connections_note_" + std::to_string(s);
}
std::size_t at(int oneBased) {
  return static_cast<std::size_t>(oneBased) - 1;
}

void starWhenAllClues(Context& ctx) {
  if (calls::cmn::checkMultiObject(ctx, "clues", 3))
    ctx.pf.scene.setProp("inv_folder_star_light", prop::opacity, 1);
}

// A reward of the win layer; its part in the study deletes the entry gate once both are taken.
kit::EventDecl reward(const char* event, const char* picture, const char* other,
                      std::vector<kit::Op> inv, const char* glint) {
  kit::EventDecl e =
      kit::take(event, picture, kModule, kEntryGate, std::move(inv), {kit::del(glint)});
  e.parts.push_back({.kind = kit::PartKind::Loc,
                     .place = kStudy,
                     .ops = {kit::when(kit::ifDone({other}), kit::del(kEntryGate))}});
  return e;
}

}  // namespace

std::string cardGroup(int s, int p) {
  return stage(s) + "_pic_" + std::to_string(p);
}
std::string cardSprite(int s, int p) {
  return "spr_connections_stage_" + std::to_string(s) + "_pic_" + std::to_string(p);
}

mgframe::Config config() {
  return {
      .game = "connections",
      .exitRoom = kStudy,
      .ambience = level1::env("aud_mg_connections_env"),
      .music = common_audio::path("aud_detective_1_loop_mus"),
      .wonBoard = {kit::input(kBack, false),
                   kit::set(kWinLayer, {{prop::y, 0}, {prop::input, true}}),
                   kit::set(kDark, {{prop::opacity, kDimmed}})},
      .pickups = {reward(kNoteTake, kNotePicture, kClueTake,
                         {kit::invAdd("inv_notewithpassword", kNotePicture)},
                         "gfx_connections_notewithpassword"),
                  reward(kClueTake, kClue, kNoteTake,
                         {kit::invAddMulti("clues", 3, kClue), kit::bespoke(starWhenAllClues)},
                         "gfx_connections_clues1")},
      .winDelay = 1,
      .replayWinDelay = 0.5,
  };
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

namespace {

class MgConnections : public mgframe::Game {
 public:
  explicit MgConnections(Context& ctx) : Game(ctx, level1::connections::config()) {}

 protected:
  void installGame(const rt::Binder& op) override {
    op("FocusPicture", [this](rt::Whole num, double inout) { focus(card(num), inout != 0); });
    op("StartDragPicture", [this](rt::Whole num) { startDrag(card(num)); });
    op("DropPicture", [this](rt::Whole num) { drop(card(num)); });
    op("ShowNote", [this](rt::Whole num) {
      if (num >= 1 && num <= kBoards) calls::cmn::showNote(ctx_, noteOf(num));
    });
    op(kNoteTake, [this] { takeNote(); });
    op(kClueTake, [this] { takeClue(); });
  }
  void initGame() override {
    skipFlag_ = false;
    picShown_ = false;
  }
  rt::TablePtr startingBoard() override { return newState(startingModel()); }
  rt::TablePtr solvedBoard() override { return newState(solvedModel(model())); }
  rt::TablePtr resetBoard() override { return newState(resetModel(model())); }
  bool solved() override {
    const Model m = model();
    return m.current == kBoards && level1::connections::solved(m.boards[at(kBoards)], kBoards);
  }
  // A solved board before the last is no win: the game slides on to the next board.
  void notSolved() override {
    const Model m = model();
    if (m.current < kBoards && level1::connections::solved(m.boards[at(m.current)], m.current))
      nextBoard(m);
    else
      lock(false);
  }
  void drawScene() override;
  void resetForReplay() override {
    picShown_ = false;
    auto& s = scene();
    s.setProp(kBack, prop::input, true);
    s.set(kWinLayer, rt::Table{{prop::y, kWinLayerBelow}, {prop::input, false}});
    s.setProp(kDark, prop::opacity, 0);
  }
  void onOpen() override {
    Model m = model();
    if (!m.notes || (*m.notes)[at(m.current)] != 0) return;
    (*m.notes)[at(m.current)] = 1;
    write(m);
    calls::cmn::showNote(ctx_, noteOf(m.current));
  }
  void onClose() override { calls::cmn::closeNote(ctx_, false); }
  std::vector<std::string> movedPieces() override {
    return cardsOfCurrent([](const Placement& p, const BoardGeometry&, int card) {
      return p.columnHolding(card) != 0;
    });
  }
  std::vector<std::string> misplacedPieces() override {
    return cardsOfCurrent([](const Placement& p, const BoardGeometry& g, int card) {
      return p.columnHolding(card) != g.solutionColumn(card);
    });
  }
  void reset() override {
    if (!movedPieces().empty()) calls::cmn::hideNote(ctx_, false);
    Game::reset();
  }
  void beforeSkip() override {
    calls::cmn::hideNote(ctx_, false);
    skipFlag_ = true;
    skipFrom_ = model().current;
  }
  void afterSkip(std::function<void()> next) override;
  void afterWin(std::function<void()> winEnd) override;

 private:
  Model model() const {
    auto s = state();
    return s ? readState(*s) : startingModel();
  }
  void write(const Model& m) {
    if (auto s = state()) writeState(m, *s);
  }
  // A card number of the current board from the layout's binding; 0 when there is none.
  int card(int n) {
    if (n >= 1 && n <= level1::connections::board(model().current).cards()) return n;
    ctx_.pf.log.write("[warning] mg_connections: board " + std::to_string(model().current) +
                      " has no card " + std::to_string(n));
    return 0;
  }
  std::vector<std::string> cardsOfCurrent(
      const std::function<bool(const Placement&, const BoardGeometry&, int)>& pick) const {
    const Model m = model();
    const BoardGeometry& g = level1::connections::board(m.current);
    std::vector<std::string> out;
    for (int p = 1; p <= g.cards(); ++p)
      if (pick(m.boards[at(m.current)], g, p)) out.push_back(cardGroup(m.current, p));
    return out;
  }
  std::shared_ptr<MgConnections> self() {
    return std::static_pointer_cast<MgConnections>(shared_from_this());
  }
  void animate(const std::string& object, pf::Channel ch, std::vector<pf::Key> keys,
               std::function<void()> end = {}) {
    pf::Handler trigger;
    if (end) trigger = widget::action("mg_connections.step", std::move(end));
    ctx_.pf.anim.animate(object, ch, std::move(keys), false, trigger);
  }

  void focus(int num, bool enter);
  void startDrag(int num);
  void drop(int num);
  void flyTo(const std::string& group, pf::Vec2 from, pf::Vec2 to, double seconds,
             std::function<void()> arrived);
  void nextBoard(Model m);
  void takeNote();
  void takeClue();

  bool skipFlag_ = false;
  bool picShown_ = false;
  int skipFrom_ = 1;
};

void MgConnections::drawScene() {
  const Model m = model();
  auto& sc = scene();
  if (!skipFlag_) {
    sc.setProp(kBack, prop::x, m.current == 2 ? kSecondScreen : 0);
    sc.setProp(stage(1), prop::opacity, m.current == 1 ? 1 : 0);
    sc.setProp(stage(3), prop::opacity, m.current == 1 ? 0 : 1);
  }
  for (int s = 1; s <= kBoards; ++s) {
    sc.setProp(stage(s), prop::input, s == m.current);
    const BoardGeometry& g = level1::connections::board(s);
    const Placement& p = m.boards[at(s)];
    for (int c = 1; c <= g.cards(); ++c) {
      const std::string group = cardGroup(s, c);
      const int column = p.columnHolding(c);
      if (column == 0) {
        sc.attach(group, stage(s) + "_active");
        const pf::Vec2 home = g.pool[at(c)];
        sc.set(group, rt::Table{{prop::depth, c}, {prop::x, home.x}, {prop::y, home.y}});
      } else {
        const int slot = p.slotHolding(c);
        sc.attach(group, stage(s) + "_right");
        const pf::Vec2 centre = g.slots[at(column)][at(slot)];
        sc.set(group, rt::Table{{prop::depth, slot}, {prop::x, centre.x}, {prop::y, centre.y}});
      }
    }
  }
}

void MgConnections::focus(int num, bool enter) {
  if (num == 0) return;
  const std::string picture = cardSprite(model().current, num) + "_focus";
  setCursor(ctx_, enter ? "CURSOR_GET" : "CURSOR_DEFAULT");
  const widget::Track t = widget::fadeFromHere(ctx_, picture, enter ? 1 : 0, kHover, 2);
  ctx_.pf.anim.animate(picture, pf::Channel::Opacity, t.keys, false, {});
}

void MgConnections::startDrag(int num) {
  if (num == 0) return;
  const int s = model().current;
  calls::cmn::playAudio(ctx_, chan::snd, sfx("click_take"));
  scene().attach(cardGroup(s, num), kFly);
  animate(cardSprite(s, num) + "_sh", pf::Channel::Opacity, {{0, 0, {1}}, {kShadowFade, 0, {0}}});
}

void MgConnections::flyTo(const std::string& group, pf::Vec2 from, pf::Vec2 to, double seconds,
                          std::function<void()> arrived) {
  scene().set(group, rt::Table{{prop::x, from.x}, {prop::y, from.y}});
  animate(group, pf::Channel::Position, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}},
          std::move(arrived));
}

void MgConnections::drop(int num) {
  if (num == 0) return;
  lock(true);
  const pf::Vec2 pointer = ctx_.pf.pointer.position();
  Model m = model();
  const int s = m.current;
  const BoardGeometry& g = level1::connections::board(s);
  Placement& p = m.boards[at(s)];
  const std::string group = cardGroup(s, num);
  const std::string shadow = cardSprite(s, num) + "_sh";
  // A displaced card follows the pointer by the game's own drag, which the release does not end.
  if (ctx_.pf.pointer.dragged() == group) ctx_.pf.pointer.stopDrag();
  auto keep = self();
  if (const auto target = slotNear(s, pointer)) {
    const int displaced = placeCard(p, num, *target);
    write(m);
    scene().setProp(group, prop::depth, target->slot);
    animate(shadow, pf::Channel::Opacity, {{0, 0, {0}}, {kShadowFade, 0, {0}}, {kSlot, 0, {1}}});
    flyTo(group, pointer, g.slots[at(target->column)][at(target->slot)], kSlot,
          [this, keep, s, group, displaced] {
            calls::cmn::playAudio(ctx_, chan::snd, sfx("insert"));
            scene().attach(group, stage(s) + "_right");
            if (displaced == 0) {
              checkWin();
              return;
            }
            // The lock stays on until the displaced card is dropped in its turn.
            const std::string other = cardGroup(s, displaced);
            scene().attach(other, kFly);
            ctx_.pf.pointer.startDrag(other);
          });
    return;
  }
  poolCard(p, num);
  write(m);
  const pf::Vec2 home = g.pool[at(num)];
  const double t =
      std::clamp(0.002 * std::hypot(home.x - pointer.x, home.y - pointer.y), 0.16, 0.5);
  scene().setProp(group, prop::depth, num);
  animate(shadow, pf::Channel::Opacity, {{0, 0, {0}}, {t - kShadowFade, 0, {0}}, {t, 0, {1}}});
  flyTo(group, pointer, home, t, [this, keep, s, group] {
    calls::cmn::playAudio(ctx_, chan::snd, sfx("click_drop"));
    scene().attach(group, stage(s) + "_active");
    lock(false);
  });
}

void MgConnections::nextBoard(Model m) {
  lock(true);
  const int from = m.current;
  m.current = from + 1;
  write(m);
  calls::cmn::playAudio(ctx_, chan::snd, sfx("move"));
  if (from == 2) {
    scene().setProp(stage(3), prop::opacity, 1);
    scene().setProp(stage(1), prop::opacity, 0);
  }
  const double x0 = from == 1 ? 0 : kSecondScreen;
  const double x1 = from == 1 ? kSecondScreen : 0;
  auto keep = self();
  animate(kBack, pf::Channel::X, {{0, 0, {x0}}, {1, 0, {x0}}, {3, 0, {x1}}}, [this, keep] {
    drawScene();
    lock(false);
    Model now = model();
    if (now.notes) {
      (*now.notes)[at(now.current)] = 1;
      write(now);
    }
    calls::cmn::showNote(ctx_, noteOf(now.current));
  });
}

void MgConnections::afterSkip(std::function<void()> next) {
  auto slide = [](double x0, double x1) {
    return kit::run([x0, x1](Context& c) {
      c.pf.anim.animate(kBack, pf::Channel::X, {{0, 0, {x0}}, {2, 0, {x1}}}, false, {});
    });
  };
  std::vector<kit::Step> steps;
  if (skipFrom_ == 1) steps = {slide(0, kSecondScreen), kit::wait(kTimer, 3)};
  if (skipFrom_ <= 2) {
    steps.push_back(kit::run([](Context& c) {
      c.pf.scene.setProp(stage(1), prop::opacity, 0);
      c.pf.scene.setProp(stage(3), prop::opacity, 1);
    }));
    steps.push_back(slide(kSecondScreen, 0));
    steps.push_back(kit::wait(kTimer, 3));
  }
  kit::chain(ctx_, std::move(steps), std::move(next));
}

void MgConnections::afterWin(std::function<void()> winEnd) {
  if (replay()) {
    scene().setProp(kBack, prop::input, false);
    Game::afterWin(std::move(winEnd));
    return;
  }
  kit::chain(ctx_,
             {kit::wait(kTimer, 1), kit::run([](Context& c) {
                calls::cmn::playAudio(c, chan::snd, sfx("appear_papers"));
                c.pf.anim.animate(kDark, pf::Channel::Opacity, {{0, 2, {0}}, {0.3, 2, {kDimmed}}},
                                  false, {});
              }),
              kit::track(kWinLayer, prop::y, {{0, 2, {kWinLayerBelow}}, {0.6, 2, {0}}})},
             std::move(winEnd));
}

// The password note is looked at before it is taken: the first click enlarges it.
void MgConnections::takeNote() {
  if (calls::cmn::isEventDone(ctx_, kNoteTake)) return;
  if (!picShown_) {
    lock(true);
    picShown_ = true;
    calls::cmn::playAudio(ctx_, chan::snd, sfx("take_paper"));
    calls::cmn::showBbt(ctx_, "connections_notewithpassword");
    animate(kNotePicture, pf::Channel::Y, {{0, 2, {416}}, {0.6, 2, {350}}});
    animate(kNotePicture, pf::Channel::Angle, {{0, 2, {0.17}}, {0.6, 2, {0}}});
    auto keep = self();
    animate(kNotePicture, pf::Channel::Scale, {{0, 2, {0.5, 0.5}}, {0.6, 2, {1, 1}}},
            [this, keep] { lock(false); });
    return;
  }
  calls::cmn::setEventDone(ctx_, kNoteTake);
  calls::cmn::callEventHandler(ctx_, kNoteTake);
  kit::playTakeSound(ctx_);
  if (calls::cmn::isEventDone(ctx_, kClueTake)) calls::cmn::gotoRoom(ctx_, kStudy);
}

// The clue waits for the password note: until that is taken, a click on the clue is one on it.
void MgConnections::takeClue() {
  if (calls::cmn::isEventDone(ctx_, kClueTake)) return;
  if (!calls::cmn::isEventDone(ctx_, kNoteTake)) {
    takeNote();
    return;
  }
  calls::cmn::setEventDone(ctx_, kClueTake);
  calls::cmn::callEventHandler(ctx_, kClueTake);
  kit::playTakeSound(ctx_);
  calls::cmn::gotoRoom(ctx_, kStudy);
}

}  // namespace

}  // namespace level1::connections

void registerMgConnections(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::connections::MgConnections>(ctx, assetPath, name);
}

}  // namespace qv
