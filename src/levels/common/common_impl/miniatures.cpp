// Small operations of `common_impl` for the menu, the rooms and the tutorial pages: the hook that
// starts a chapter, rooms' miniature pictures, location marks, the endless two-picture loop of
// a morphing bonus object, the play-time counter, three tutorial pages that lead to the
// achievements and collectables rooms, and the cursor choice that respects the game mode.
#include "levels/common/common_impl/services.h"
#include "platform/names.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/widgets.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Binds script operations into the `common_impl` table, most of them thin wrappers that work on
// the saved record, fetched again at each call. The location operations share one checked lookup
// of a chapter's marks. The morph loop is a ring of three steps, each handing the next one to an
// animation as its end callback, and the play-time counter keeps going by arming its own timer
// again. State outlives a call only in the saved record, the script tables and the scene's objects
// and timers.
constexpr const char* kGameTimeTimer = "tmr_common_game_time";
constexpr int kChapters = 4;

// ---- location marks ----

// The record of chapter `level` (1 to 4) in `open_locations`; null when the level is no chapter
// or the field is missing and `create` is off.
rt::TablePtr locations(Context& ctx, const rt::Value& level, bool create, const char* op) {
  const double n = level.num(0);
  // The last test refuses fractions: 2.5 lies within 1 to 4 but differs from its whole number, so
  // it is logged and answered with null.
  if (n < 1 || n > kChapters || n != static_cast<double>(level.integer(0))) {
    ctx.pf.log.write(std::string("common_impl.") + op + ": '" + rt::excerpt(level.toString()) +
                     "' is no chapter 1 to 4; nothing done");
    return nullptr;
  }
  auto record = savedState(ctx);
  if (!record) return nullptr;
  auto all = openLocations(record);
  // Only a caller that marks a place may build the field. All four chapter tables are made at
  // once, so that the position in the list is the chapter number.
  if (!all && create) {
    all = rt::newTable();
    for (int i = 0; i < kChapters; ++i) all->push(rt::newTable());
    setOpenLocations(record, all);
  }
  if (!all) return nullptr;
  auto chapter = all->get(n).table();
  // A list that exists may still lack this chapter's table; it is filled in here without touching
  // the other chapters' marks.
  if (!chapter && create) {
    chapter = rt::newTable();
    all->set(n, chapter);
  }
  return chapter;
}

// ---- morph loop ----
// Picture 1 shows for 5 s, cross-fades in 0.3 s to picture 2, which shows until 5 s after its
// fade began, and cross-fades back: a 10.3 s cycle.

struct Morph {
  std::string first, second;
};

// Each pair is {seconds from the start, opacity}, so {0.3, 1} means fully visible after 0.3 s.
std::vector<pf::Key> opacityKeys(std::initializer_list<std::pair<double, double>> keys) {
  std::vector<pf::Key> out;
  for (auto [time, value] : keys) out.push_back({time, 0, {value}});
  return out;
}

// Declared ahead because the steps form a ring: hold leads to cross, cross to back, and back to
// hold again.
void morphHold(Context& ctx, const Morph& m);

// The callback keeps its own copy of `m`, since the caller's Morph is gone when the animation
// ends. `ctx` is held by reference and must outlive the loop.
rt::Value step(const std::string& name, Context& ctx, const Morph& m,
               void (*next)(Context&, const Morph&)) {
  return rt::Value(rt::bind(name, [&ctx, m, next] { next(ctx, m); }));
}

void morphBack(Context& ctx, const Morph& m) {
  ctx.pf.anim.animate(m.second, pf::Channel::Opacity, opacityKeys({{0, 1}, {0.3, 0}}), false, {});
  // Both fades last 0.3 s, so one end callback is enough; a second one would start the loop twice.
  ctx.pf.anim.animate(m.first, pf::Channel::Opacity, opacityKeys({{0, 0}, {0.3, 1}}), false,
                      step("common_impl.morph.hold", ctx, m, morphHold));
}

