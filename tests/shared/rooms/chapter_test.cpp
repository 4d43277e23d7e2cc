// The fixture chapter played from the console as a player would, then loaded again by a new game
// in a new process on the same data directory: the replay has to rebuild every scene.
#include <cstdlib>
#include <sstream>

#include "app/console.h"
#include "platform/headless/profiles.h"
#include "platform/headless/transporter.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Set in the process that checks the replay: the data directory the player left.
constexpr const char* kReplayDir = "QV_ROOMS_REPLAY_DIR";
constexpr const char* kBarReplayDir = "QV_ROOMS_BAR_REPLAY_DIR";

class ChapterPlay : public WithDataDir, public RoomsTest {
 protected:
  ChapterPlay() : RoomsTest(onDisk(dir.path())), console(h.game, out) {}

  // One console command; answers what it printed.
  std::string cmd(const std::string& line) {
    out.str("");
    EXPECT_TRUE(console.execute(line)) << line;
    return out.str();
  }
  bool gone(Harness& hh, const char* obj) { return !hh.hp.scene().exists(obj); }
  bool shown(Harness& hh, const char* obj) {
    const auto* p = hh.hp.scene().peek(obj);
    return p && p->visible;
  }
  std::string screen(Harness& hh) { return hh.rt.call("room", "GetCurrent").str(); }
  bool done(Harness& hh, const char* event) {
    return rt::getPath(rt::Value(hh.pf.profiles.record()), {"progress", "std", event, "done"}) ==
           rt::Value(1);
  }
  void walk(app::Console& c, const char* gate) {
    c.execute(std::string("click ") + gate);
    c.execute("tick 1");
  }
  void rebuiltFrom(const std::string& dataDir);

  std::ostringstream out;
  app::Console console;
};

// A new game on the data directory the player left: the replay rebuilds each place when it is
// reached.
void ChapterPlay::rebuiltFrom(const std::string& dataDir) {
  take();
  Harness again(onDisk(dataDir));
  registerChapter(again);
  startChapter(again, false);
  app::Console c2(again.game, out);
  EXPECT_EQ(screen(again), "rm_hall");
  EXPECT_TRUE(gone(again, "gfx_hall_key"));
  EXPECT_TRUE(gone(again, "inv_key"));  // taken, then used on the lock
  EXPECT_TRUE(gone(again, "gfx_box_coin"));
  EXPECT_FALSE(shown(again, "spr_box_lid"));
  EXPECT_TRUE(shown(again, "spr_hall_desk_done"));
  EXPECT_FALSE(shown(again, "spr_garden_sign"));
  walk(c2, "grm_hall_garden");
  EXPECT_TRUE(shown(again, "spr_garden_sign"));
  walk(c2, "grm_garden_hall");
  walk(c2, "gho_hall_desk");
  EXPECT_TRUE(gone(again, "gfx_desk_pen"));
  walk(c2, "grm_desk_hall");
  walk(c2, "gmg_hall_lock");
  EXPECT_TRUE(shown(again, "spr_lock_open"));
  // Every part ran once, each in its own place.
  EXPECT_EQ(takeOnly("part "),
            (Lines{"part get_key_inv", "part get_key_end", "part get_coin_end", "part use_key_inv",
                   "part use_key_end", "part win_desk_hall", "part get_key_loc",
                   "part win_desk_end", "part win_lock_end"}));
}

