// Screen adaptations of the port: the notched-phone fixes, the pinch-zoom and multitouch switch,
// and the one-time enlargement of the intro and menu videos.
#include "levels/common/port/port.h"
#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/port.h"
#include "shared/room_util.h"

namespace qv::port {

namespace {

constexpr const char* kBottomBackground = "spr_bottom_background_ui";

// The strip under the interface that a notch would otherwise leave bare.
void fixUI(Context& ctx, PortState& st) {
  if (!notchedPhone(ctx) || st.bottomBackgroundCreated) return;
  st.bottomBackgroundCreated = true;
  auto& scene = ctx.pf.scene;
  if (scene.exists(kBottomBackground)) return;  // kept from an earlier level
  scene.create(kBottomBackground, pf::ObjKind::Sprite, pf::roots::kInterfaceHub);
  scene.set(kBottomBackground,
            rt::Table{{"x", 512},
                      {"y", 768 * 0.96 + 50 - 12},
                      {"depth", -20},
                      {prop::input, false},
                      {"resource", "assets/interface/resources/bottom_background"}});
}

// Bottom gates of the standard strip reach 20 pixels further up, clear of the home indicator.
void widenBottomGates(Context& ctx, const std::string& obj) {
  auto& scene = ctx.pf.scene;
  for (const auto& child : scene.children(obj)) {
    widenBottomGates(ctx, child);
    const pf::ObjectProps* p = scene.get(child);
    if (!p || objectPrefix(child) != "grm" || !p->hit || p->hit->w != 1024 || p->hit->h != 142)
      continue;
    scene.setProp(child, "hit",
                  rt::newTable({{"x", p->hit->x}, {"y", -162}, {"w", 1024}, {"h", 162}}));
  }
}

// Pinch zoom and multitouch are on only while a hidden-object scene is shown.
void scale(Context& ctx, const rt::Value& enable, const rt::Value& given) {
  std::string room = nameOrEmpty(given);
  if (room.empty()) room = nameOrEmpty(calls::common::currentRoom(ctx));
  if (room.empty()) room = "rm_intro";
  const bool on = enable == rt::Value(1) && objectPrefix(room) == "ho";
  ctx.pf.bus.send(pf::msg::kZoomSwitch, rt::newTable({{"zoom", on}}));
  ctx.pf.mobile.request("multitouch", {on});
}

// The first three characters of a scale's text: "1.333" and 1.333 both give "1.3".
std::string scaleText(const std::string& text) {
  return text.substr(0, 3);
}

// Each listed video still at its layout scale is doubled once, its draw offsets halved; a video
// doubled before no longer matches, so entering the room again changes nothing.
void videoResize(Context& ctx, const rt::Value& roomArg) {
  const std::string room = roomArg.toString();
  if (room.size() < 3) return;
  const std::string key = room.substr(3);
  auto port = table(ctx);
  auto list = port ? port->get("list_video_resize").table() : nullptr;
  if (!list) return;
  for (const auto& row : list->list()) {
    if (row.get("room") != rt::Value(key)) continue;
    auto videos = row.get("videos").table();
    if (!videos) return;
    auto& scene = ctx.pf.scene;
    for (const auto& video : videos->list()) {
      const std::string name = video.get(1).toString();
      const pf::ObjectProps* p = scene.exists(name) ? scene.get(name) : nullptr;
      if (!p || scaleText(rt::formatNumber(p->scale_x)) != scaleText(video.get(2).toString()))
        continue;
      rt::Table props{{"scale_x", p->scale_x * 2}, {"scale_y", p->scale_y * 2}};
      if (p->offset.x != 0) props.set("offset_x", p->offset.x / 2);
      if (p->offset.y != 0) props.set("offset_y", p->offset.y / 2);
      scene.set(name, props);
    }
    return;
  }
}

rt::Value videoRow(const char* room, std::initializer_list<std::pair<const char*, const char*>> v) {
  auto videos = rt::newTable();
  for (const auto& [name, scale] : v) videos->push(rt::newList({name, scale}));
  return rt::newTable({{"room", room}, {"videos", videos}});
}

}  // namespace

void installScreen(rt::Table& port, const std::shared_ptr<PortState>& st, Context& ctx) {
  const rt::Binder op(port, "port");
  op("checkIphoneX", [&ctx] { return rt::Value(notchedPhone(ctx)); });
  op("fixUI", [&ctx, st] { fixUI(ctx, *st); });
  op("checkGrmInput", [&ctx](const rt::Value& room) { widenBottomGates(ctx, room.toString()); });
  op("fixGrmInput", [&ctx](const rt::Value& room) {
    if (notchedPhone(ctx)) calls::port::checkGrmInput(ctx, room);
  });
  op("Scale",
     [&ctx](const rt::Value& enable, const rt::Value& given) { scale(ctx, enable, given); });

  // Rows by room name without its "rm_"; the scale is the layout's, as text.
  port.set("list_video_resize", rt::newList({videoRow("intro", {{"vid_intro_logo_music_water", "1"},
                                                                {"vid_intro_video", "1.333"}}),
                                             videoRow("menu", {{"vid_menu_water", "1"}})}));
  op("VideoResizeInRoom", [&ctx](const rt::Value& room) { videoResize(ctx, room); });
}

}  // namespace qv::port
