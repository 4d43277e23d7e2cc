#include "support/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <random>

#include "platform/headless/scene_store.h"
#include "platform/headless/services.h"

namespace qv::test {

TempDir::TempDir() {
  static std::atomic<int> serial{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path() /
              ("quorvane-test-" + std::to_string(rd()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

pf::headless::Options Harness::options(const HarnessOptions& o) {
  pf::headless::Options opts;
  opts.data_dir = o.data_dir;
  opts.build = o.build;
  opts.display = o.display;
  opts.sound_device = o.sound_device;
  if (o.echo) opts.echo = [](const std::string& line) { std::cerr << line << "\n"; };
  return opts;
}

Harness::Harness(HarnessOptions o)
    : game(options(o), o.seed), rt(game.rt()), pf(game.pf()), hp(game.hp()) {}

void Harness::module(const std::string& assetPath, const std::string& name,
                     std::function<void(rt::Table&)> build) {
  rt.registerModule(assetPath, name, [build](rt::Runtime&) {
    auto t = rt::newTable();
    build(*t);
    return t;
  });
}

const pf::ObjectProps& Harness::props(const std::string& name) const {
  const pf::ObjectProps* p = hp.scene().peek(name);
  EXPECT_NE(p, nullptr) << name;
  static const pf::ObjectProps none;
  return p ? *p : none;
}

const std::vector<std::string>& Harness::log() const {
  return pf.log.lines();
}

bool Harness::logged(const std::string& text) const {
  return countLogged(text) > 0;
}

std::size_t Harness::countLogged(const std::string& text) const {
  std::size_t n = 0;
  for (const auto& line : log())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace qv::test