TEST_F(ChapterPlay, PlayedThroughAndRebuiltByTheReplay) {
  // The second half, in the process the first half starts.
  if (const char* left = std::getenv(kReplayDir)) {
    rebuiltFrom(left);
    return;
  }

  // Take the key: the instant part fills the inventory, the hall's part removes the picture,
  // the garden's part waits in the queue.
  cmd("click gfx_hall_key");
  EXPECT_EQ(scene().parent("inv_key"), "itm_int_inventory_key");
  EXPECT_EQ(scene().parent("sub_int_inventory_key"), "hub_int_inventory_key");
  EXPECT_TRUE(scene().exists("fly_int_inventory_key_1"));
  cmd("tick 0.5");
  EXPECT_FALSE(scene().exists("fly_int_inventory_key_1"));
  EXPECT_TRUE(gone(h, "gfx_hall_key"));
  EXPECT_FALSE(shown(h, "spr_garden_sign"));
  EXPECT_TRUE(done(h, "get_key"));

  // Through a gate: the garden's waiting part runs before the garden is shown.
  cmd("click grm_hall_garden");
  EXPECT_TRUE(shown(h, "spr_garden_sign"));
  EXPECT_EQ(screen(h), "rm_hall");
  cmd("tick 1");
  EXPECT_EQ(screen(h), "rm_garden");
  EXPECT_NE(cmd("tree level_hub").find("rm_garden"), std::string::npos);
  EXPECT_EQ(cmd("tree level_hub").find("rm_hall"), std::string::npos);

  // The scrolling zone opens on a free frame and closes again.
  cmd("click gzz_garden_wall");
  cmd("tick 0.5");
  EXPECT_EQ(h.rt.global("cmn").get("current_zz"), rt::Value("zz_garden_wall"));
  EXPECT_EQ(scene().parent("obj_int_frame_subroom"), "zz_garden_wall");
  cmd("call common.CloseSubRoom()");
  cmd("tick 0.5");
  EXPECT_EQ(scene().parent("zz_garden_wall"), "");

  walk(console, "grm_garden_hall");
  EXPECT_EQ(screen(h), "rm_hall");

  // The key dropped on the zone gate opens the zone; inside, the coin and the lock.
  cmd("drag inv_key gzz_hall_box");
  cmd("tick 0.5");
  EXPECT_EQ(h.rt.global("cmn").get("current_zz"), rt::Value("zz_hall_box"));
  cmd("click gfx_box_coin");
  EXPECT_TRUE(gone(h, "gfx_box_coin"));
  cmd("drag inv_key obj_box_use_key");
  EXPECT_TRUE(gone(h, "inv_key"));
  EXPECT_FALSE(done(h, "use_key"));
  cmd("tick 1");
  EXPECT_TRUE(done(h, "use_key"));
  EXPECT_FALSE(shown(h, "spr_box_lid"));
  cmd("call common.CloseSubRoom()");
  cmd("tick 0.5");

  // The hidden-object scene and the minigame, each left for the hall.
  walk(console, "gho_hall_desk");
  EXPECT_EQ(screen(h), "ho_desk");
  cmd("click gfx_desk_pen");
  cmd("tick 1");
  EXPECT_EQ(screen(h), "rm_hall");
  EXPECT_TRUE(shown(h, "spr_hall_desk_done"));
  walk(console, "gmg_hall_lock");
  cmd("click obj_lock_button");
  EXPECT_TRUE(shown(h, "spr_lock_open"));
  walk(console, "grm_lock_hall");

  // Leave and come back.
  walk(console, "grm_hall_garden");
  walk(console, "grm_garden_hall");
  EXPECT_EQ(screen(h), "rm_hall");
  EXPECT_EQ(cmd("state progress.std.common.currentroom"), "\"rm_hall\"\n");

  // Only the data directory goes over to the new process, once this game has let it go as a
  // game that quits does.
  h.hp.profiles().close();
  const ChildRun child = runTestInNewProcess(currentTestName(), kReplayDir, dir.path());
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

// The bar in play: eight items page the window, a wrong drop flies back, the lock button keeps
// its choice in the profile, the close-up card closes with its hook first, and an open note
// refuses drops. A new process on the same data directory shows the same items in the same slots
// without a flight.
TEST_F(ChapterPlay, TheInventoryBarInPlayAndAfterARestart) {
  const auto slots = [](Harness& hh) {
    Lines out;
    const rt::Value list = hh.rt.call("int_inventory", "GetInvObjects");
    for (const auto& e : list.table()->list())
      out.push_back(e["name"].str() + "@" + e["pos"].toString());
    return out;
  };
  const Lines expected{"inv_key@-1",  "inv_book@-1", "inv_item1@0", "inv_item2@1", "inv_item3@2",
                       "inv_item4@3", "inv_item5@4", "inv_item6@5", "inv_item7@6"};
  if (const char* left = std::getenv(kBarReplayDir)) {
    Harness again(onDisk(left));
    registerChapter(again);
    startChapter(again, false);
    EXPECT_EQ(slots(again), expected);
    EXPECT_EQ(again.hp.transporter().flightCount(), 0u);
    EXPECT_FALSE(again.hp.scene().exists("fly_int_inventory_item1_1"));
    EXPECT_EQ(again.hp.scene().parent("inv_item1"), "itm_int_inventory_item1");
    return;
  }

  for (const char* obj : {"gfx_hall_key", "gfx_hall_book"}) cmd(std::string("click ") + obj);
  for (int n = 1; n <= 7; ++n) cmd("click gfx_hall_item" + std::to_string(n));
  cmd("tick 0.5");
  EXPECT_TRUE(props("obj_int_inventory_btn_left").input);
  cmd("click obj_int_inventory_btn_left");
  cmd("tick 0.3");
  EXPECT_EQ(slots(h).front(), "inv_key@-1");
  EXPECT_EQ(slots(h)[1], "inv_book@0");
  cmd("click obj_int_inventory_btn_right");
  cmd("tick 0.3");
  EXPECT_EQ(slots(h), expected);

  // A drop on the scenery: the room's use handler gives the wrong-use reaction, the item flies
  // back into its slot.
  cmd("drag inv_item1 gfx_hall_paper");
  EXPECT_EQ(props("txt_int_blackbartext").text, "bbt_wrongapply");
  cmd("tick 0.2");
  EXPECT_EQ(scene().parent("itm_int_inventory_item1"), "sub_int_inventory_item1");

  // The lock button and the saved choice (the strip first goes, it lies over the bar).
  cmd("tick 0.1");
  cmd("click obj_int_blackbartext_transpanent");
  cmd("tick 0.3");
  cmd("click obj_int_button_lock");
  EXPECT_EQ(cmd("state inventory_autohide"), "true\n");
  cmd("tick 1");
  cmd("click obj_int_button_lock");
  EXPECT_EQ(cmd("state inventory_autohide"), "false\n");
  cmd("tick 1");

  // The close-up card: its hook runs first, while the card still reports the book.
  cmd("call interface.InventoryShowObject('inv_book')");
  cmd("tick 0.3");
  take();
  cmd("click inv_book");
  cmd("tick 0.5");
  EXPECT_EQ(h.rt.call("interface", "GetCurrentComplexInv"), rt::Value("inv_complex_book"));
  cmd("click btn_int_complex_inv_impl_close");
  EXPECT_EQ(take(), (Lines{"inventory9.inv_complex_book_close shown inv_complex_book"}));
  cmd("tick 0.5");
  EXPECT_EQ(h.rt.call("interface", "GetCurrentComplexInv"), rt::Value(""));

  // The note opens, refuses a drop and closes with its own click.
  cmd("click gfx_hall_paper");
  cmd("tick 0.3");
  EXPECT_EQ(h.rt.call("cmn", "GetCurrentNote"), rt::Value("obj_hall_note"));
  cmd("click obj_int_blackbartext_transpanent");  // the note's text
  cmd("tick 0.3");
  cmd("call interface.InventoryShowObject('inv_key')");
  cmd("tick 0.3");
  take();
  cmd("drag inv_key gzz_hall_box");
  EXPECT_EQ(take(), (Lines{"wrong use"}));
  cmd("tick 0.5");
  EXPECT_EQ(h.rt.global("cmn").get("current_zz"), rt::Value());
  cmd("click obj_hall_note");
  cmd("tick 0.3");
  EXPECT_EQ(h.rt.call("cmn", "GetCurrentNote"), rt::Value(""));

  cmd("tick 0.3");
  cmd("click obj_int_blackbartext_transpanent");  // the wrong-use text of the refused drop
  cmd("tick 0.3");
  cmd("call interface.InventoryShowObject('inv_item7')");  // the window as the replay leaves it
  cmd("tick 0.3");
  EXPECT_EQ(slots(h), expected);
  cmd("click grm_hall_garden");  // a room change saves the profile
  cmd("tick 1");
  h.hp.profiles().close();  // the folder goes over to the new process, as when a game quits
  const ChildRun child = runTestInNewProcess(currentTestName(), kBarReplayDir, dir.path());
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

}  // namespace
}  // namespace qv::test
