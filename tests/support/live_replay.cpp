#include "support/live_replay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

std::string objectState(const pf::headless::HeadlessScene& scene, const std::string& name) {
  const pf::ObjectProps* p = scene.peek(name);
  std::string line = name + " parent=" + scene.parent(name);
  line += " opacity=" + rt::formatNumber(p->opacity);
  line += std::string(" visible=") + (p->visible ? "1" : "0");
  line += std::string(" active=") + (p->active ? "1" : "0");
  line += std::string(" input=") + (p->input ? "1" : "0");
  line += " tint=" + rt::formatNumber(p->tint.r) + "," + rt::formatNumber(p->tint.g) + "," +
          rt::formatNumber(p->tint.b);
  line += " depth=" + rt::formatNumber(p->depth);
  int frames = 1;
  for (const auto& [seq, fs] : p->sequences)
    if (seq == p->sequence) frames = fs.frames;
  line += " sequence=" + p->sequence + " frame=" + std::to_string(std::min(p->frame, frames - 1));
  line += " text=" + p->text;
  for (int ev = 0; ev < 7; ++ev)
    line += " h" + std::to_string(ev) + "=" + p->handlers[ev].toString();
  return line;
}

// A value as JSON with its keys sorted, so that two tables holding the same compare equal
// whatever order their keys were written in.
std::string canonical(const rt::Value& v) {
  nlohmann::ordered_json out;
  std::string err;
  if (!rt::toJson(v, out, err)) return "<" + err + ">";
  return nlohmann::json::parse(out.dump()).dump();
}

}  // namespace

std::vector<std::string> roomState(Harness& h, const std::string& root,
                                   const std::vector<std::string>& zones) {
  auto& scene = h.hp.scene();
  std::vector<std::string> out;
  for (const auto& name : scene.subtree(root)) {
    const bool inZone = std::any_of(zones.begin(), zones.end(),
                                    [&](const std::string& z) { return scene.isWithin(name, z); });
    if (!inZone && name != root) out.push_back(objectState(scene, name));
  }
  // The room's and a zone's own place, look and input belong to their transitions; what lies in
  // them is the room's.
  for (const auto& z : zones)
    for (const auto& name : scene.subtree(z))
      if (name != z) out.push_back(objectState(scene, name));
  return out;
}

std::vector<std::string> inventoryState(Harness& h) {
  std::vector<std::string> out;
  if (auto list = h.rt.call("int_inventory", "GetInvObjects").table())
    for (const auto& e : list->list())
      out.push_back("inventory " + e.get("name").toString() + " slot=" + e.get("pos").toString());
  return out;
}

std::vector<std::string> mapState(Harness& h) {
  std::vector<std::string> out;
  auto rooms = rt::getPath(h.rt.global("game"), {"map_rooms"}).table();
  if (!rooms) return out;
  for (const auto& [room, e] : rooms->entries())
    out.push_back("map " + room.toString() + " " + canonical(e));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> miniatureState(Harness& h) {
  std::vector<std::string> out;
  if (auto pictures = roomsMinibacks(h.pf.profiles.record()))
    for (const auto& [room, n] : pictures->entries())
      out.push_back("miniature " + room.toString() + " " + canonical(n));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> savedProgress(Harness& h) {
  std::vector<std::string> out;
  auto track = currentTrack(h.pf.profiles.record());
  if (!track) return out;
  for (const auto& [event, e] : track->entries()) {
    rt::Value kept = e;
    if (event == rt::Value("common") && e.isTable()) {
      auto copy = rt::newTable();
      for (const auto& [k, v] : e.table()->entries())
        if (k != rt::Value("hinttimer")) copy->set(k, v);
      kept = rt::Value(copy);
    }
    out.push_back("saved " + event.toString() + " " + canonical(kept));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> levelState(Harness& h, const std::string& root,
                                    const std::vector<std::string>& zones) {
  std::vector<std::string> out = roomState(h, root, zones);
  for (auto part : {inventoryState(h), mapState(h), miniatureState(h), savedProgress(h)})
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

std::vector<std::string> differences(const std::vector<std::string>& live,
                                     const std::vector<std::string>& replayed) {
  std::vector<std::string> out;
  for (const auto& l : live)
    if (std::find(replayed.begin(), replayed.end(), l) == replayed.end())
      out.push_back("live: " + l);
  for (const auto& r : replayed)
    if (std::find(live.begin(), live.end(), r) == live.end()) out.push_back("replay: " + r);
  return out;
}

}  // namespace qv::test
