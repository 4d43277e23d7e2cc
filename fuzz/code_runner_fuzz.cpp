// Code strings run in a started game, as a layout handler or the console's `call` runs them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qv::app::Game* game = [] {
    qv::pf::headless::Options opts;  // profiles in memory
    auto* g = new qv::app::Game(std::move(opts));
    g->launch();
    return g;
  }();
  game->run(std::string(reinterpret_cast<const char*>(data), size));
  // Let what the calls started run on for a moment, as the next console command would.
  game->hp().advance(0.05);
  return 0;
}
