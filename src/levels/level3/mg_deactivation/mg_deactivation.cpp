// Deactivation on the minigame frame: the board drawn from the saved positions, the line check
// that lights each line resting on a hole, the pick-up and the drop with its crowding, field
// bounds and snap, the passage from board 1 to board 2, board 2's win into the globe, the reset
// of moved stones, the skip to the finish arrangement, and the globe's take.
#include "levels/level3/mg_deactivation/mg_deactivation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/level3/chapter_assets.h"
#include "levels/level3/mg_deactivation/boards.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace level3::deactivation {

namespace {

constexpr double kPassFadeOut = 0.5;
constexpr double kPassFadeIn = 1;
constexpr double kReturn = 0.5;
// The light's second wave ends at this frame.
constexpr int kSecondWaveEnd = 300;

std::string num(int n) {
  return std::to_string(n);
}

}  // namespace

// Boards, stones and lines count from 1 in these names, while the geometry vectors count from 0,
// hence the n - 1 and k + 1 conversions further down.
std::string stoneContainer(int b) {
  return "obj_deactivation_stone_container_" + num(b);
}
std::string lineContainer(int b) {
  return "obj_deactivation_container_" + num(b);
}
std::string stone(int b, int n) {
  return "obj_deactivation_stone_" + num(b) + "_" + num(n);
}
std::string line(int b, int n, int k) {
  return "obj_deactivation_line_" + num(b) + "_" + num(n) + "_" + num(k);
}
std::string glow(int b, int n, int k) {
  return "anm_deactivation_fx_line_" + num(b) + "_" + num(n) + "_" + num(k);
}
std::string highlight(int b, int n) {
  return "spr_deactivation_light_" + num(b) + "_" + num(n);
}

