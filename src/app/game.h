// The composition root: one runtime, one headless platform and every registered game module.
// The console and the tests drive the game through this object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/headless/headless.h"
#include "runtime/runtime.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv {
struct FrameworkCore;
}

namespace qv::app {

class Game {
 public:
  explicit Game(pf::headless::Options opts, std::uint64_t seed = 1);
  ~Game();

  rt::Runtime& rt() { return rt_; }
  pf::headless::HeadlessPlatform& hp() { return *hp_; }
  pf::Platform& pf() { return hp_->platform(); }
  Context& ctx() { return *ctx_; }
  // The seed of its random numbers.
  std::uint64_t seed() const { return seed_; }
  // The framework's state, to look inside (the subscriber queue).
  const FrameworkCore& core() const { return *core_; }
  // The chapters' solvers; a chapter registered by a test adds its own.
  solve::Registry& solvers();
  const solve::Registry& solvers() const;

  // What the platform does when the application starts: load the framework module and run
  // `common.Start()` as one platform callback.
  void launch();
  // What the platform does when the application ends cleanly (the console's `quit`, the game's
  // own quit, the end of input): the closing notification as one platform callback, then the
  // store writes every profile it holds, with what the closing wrote. Only the first call acts.
  void close();
  // Runs a code string as one platform callback (the console's `call`).
  rt::Value run(const std::string& code);

 private:
  rt::Runtime rt_;
  std::unique_ptr<pf::headless::HeadlessPlatform> hp_;
  std::unique_ptr<Context> ctx_;
  std::shared_ptr<FrameworkCore> core_;
  std::uint64_t seed_;
  bool closed_ = false;
};

}  // namespace qv::app
