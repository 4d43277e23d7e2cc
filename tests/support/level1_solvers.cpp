/*
 * Works out the console lines that bring a puzzle of the chapter one step nearer its win. Each
 * factory answers a closure that the player calls again while the puzzle stays unsolved; at each
 * call it reads the saved board afresh, compares it with the module's own solution data and
 * answers the lines for the first thing still out of place. An empty answer means that there is
 * nothing to do now, be it a finished board, an object not yet taking input or a game still busy.
 * Progress is therefore kept in the saved state, except in the figurines solver, which carries a
 * counter between calls. `addLevel1Solvers` ties the closures to the places and events they serve.
 */
#include "support/level1_solvers.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string_view>

#include "levels/level1/ho_exhibits/ho_exhibits.h"
#include "levels/level1/mg_connections/boards.h"
#include "levels/level1/mg_figurines/board.h"
#include "levels/level1/mg_onmap/mg_onmap.h"
#include "levels/level1/rm_guardsroom/monitors.h"
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "levels/level1/rm_guardsroom/vendingmachine.h"
#include "levels/level1/rm_subway/oldcarriage.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

// The scene's pictures are numbered from 1, so the loops over these two counts run from 1 up to
// and including them.
constexpr int kClues = 10;
constexpr int kPairs = 5;

std::string at(pf::Vec2 p) {
  return rt::formatNumber(p.x) + " " + rt::formatNumber(p.y);
}

// A press on the picture, a first short move that starts the drag, the move to the drop point
// and the release there, as a hand does it.
std::vector<std::string> dragLines(pf::Vec2 from, pf::Vec2 to) {
  // With a start of (100, 200) the short move goes to (105, 180), whatever direction the drop
  // point lies in.
  return {"press " + at(from), "move " + at({from.x + 5, from.y - 20}), "move " + at(to),
          "release"};
}

// Gives the whole entry where `savedBoard` gives its `state` alone, for puzzles that keep more
// beside it. Null when no track is current or the event has no table there.
rt::TablePtr savedEntry(Harness& h, const std::string& event) {
  auto track = currentTrack(savedState(h.game.ctx()));
  return track ? track->get(event).table() : nullptr;
}

// A missing list reads as 0 at every index, like an entry that holds no number, so callers can
// compare without a null check. Indexes start at 1.
int listAt(const rt::TablePtr& list, int i) {
  return list ? static_cast<int>(list->get(i).integer(0)) : 0;
}

std::string num(int n) {
  return std::to_string(n);
}

// Existence is asked first, so the other two questions are put only about an object the scene has.
bool takesInput(Harness& h, const std::string& object) {
  return h.pf.scene.exists(object) && h.pf.scene.isShown(object) &&
         h.pf.scene.getProp(object, "input").truthy();
}

// A null list holds nothing, so a board not saved yet reads as one with no entries.
bool inList(const rt::TablePtr& list, double value) {
  if (!list) return false;
  for (const rt::Value& v : list->list())
    if (v.isNumber() && v.num() == value) return true;
  return false;
}

// The object on screen that a control of the minigame's layout answers for: the first that
// takes input whose release calls it.
std::string controlObject(Harness& h, const std::string& module, const figurines::Click& c) {
  // The match is on the handler's text: the module's name, a dot and the control's code must equal
  // it exactly.
  const std::string code = module + "." + c.code();
  for (const std::string& o : h.hp.scene().subtree(module))
    if (h.hp.scene().handler(o, pf::PointerEvent::Up).toString() == code && takesInput(h, o))
      return o;
  // The empty name tells the caller that the control cannot be clicked at present.
  return "";
}

// A missing record and a field that is no string both read as "", which then fails the comparisons
// with "use" or a scene's name.
std::string hintField(Harness& h, const std::string& event, const char* field) {
  const rt::Value v = rt::getPath(h.rt.global("game"), {"hint", event, field});
  return v.isString() ? v.str() : "";
}

}  // namespace

