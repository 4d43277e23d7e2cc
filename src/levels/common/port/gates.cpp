// Room gates glow on touch screens instead of showing a hover highlight. One list per chapter
// says which gate's highlight glows whenever its room is entered; rooms light more gates as their
// ways open. The lists live on `port` as rows {room, focus object, lit flag} and are rebuilt at
// every load, so the progress replay lights the gates again room by room.
#include "levels/common/port/port.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::port {

namespace {

rt::Value nothing() {
  return {};
}

struct GateRow {
  const char* room;
  const char* focus;
  int lit;
};

const GateRow kChapter1[] = {
    {"ho_exhibits", "grm_exhibits_showroom_focus", 0},
    {"ho_lookintopast", "grm_lookintopast_arthursstudy_focus", 0},
    {"ho_opposition", "grm_opposition_alley_focus", 0},
    {"ho_ritual", "grm_ritual_subway_focus", 0},
    {"mg_connections", "grm_connections_arthursstudy_focus", 0},
    {"mg_figurines", "grm_figurines_neargallery_focus", 0},
    {"mg_onmap", "grm_onmap_neargallery_focus", 0},
    {"rm_alley", "grm_alley_parkinglot_focus", 1},
    {"rm_arthursstudy", "grm_arthursstudy_parkinglot_focus", 1},
    {"rm_guardsroom", "grm_guardsroom_showroom_focus", 0},
    {"rm_guardsroom", "grm_guardsroom_subway_focus", 1},
    {"rm_neargallery", "grm_neargallery_subway_focus", 0},
    {"rm_neargallery", "grm_neargallery_parkinglot_focus", 1},
    {"rm_parkinglot", "grm_parkinglot_alley_focus", 0},
    {"rm_parkinglot", "grm_parkinglot_arthursstudy_focus", 0},
    {"rm_showroom", "grm_showroom_guardsroom_focus", 1},
    {"rm_subway", "grm_subway_guardsroom_focus", 0},
    {"rm_subway", "grm_subway_neargallery_focus", 1},
};

const GateRow kChapter2[] = {
    {"ho_gettingready", "grm_gettingready_subway2_focus", 0},
    {"ho_isaacsstory", "grm_isaacsstory_isaacsroom_focus", 0},
    {"ho_lvl2onmap", "grm_lvl2onmap_isaacsroom_focus", 0},
    {"ho_snacks", "grm_snacks_party_focus", 0},
    {"mg_helping", "grm_helping_subway2_focus", 0},
    {"mg_stainedglass", "grm_stainedglass_ridezovsstudy_focus", 0},
    {"mg_videogame", "grm_videogame_lounge_focus", 0},
    {"rm_ridezovsstudy", "grm_ridezovsstudy_galleryhall_focus", 1},
    {"rm_galleryhall", "grm_galleryhall_ridezovsstudy_focus", 0},
    {"rm_galleryhall", "grm_galleryhall_isaacsroom_focus", 0},
    {"rm_galleryhall", "grm_galleryhall_party_focus", 1},
    {"rm_isaacsroom", "grm_isaacsroom_galleryhall_focus", 1},
    {"rm_lounge", "grm_lounge_party_focus", 1},
    {"rm_party", "grm_party_lounge_focus", 0},
    {"rm_party", "grm_party_galleryhall_focus", 0},
};

const GateRow kChapter3[] = {
    {"ho_doors", "grm_doors_lvl3ruins_focus", 0},
    {"ho_intrap", "grm_intrap_plateau_focus", 0},
    {"ho_travelnotes", "grm_travelnotes_catacombs_focus", 0},
    {"mg_amuletcharging", "grm_amuletcharging_catacombs_focus", 0},
    {"mg_cardgame", "grm_cardgame_firecircle_focus", 0},
    {"mg_deactivation", "grm_deactivation_plateau_focus", 0},
    {"mg_lvl3ritual", "grm_lvl3ritual_sanctuary_focus", 0},
    {"rm_catacombs", "grm_catacombs_lvl3ruins_focus", 0},
    {"rm_desert", "grm_desert_plateau_focus", 0},
    {"rm_firecircle", "grm_firecircle_lvl3ruins_focus", 1},
    {"rm_lvl3ruins", "grm_lvl3ruins_sanctuary_focus", 0},
    {"rm_lvl3ruins", "grm_lvl3ruins_firecircle_focus", 0},
    {"rm_lvl3ruins", "grm_lvl3ruins_catacombs_focus", 1},
    {"rm_plateau", "grm_plateau_desert_focus", 1},
    {"rm_sanctuary", "grm_sanctuary_lvl3ruins_focus", 1},
};

const GateRow kChapter4[] = {
    {"ho_intravelingbag", "grm_intravelingbag_lvl4parkinglot_focus", 0},
    {"ho_lvl4exhibit", "grm_lvl4exhibit_cave_focus", 0},
    {"ho_observation", "grm_observation_arthurslab_focus", 0},
    {"ho_ricksbag", "grm_ricksbag_lvl4plateau_focus", 0},
    {"mg_onedge", "grm_onedge_lvl4desert_focus", 0},
    {"mg_passtrap", "grm_passtrap_lvl4ruins_focus", 0},
    {"mg_recording", "grm_recording_lvl4arthursstudy_focus", 0},
    {"rm_arthurslab", "grm_arthurslab_lvl4arthursstudy_focus", 1},
    {"rm_cave", "grm_cave_lvl4desert_focus", 1},
    {"rm_lvl4arthursstudy", "grm_lvl4arthursstudy_lvl4parkinglot_focus", 1},
    {"rm_lvl4desert", "grm_lvl4desert_lvl4plateau_focus", 0},
    {"rm_lvl4desert", "grm_lvl4desert_cave_focus", 0},
    {"rm_lvl4parkinglot", "grm_lvl4parkinglot_lvl4arthursstudy_focus", 0},
    {"rm_lvl4plateau", "grm_lvl4plateau_lvl4desert_focus", 1},
    {"rm_zedizasdesk", "grm_zedizasdesk_lvl4parkinglot_focus", 0},
};

// Positions in a row.
constexpr int kRoom = 1, kFocus = 2, kLit = 3;

template <std::size_t N>
rt::TablePtr gateList(const GateRow (&rows)[N]) {
  auto list = rt::newTable();
  for (const auto& r : rows) list->push(rt::newList({r.room, r.focus, r.lit}));
  return list;
}

// The list of the current track's chapter, by the chapter name's last character; a track that
// never loaded a chapter holds "level" and counts as chapter 1. Null without a current track.
rt::TablePtr currentList(Context& ctx) {
  auto record = savedState(ctx);
  const rt::Value type = record ? record->get("currentprogress") : rt::Value();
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
      ctx.pf.scene.set(focus, rt::Table{{"active", true}, {"visible", true}});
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
    const double a = ctx.pf.scene.getProp(name, "opacity").num();
    ctx.pf.anim.animate(name, pf::Channel::Opacity, twoKeys(0.1, 0, {a}, 0, {0}), false, {});
  }
}

}  // namespace

void installGates(rt::Table& port, Context& ctx) {
  port.set("list_gates_1", gateList(kChapter1));
  port.set("list_gates_2", gateList(kChapter2));
  port.set("list_gates_3", gateList(kChapter3));
  port.set("list_gates_4", gateList(kChapter4));
  op(port, "port", "GetCurListGates", [&ctx](const rt::Args&) {
    auto list = currentList(ctx);
    return list ? rt::Value(list) : nothing();
  });
  op(port, "port", "GrmLightOn", [&ctx](const rt::Args& a) {
    lightOnEntering(ctx, rt::arg(a, 0));
    return nothing();
  });
  op(port, "port", "GrmEventLightOn", [&ctx](const rt::Args& a) {
    lightOn(ctx, rt::arg(a, 0));
    return nothing();
  });
  op(port, "port", "GrmEventLightOff", [&ctx](const rt::Args& a) {
    lightOff(ctx, rt::arg(a, 0));
    return nothing();
  });
}

}  // namespace qv::port