mgframe::Config config() {
  kit::EventDecl take = kit::take(kGlobeTake, kGlobe, kModule, kEntryGate,
                                  {kit::invAdd("inv_magicglobe", kGlobe)}, {kit::del(kGlobeGlint)});
  // A second part of the same take, placed in the exit room, deletes the gate that leads here.
  take.parts.push_back(
      {.kind = kit::PartKind::Loc, .place = kExitRoom, .ops = {kit::del(kEntryGate)}});
  // The scene as a won game leaves it: both boards' containers deleted, the light standing on the
  // last frame of its second wave, and the globe active and open to input. Deleting the containers
  // is why later code asks whether an object exists before it touches a glow or a container.
  std::vector<kit::Op> wonBoard;
  for (int b = 1; b <= kBoards; ++b) {
    wonBoard.push_back(kit::del(stoneContainer(b)));
    wonBoard.push_back(kit::del(lineContainer(b)));
  }
  wonBoard.push_back(
      kit::set(kLight, {{prop::sequence, kSecondWave}, {prop::frame, kSecondWaveEnd}}));
  wonBoard.push_back(kit::activate(kGlobe));
  wonBoard.push_back(kit::input(kGlobe));
  wonBoard.push_back(kit::attach(kGlobeGroup, kLight));
  wonBoard.push_back(kit::del(kSphereCycle));
  return {
      .game = "deactivation",
      .exitRoom = kExitRoom,
      .ambience = level3::env("aud_mg_deactivation_env"),
      .music = common_audio::path("aud_talk_1_loop_mus"),
      .wonBoard = wonBoard,
      .pickups = {take},
      .takes = {{.event = kGlobeTake,
                 .after = [](Context& ctx) { calls::cmn::gotoRoom(ctx, kExitRoom); }}},
  };
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

namespace {

// The saved state is the authority for the board number and the resting positions; the scene is
// drawn from it. A drag changes the scene alone until dropStone writes the new position back, so
// code running during a drag must not take the saved position of the held stone for its present
// one.
class MgDeactivation : public mgframe::Game {
 public:
  explicit MgDeactivation(Context& ctx) : Game(ctx, level3::deactivation::config()) {}

 protected:
  // Stone numbers arrive from outside and later index vectors as n - 1 without a further check, so
  // ofBoard filters them here against the current board: 7 passes on board 2 but is logged and
  // ignored on board 1.
  void installGame(const rt::Binder& op) override {
    op("StartDragSprite", [this](rt::Whole n) {
      if (ofBoard("StartDragSprite", n.value)) startDrag(n.value);
    });
    op("DropSprite", [this](rt::Whole n) {
      if (ofBoard("DropSprite", n.value)) dropStone(n.value);
    });
    op("SetEnter", [this](rt::Whole n) {
      if (ofBoard("SetEnter", n.value)) showHighlight(n.value, true);
    });
    op("SetLeave", [this](rt::Whole n) {
      if (ofBoard("SetLeave", n.value)) showHighlight(n.value, false);
    });
    // A missing or rejected number becomes 0, which means no stone is held and the saved positions
    // alone are checked.
    op("CheckLine", [this](std::optional<rt::Whole> n) {
      checkLine(n && ofBoard("CheckLine", n->value) ? n->value : 0);
    });
    op("SetLevelStone", [this] { store(startPositions(current())); });
    op("SetFinishStonePosition", [this] { setFinishPositions(); });
  }

  // With the lit flags cleared, the next check treats a resting line as newly lit and plays its
  // glow and the sound again.
  void initGame() override {
    for (auto& b : lit_) b.clear();
    passing_ = false;
    closedAtSkip_ = false;
  }

  rt::TablePtr startingBoard() override { return boardOf(1, startPositions(1)); }
  rt::TablePtr solvedBoard() override { return boardOf(2, finishPositions()); }
  // Board 1 in its solved arrangement is not a win; beforeCheck handles it as a passage.
  bool solved() override { return current() == 2 && deactivation::solved(2, saved()); }

  // The passage switches the saved state to board 2 at its starts right away, so solved() asked
  // afterwards looks at board 2 and answers no.
  void beforeCheck() override {
    if (current() == 1 && deactivation::solved(1, saved())) passToBoard2();
  }
  void notSolved() override {
    // Board 1's passage holds the lock until board 2 fades in.
    if (!passing_) lock(false);
  }

  void resetForReplay() override {
    setFinishPositions();
    // Board 2 waits at its start, whatever an earlier replay left of it.
    const Positions starts = startPositions(2);
    // This moves the scene objects alone; the saved positions keep the finish values written
    // above.
    for (int n = 1; n <= count(2); ++n) place(2, n, starts[static_cast<std::size_t>(n - 1)]);
  }

  void drawScene() override {
    // Repair comes first, because the board number and positions read below decide which
    // containers show and where the stones go.
    mend();
    const int b = current();
    for (int other = 1; other <= kBoards; ++other) {
      const bool shown = other == b;
      for (const auto& c : {stoneContainer(other), lineContainer(other)})
        if (scene().exists(c))
          scene().set(c, rt::Table{{prop::visible, shown},
                                   {prop::active, shown},
                                   {prop::opacity, shown ? 1 : 0},
                                   {prop::input, shown}});
    }
    const Positions at = saved();
    for (int n = 1; n <= count(b); ++n) place(b, n, at[static_cast<std::size_t>(n - 1)]);
    checkLine();
  }

  void onPreOpen() override {
    ctx_.pf.mobile.request("drag_mode", {0});
    // A first playthrough reopened on board 2 has its passage behind it, so the light is put
    // straight on its second wave.
    if (!replay() && !won() && current() == 2) secondWave();
  }
  void onPreClose() override { ctx_.pf.mobile.request("drag_mode", {1}); }

  // The flag swallows exactly one call. skip() runs these steps itself while the flag is still
  // down and raises it afterwards, so the win that follows does not repeat them.
  void closingSteps() override {
    if (closedAtSkip_) {
      closedAtSkip_ = false;
      return;
    }
    Game::closingSteps();
  }
  void onWin() override { hideHighlights(2); }
  void afterWin(std::function<void()> winEnd) override;

  void reset() override;
  void skip() override;

 private:
  // ---- the saved board: {{xs, ys}, board} ----
  int current() const { return savedBoard(state()); }
  static int count(int b) { return static_cast<int>(geometry(b).stones.size()); }
  bool ofBoard(const char* op, int n) const {
    if (n >= 1 && n <= count(current())) return true;
    ctx_.pf.log.write(std::string("[warning] mg_deactivation.") + op + ": no stone " + num(n) +
                      " on board " + num(current()) + "; ignored");
    return false;
  }
  // Coordinates are kept as two parallel lists, not as pairs: board 1 at its starts begins {{739,
  // 466, ...}, {71, 393, ...}} with 1 as the second entry.
  static rt::TablePtr boardOf(int b, const Positions& at) {
    auto xs = rt::newList({}), ys = rt::newList({});
    for (const auto& p : at) {
      xs->push(p.x);
      ys->push(p.y);
    }
    return rt::newList({rt::newList({xs, ys}), b});
  }
  Positions saved() const { return savedPositions(state()); }
  // Replaces the position lists and leaves the board number alone, so a change of board needs
  // setBoard as well. Without a state it does nothing.
  void store(const Positions& at) {
    auto s = state();
    if (!s) return;
    auto fresh = boardOf(current(), at);
    s->set(1, fresh->get(1));
  }
  void setBoard(int b) {
    if (auto s = state()) s->set(2, b);
  }
  // Rewrites the whole list through saved(), so an unreadable neighbour is stored as its start
  // along the way. n must lie within the current board.
  void storeStone(int n, pf::Vec2 at) {
    Positions all = saved();
    all[static_cast<std::size_t>(n - 1)] = at;
    store(all);
  }
  void setFinishPositions() {
    const auto& finish = finishPositions();
    Positions at = saved();
    // The finish list has nine entries, so the index stays in range on either board; on board 1
    // the first six are used.
    for (std::size_t i = 0; i < at.size(); ++i) at[i] = finish[i];
    store(at);
  }
  // A damaged board is played on as far as it can be read: the board number, and the lists of
  // positions at the board's length.
  void mend() {
    auto s = state();
    if (!s) return;
    const rt::Value b = s->get(2);
    // Anything but the numbers 1 and 2, such as text or 1.5, becomes board 1. This has to precede
    // the length check below, which measures against that board's stone count.
    if (!(b.isNumber() && (b.num() == 1 || b.num() == 2))) {
      ctx_.pf.log.write("[warning] mg_deactivation: a damaged saved board: board " + b.toString() +
                        " played as board 1");
      s->set(2, 1);
    }
    const Positions at = saved();
    auto lists = s->get(1).table();
    auto xs = lists ? lists->get(1).table() : nullptr;
    // A list of nine x values under board 1, for instance, is written back as the first six
    // readable positions.
    if (!xs || xs->length() != at.size()) store(at);
  }

  // ---- the scene ----
  void place(int b, int n, pf::Vec2 at) {
    scene().set(stone(b, n), rt::Table{{prop::x, at.x}, {prop::y, at.y}});
    // Lines are placed in the field's coordinates here, which suits lines lying in their container
    // rather than on a stone. Stone 1 of board 1 at (739, 71) puts its line's picture, offset
    // (-40, 99), at (699, 170).
    const auto& lines = geometry(b).stones[static_cast<std::size_t>(n - 1)].lines;
    for (std::size_t k = 0; k < lines.size(); ++k)
      scene().set(
          line(b, n, static_cast<int>(k + 1)),
          rt::Table{{prop::x, at.x + lines[k].picture.x}, {prop::y, at.y + lines[k].picture.y}});
  }
  void showHighlight(int n, bool on) {
    scene().setProp(highlight(current(), n), prop::opacity, on ? 1 : 0);
  }
  void hideHighlights(int b) {
    for (int n = 1; n <= count(b); ++n) scene().setProp(highlight(b, n), prop::opacity, 0);
  }
  // The stone's lines at their offsets under it, to travel with it.
  void linesOnStone(int b, int n) {
    const auto& lines = geometry(b).stones[static_cast<std::size_t>(n - 1)].lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string l = line(b, n, static_cast<int>(k + 1));
      scene().set(l, rt::Table{{prop::x, lines[k].picture.x}, {prop::y, lines[k].picture.y}});
      scene().attach(l, stone(b, n));
    }
  }
  // The counterpart of linesOnStone: the offsets turn back into field coordinates and the lines
  // return to their container. Both halves are needed, since the same numbers mean another place
  // under another parent.
  void linesOnBoard(int b, int n, pf::Vec2 at) {
    const auto& lines = geometry(b).stones[static_cast<std::size_t>(n - 1)].lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string l = line(b, n, static_cast<int>(k + 1));
      scene().set(
          l, rt::Table{{prop::x, at.x + lines[k].picture.x}, {prop::y, at.y + lines[k].picture.y}});
      scene().attach(l, lineContainer(b));
    }
  }
  void secondWave() {
    scene().set(kLight, rt::Table{{prop::sequence, kSecondWave}, {prop::frame, 0}});
  }
  // Opacity is left alone, so the callers fade the board in themselves.
  void showBoard(int b) {
    for (const auto& c : {stoneContainer(b), lineContainer(b)})
      scene().set(c, rt::Table{{prop::visible, true}, {prop::active, true}});
    scene().setProp(stoneContainer(b), prop::input, true);
  }

  // ---- play ----
  void checkLine(int picked = 0);
  void startDrag(int n);
  void dropStone(int n);
  void passToBoard2();

  // Per board, stone and line: lit since the last check. Memory only: a level load starts dark.
  std::vector<std::vector<bool>> lit_[kBoards];
  // Up from the solving of board 1 until its stones have faded out; while it is up, notSolved must
  // not release the lock.
  bool passing_ = false;
  bool closedAtSkip_ = false;
};