HintPlayer::Solver connectionsSolver() {
  return [](Harness& h) -> std::vector<std::string> {
    auto saved = savedBoard(h, "win_connections");
    // Before anything is saved the board is taken to stand as the module starts it.
    const connections::Model m =
        saved ? connections::readState(*saved) : connections::startingModel();
    const int s = m.current;
    const auto& g = connections::board(s);
    const auto& p = m.boards[static_cast<std::size_t>(s) - 1];
    for (int card = 1; card <= g.cards(); ++card) {
      const int column = g.solutionColumn(card);
      // Column 0 marks a card the solution has no column for. For the others the right column is
      // enough, whichever slot they lie in, so a card is not moved again within its column.
      if (column == 0 || p.columnHolding(card) == column) continue;
      const auto& slots = p.slots[static_cast<std::size_t>(column) - 1];
      const auto& solved = g.solution[static_cast<std::size_t>(column) - 1];
      // The size of the column, one past its last slot, stands for "no slot found" in both loops
      // below.
      std::size_t slot = slots.size();
      // With slots {7, 0, 0} and the solution {4, 9, 7}, card 9 finds its own slot 1 free. Card 4
      // finds slot 0 taken, and the second loop gives it slot 1, the first free one.
      for (std::size_t i = 0; i < solved.size() && i < slots.size(); ++i)
        if (solved[i] == card && slots[i] == 0) slot = i;
      for (std::size_t i = 0; i < slots.size() && slot == slots.size(); ++i)
        if (slots[i] == 0) slot = i;
      // A full column leaves nowhere to drop the card, so the call ends with no lines instead of
      // indexing past the slots.
      if (slot == slots.size()) return {};
      // A card in no column is picked up at its pool position, any other at the slot that holds
      // it. Columns and slots are numbered from 1, the layout's vectors from 0.
      const int held = p.columnHolding(card);
      const pf::Vec2 from = held == 0 ? g.pool[static_cast<std::size_t>(card) - 1]
                                      : g.slots[static_cast<std::size_t>(held) - 1]
                                               [static_cast<std::size_t>(p.slotHolding(card)) - 1];
      return dragLines(from, g.slots[static_cast<std::size_t>(column) - 1][slot]);
    }
    return {};
  };
}

HintPlayer::Solver lookIntoPastSolver() {
  return [](Harness& h) -> std::vector<std::string> {
    auto entry = savedEntry(h, "win_lookintopast");
    if (!entry) return {};
    auto stage = entry->get("stage").table();
    // The stage is the first element of its own list and counts as 1 when it is absent.
    const int s = stage ? static_cast<int>(stage->get(1).integer(1)) : 1;
    auto state = entry->get("state").table();
    // The `state` table holds one list per stage under the stage's number. Null is passed on for
    // `listAt` to read as zeros.
    auto list = [&state](int which) { return state ? state->get(which).table() : nullptr; };
    auto& pointer = h.hp.pointer();
    auto drag = [&pointer](const std::string& picture,
                           const std::string& slot) -> std::vector<std::string> {
      // Both centres must be known before a press is sent; otherwise the drag is left out whole.
      const auto from = pointer.centreOf(picture), to = pointer.centreOf(slot);
      if (!from || !to) return {};
      return dragLines(*from, *to);
    };
    // The clues in their numbers' order; the pairs are then completed in theirs.
    if (s == 1)
      for (int n = 1; n <= kClues; ++n) {
        const std::string clue = "spr_lookintopast_clue" + num(n);
        // A 1 in the list marks a clue as found. Clues that are not in the scene or take no input
        // are passed over for the next number.
        if (listAt(list(1), n) != 1 && h.pf.scene.exists(clue) &&
            h.pf.scene.getProp(clue, "input").truthy())
          return {"click " + clue};
      }
    // The evidence slots show the pairs' texts in the order the pairs were completed: the card
    // of the pair found i-th belongs in slot i.
    if (s == 2) {
      auto order = entry->get("found_order").table();
      for (int i = 1; i <= kPairs; ++i) {
        // If the found order begins 3, 1, then slot 1 wants card 3 and slot 2 wants card 1. A
        // position not filled yet reads as 0 and is skipped by the test on `k`.
        const int k = listAt(order, i);
        if (k >= 1 && listAt(list(2), k) != i)
          return drag("spr_lookintopast_connection" + num(k),
                      "spr_lookintopast_evidence_" + num(i));
      }
    }
    // Each event has its own place on the timeline.
    if (s == 3)
      for (int k = 1; k <= kPairs; ++k)
        if (listAt(list(3), k) != k)
          return drag("spr_lookintopast_event" + num(k), "obj_lookintopast_event_" + num(k));
    return {};
  };
}

HintPlayer::Solver passwordNoteTake() {
  return [](Harness& h) -> std::vector<std::string> {
    const std::string note = "spr_connections_notewithpassword";
    if (!h.pf.scene.exists(note) || !h.pf.scene.isShown(note) ||
        !h.pf.scene.getProp(note, "input").truthy())
      return {};
    // The first click only brings the note up to be read; the next takes it.
    if (h.pf.scene.getProp(note, "scale_x").num(1) < 1) return {"click " + note, "click " + note};
    // A note without a `scale_x` counts as full size and gets the single click.
    return {"click " + note};
  };
}

