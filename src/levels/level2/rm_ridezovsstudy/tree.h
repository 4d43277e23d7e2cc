// The lamp tree in the study's zone "zz_tree": five lamps hang on five sockets in a wrong order,
// and the player swaps two at a time until each hangs on its own. Entry i of the saved `state`
// of "win_tree" is the socket lamp i hangs on, so every swap is saved; the lamps of the room's
// own picture follow the zone's. The zone has Reset and Skip; the selected lamp is kept in
// memory only, across closing the zone but not across a level load.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level2::ridezovsstudy {

inline constexpr const char* kTree = "zz_tree";
inline constexpr const char* kTreeGate = "gzz_ridezovsstudy_tree";
inline constexpr const char* kTreeWin = "win_tree";
inline constexpr int kLamps = 5;
// The sockets the lamps hang on at the start, lamp 1 first.
inline constexpr std::array<int, kLamps> kTreeStart = {4, 3, 5, 1, 2};

std::string zoneLamp(int lamp);
std::string zoneSocket(int socket);
std::string roomLamp(int lamp);
std::string roomSocket(int socket);

// The event "win_tree": its hint record and its part, which lights the tree in the room and,
// with the statue solved, opens the stained glass (else leaves the statue's eyes open once both
// its items are placed).
kit::RoomDecl treeWinDecl();

class LampTree : public kit::ZonePuzzle {
 public:
  explicit LampTree(Context& ctx);

  // The coloured lamps are placed and the tree is not won.
  bool playable() const;
  // Brings in the puzzle's buttons, then judges the tree.
  void open() override;
  void preClose() override;

  void clickLamp(int num);
  void reset() override;
  void skip() override;

  std::array<int, kLamps> sockets() const;
  int selected() const { return current_; }
  // The room picture's lamps hung as the saved sockets say, each in place lit.
  void mirrorInRoom();

 protected:
  void installControls(const rt::Binder& op) override;
  void init() override { current_ = 0; }
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  void startConditions();
  void hang(int lamp, int socket);
  void win();

  int current_ = 0;
};

}  // namespace qv::level2::ridezovsstudy
