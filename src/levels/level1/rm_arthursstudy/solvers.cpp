// Arthur's second dialogue as a player moves it on: one picture area serves every phrase.
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"

namespace qv::level1::arthursstudy {

solve::Moves answerDialogue2(Context& ctx) {
  constexpr const char* kArea = "obj_arthursstudy_dialog_arthur2_pic";
  // Only where a press lands on the area itself: the input lock lies over it while something
  // moves.
  if (!solve::reachable(ctx, kArea)) return {};
  return {solve::click(kArea)};
}

}  // namespace qv::level1::arthursstudy
