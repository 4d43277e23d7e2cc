// The answers to the HUD's puzzle buttons (info, reset, skip) and the map button. The three
// puzzle buttons are on screen only while a puzzle is played, so each acts on the puzzle on
// screen: an open zone's, else an open close-up's, else the minigame room itself.
#include "levels/common/common_impl/ho_flow.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/room.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr double kCentreX = 512, kCentreY = 384;

std::string chapterDigit(const rt::TablePtr& track) {
  const rt::Value chapter = trackCommon(track) ? trackCommon(track)->get("chapter") : rt::Value();
  const std::string level = chapter.isString() ? chapter.str() : "";
  return level.empty() ? "" : level.substr(level.size() - 1);
}

// The play-mode gate: casual and advanced may skip, custom when its switch allows it.
bool skipAllowed(const rt::TablePtr& record) {
  const long long mode = savedGameMode(record).integer(0);
  return mode == 0 || mode == 1 || (mode == 3 && customOffers(record, "use_skip"));
}

void callPuzzle(Context& ctx, const char* op, const char* what) {
  const PuzzleOnScreen p = puzzleOnScreen(ctx);
  const rt::Value f = p.target.get(op);
  if (f.isFunction())
    ctx.rt.runHandler(f);
  else
    ctx.pf.log.write(std::string("common_impl.") + what + ": '" + rt::excerpt(p.label) +
                     "' has no " + op + "; nothing is done");
}

void buttonInfo(Context& ctx) {
  const PuzzleOnScreen p = puzzleOnScreen(ctx);
  std::string name = p.infoName;
  const auto record = savedState(ctx);
  const rt::Value stage = rt::getPath(rt::Value(currentTrack(record)), {p.entry, "stage"});
  if (!stage.isNil()) name += "_" + stage.toString();
  calls::interface::dialogShow(ctx, "info_" + name, kCentreX, kCentreY);
}

void buttonSkip(Context& ctx, bool ready) {
  if (!skipAllowed(savedState(ctx))) {
    calls::interface::dialogShow(ctx, "skp_hardcore", kCentreX, kCentreY);
    return;
  }
  if (!ready) {
    calls::interface::dialogShow(ctx, "skip_not_ready", kCentreX, kCentreY);
    return;
  }
  calls::common::dialogWindowShow(ctx, "common", "skip_confirmation");
}

}  // namespace

bool zoneHoldsAPuzzle(Context& ctx, const std::string& zone) {
  auto track = progressTrack(savedState(ctx), currentProgressType(ctx));
  return track && track->get("win_" + hoflow::stemOf(zone)).isTable();
}

PuzzleOnScreen puzzleOnScreen(Context& ctx) {
  PuzzleOnScreen p;
  const std::string room = nameOrEmpty(calls::room::current(ctx));
  const rt::Value roomModule = ctx.rt.global(room);
  const std::string complex = calls::interface::currentComplexInv(ctx);
  const std::string zone = nameOrEmpty(calls::common::currentSubRoom(ctx));
  if (calls::common::isInSubRoom(ctx) && (complex.empty() || zoneHoldsAPuzzle(ctx, zone))) {
    p.target = roomModule.get(zone);
    // A zone defined on its own is a module of its name.
    if (!p.target.isTable()) p.target = ctx.rt.global(zone);
    p.label = room + "." + zone;
    p.infoName = hoflow::stemOf(zone);
    p.entry = "win_" + p.infoName;
  } else if (!complex.empty()) {
    const std::string inventory =
        "inventory" + chapterDigit(progressTrack(savedState(ctx), currentProgressType(ctx)));
    const std::string member = hoflow::stemOf(complex);  // "complex_<item>"
    p.target = ctx.rt.global(inventory).get(member);
    p.label = inventory + "." + member;
    p.infoName = member;
    p.entry = "win_" + hoflow::stemOf(member);
  } else {
    p.target = roomModule;
    p.label = room;
    p.infoName = hoflow::stemOf(room);
    p.entry = "win_" + p.infoName;
  }
  return p;
}

void installImplButtons(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("ButtonInfo_Click", [&ctx] { buttonInfo(ctx); });
  op("ButtonReset_Click", [&ctx] { callPuzzle(ctx, "Reset", "ButtonReset_Click"); });
  op("ButtonSkip_Click", [&ctx](rt::Flag ready) { buttonSkip(ctx, ready); });
  op("ButtonMap_Click", [&ctx] { calls::interface::mapShow(ctx); });
}

}  // namespace qv
