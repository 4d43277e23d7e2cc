// Figurines replayed from the extras room of the menu level: the module and its stand-in load
// there, the replay starts from the starting board on the "secret" track, and the win ends in
// the result window with the exit gate and the room without input.
#include <gtest/gtest.h>

#include "levels/level1/mg_figurines/board.h"
#include "levels/menu/menu_fixture.h"
#include "runtime/json.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

TEST(FigurinesMenuReplay, TheExtrasRoomReplaysTheGameFromItsStart) {
  MenuGame g({.collectors = true, .profile = "player"});
  g.toMenuFromGame();
  g.run("common.MenuExtra()");
  g.h.tick(1.1);
  auto rec = g.h.pf.profiles.record();
  rt::ensureTable(rec, "playedgames")->set("win_figurines", 1);
  g.h.hp.pointer().click("obj_extra_btn_minigame");
  // Figurines is the third minigame of the first chapter.
  g.run("rm_extra.ClickRight_minigame()");
  g.run("rm_extra.ClickRight_minigame()");
  g.run("rm_extra.ClickPlay_minigame()");
  g.h.tick(3);
  ASSERT_EQ(g.room(), "mg_figurines");
  auto entry = [&rec] { return progressTrack(rec, "secret")->get("win_figurines").table(); };
  ASSERT_TRUE(entry());
  EXPECT_EQ(rt::dumpJson(entry()->get("state")), "[[1,4],[2,5],[3,6],[0],[0],[0],false]");
  EXPECT_TRUE(g.h.props("grm_figurines_neargallery").input);
  for (const level1::figurines::Click& click : level1::figurines::solution()) {
    g.run("mg_figurines." + click.code());
    g.h.tick(1.6);
  }
  g.h.tick(1.2);
  EXPECT_EQ(entry()->get("done"), rt::Value(1));
  EXPECT_FALSE(g.h.props("mg_figurines").input);
  EXPECT_FALSE(g.h.props("grm_figurines_neargallery").input);
  EXPECT_FALSE(rt::getPath(rt::Value(rec), {"replay_time", "win_figurines"}).isNil());
  auto story = progressTrack(rec, "std");
  EXPECT_FALSE(story && story->get("win_figurines").get("done").num(0) == 1);
}

}  // namespace
}  // namespace qv::test
