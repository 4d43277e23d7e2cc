/*
 * Turns what a running game shows and has saved into lists of text lines, and compares the lists
 * taken before and after the game is rebuilt from its profile. Each reading asks the game or the
 * saved record and writes one line per thing, with table values passed through `canonical`.
 * `rebuiltDifferences` drives the check: it brings the game to rest, reads it, reloads, makes sure
 * the same room is up and reads again.
 */
#include "support/live_replay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {

// The ordered form keeps the keys as written; parsing its text into plain `json` sorts them, so b
// before a comes out as a before b. A value that cannot be converted gives its error in angle
// brackets.
std::string canonical(const rt::Value& v) {
  nlohmann::ordered_json out;
  std::string err;
  if (!rt::toJson(v, out, err)) return "<" + err + ">";
  return nlohmann::json::parse(out.dump()).dump();
}

std::vector<std::string> roomState(Harness& h, const std::string& root,
                                   const std::vector<std::string>& zones) {
  return subtreeState(h, root, zones);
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
  // Sorted because the order of a table's entries says nothing about the rooms and may differ in a
  // rebuilt game.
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
      // The record is copied without the timer, since erasing the key in place would change the
      // profile itself.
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

std::vector<std::string> rebuiltDifferences(
    std::unique_ptr<Harness>& h, const std::function<std::vector<std::string>(Harness&)>& state,
    const std::function<void()>& reload, const std::string& compared) {
  // Run before both readings, so that neither holds a hover effect or a movement the other lacks.
  // `h` is captured by reference and finds the new game after `reload` has replaced it.
  auto still = [&h] {
    h->hp.pointer().move(512, 20);
    settle(*h);
  };
  still();
  const std::vector<std::string> live = state(*h);
  // The space after the name keeps a longer name from matching: "rm_a" does not accept a line of
  // "rm_ab". Without this test two empty readings would pass as equal.
  if (std::none_of(live.begin(), live.end(),
                   [&compared](const std::string& l) { return l.rfind(compared + " ", 0) == 0; }))
    return {"nothing compared: no line for " + compared};
  const std::string room = h->rt.call("room", "GetCurrent").toString();
  reload();
  const std::string again = h->rt.call("room", "GetCurrent").toString();
  // Another room would make nearly every line differ, so the rooms are named instead.
  if (again != room) return {"resumed in " + again + ", not in " + room};
  still();
  return differences(live, state(*h));
}

}  // namespace qv::test
