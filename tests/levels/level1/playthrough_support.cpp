#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "levels/level1/rm_parkinglot/repairworks.h"
#include "platform/headless/scene_store.h"
#include "playthrough_fixture.h"

namespace qv::test {

const std::vector<std::string> kIntoACasualGame = {
    "tick 1.8",
    "click obj_intro_logo",
    "tick 2",
    "click obj_intro_video_skip",
    "tick 1.8",
    "click obj_int_dialog_video_skip",
    "tick 3",
    "type ANNA",
    "click dialog_addprofile_button_center",
    "tick 2",
    "click menu_but_play",
    "tick 1",
    "click dialog_gamemode_casual_check",
    "click dialog_gamemode_button_center",
};

namespace {

constexpr int kDialogueAreas = 7;
constexpr const char* kScanLayer = "obj_parkinglot_game";

bool takesInput(Harness& h, const std::string& object) {
  return h.pf.scene.exists(object) && h.pf.scene.getProp(object, "input").truthy();
}

std::string circuitPart(std::size_t k) {
  return "obj_repairworks_part_" + std::to_string(k + 1);
}

}  // namespace

void learnTheCarPark(HintPlayer& player) {
  // Each click turns a part one state on, so the first part away from the solution is clicked
  // until it is there; the gate's click opens the board first.
  player.solver("win_repairworks", [](Harness& h) -> std::vector<std::string> {
    auto board = savedBoard(h, "win_repairworks");
    if (!board || !takesInput(h, circuitPart(0))) return {};
    for (std::size_t k = 0; k < parking::kSolvedBoard.size(); ++k)
      if (board->get(static_cast<double>(k + 1)).integer(-1) != parking::kSolvedBoard[k])
        return {"click " + circuitPart(k)};
    return {};
  });
  // The detector's handle lies over its picture: the drag from the picture ends on the place the
  // hint shows, just above the cable.
  player.solver("use_researcherswin", [](Harness& h) -> std::vector<std::string> {
    if (!h.pf.scene.exists(kScanLayer) || !h.pf.scene.isShown(kScanLayer)) return {};
    return {"drag spr_parkinglot_researcher obj_parkinglot_researcher"};
  });
  player.answer([](Harness& h) -> std::vector<std::string> {
    for (int n = 1; n <= kDialogueAreas; ++n) {
      const std::string area = "obj_parkinglot_dialog_arthur1_pic_" + std::to_string(n);
      if (takesInput(h, area)) return {"click " + area};
    }
    return {};
  });
}

std::string runGameBinary(const std::string& dataDir, std::uint64_t seed,
                          const std::string& script) {
  const std::string command = std::string(QV_GAME_BINARY) + " --data-dir '" + dataDir +
                              "' --seed " + std::to_string(seed) + " --script '" + script +
                              "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string output;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe.get())) output += buf.data();
  return output;
}

}  // namespace qv::test
