// The hints of a hidden-object scene whose panels have nothing to point at: the scene's next
// action from its own list, and in a pair stage the two places of one pair at once.
#include "levels/common/common_impl/hints.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/cheater.h"
#include "shared/calls/cmn.h"
#include "shared/common/common.h"

namespace qv::hints {

namespace {

// Picks what to point at from lists kept by the scene and the game table, and leaves the drawing
// to showPlace or to the step functions. If the search finds nothing to show, the automatic
// player's pending hint press is cleared here.
void nothingShown(Context& ctx) {
  if (calls::cheater::autobotRunning(ctx)) calls::cheater::clearAutobotHintPress(ctx);
}

void noObjects(Context& ctx) {
  const std::string scene = roomOnScreen(ctx);
  auto actions = moduleField(ctx, scene, "ho_hint_progress_names").table();
  if (actions)
    for (const rt::Value& event : actions->list()) {
      // The list order decides: the first event not yet done gets the hint and the loop ends
      // there, so one call gives one step.
      if (!event.isString() || calls::cmn::isEventDone(ctx, event)) continue;
      if (!field(record(ctx, event.str()), "zz").empty())
        checkRoomState(ctx, event.str(), scene);
      else
        checkHintType(ctx, event.str());
      return;
    }
  nothingShown(ctx);
}

bool usable(Context& ctx, const rt::Value& object) {
  auto& scene = ctx.pf.scene;
  // Existing is not enough: an object whose input is off does not qualify, and doubleHint needs
  // both halves of a pair to pass.
  return object.isString() && scene.exists(object.str()) &&
         scene.getProp(object.str(), prop::input).truthy();
}

}  // namespace

void doubleHint(Context& ctx) {
  const std::string scene = roomOnScreen(ctx);
  const std::string stem = objectName(scene).value_or("");
  auto pairs = rt::getPath(ctx.rt.global("game"), {stem, "double_hint"}).table();
  if (!pairs || pairs->length() == 0) {
    nothingShown(ctx);
    return;
  }
  const auto& list = pairs->list();
  const rt::Value selected = moduleField(ctx, scene, "changed_name").get(1);
  // With one object already selected only its partner is shown: for the pair (a, b), selecting b
  // points at a.
  if (selected.isString() && !selected.str().empty()) {
    for (const rt::Value& pair : list) {
      if (pair.get(1) == selected) return showPlace(ctx, pair.get(2));
      if (pair.get(2) == selected) return showPlace(ctx, pair.get(1));
    }
    return;
  }
  const auto n = static_cast<long long>(list.size());
  // Starts at a random pair and wraps round, so each pair is tried at most once: with 3 pairs and
  // a start at 3 the order is 3, 1, 2.
  long long i = ctx.rt.random().range(1, n);
  for (long long r = n; r > 0; --r) {
    const rt::Value& pair = list[static_cast<std::size_t>(i - 1)];
    if (usable(ctx, pair.get(1)) && usable(ctx, pair.get(2))) {
      showPlace(ctx, pair.get(1));
      // The second comet needs the double-hint slot, as the first has just taken the normal one,
      // and is silent so the sound plays once. A pair naming the same object twice gets a single
      // comet.
      if (pair.get(2) != pair.get(1)) showPlace(ctx, pair.get(2), "", true, true);
      return;
    }
    i = i == n ? 1 : i + 1;
  }
  nothingShown(ctx);
}

}  // namespace qv::hints

namespace qv {

void installImplHintFallback(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("HoHint_NoObjects", [&ctx] { hints::noObjects(ctx); });
  op("HoDoubleHintShow", [&ctx] { hints::doubleHint(ctx); });
}

}  // namespace qv
