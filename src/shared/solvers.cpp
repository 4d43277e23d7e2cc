/*
 * Keeps what each chapter registers, in the order it was added, and gives solvers their reading of
 * the game. Plain solvers and first answers are wrapped as makers, so they share a list type with
 * solvers made per player. The screen checks build on each other: reachable asks takesInput, which
 * asks inView, and the first failure ends the chain. savedBoard goes through savedEntry in the
 * same way.
 */
#include "shared/solvers.h"

#include <algorithm>

#include "shared/saved_state.h"

namespace qv::solve {

Moves dragAlong(pf::Vec2 from, pf::Vec2 to) {
  // A drag from (100, 200) first moves to (105, 180), then to the drop point.
  return {press(from), moveTo({from.x + 5, from.y - 20}), moveTo(to), release()};
}

void ChapterSolvers::solver(const std::string& key, Solver solve) {
  // Each make returns a copy of the registered solver, so state it holds by value is not carried
  // from one player to another.
  solverMadeEach(key, [solve = std::move(solve)] { return solve; });
}

void ChapterSolvers::solverMadeEach(const std::string& key, MakeSolver make) {
  // A key added twice keeps both entries, the earlier one first.
  solvers_.emplace_back(key, std::move(make));
}

void ChapterSolvers::answer(Solver first) {
  answers_.push_back([first = std::move(first)] { return first; });
}

void ChapterSolvers::dropPlace(const std::string& place, Drop where) {
  drops_.emplace_back(place, std::move(where));
}

void ChapterSolvers::background(std::string name) {
  background_.push_back(std::move(name));
}

bool Registry::isBackground(const std::string& name) const {
  return std::any_of(chapters_.begin(), chapters_.end(), [&name](const auto& c) {
    const auto& work = c.second.backgroundWork();
    return std::find(work.begin(), work.end(), name) != work.end();
  });
}

rt::TablePtr savedEntry(Context& ctx, const std::string& event) {
  auto record = savedState(ctx);
  if (!record) return nullptr;
  const rt::Value track = currentProgress(record);
  return rt::getPath(rt::Value(record), {"progress", track.isString() ? track.str() : "std", event})
      .table();
}

rt::TablePtr savedBoard(Context& ctx, const std::string& event) {
  auto entry = savedEntry(ctx, event);
  return entry ? entry->get("state").table() : nullptr;
}

bool inView(Context& ctx, const std::string& object) {
  auto& scene = ctx.pf.scene;
  if (!scene.exists(object) || !scene.isShown(object)) return false;
  for (std::string n = object; !n.empty(); n = scene.parent(n)) {
    const pf::ObjectProps* p = scene.get(n);
    if (!p || !p->visible || !p->active) return false;
    if (n != object && p->opacity <= 0) return false;
  }
  return true;
}

bool takesInput(Context& ctx, const std::string& object) {
  if (!inView(ctx, object)) return false;
  // A press reaches only what takes input with every ancestor, as the pointer tests it.
  for (std::string n = object; !n.empty(); n = ctx.pf.scene.parent(n))
    if (!ctx.pf.scene.get(n)->input) return false;
  return true;
}

bool reachable(Context& ctx, const std::string& object) {
  if (!takesInput(ctx, object)) return false;
  const auto at = ctx.pf.pointer.centreOf(object);
  return at && ctx.pf.pointer.objectAt(at->x, at->y) == object;
}

}  // namespace qv::solve
