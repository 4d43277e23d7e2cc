/*
 * Runs a puzzle's life inside a zone or directly in a room: publishing its controls, answering the
 * zone's hooks, binding its saved board and deciding when to draw or judge it. A room calls
 * `install`, then `host`, then `load`; drawing and judging follow from the opening hooks. Both
 * depend on the win event's done flag and on the `ready` event or the `active` flags. The
 * remaining helpers read, trim or restart the board and keep the skip mark that decides whether a
 * win counts as unskipped.
 */
#include "levels/common/room_kit/zone_puzzle.h"

#include <map>

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::kit {

void keyHover(Context& ctx, const std::string& focus, bool enter) {
  setCursor(ctx, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (!ctx.pf.scene.exists(focus)) return;
  // The fade starts from the present opacity, so crossing the key quickly causes no jump. At 0.4,
  // entering takes 0.6 x 0.3 = 0.18 s and leaving 0.4 x 0.3 = 0.12 s.
  const double a = ctx.pf.scene.getProp(focus, prop::opacity).num(0);
  // A picture half faded in fades out in half the time.
  const double d = enter ? (1 - a) * 0.3 : a * 0.3;
  // The picture already stands at its target, so there is nothing to animate.
  if (d <= 0) return;
  start(ctx, track(focus, prop::opacity, {{0, 2, {a}}, {d, 2, {enter ? 1.0 : 0.0}}}));
}

ZonePuzzle::ZonePuzzle(Context& ctx, ZonePuzzleConfig config)
    : EventFrame(ctx, config.event), ctx_(ctx), config_(std::move(config)) {}

void ZonePuzzle::install(rt::Table& module) {
  // An explicit table name wins over the zone's. With both empty, no table is made and the
  // controls go straight into the module.
  const std::string& name = config_.table.empty() ? config_.zone : config_.table;
  // A board in the room with no table of its own answers under the room's own names, which
  // the room's layout calls.
  rt::TablePtr t;
  if (!name.empty()) {
    t = rt::newTable();
    module.set(name, t);
  }
  // `shared_from_this` needs the puzzle to be owned by a shared pointer already, so `install`
  // cannot be called from a constructor.
  const rt::Binder op(t ? *t : module, name.empty() ? config_.room : config_.room + "." + name,
                      shared_from_this());
  installControls(op);
  if (!config_.resetAndSkip) return;
  op("Reset", [this] { reset(); });
  op("Skip", [this] { skip(); });
}

ZoneHooks ZonePuzzle::host(ZoneHooks zone) {
  zone.on(hook::kPreOpen, [this] { preOpen(); })
      .on(hook::kOpen, [this] { open(); })
      .on(hook::kPreClose, [this] { preClose(); })
      .on(hook::kClose, [this] { close(); });
  attach();
  return zone;
}

void ZonePuzzle::host() {
  attach();
}

namespace {
// A win's declaration reads nothing but its own function, so its view is worked out once and
// shared by the loads that host the puzzle again, as `sharedView` shares a room's.
const std::shared_ptr<const RoomView>& winView(RoomDecl (*winDecl)()) {
  // Keyed by the declaring function, so puzzles naming the same function share one view. Map
  // entries do not move when others are added, which keeps the returned reference valid.
  static auto& views = *new std::map<RoomDecl (*)(), std::shared_ptr<const RoomView>>();
  auto& view = views[winDecl];
  if (!view) view = std::make_shared<const RoomView>(winDecl());
  return view;
}
}  // namespace

void ZonePuzzle::attach() {
  init();
  if (config_.winDecl) {
    win_ = std::make_shared<Room>(ctx_, winView(config_.winDecl));
    win_->declare();
  }
}

ZoneHooks hostTogether(ZoneHooks zone, std::vector<std::shared_ptr<ZonePuzzle>> puzzles) {
  // The hooks hold the puzzles weakly, as the room module holds them.
  std::vector<std::weak_ptr<ZonePuzzle>> held(puzzles.begin(), puzzles.end());
  // Makes a hook that calls one share on the puzzles still alive, in the order given. Calling
  // through the member pointer still reaches a puzzle's override.
  const auto each = [held](void (ZonePuzzle::*share)()) {
    return [held, share] {
      for (const auto& w : held)
        if (auto p = w.lock()) (p.get()->*share)();
    };
  };
  zone.on(hook::kPreOpen, each(&ZonePuzzle::preOpen))
      .on(hook::kOpen,
          [held] {
            // The return ends the loop at the first puzzle in play, so the later ones are not
            // judged on this opening.
            for (const auto& w : held)
              if (auto p = w.lock(); p && p->inPlay()) return p->open();
          })
      .on(hook::kPreClose, each(&ZonePuzzle::preClose))
      .on(hook::kClose, each(&ZonePuzzle::close));
  for (const auto& p : puzzles) p->attach();
  return zone;
}

void ZonePuzzle::load() {
  const auto saved = entry();
  // Noted before `loadBoard` can put a fresh board in place. A missing entry or a nil state is a
  // new game and does not count as unreadable.
  unreadable_ = saved && !saved->get("state").isNil() && !saved->get("state").table();
  loadBoard([this](rt::Table& t) { startBoard(t); });
  repairBoard();
}

void ZonePuzzle::startBoard(rt::Table& b) {
  for (double v : config_.start) b.push(v);
  if (config_.freshUnskipped) markSkipped(false);
}

void ZonePuzzle::restartBoard(const std::string& why) {
  ctx_.pf.log.write("[warning] puzzle '" + config_.event + "': " + why);
  auto fresh = rt::newTable();
  startBoard(*fresh);
  storeBoard(fresh);
}

bool ZonePuzzle::inPlay() const {
  if (won()) return false;
  // Without a zone the `active` flags decide and `ready` is ignored; in a zone it is the other way
  // round, and an empty `ready` means never in play.
  if (config_.zone.empty()) return holds(ctx_, config_.active);
  return !config_.ready.empty() && calls::cmn::isEventDone(ctx_, config_.ready);
}

void ZonePuzzle::preOpen() {
  // A zone's board is drawn even before its `ready` event is done, although `open` will not judge
  // it yet.
  if (config_.zone.empty() ? inPlay() : !won()) drawScene();
}

void ZonePuzzle::open() {
  if (inPlay()) checkWin();
}

std::vector<int> ZonePuzzle::boardNumbers() const {
  std::vector<int> out;
  // Board entries count from 1. Fractions are cut off, and with no board the list comes back
  // empty.
  if (auto s = board())
    for (std::size_t i = 1; i <= s->length(); ++i)
      out.push_back(static_cast<int>(s->get(rt::Value(static_cast<double>(i))).num()));
  return out;
}

void ZonePuzzle::keepBeginningOf(std::span<const int> order, const std::string& dropped) {
  auto s = board();
  if (!s) return;
  // With order 3, 1, 2 and board 3, 1, 4, 2 the count stops at 2 and the last two entries go.
  // Entries beyond the length of `order` go as well. Removing from the end leaves the kept ones at
  // their places.
  std::size_t kept = 0;
  while (kept < s->length() && kept < order.size() &&
         s->get(rt::Value(static_cast<double>(kept + 1))) == rt::Value(order[kept]))
    ++kept;
  if (kept == s->length()) return;
  ctx_.pf.log.write("[warning] puzzle '" + config_.event + "': " + dropped);
  while (s->length() > kept) s->removeAt(s->length());
}

void ZonePuzzle::markSkipped(bool skipped) {
  if (auto e = entry()) e->set("skip", skipped ? 1 : 0);
}

void ZonePuzzle::countNoSkipWin() {
  auto e = entry();
  auto noSkip = noSkipGames(savedState(ctx_));
  // A missing entry counts as not skipped. An event already recorded returns here, so the
  // achievement is not checked twice for it.
  if (!noSkip || (e && e->get("skip").num(0) == 1) || noSkip->has(config_.event)) return;
  noSkip->set(config_.event, 1);
  calls::common_impl::checkAchiev(ctx_, "mg");
}

}  // namespace qv::kit
