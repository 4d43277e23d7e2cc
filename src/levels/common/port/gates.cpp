// Room gates glow on touch screens instead of showing a hover highlight. One list per chapter
// says which gate's highlight glows whenever its room is entered; rooms light more gates as their
// ways open. The lists live on `port` as rows {room, focus object, lit flag} and are rebuilt at
// every load from the chapters' tables, so the progress replay lights the gates again room by
// room.
#include "levels/common/port/port.h"
#include "platform/names.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::port {

namespace {

// Positions in a row.
constexpr int kRoom = 1, kFocus = 2, kLit = 3;

rt::TablePtr gateList(std::span<const GateRow> rows) {
  auto list = rt::newTable();
  for (const auto& r : rows) list->push(rt::newList({r.room, r.focus, r.lit}));
  return list;
}

// The list of the current track's chapter, by the chapter name's last character; a track that
// never loaded a chapter holds "level" and counts as chapter 1. Null without a current track.
rt::TablePtr currentList(Context& ctx) {
  auto record = savedState(ctx);
  const rt::Value type = currentProgress(record);
  if (type.isNil()) return nullptr;
  const std::string chapter =
      nameOrEmpty(rt::getPath(rt::Value(progressTrack(record, type)), {"common", "chapter"}));
  const char last = chapter.empty() ? '1' : chapter.back();
  const char n = last >= '2' && last <= '4' ? last : '1';
  auto port = table(ctx);
  return port ? port->get(std::string("list_gates_") + n).table() : nullptr;
}

// Rows of the current list, each as its table (so flags can be changed in place).
std::vector<rt::TablePtr> rows(Context& ctx) {
  std::vector<rt::TablePtr> out;
  if (auto list = currentList(ctx))
    for (const auto& row : list->list())
      if (auto t = row.table()) out.push_back(t);
  return out;
}

void clearHover(Context& ctx, const std::string& obj) {
  if (!ctx.pf.scene.exists(obj)) return;
  ctx.pf.scene.setHandler(obj, pf::PointerEvent::Enter, {});
  ctx.pf.scene.setHandler(obj, pf::PointerEvent::Leave, {});
}

// An endless opacity pulse with a period of its own, so the gates of a room never blink in step.
void pulse(Context& ctx, const std::string& focus) {
  const double d = 1.5 + ctx.rt.random().unit();
  ctx.pf.anim.animate(
      focus, pf::Channel::Opacity,
      {{0, 0, {0}}, {d / 2, 0, {1}}, {d, 0, {1}}, {1.5 * d, 0, {0}}, {1.8 * d, 0, {0}}}, true, {});
}

// The gate object itself is the focus object's name without "_focus".
std::string gateOf(const std::string& focus) {
  constexpr std::string_view suffix = "_focus";
  return focus.size() >= suffix.size() ? focus.substr(0, focus.size() - suffix.size()) : "";
}

void lightOnEntering(Context& ctx, const rt::Value& room) {
  for (const auto& row : rows(ctx)) {
    if (row->get(kRoom) != room) continue;
    const std::string focus = row->get(kFocus).toString();
    if (row->get(kLit) == rt::Value(1) && ctx.pf.scene.exists(focus)) {
      clearHover(ctx, focus);
      ctx.pf.scene.set(focus, rt::Table{{prop::active, true}, {prop::visible, true}});
      pulse(ctx, focus);
    }
    clearHover(ctx, gateOf(focus));
  }
}

void lightOn(Context& ctx, const rt::Value& focus) {
  for (const auto& row : rows(ctx)) {
    if (row->get(kFocus) != focus || row->get(kLit) == rt::Value(1)) continue;
    const std::string name = focus.toString();
    clearHover(ctx, name);
    ctx.pf.anim.stop(name, pf::Channel::Opacity);
    row->set(kLit, 1);
    if (ctx.pf.scene.exists(name)) pulse(ctx, name);
  }
}

void lightOff(Context& ctx, const rt::Value& focus) {
  for (const auto& row : rows(ctx)) {
    if (row->get(kFocus) != focus) continue;
    const std::string name = focus.toString();
    row->set(kLit, 0);
    clearHover(ctx, name);
    ctx.pf.anim.stop(name, pf::Channel::Opacity);
    if (!ctx.pf.scene.exists(name)) continue;
    const double a = ctx.pf.scene.getProp(name, prop::opacity).num();
    ctx.pf.anim.animate(name, pf::Channel::Opacity, twoKeys(0.1, 0, {a}, 0, {0}), false, {});
  }
}

}  // namespace

void installGates(rt::Table& port, const GateTables& tables, Context& ctx) {
  const rt::Binder op(port, "port");
  for (const auto& [chapter, rows] : tables)
    port.set("list_gates_" + std::to_string(chapter), gateList(rows));
  op("GetCurListGates", [&ctx] {
    auto list = currentList(ctx);
    return list ? rt::Value(list) : rt::Value();
  });
  op("GrmLightOn", [&ctx](const rt::Value& gate) { lightOnEntering(ctx, gate); });
  op("GrmEventLightOn", [&ctx](const rt::Value& gate) { lightOn(ctx, gate); });
  op("GrmEventLightOff", [&ctx](const rt::Value& gate) { lightOff(ctx, gate); });
}

}  // namespace qv::port
