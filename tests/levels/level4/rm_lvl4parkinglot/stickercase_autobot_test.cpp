// The sticker case under the developer panel's automatic player alone. The use hint names sticker
// 1 as its target and slot 1 as its item: the bot's drag presses on the slot, which selects the
// sticker standing there (5) and locks input for the selection, and the click on sticker 1 that
// follows at the same moment meets that lock. The next cycle's press deselects sticker 5 again,
// so the board never moves and the run ends in the repeat stop; `autoplay` takes the swaps with
// the hint-following player's solver instead.
#include <gtest/gtest.h>

#include <string>

#include "carpark_fixture.h"
#include "platform/headless/test_automation.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

class StickerCaseAutobot : public CarParkTest {
 public:
  StickerCaseAutobot() { cheat = true; }
  int sent(const std::string& line) const {
    int n = 0;
    for (const auto& s : h->hp.test().sent()) n += s.line() == line ? 1 : 0;
    return n;
  }
};

TEST_F(StickerCaseAutobot, TheClickAfterTheSlotsPressMeetsTheLockAndTheBotEndsInTheRepeatStop) {
  resume(carParkAt(5));
  ASSERT_TRUE(autobotToTheRepeatStop());
  EXPECT_EQ(zone(), "zz_zedizascar");
  EXPECT_EQ(board("win_zedizascar"), "[4,3,5,2,1]");
  EXPECT_FALSE(isDone("win_zedizascar"));
  EXPECT_EQ(hintOf("win_zedizascar", "use_place"), "obj_zedizascar_case_item_1");
  // Every press the bot made in the case was the slot's, then the hinted sticker's, many times.
  const auto slot = h->game.ctx().pf.pointer.centreOf("obj_zedizascar_casemmg_item_1");
  const auto hinted = h->game.ctx().pf.pointer.centreOf("spr_zedizascar_case_item_1");
  ASSERT_TRUE(slot && hinted);
  const auto at = [](pf::Vec2 p) {
    return "press " + rt::formatNumber(p.x) + " " + rt::formatNumber(p.y);
  };
  EXPECT_GE(sent(at(*slot)), 40);
  EXPECT_EQ(sent(at(*slot)), sent(at(*hinted)));
}

}  // namespace
}  // namespace qv::test
