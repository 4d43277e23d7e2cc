// The ancient totem's berries in the zone "zz_ancienttotem": once the long branch is on the tree
// the three berries are clicked in any order, each flying to its place among the gathered ones,
// until all three are gathered and can be taken. The flags are the very `state` list of the
// entry "win_ancienttotem".
#pragma once

#include <memory>
#include <string>

#include "levels/level3/rm_desert/flag_board.h"
#include "platform/types.h"

namespace qv::level3::desert {

inline constexpr const char* kTotemWin = "win_ancienttotem";
inline constexpr int kBerries = 3;

std::string berry(int n);
// Where berry n flies to among the gathered berries, in its parent's space.
pf::Vec2 berryPoint(int n);

kit::RoomDecl totemWinDecl();

class AncientTotem : public FlagPuzzle {
 public:
  explicit AncientTotem(Context& ctx);

  void clickBerry(int n);
  bool gathered(int n) const { return flag(n); }

 protected:
  void installControls(const rt::Binder& op) override;
  void drawScene() override;
  void checkWin() override;

 private:
};

}  // namespace qv::level3::desert