void MgDeactivation::checkLine(int picked) {
  const int b = current();
  Positions at = saved();
  // The held stone is judged at the pointer, in a local copy, so its saved place stays untouched
  // for the drop rules.
  if (picked >= 1) at[static_cast<std::size_t>(picked - 1)] = ctx_.pf.pointer.position();
  const auto connected = connections(b, at);
  auto& lit = lit_[b - 1];
  lit.resize(connected.size());
  bool lightened = false;
  for (std::size_t a = 0; a < connected.size(); ++a) {
    lit[a].resize(connected[a].size(), false);
    for (std::size_t k = 0; k < connected[a].size(); ++k) {
      const std::string g = glow(b, static_cast<int>(a + 1), static_cast<int>(k + 1));
      // A won board's glows are gone with it: nothing lights there.
      if (!scene().exists(g)) continue;
      if (connected[a][k]) {
        // A line that stays connected is passed over, so repeated checks neither restart its glow
        // nor sound again.
        if (lit[a][k]) continue;
        lit[a][k] = true;
        scene().setProp(g, prop::visible, true);
        kit::playFree(ctx_, g);
        lightened = true;
      } else {
        // Going dark also rewinds the glow to frame 0 and drops the flag, so the next contact
        // counts as new.
        lit[a][k] = false;
        ctx_.pf.anim.stopSequence(g);
        scene().set(g, rt::Table{{prop::visible, false}, {prop::frame, 0}});
      }
    }
  }
  // One sound per check, however many lines lit up together.
  if (lightened) playSfx(ctx_, "aud_aud_mg_deactivation_click_divide");
}

