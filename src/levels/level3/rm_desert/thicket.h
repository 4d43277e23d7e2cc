// The thicket's search in the zone "zz_thicket": once the machete has cut in, a panel shows five
// things to find; each one clicked plays its animation and leaves the panel, and with the fifth
// the plants fade away and free what lay under them. The flags are the very `state` list of the
// entry "win_thicket".
#pragma once

#include <memory>
#include <string>

#include "levels/level3/rm_desert/flag_board.h"

namespace qv::level3::desert {

inline constexpr const char* kThicketWin = "win_thicket";
inline constexpr int kThicketItems = 5;

std::string thicketItem(int n);  // item n's click area

kit::RoomDecl thicketWinDecl();

class Thicket : public FlagPuzzle {
 public:
  explicit Thicket(Context& ctx);

  void itemFound(int n);
  bool found(int n) const { return flag(n); }

 protected:
  void installControls(const rt::Binder& op) override;
  void drawScene() override;
  void checkWin() override;

 private:
};

}  // namespace qv::level3::desert