void morphCross(Context& ctx, const Morph& m) {
  // The last key holds picture 2 at full opacity from 0.3 s to 5 s, so it stands alone for 4.7 s
  // before the fade back begins.
  ctx.pf.anim.animate(m.second, pf::Channel::Opacity, opacityKeys({{0, 0}, {0.3, 1}, {5, 1}}),
                      false, step("common_impl.morph.back", ctx, m, morphBack));
  ctx.pf.anim.animate(m.first, pf::Channel::Opacity, opacityKeys({{0, 1}, {0.3, 0}}), false, {});
}

void morphHold(Context& ctx, const Morph& m) {
  auto& scene = ctx.pf.scene;
  // Sets the starting state outright, because on the first round nothing has faded yet and either
  // picture may have any opacity.
  scene.setProp(m.first, prop::opacity, 1);
  scene.setProp(m.second, prop::opacity, 0);
  ctx.pf.anim.stop(m.second, pf::Channel::Opacity);
  // Going from 1 to 1 changes nothing on screen: the animation serves as a 5 s wait whose end
  // starts the cross-fade.
  ctx.pf.anim.animate(m.first, pf::Channel::Opacity, opacityKeys({{0, 1}, {5, 1}}), false,
                      step("common_impl.morph.cross", ctx, m, morphCross));
}

void animMorphObject(Context& ctx, const rt::Value& num) {
  const std::string base = "spr_bonus_" + num.toString();
  // A `num` that prints as 3 gives the pictures spr_bonus_3_1 and spr_bonus_3_2.
  const Morph m{base + "_1", base + "_2"};
  if (!ctx.pf.scene.exists(m.first) || !ctx.pf.scene.exists(m.second)) {
    ctx.pf.log.write("[debug] common_impl.AnimMorphObject: the bonus object " +
                     rt::excerpt(num.toString()) + " has no two pictures here; nothing animated");
    return;
  }
  // Rooms start the loop at every opening: the running one goes first, or loops would pile up.
  ctx.pf.anim.stop(m.first, pf::Channel::Opacity);
  // Both pictures must be stopped: the callback to the next step hangs on picture 1 during the
  // hold and the fade back, but on picture 2 during the cross step.
  ctx.pf.anim.stop(m.second, pf::Channel::Opacity);
  morphHold(ctx, m);
}

// ---- play time ----

void countGameTime(Context& ctx, int progress) {
  // The count rises on the call itself, before the timer runs: a counter at 0 shows 1 at once and
  // 2 a second later. If the table is missing, nothing is added but the timer is still armed.
  if (auto counts = gameTime(savedState(ctx)))
    counts->set(progress, counts->get(progress).num(0) + 1);
  // The end trigger calls this function again with the same `progress`, which makes a one-second
  // timer into an endless count.
  ctx.pf.scene.set(
      kGameTimeTimer,
      rt::Table{{"seconds", 1},
                {"end_trigger", rt::bind("common_impl.CountGameTime",
                                         [&ctx, progress] { countGameTime(ctx, progress); })}});
  ctx.pf.timers.play(kGameTimeTimer);
}

void startCountGameTime(Context& ctx, const rt::Value& progress) {
  if (!gameTime(savedState(ctx))) return;
  if (progress != rt::Value(1) && progress != rt::Value(2)) {
    ctx.pf.log.write("common_impl.StartCountGameTime: '" + rt::excerpt(progress.toString()) +
                     "' is no play-time counter (1 or 2); nothing counted");
    return;
  }
  auto& scene = ctx.pf.scene;
  // A timer left from an earlier start is attached to the group again instead of being created a
  // second time under the same name.
  const bool placed = scene.exists(kGameTimeTimer)
                          ? scene.attach(kGameTimeTimer, "cmn_timers")
                          : scene.create(kGameTimeTimer, pf::ObjKind::Timer, "cmn_timers");
  if (!placed) {
    ctx.pf.log.write("common_impl.StartCountGameTime: no framework timer group; nothing counted");
    return;
  }
  countGameTime(ctx, static_cast<int>(progress.integer()));
}

// ---- tutorial pages ----

