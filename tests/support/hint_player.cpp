#include "support/hint_player.h"

namespace qv::test {

HintPlayer::HintPlayer(Harness& h)
    : h_(h),
      console_(h.game, out_),
      player_(h.game.ctx(), h.game.solvers(),
              [this](const std::string& line) { console_.execute(line); }) {}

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

std::string runTranscript(Harness& h, const std::vector<std::string>& lines,
                          const std::function<Harness*()>& relaunch) {
  std::ostringstream out;
  app::Console console(h.game, out);
  if (relaunch)
    console.onRelaunch([&relaunch]() -> app::Game* {
      Harness* next = relaunch();
      return next ? &next->game : nullptr;
    });
  for (const auto& line : lines) {
    out.str("");
    console.execute(line);
    if (out.str().rfind("error:", 0) == 0) return line + ": " + out.str();
  }
  return "";
}

}  // namespace qv::test