void MgDeactivation::startDrag(int n) {
  const int b = current();
  showHighlight(n, true);
  // The lines are hung on the stone before the stone moves to the drag layer, so they travel with
  // it.
  linesOnStone(b, n);
  playSfx(ctx_, "aud_mg_deactivation_click");
  scene().attach(stone(b, n), kDragLayer);
  checkLine(n);
}

void MgDeactivation::dropStone(int n) {
  const int b = current();
  const std::string s = stone(b, n);
  const pf::ObjectProps* p = scene().get(s);
  const pf::Vec2 dragged = p ? pf::Vec2{p->x, p->y} : ctx_.pf.pointer.position();
  // The drop is judged before storeStone runs, because the rules compare against the positions
  // from before the pick-up.
  const Drop d = drop(b, n, ctx_.pf.pointer.position(), dragged, saved());
  if (d.crowded) showHighlight(n, false);
  scene().set(s, rt::Table{{prop::x, d.at.x}, {prop::y, d.at.y}});
  storeStone(n, d.at);
  linesOnBoard(b, n, d.at);
  playSfx(ctx_, "aud_mg_deactivation_unclick");
  scene().attach(s, stoneContainer(b));
  // The lines are checked before the win: solving board 1 switches the saved board to 2, and a
  // check made after that would no longer light board 1's last link.
  checkLine();
  checkWin();
}

void MgDeactivation::passToBoard2() {
  // Raised before anything else, so that the notSolved of this same win check leaves the lock in
  // place.
  passing_ = true;
  lock(true);
  // The board number changes before the positions are stored and before the animation starts, so
  // from here on current() means board 2. That is why board 1's highlights and containers are
  // named by number below.
  setBoard(2);
  hideHighlights(1);
  store(startPositions(2));
  playSfx(ctx_, "aud_aud_mg_deactivation_click_win_anim");
  auto keep = self<MgDeactivation>();
  kit::chain(ctx_, {kit::play(kLight, scene().getProp(kLight, prop::sequence).toString())}, [keep] {
    Context& c = keep->ctx_;
    kit::chain(c, {kit::fade(lineContainer(1), 1, 0, kPassFadeOut)}, [keep] {
      for (const auto& o : {stoneContainer(1), lineContainer(1)})
        keep->scene().set(o, rt::Table{{prop::opacity, 0}, {prop::input, false}});
    });
    // The two fades run side by side and the stones' one carries the handover: the lock opens,
    // board 2 is shown and faded in, and its lines are checked.
    kit::chain(c, {kit::fade(stoneContainer(1), 1, 0, kPassFadeOut)}, [keep] {
      keep->passing_ = false;
      keep->lock(false);
      keep->showBoard(2);
      keep->secondWave();
      for (const auto& o : {stoneContainer(2), lineContainer(2)})
        kit::start(keep->ctx_, kit::fade(o, 0, 1, kPassFadeIn));
      keep->checkLine();
    });
  });
}

