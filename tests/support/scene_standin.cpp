#include "support/scene_standin.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "levels/common/room_kit/room_kit.h"
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"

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
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  return doc.is_object() && doc.contains("root") && doc["root"].is_string()
             ? doc["root"].get<std::string>()
             : "";
}

}  // namespace qv::test
