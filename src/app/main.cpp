// quorvane: the game in a headless console.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/game.h"
#include "app/launch_options.h"
#include "platform/headless/profiles.h"

namespace {

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "quorvane").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".local" / "share" / "quorvane").string();
  return "quorvane-data";
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write would kill the game in the middle of a save; ignored, the
  // write fails (EFBIG) and the save reports it, as on a full disk, with the old file intact.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App cli{"Quorvane, played in a headless console"};
  qv::pf::headless::Options opts;
  std::string edition = "standard";
  std::string script;
  std::uint64_t seed = 1;
  opts.data_dir = defaultDataDir();
  cli.add_option("--data-dir", opts.data_dir, "where profiles and settings are kept");
  cli.add_option("--edition", edition, "standard, collectors or survey")
      ->check(CLI::IsMember({"standard", "collectors", "survey"}));
  cli.add_option("--platform", opts.build.platform, "pc, ios or android")
      ->check(CLI::IsMember({"pc", "ios", "android"}));
  cli.add_flag("--tablet", opts.build.tablet, "a tablet rather than a phone");
  cli.add_flag("--cheat", opts.build.cheat, "a cheat build (developer keys and panel)");
  cli.add_flag("--editor", opts.build.editor, "an editor build");
  cli.add_flag("--wide", opts.display.wide_screen, "a wide screen (1366 by 768)");
  cli.add_option("--not-ready", opts.device.not_ready,
                 "seconds a phone or tablet takes to finish starting")
      ->check(CLI::Range(0.0, 86400.0));
  cli.add_option("--device-model", opts.device.model, "the model a phone or tablet reports");
  cli.add_option("--language", opts.device.language, "the language a phone or tablet reports");
  cli.add_option("--seed", seed, "seed of the random numbers");
  std::vector<std::string> config;
  cli.add_option("--config", config, "a configuration value KEY=VALUE (repeatable)")
      ->check([](const std::string& item) {
        const auto eq = item.find('=');
        return eq == std::string::npos || eq == 0 ? "expected KEY=VALUE" : "";
      });
  cli.add_option("--script", script, "read commands from this file instead of standard input");
  CLI11_PARSE(cli, argc, argv);

  // A transcript's first line names the options it was played with, as a `relaunch` in it may;
  // those the command line names stand throughout, and each that differs is said.
  const qv::app::LaunchOptions given{seed,
                                     edition,
                                     opts.build.platform,
                                     opts.build.tablet,
                                     opts.display.wide_screen,
                                     opts.build.cheat};
  std::vector<std::string> named;
  for (const char* name : {"--seed", "--edition", "--platform", "--tablet", "--wide", "--cheat"})
    if (cli.count(name) > 0) named.push_back(name);
  const auto apply = [&](const qv::app::LaunchOptions& recorded) {
    for (const auto& line : qv::app::overridden(recorded, given, named)) std::cout << line << "\n";
    const auto o = qv::app::merged(recorded, given, named);
    seed = o.seed;
    edition = o.edition;
    opts.build.platform = o.platform;
    opts.build.tablet = o.tablet;
    opts.display.wide_screen = o.wide;
    opts.build.cheat = o.cheat;
    opts.build.collectors = edition == "collectors";
    opts.build.survey = edition == "survey";
    opts.display.screen_width =
        opts.display.wide_screen ? 1366 : qv::pf::DisplayInfo{}.screen_width;
  };
  std::ifstream in;
  std::optional<qv::app::LaunchOptions> recorded;
  if (!script.empty()) {
    in.open(script);
    if (!in) {
      std::cerr << "cannot read " << script << "\n";
      return 1;
    }
    std::string first;
    std::getline(in, first);
    std::string why;
    recorded = qv::app::readOptionsLine(first, why);
    if (!recorded && !why.empty()) {
      std::cerr << script << ": its options line cannot be read: " << why << "\n";
      return 1;
    }
    // The first line is a command like any other where it names no options.
    in.seekg(0);
  }
  apply(recorded.value_or(given));

  // Given as text, as the build queries answer them.
  for (const auto& item : config) {
    const auto eq = item.find('=');
    opts.build.config[item.substr(0, eq)] = qv::rt::Value(item.substr(eq + 1));
  }
  opts.echo = [](const std::string& line) { std::cout << line << "\n"; };

  std::error_code ec;
  std::filesystem::create_directories(opts.data_dir, ec);
  if (ec) {
    std::cerr << "cannot use the data directory " << opts.data_dir << ": " << ec.message() << "\n";
    return 1;
  }

  auto game = std::make_unique<qv::app::Game>(opts, seed);
  // The store has already said so in one line; a second game must not play on shared files.
  if (game->hp().profiles().inUse()) return 1;
  qv::app::Console console(*game, std::cout);
  // The same process and folder, the same options and seed unless the line names others: what a
  // player who quits and starts the game again meets.
  console.onRelaunch([&](const std::optional<qv::app::LaunchOptions>& next) -> qv::app::Game* {
    game->close();
    game.reset();
    if (next) apply(*next);
    game = std::make_unique<qv::app::Game>(opts, seed);
    if (game->hp().profiles().inUse()) return nullptr;
    game->launch();
    return game.get();
  });
  game->launch();
  if (script.empty())
    console.run(std::cin);
  else
    console.run(in);
  game->close();
  return console.status();
}