HintPlayer::Solver onMapSolver() {
  return [](Harness& h) -> std::vector<std::string> {
    auto saved = savedBoard(h, "win_onmap");
    std::string problem;
    const onmap::Model m = saved ? onmap::readState(*saved, problem) : onmap::startingModel();
    const auto way = onmap::skippedPath();
    // A path that left the solution is wiped by the game itself; the player waits for that.
    if (m.path.size() >= way.size() || !std::equal(m.path.begin(), m.path.end(), way.begin()))
      return {};
    // With three tiles of the path saved, this is `way[3]`, the fourth tile. The length test above
    // keeps the index in range, and it also stops `std::equal` from reading past the end of `way`.
    return {"click " + onmap::tileName(way[m.path.size()])};
  };
}

namespace {

// The arrow to press first on a shortest way from the dials' values to a solving set, searched
// through the arrows' own moves; 0 when no press leads there.
int firstArrowTowardsSolved(const subway::Values& from) {
  // Breadth-first search: `first` holds, for each set of values reached, the arrow that began the
  // way there, and serves as the visited set too. The start has 0, so 0 is also the answer when it
  // solves the stage already.
  std::map<subway::Values, int> first{{from, 0}};
  std::deque<subway::Values> queue{from};
  while (!queue.empty()) {
    const subway::Values v = queue.front();
    queue.pop_front();
    // Sets leave the queue in order of presses needed, so the first solving one lies on a shortest
    // way.
    if (subway::stageSolves(3, v)) return first[v];
    for (int arrow = 1; arrow <= 3; ++arrow) {
      subway::Values next = v;
      // One arrow may turn several dials; all its moves together make one press and one new set.
      for (const auto& m : subway::arrowMoves(arrow)) {
        auto& dial = next[static_cast<std::size_t>(m.dial - 1)];
        dial = subway::turnDial(m.dial, dial, m.by);
      }
      // From the start the arrow itself is recorded, further on the one inherited: pressing 2 and
      // then 1 leads to a set recorded under 2. `emplace` refuses a set seen before, so none is
      // queued twice.
      if (first.emplace(next, first[v] == 0 ? arrow : first[v]).second) queue.push_back(next);
    }
  }
  return 0;
}

}  // namespace

HintPlayer::Solver oldCarriageSolver() {
  return [](Harness& h) -> std::vector<std::string> {
    auto board = savedBoard(h, subway::kOldcarriageWin);
    auto list = board ? board->get(1).table() : nullptr;
    if (!list) return {};
    const int stage = static_cast<int>(board->get(2).integer(1));
    subway::Values v;
    for (const rt::Value& x : list->list()) v.push_back(static_cast<int>(x.integer(0)));
    // The saved list must be as long as the stage's own, as the loops below index the solved
    // values by it.
    if (v.size() != subway::stageStart(stage).size()) return {};
    const subway::Values solved = subway::stageSolved(stage);
    if (stage == 1)
      for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != solved[i]) return {"click anm_oldcarriage_switch" + num(int(i) + 1)};
    // A slider is pressed, moved along its track by the distance between its slot and the
    // solved one, and released there.
    if (stage == 2)
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == solved[i]) continue;
        const int n = static_cast<int>(i) + 1;
        const auto& slots = subway::track(n).slots;
        const auto from = h.hp.pointer().centreOf("obj_oldcarriage_minigame_2_" + num(n));
        if (!from) return {};
        // With slots at x 100, 160 and 220, a slider in slot 3 that belongs in slot 1 moves by 100
        // - 220 = -120, its y unchanged.
        const double dx = slots[static_cast<std::size_t>(solved[i] - 1)].x -
                          slots[static_cast<std::size_t>(v[i] - 1)].x;
        return {"press " + at(*from), "move " + at({from->x + dx, from->y}), "release"};
      }
    if (stage == 3) {
      // Searched anew at each call from the dials as saved, so no planned way has to be remembered
      // between presses.
      const int arrow = firstArrowTowardsSolved(v);
      if (arrow != 0) return {"click obj_oldcarriage_minigame_3_arrow_" + num(arrow)};
    }
    if (stage == 4 && !subway::stageSolves(4, v)) return {"click obj_oldcarriage_minigame_4_1"};
    return {};
  };
}

HintPlayer::Solver vendingMachineSolver() {
  return [](Harness& h) -> std::vector<std::string> {
    const auto entered = savedBoard(h, guards::kVendingWin);
    for (int b : guards::kVendingCode) {
      const std::string button = guards::keypadButton(b);
      // Before the first entry is saved `inList` finds nothing, and the search starts at the head
      // of the code.
      if (!inList(entered, b) && takesInput(h, button)) return {"click " + button};
    }
    return {};
  };
}

