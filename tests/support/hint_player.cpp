/*
 * Passes a hint-following player's lines to the game's console and adapts test callbacks, which
 * take a harness, to the ones the player expects. When an after-line callback is set, long ticks
 * are cut into clock steps so that it can look at the game between them. A saved transcript can
 * also be replayed through a console of its own.
 */
#include "support/hint_player.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace qv::test {

HintPlayer::HintPlayer(Harness& h)
    : h_(h),
      console_(h.game, out_),
      player_(h.game.ctx(), h.game.solvers(), [this](const std::string& line) { run(line); }) {}

void HintPlayer::run(const std::string& line) {
  using Clock = pf::headless::HeadlessClock;
  constexpr std::string_view kTick = "tick ";
  double seconds = 0;
  // The `min` keeps `substr` from throwing on a line shorter than "tick ".
  const std::string amount = line.substr(std::min(line.size(), kTick.size()));
  const auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), seconds);
  const bool tick = afterLine_ && line.starts_with(kTick) && ec == std::errc() &&
                    end == amount.data() + amount.size() && seconds > 0 &&
                    seconds <= app::Console::kMaxTick;
  // Other lines, and ticks that are malformed, not positive or too long, go to the console whole,
  // so its own answer to them stands.
  if (!tick) {
    console_.execute(line);
    if (afterLine_) afterLine_();
    return;
  }
  // The clock's steps one by one, as the console's tick takes them.
  const Clock::Micros total = Clock::micros(seconds);
  tickCut_ = 0;
  while (*tickCut_ < total) {
    const Clock::Micros step = std::min(Clock::kStep, total - *tickCut_);
    console_.execute(std::string(kTick) + rt::formatNumber(static_cast<double>(step) / 1e6));
    *tickCut_ += step;
    // The last step's call is left until `tickCut_` is cleared, so the callback then sees the tick
    // at its full length.
    if (*tickCut_ < total) afterLine_();
  }
  tickCut_.reset();
  afterLine_();
}

// While a tick is being cut, its line is rewritten to the time already run: "tick 0.5" looked at
// after 0.2 seconds reads "tick 0.2". A replay then stops at the same moment.
std::vector<std::string> HintPlayer::transcriptSoFar() const {
  std::vector<std::string> out = player_.transcript();
  if (tickCut_ && !out.empty())
    out.back() = "tick " + rt::formatNumber(static_cast<double>(*tickCut_) / 1e6);
  return out;
}

void HintPlayer::solver(const std::string& place, Solver solve) {
  player_.solver(place, [this, solve = std::move(solve)] { return solve(h_); });
}

void HintPlayer::answer(Solver first) {
  player_.answer([this, first = std::move(first)] { return first(h_); });
}

void HintPlayer::dropPlace(const std::string& place, Drop where) {
  player_.dropPlace(
      place, [this, where = std::move(where)](const std::string& held) { return where(h_, held); });
}

// An empty `until` takes the plain overload, because calling an empty function would throw.
bool HintPlayer::play(int maxSteps, const Until& until) {
  if (!until) return player_.play(maxSteps);
  return player_.play(maxSteps, [this, &until] { return until(h_); });
}

void HintPlayer::onRoomChange(std::function<void(Harness&, const std::string&)> seen) {
  player_.onRoomChange([this, seen = std::move(seen)](const std::string& room) { seen(h_, room); });
}

void HintPlayer::onCardClose(std::function<void(Harness&, const std::string&)> seen) {
  player_.onCardClose([this, seen = std::move(seen)](const std::string& card) { seen(h_, card); });
}

rt::TablePtr savedBoard(Harness& h, const std::string& event) {
  return solve::savedBoard(h.game.ctx(), event);
}

// Stops at the first line whose answer starts with "error:" and returns that line with the answer,
// or "" when all lines pass.
std::string runTranscript(Harness& h, const std::vector<std::string>& lines,
                          const Relaunch& relaunch) {
  std::ostringstream out;
  app::Console console(h.game, out);
  if (relaunch)
    console.onRelaunch([&relaunch](const std::optional<app::LaunchOptions>& options) -> app::Game* {
      Harness* next = relaunch(options);
      return next ? &next->game : nullptr;
    });
  for (const auto& line : lines) {
    // Cleared before each line, so the test at position 0 sees this line's answer and not an
    // earlier one.
    out.str("");
    console.execute(line);
    if (out.str().rfind("error:", 0) == 0) return line + ": " + out.str();
  }
  return "";
}

}  // namespace qv::test
