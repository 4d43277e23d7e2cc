// Arthur's study: the room's declaration (the table with artifacts, the lab door, the lockers with
// the gramophone and the skeletons, each zone's end and the rules their end parts share), and the
// magnifier search played on the table.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "platform/types.h"
#include "shared/solvers.h"

namespace qv::level4::arthursstudy {

inline constexpr const char* kRoom = "rm_lvl4arthursstudy";
inline constexpr const char* kTable = "zz_tablewithartifacts";
inline constexpr const char* kTableGate = "gzz_lvl4arthursstudy_tablewithartifacts";
inline constexpr const char* kLabDoor = "zz_labdoor";
inline constexpr const char* kLabDoorGate = "gzz_lvl4arthursstudy_labdoor";
inline constexpr const char* kLockers = "zz_lockers";
inline constexpr const char* kLockersGate = "gzz_lvl4arthursstudy_lockers";
inline constexpr const char* kSkeletons = "zz_skeletons";
inline constexpr const char* kSkeletonsGate = "gzz_lvl4arthursstudy_skeletons";
inline constexpr const char* kLabGate = "grm_lvl4arthursstudy_arthurslab";
inline constexpr const char* kRecordingGate = "gmg_lvl4arthursstudy_recording";

// The magnifier search: six items on an old map dragged about under a fixed glass.
inline constexpr const char* kSearchWin = "win_tablewithartifacts";
inline constexpr const char* kSearch = "obj_tablewithartifacts_miniho";
inline constexpr const char* kMap = "obj_tablewithartifacts_miniho_back";
inline constexpr const char* kItemsLayer = "obj_tablewithartifacts_miniho_items_back";
inline constexpr const char* kMapHandle = "obj_tablewithartifacts_miniho_back_drag";
inline constexpr const char* kGlass = "spr_tablewithartifacts_miniho_loupe";
inline constexpr const char* kScroll = "spr_tablewithartifacts_oldscroll_1";
inline constexpr int kItems = 6;
// The map offset each item's window is centred on; the hint names an unfound item while the
// offset lies less than `kWindow` from it on both axes.
inline constexpr std::array<pf::Vec2, kItems> kHintOffsets = {
    {{24, 257}, {-259, -189}, {-142, 22}, {224, -306}, {232, -76}, {8, 139}}};
inline constexpr double kWindow = 75;
// The map offset stays strictly inside these on both axes.
inline constexpr double kMinX = -260, kMaxX = 224, kMinY = -296, kMaxY = 243;
// Where the pointer is read from: the zone's centre on the game field.
inline constexpr pf::Vec2 kZoneCentre = {512, 350};
std::string searchItem(int i);

// The study's events in the order its Init writes them, with the zones' ends and shared rules.
kit::RoomDecl declaration();
// The search's win: its hint record and the part that clears the table for its next look.
kit::RoomDecl searchWinDecl();

// The search's board is the very `state` list of "win_tablewithartifacts": the six found flags,
// then the map offset {x, y}. Map drags lock nothing; a find locks until its effect ends.
class TableSearch : public kit::ZonePuzzle {
 public:
  explicit TableSearch(Context& ctx);

  void startMapDrag();
  void mapDrag();
  void checkHint();
  void itemFound(int num);
  // The hint's target for the saved offset: the first unfound item whose window holds it, else
  // the glass.
  std::string hintTarget() const;
  bool found(int i) const;
  pf::Vec2 offset() const;
  // The win check, also the end of the search's showing again.
  void checkWin() override;
  void drawScene() override;

 protected:
  void installControls(const rt::Binder& op) override;
  void startBoard(rt::Table& b) override;
  void repairBoard() override;

 private:
  pf::Vec2 pointer() const;
  void place(pf::Vec2 at);

  pf::Vec2 dif_{};
  pf::Vec2 startPos_{};
};

// The magnifier search: while the hint names the glass, the map dragged until its offset lies in
// the first unfound item's window.
solve::Solver searchSolver();

}  // namespace qv::level4::arthursstudy
