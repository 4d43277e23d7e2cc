#include "support/scene_standin.h"

#include "levels/common/room_kit/room_kit.h"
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

}  // namespace qv::test