// The light plays out first, then input goes off and both containers fade; winEnd runs when the
// stones' fade ends, and the lines' fade of equal length is not waited for.
void MgDeactivation::afterWin(std::function<void()> winEnd) {
  playSfx(ctx_, "aud_aud_mg_deactivation_click_win_anim");
  auto keep = self<MgDeactivation>();
  kit::chain(ctx_, {kit::play(kLight, scene().getProp(kLight, prop::sequence).toString())},
             [keep, winEnd = std::move(winEnd)] {
               for (const auto& o : {stoneContainer(2), lineContainer(2)})
                 keep->scene().setProp(o, prop::input, false);
               kit::start(keep->ctx_, kit::fade(lineContainer(2), 1, 0, kPassFadeOut));
               kit::chain(keep->ctx_, {kit::fade(stoneContainer(2), 1, 0, kPassFadeOut)}, winEnd);
             });
}

void MgDeactivation::reset() {
  const int b = current();
  // Both lists are taken before the loop, which overwrites the saved positions stone by stone.
  const Positions at = saved(), starts = startPositions(b);
  auto keep = self<MgDeactivation>();
  for (int n = 1; n <= count(b); ++n) {
    const pf::Vec2 from = at[static_cast<std::size_t>(n - 1)];
    const pf::Vec2 to = starts[static_cast<std::size_t>(n - 1)];
    // A stone already at its start neither glides nor takes the lock, so resetting an untouched
    // board changes nothing.
    if (from == to) continue;
    lock(true);
    linesOnStone(b, n);
    // Every glide lasts kReturn whatever its distance, with the lines riding on the stone; on
    // arrival they go back to the board. The callback uses the b captured here.
    kit::chain(ctx_,
               {kit::track(stone(b, n), "position",
                           {{0, 0, {from.x, from.y}}, {kReturn, 0, {to.x, to.y}}})},
               [keep, b, n, to] {
                 keep->linesOnBoard(b, n, to);
                 keep->lock(false);
               });
    // The start is saved at once while the stone is still gliding, so the check below already
    // judges the lines by where it will end.
    storeStone(n, to);
    checkLine();
  }
}

void MgDeactivation::skip() {
  lock(true);
  if (auto e = entry()) e->set("skip", 1);
  // The time-passing end sees the game as skipped; the win that follows leaves them out.
  closingSteps();
  closedAtSkip_ = true;
  // The board on show is noted before the number changes to 2, since the fades below must act on
  // that one.
  const int from = current();
  setBoard(2);
  auto keep = self<MgDeactivation>();
  kit::start(ctx_, kit::fade(stoneContainer(from), 1, 0, kPassFadeOut));
  kit::chain(ctx_, {kit::fade(lineContainer(from), 1, 0, kPassFadeOut)}, [keep] {
    const auto& finish = finishPositions();
    // The state already names board 2 by now, so all nine finish positions are stored and read
    // back at that length.
    keep->store(finish);
    for (int n = 1; n <= count(2); ++n) {
      const pf::Vec2 at = finish[static_cast<std::size_t>(n - 1)];
      keep->scene().set(stone(2, n), rt::Table{{prop::x, at.x}, {prop::y, at.y}});
      // Besides placing the lines this attaches them to board 2's container, which place() would
      // not do.
      keep->linesOnBoard(2, n, at);
    }
    keep->scene().remove(stoneContainer(1));
    keep->scene().remove(lineContainer(1));
    keep->showBoard(2);
    keep->secondWave();
    keep->checkLine();
    kit::start(keep->ctx_, kit::fade(lineContainer(2), 0, 1, kPassFadeIn));
    // The win check waits for the fade-in. The stored offsets are the solved ones exactly, so
    // solved() answers yes.
    kit::chain(keep->ctx_, {kit::fade(stoneContainer(2), 0, 1, kPassFadeIn)},
               [keep] { keep->checkWin(); });
  });
}

}  // namespace

}  // namespace level3::deactivation

void registerMgDeactivation(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::deactivation::MgDeactivation>(ctx, assetPath, name);
}

}  // namespace qv