void tutorialToExtras(Context& ctx, void (*go)(Context&), bool clearPage) {
  // Raised before the click and the departure, so that whatever those calls run already finds it
  // true. Both pages that come here raise it, the collectables one too.
  if (auto impl = ctx.rt.module("common_impl")) impl->set("go_acievements", true);
  calls::common_impl::tutorialClick(ctx, "empty");
  go(ctx);
  // Comes after the click and the departure, so the empty page name is what remains even if those
  // calls wrote `current`.
  if (clearPage)
    if (auto tutorial = rt::getPath(ctx.rt.global("common_impl"), {"tutorial"}).table())
      tutorial->set("current", "");
  const rt::Value busy = ctx.rt.global("int_achiev").get("busy_panel");
  for (int panel = 1; panel <= 3; ++panel)
    if (busy.get(panel) == rt::Value(1)) calls::widgets::achievMouseLeave(ctx, panel);
}

// ---- cursor ----

void showCursor(Context& ctx, const rt::Value& cursor) {
  const auto record = savedState(ctx);
  const rt::Value mode = savedGameMode(record);
  // Hardcore, and custom without action cursors, keep the plain arrow.
  const bool plain = mode == rt::Value(2) ||
                     (mode == rt::Value(3) && customGameMode(record, "icon") == rt::Value(0));
  const rt::Value shown = plain ? ctx.rt.global("CURSOR_DEFAULT") : cursor;
  // Tested after the choice, so a missing CURSOR_DEFAULT is caught as well as a bad argument.
  if (!shown.isNumber()) {
    ctx.pf.log.write("common_impl.ShowCursor: '" + rt::excerpt(shown.toString()) +
                     "' is no cursor number");
    return;
  }
  ctx.pf.cursors.set(static_cast<int>(shown.integer()));
}

}  // namespace

void installImplMiniatures(rt::Table& impl, CommonImplState&, Context& ctx) {
  impl.set("go_acievements", false);
  const rt::Binder op(impl, "common_impl");
  // Plays no animation of its own; the handler passed in is run directly.
  op("MenuMorph", [&ctx](const rt::Value& handler) { ctx.rt.runHandler(handler); });
  op("ChangeRoomMiniback", [&ctx](const rt::Value& room, const rt::Value& num) {
    auto minibacks = roomsMinibacks(savedState(ctx));
    if (!minibacks || !room.isString()) return;
    minibacks->set(room, num.isNil() ? rt::Value(false) : num);
  });
  op("MenuOpenLocation", [&ctx](const rt::Value& place, const rt::Value& level) {
    if (auto chapter = locations(ctx, level, true, "MenuOpenLocation")) chapter->set(place, true);
  });
  // Closing never creates tables, and it writes false only over a mark that is set, so a place
  // that was never opened gains no entry.
  op("MenuCloseLocation", [&ctx](const rt::Value& place, const rt::Value& level) {
    auto chapter = locations(ctx, level, false, "MenuCloseLocation");
    if (chapter && chapter->get(place).truthy()) chapter->set(place, false);
  });
  // Only a stored true counts as open; a bad level, a missing table or a missing mark all answer
  // false.
  op("MenuCheckLocation", [&ctx](const rt::Value& place, const rt::Value& level) {
    auto chapter = locations(ctx, level, false, "MenuCheckLocation");
    return rt::Value(chapter && chapter->get(place) == rt::Value(true));
  });
  op("AnimMorphObject", [&ctx](const rt::Value& obj) { animMorphObject(ctx, obj); });
  op("StartCountGameTime", [&ctx](const rt::Value& on) { startCountGameTime(ctx, on); });
  struct TutorialPage {
    const char* op;
    void (*go)(Context&);  // the achievement strip leaving for the room
    bool clearPage;
  };
  // Inside the loop `op` is the operation's name and hides the binder above, so the function is
  // bound by hand with the full name. `go` and `clearPage` are copied into the callback because
  // the loop's variables end with each round.
  for (auto [op, go, clearPage] :
       {TutorialPage{"Tutorial11_Click", calls::widgets::achievGotoAchievements, true},
        TutorialPage{"Tutorial15_Click", calls::widgets::achievGotoCollectable, false}})
    impl.set(op, rt::bind(std::string("common_impl.") + op, [&ctx, go = go, clearPage = clearPage] {
               tutorialToExtras(ctx, go, clearPage);
             }));
  op("Tutorial14_Click", [&ctx] { calls::common_impl::tutorialClick(ctx, "empty"); });
  op("ShowCursor", [&ctx](const rt::Value& show) { showCursor(ctx, show); });
}

}  // namespace qv
