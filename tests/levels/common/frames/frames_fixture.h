// A small chapter "level6" registered in the test, whose scene and minigame are written on the
// frames and nothing else:
//
//   rm_porch  the exit room: the gates "gho_porch_shelf" and "gmg_porch_dial", the reward the
//             scene's win shows (spr_porch_reward, with one map task down and the miniature 2)
//             and the sign the dial's win shows (spr_porch_dial_done, opening rm_garden on the
//             map)
//   ho_shelf  two stages: the cup and the bell, then the key (with its shadow); its win plays
//             "anm_shelf_win" and ends in the completion dialog
//   mg_dial   two knobs turned a quarter at a time (Turn(1), Turn(2)); solved at 2 and 1; its
//             won board takes no input and shows "spr_dial_open" and the coin to take
//             (get_dialcoin), whose take deletes the exit room's gate to the game
//
// Every frame hook the modules add writes a line into `journal` ("ho_shelf.stage_2",
// "ho_shelf.DrawScene").
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/ho_frame/ho_frame.h"
#include "support/harness.h"

namespace qv::test {

class FramesTest : public ::testing::Test {
 protected:
  FramesTest() { rebuild(HarnessOptions{}); }
  void SetUp() override { start(); }

  // A new harness on the data folder (the same profile when `keep`), chapter registered.
  void rebuild(HarnessOptions o);
  void start(bool makeProfile = true);
  // Saves, and plays the same profile in a fresh game.
  void reload();
  // Starts over on a new profile in a new folder, in the collector's edition (where the
  // achievements and timed visits count).
  void collectorsEdition();

  rt::Value run(const std::string& code) { return h->run(code); }
  void tick(double s) { h->tick(s); }
  // Walks through a gate as a player: a click on it and the room switch's time.
  void through(const std::string& gate);
  std::string onScreen();
  bool exists(const std::string& object);
  double opacity(const std::string& object);
  bool input(const std::string& object);
  rt::Value entry(const std::string& track, const std::string& event, const std::string& field);
  rt::TablePtr record() { return h->pf.profiles.record(); }
  std::vector<std::string> take();
  // A find clicked as the player clicks it, and its flight let end.
  void find(const std::string& task);

  // A replay started the way the extras room starts one: the "secret" track current, the module
  // loaded again with an empty relations record, its Init and Load, the entry's done and start
  // (and a scene's finds) cleared, and the room entered without saving and without running
  // queued parts. The extras room itself is a fake (`rm_extra`) that journals its calls, and so
  // is the result window (`int_dialog_secretroom`).
  void startReplay(const std::string& module);

  // Set before `rebuild`: a variant of the scene's table.
  std::function<void(hoframe::Config&)> shelfChange;
  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  HarnessOptions options{};
  std::unique_ptr<Harness> h;
  std::vector<std::string> journal;
};

}  // namespace qv::test
