#include "support/scene_standin.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "levels/common/room_kit/room_kit.h"
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "support/playthrough.h"

namespace qv::test {

std::vector<std::string> sceneStandInProblems(Harness& h, const hoframe::Config& config,
                                              const std::vector<std::string>& named) {
  std::vector<std::string> problems;
  for (const auto& o : named)
    if (!h.hp.scene().exists(o)) problems.push_back("missing " + o);
  const kit::RoomView scene(kit::RoomDecl{.room = "ho_" + config.stem});
  for (auto& p : kit::checkStandIn(h.game.ctx(), scene, {})) problems.push_back(std::move(p));
  const kit::RoomView win(hoframe::winDeclaration(config));
  for (auto& p : kit::checkStandIn(h.game.ctx(), win, {})) problems.push_back(std::move(p));
  return problems;
}

std::string layoutRoot(const std::string& assetPath) {
  std::ifstream in(pf::headless::Options{}.assets_root + "/" + assetPath + ".json");
  if (!in) return "";
  // Parsing is told not to throw: malformed text gives a value that is no object, and so "" like a
  // missing file or a root that is not a string.
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  return doc.is_object() && doc.contains("root") && doc["root"].is_string()
             ? doc["root"].get<std::string>()
             : "";
}

std::vector<std::string> pressesBeforeTheirPart(const std::string& level,
                                                const std::vector<std::string>& exempt) {
  HarnessOptions o;
  o.build.collectors = true;
  Harness h(o);
  h.startLevel(level);
  const std::vector<std::string> order = listedEvents(h);
  std::vector<std::string> out;
  // An exempt name is looked for with a space on both sides, so "obj_door" does not excuse
  // "obj_door_2". It must therefore stand inside the problem's text, not at its very start or end.
  for (const auto& room : kit::declaredRooms(h.game.ctx()))
    for (const auto& p : kit::checkPressesAtEntry(h.game.ctx(), room->view(), order))
      if (std::none_of(exempt.begin(), exempt.end(), [&p](const std::string& o) {
            return p.find(" " + o + " ") != std::string::npos;
          }))
        out.push_back(p);
  // unique() removes only neighbouring repeats, so the sort has to come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> findsUncounted(const std::string& level) {
  HarnessOptions o;
  o.build.collectors = true;
  Harness h(o);
  h.startLevel(level);
  std::vector<std::string> out;
  const auto rooms = rt::getPath(h.rt.global("game"), {"map_rooms"}).table();
  // Reported as a problem, because an empty list would read as every room agreeing.
  if (!rooms) return {"no map records"};
  for (const auto& [key, record] : rooms->entries()) {
    const std::string room = key.toString();
    if (!h.hp.scene().exists(room)) continue;
    // A find is a stem followed by digits alone: "obj_bonus_3" counts, while "obj_bonus_3_glow"
    // and a bare "obj_bonus_" do not.
    long long held = 0;
    for (const auto& name : h.hp.scene().subtree(room))
      for (const char* stem : {"obj_bonus_", "spr_col_eye_", "spr_col_figurine_"})
        if (name.starts_with(stem) && name.size() > std::string_view(stem).size() &&
            name.find_first_not_of("0123456789", std::string_view(stem).size()) ==
                std::string::npos)
          ++held;
    // The fallback of -1 can never equal `held`, so a record without a number there is reported
    // even for a room with no finds.
    const long long counted = record.get(5).integer(-1);
    if (held != counted)
      out.push_back(room + ": " + std::to_string(held) + " held, " + std::to_string(counted) +
                    " counted");
  }
  // Makes the result independent of the order in which the table gives its entries.
  std::sort(out.begin(), out.end());
  return out;
}

void emptyRoom(Harness& g, const std::string& name, const std::string& assetPath) {
  g.module(assetPath, name, [&g, name](rt::Table& t) {
    // Init runs after emptyRoom has returned, so the name is captured by value; the harness is
    // held by reference and must outlive the module. The name goes into the JSON text unescaped,
    // so it may hold no quotes or backslashes.
    t.set("Init", rt::fn(name + ".Init", [&g, name](const rt::Args&) {
            pf::headless::loadLayoutText(
                g.hp.scene(),
                R"({"root": ")" + name + R"(", "kind": "group", "parent": "rooms_hub"})", name,
                g.pf.log);
            return rt::Value();
          }));
  });
}

}  // namespace qv::test
