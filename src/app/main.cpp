// quorvane: the game in a headless console.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/game.h"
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

  // Given as text, as the build queries answer them.
  for (const auto& item : config) {
    const auto eq = item.find('=');
    opts.build.config[item.substr(0, eq)] = qv::rt::Value(item.substr(eq + 1));
  }
  opts.build.collectors = edition == "collectors";
  opts.build.survey = edition == "survey";
  if (opts.display.wide_screen) opts.display.screen_width = 1366;
  opts.echo = [](const std::string& line) { std::cout << line << "\n"; };

  std::error_code ec;
  std::filesystem::create_directories(opts.data_dir, ec);
  if (ec) {
    std::cerr << "cannot use the data directory " << opts.data_dir << ": " << ec.message() << "\n";
    return 1;
  }

  qv::app::Game game(std::move(opts), seed);
  // The store has already said so in one line; a second game must not play on shared files.
  if (game.hp().profiles().inUse()) return 1;
  qv::app::Console console(game, std::cout);
  game.launch();
  if (script.empty()) {
    console.run(std::cin);
  } else {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "cannot read " << script << "\n";
      return 1;
    }
    console.run(in);
  }
  game.close();
  return console.status();
}
