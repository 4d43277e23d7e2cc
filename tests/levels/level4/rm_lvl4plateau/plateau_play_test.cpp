// The plateau played through by the hint-following player: every event of the chapter but the
// plateau's is saved done, the things the desert and the cave would have handed over lie in the
// bar, and the player follows the hint (and the two puzzles' solvers) until the order exit's
// flashback leads on to Zediza's room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level4/level4_tables.h"
#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "plateau_fixture.h"
#include "support/hint_player.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

// The vessel's use on the tree is the cave's handler's, and Rick's bag is a scene of its own:
// both count as played.
const char* const kPlayedElsewhere[] = {"use_soulvessel2", "get_soulvessel3", "win_ricksbag"};

Strings plateauEvents() {
  Strings out = {"win_fallentree", "win_orderexit", "opn_pitfirst", "opn_lvl4plateauafterpit",
                 "opn_lvl4plateauafterguardiansymb"};
  const kit::RoomView view(level4::plateau::declaration());
  for (const auto& e : view.events()) out.push_back(e.name);
  std::erase_if(out, [](const std::string& e) {
    return std::find(std::begin(kPlayedElsewhere), std::end(kPlayedElsewhere), e) !=
           std::end(kPlayedElsewhere);
  });
  return out;
}

// The symbol comes from the cave's lost souls, which the goblet's lion paw leads to: it is handed
// over once everything else of the plateau is played, as the story hands it over.
TEST_F(PlateauTest, TheHintFollowingPlayerPlaysThePlateauToItsEnd) {
  const Strings plateau = plateauEvents();
  Strings others;
  for (const char* e : level4::tables().progressNames)
    if (std::find(plateau.begin(), plateau.end(), e) == plateau.end()) others.push_back(e);
  std::erase(others, std::string("get_guardianssymbol"));
  resume(others);
  // What the desert and the cave would have handed over.
  for (const char* item : {"inv_hatchet", "inv_lvl4sand", "inv_beasteye", "inv_beastfang",
                           "inv_beastskull", "inv_potionvial"})
    hold(item);
  const Strings exitsEnd = {"use_guardianssymbol", "win_orderexit",
                            "opn_lvl4plateauafterguardiansymb"};
  const auto doneBut = [&plateau](const Strings& left) {
    return [&plateau, left](Harness& g) {
      return std::all_of(plateau.begin(), plateau.end(), [&g, &left](const std::string& e) {
        return test::isDone(g, e) || std::find(left.begin(), left.end(), e) != left.end();
      });
    };
  };
  HintPlayer player(*h);
  EXPECT_TRUE(player.play(900, doneBut(exitsEnd))) << player.stop().text();
  for (const auto& e : exitsEnd) EXPECT_FALSE(isDone(e)) << e;
  run("cmn.SetEventDone('get_guardianssymbol')");
  give("inv_guardianssymbol");
  EXPECT_TRUE(player.play(300, doneBut({}))) << player.stop().text();
  for (const auto& e : plateau) EXPECT_TRUE(isDone(e)) << e;
  idle();
  EXPECT_EQ(onScreen(), "rm_zedizasroom");
  EXPECT_EQ(player.offCentre(), Strings{});
}

}  // namespace
}  // namespace qv::test
