// The launch options a transcript is played under again (the random seed, the edition, the
// platform, a tablet, a wide screen, a cheat build), as its first line records them: a script run
// on other options loses its way at the first thing drawn or built otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::app {

struct LaunchOptions {
  std::uint64_t seed = 1;
  std::string edition = "standard";
  std::string platform = "pc";
  bool tablet = false;
  bool wide = false;
  bool cheat = false;
};

// The transcript's first line, a comment to the console: "#options --seed 1 --edition standard
// --platform pc", each flag added where it is set ("--tablet", "--wide", "--cheat").
inline constexpr const char* kOptionsLineStart = "#options";
std::string optionsLine(const LaunchOptions& o);

// The options line read back. `line` is a script's first line (or a `relaunch` line's options
// after the line's start): nothing when it is no options line; `error` says what is wrong with
// one that cannot be read (an unknown option, a value out of its set, a seed that is no whole
// number).
std::optional<LaunchOptions> readOptionsLine(const std::string& line, std::string& error);

// A script's options where the command line names others: the command line's stand, one line
// each, "script: --seed 7 from the command line, not the transcript's --seed 1". `named` holds
// the options the command line gave (e.g. "--seed").
std::vector<std::string> overridden(const LaunchOptions& script, const LaunchOptions& given,
                                    const std::vector<std::string>& named);

// The options a run plays under: the script's, but those the command line names.
LaunchOptions merged(const LaunchOptions& script, const LaunchOptions& given,
                     const std::vector<std::string>& named);

}  // namespace qv::app
