// What a room shows, as one line per object, for comparing a played room with a replayed one.
#include "support/scene_state.h"

#include <algorithm>

#include "platform/headless/scene_store.h"

namespace qv::test {

namespace {

// `name` must be an object the scene holds, since what `peek` returns is used unchecked; both
// calls below pass names taken from `subtree`. Every field is printed, so two lines are equal only
// when all of them agree.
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
  // Stays 1 when the current sequence is not among the object's sequences, so such an object
  // prints frame 0 at most. With a sequence of 10 frames, a stored frame of 12 prints as 9 and a
  // stored 4 stays 4.
  int frames = 1;
  for (const auto& [seq, fs] : p->sequences)
    if (seq == p->sequence) frames = fs.frames;
  line += " sequence=" + p->sequence + " frame=" + std::to_string(std::min(p->frame, frames - 1));
  line += " text=" + p->text;
  for (int ev = 0; ev < 7; ++ev)
    line += " h" + std::to_string(ev) + "=" + p->handlers[ev].toString();
  return line;
}

}  // namespace

std::vector<std::string> subtreeState(Harness& h, const std::string& root,
                                      const std::vector<std::string>& zones) {
  auto& scene = h.hp.scene();
  std::vector<std::string> out;
  // Objects inside a zone are held back here and added by the zone loop below, which keeps them
  // from being listed twice.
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

std::vector<std::string> inventoryItems(Harness& h) {
  std::vector<std::string> out;
  // A result that is no table gives an empty list. Each entry must itself be a table, because its
  // `name` is read without a check.
  auto list = h.rt.call("int_inventory", "GetInvObjects").table();
  if (list)
    list->forEach([&](const rt::Value&, const rt::Value& e) {
      out.push_back(e.table()->get("name").toString());
    });
  return out;
}

// Compares by membership, so order and repeats do not count: {a, a} against {a} gives nothing. An
// object that changed appears twice, once per side: "x opacity=1" against "x opacity=0" gives a
// "live: " line and a "replay: " line.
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
