/*
 * Builds the runtime, the platform on it, the context joining both and then the modules, each step
 * needing the one before. Launching, running code and closing all enter the game through the
 * clock's `dispatch`.
 */
#include "app/game.h"

#include <utility>

#include "app/framework.h"
#include "platform/headless/clock.h"
#include "platform/headless/profiles.h"
#include "platform/headless/services.h"
#include "platform/messages.h"

namespace qv::app {

Game::Game(pf::headless::Options opts, std::uint64_t seed) : seed_(seed) {
  rt_.setRandom(std::make_shared<rt::Random>(seed));
  hp_ = std::make_unique<pf::headless::HeadlessPlatform>(rt_, std::move(opts));
  ctx_ = std::make_unique<Context>(Context{rt_, hp_->platform()});
  core_ = registerGameModules(*ctx_);
}

Game::~Game() = default;

solve::Registry& Game::solvers() {
  return core_->common.solvers;
}

const solve::Registry& Game::solvers() const {
  return core_->common.solvers;
}

void Game::launch() {
  auto& pf = hp_->platform();
  pf.clock.dispatch([&] {
    // The loading screen may be missing and the launch goes on; without the framework module it
    // stops at a log line.
    if (pf.level.loadModule("assets/shared/interface/int_loading")) rt_.call("int_loading", "Init");
    if (!pf.level.loadModule("assets/shared/mod_common")) {
      pf.log.write("launch: the framework module is missing; only platform commands work");
      return;
    }
    rt_.call("common", "Start");
  });
}

void Game::close() {
  // The flag is set before the notification goes out, so a close called from one of its handlers
  // returns at once.
  if (std::exchange(closed_, true)) return;
  auto& pf = hp_->platform();
  pf.clock.dispatch([&] { pf.bus.send(pf::msg::kClosing); });
  hp_->profiles().saveHeld();
}

rt::Value Game::run(const std::string& code) {
  rt::Value result;
  hp_->platform().clock.dispatch([&] { result = rt_.runCode(code); });
  return result;
}

}  // namespace qv::app