HintPlayer::Solver monitorsSolver() {
  return [](Harness& h) -> std::vector<std::string> {
    const auto cameras = savedBoard(h, guards::kMonitorsWin);
    if (!cameras) return {};
    for (int i = 1; i <= guards::kCameras; ++i) {
      const std::string button = "spr_monitors_camera" + num(i) + "_button";
      // An entry missing from the list counts as a camera still on.
      if (cameras->get(i).num(1) != 0 && takesInput(h, button)) return {"click " + button};
    }
    return {};
  };
}

HintPlayer::Solver figurinesSolver() {
  constexpr const char* kGame = "mg_figurines";
  // The selected hand is not saved, so the solution is followed from the first click on.
  auto next = std::make_shared<std::size_t>(0);
  return [next](Harness& h) -> std::vector<std::string> {
    const auto saved = savedBoard(h, "win_figurines");
    // No saved board or one equal to the start means that the clicks made so far no longer count.
    if (!saved || figurines::readBoard(*saved) == figurines::startingBoard()) *next = 0;
    const auto& clicks = figurines::solution();
    std::vector<std::string> lines;
    // A hand's selection changes nothing saved: it goes with the click that uses it.
    for (std::size_t k = *next; k < clicks.size(); ++k) {
      const std::string object = controlObject(h, kGame, clicks[k]);
      // The counter has not moved on for this batch, so a later call tries the same clicks again.
      if (object.empty()) return {};
      lines.push_back("click " + object);
      if (std::string_view(clicks[k].control) != "ClickHand") {
        *next = k + 1;
        return lines;
      }
    }
    return {};
  };
}

HintPlayer::Solver exhibitsSolver() {
  constexpr const char* kScene = "ho_exhibits";
  return [](Harness& h) -> std::vector<std::string> {
    if (auto names = h.rt.global("game").get("progress_names").table())
      for (const rt::Value& n : names->list()) {
        const std::string event = n.isString() ? n.str() : "";
        // Picks the hints of type "use" set in this scene whose event is still open; their records
        // name both the object and where it goes.
        if (hintField(h, event, "type") != "use" || hintField(h, event, "zz") != kScene ||
            h.rt.call("cmn", "IsEventDone", {event}).truthy())
          continue;
        const std::string item = hintField(h, event, "inv_obj");
        if (takesInput(h, item)) return {"drag " + item + " " + hintField(h, event, "use_place")};
      }
    const auto placed = savedBoard(h, "win_exhibits");
    auto& pointer = h.hp.pointer();
    for (int i = 1; i <= exhibits::kPieces; ++i) {
      const std::string picture = "spr_exhibits_puzzle_part" + num(i);
      // The centre is hit-tested because a piece can exist while something else lies over it; a
      // press there would reach that other object.
      const auto from = pointer.centreOf(picture);
      // The pieces wait behind the secret door until the exhibits are all found.
      if ((placed && placed->get(i).num(0) == 1) || !from ||
          pointer.objectAt(from->x, from->y) != picture)
        continue;
      // Pictures count from 1 and the table from 0: part 1 has its target in `kPiece[0]`.
      const exhibits::Piece& p = exhibits::kPiece[i - 1];
      return dragLines(*from, {p.targetX, p.targetY});
    }
    return {};
  };
}

std::vector<std::string> answerArthursSecondDialogue(Harness& h) {
  constexpr const char* kArea = "obj_arthursstudy_dialog_arthur2_pic";
  // No lines while the area takes no input lets the player go on to the hint.
  if (!takesInput(h, kArea)) return {};
  return {std::string("click ") + kArea};
}

// The keys are of two kinds: places such as `mg_connections`, and events such as
// `get_notewithpassword` and the wins of the vending machine and the monitors.
void addLevel1Solvers(HintPlayer& player) {
  player.answer(answerArthursSecondDialogue);
  player.solver("mg_connections", connectionsSolver());
  player.solver("get_notewithpassword", passwordNoteTake());
  player.solver("ho_lookintopast", lookIntoPastSolver());
  player.solver("mg_onmap", onMapSolver());
  player.solver(subway::kOldcarriage, oldCarriageSolver());
  player.solver(guards::kVendingWin, vendingMachineSolver());
  player.solver(guards::kMonitorsWin, monitorsSolver());
  player.solver("mg_figurines", figurinesSolver());
  player.solver("ho_exhibits", exhibitsSolver());
}

}  // namespace qv::test
