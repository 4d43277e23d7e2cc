// The fixture chapter's three-stage task scene and nine-item scene played from the console with
// the real panels, glue, find service and completion: from their gates through every find and
// stage to the completion dialog and back to the exit room. The first visits are left halfway;
// a new process on the same data directory finds the scenes rebuilt from what was found and
// plays them to their end. The achievements count a fast first visit in the collector's edition
// only.
#include <cstdlib>
#include <regex>
#include <sstream>

#include "app/console.h"
#include "platform/headless/profiles.h"
#include "platform/transporter.h"
#include "shared/rooms/found_scenes.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Set in the process that plays the scenes to their end: the data directory the player left.
constexpr const char* kResumeDir = "QV_FOUND_SCENES_RESUME_DIR";

std::string hub(const std::string& item) {
  return "hub_int_itempanel_chest_" + item;
}

class FoundScenes : public WithDataDir, public RoomsTest {
 protected:
  FoundScenes() : RoomsTest(onDisk(dir.path())), console(h.game, out) { addScenes(h); }

  void addScenes(Harness& hh) {
    registerFoundScenes(hh, [this](const std::string& l) { note(l); });
  }
  void extendChapter(Harness& hh) override { extendWithFoundScenes(hh); }

  std::string cmd(app::Console& c, const std::string& l) {
    out.str("");
    EXPECT_TRUE(c.execute(l)) << l;
    return out.str();
  }
  void walk(app::Console& c, const std::string& gate) {
    cmd(c, "click " + gate);
    cmd(c, "tick 1");
    cmd(c, "tick 1.2");
  }
  static std::string screen(Harness& hh) { return hh.rt.call("room", "GetCurrent").str(); }
  // The file names of the sounds played since the last call.
  Lines sounds(Harness& hh) {
    Lines out;
    const auto& all = hh.pf.sound.history();
    for (; heard < all.size(); ++heard)
      if (all[heard].op == "play")
        out.push_back(all[heard].path.substr(all[heard].path.rfind('/') + 1));
    return out;
  }
  // A click on an object to find: the take sound, the caption on the transporter layer, the
  // object flying off and the caption gone two seconds after the click.
  void find(Harness& hh, app::Console& c, const std::string& object) {
    SCOPED_TRACE(object);
    sounds(hh);
    ASSERT_TRUE(hh.hp.scene().exists(object));
    cmd(c, "click " + object);
    const Lines heardNow = sounds(hh);
    ASSERT_FALSE(heardNow.empty());
    EXPECT_TRUE(std::regex_match(heardNow.front(), std::regex("aud_game_ho_take_[123]")))
        << heardNow.front();
    const std::string caption = "obj_" + object.substr(4) + "_name";
    EXPECT_EQ(hh.hp.scene().parent(caption), pf::roots::kTransporter);
    cmd(c, "tick 1.9");
    EXPECT_FALSE(hh.hp.scene().exists(object)) << "still there after its flight";
    EXPECT_TRUE(hh.hp.scene().exists(caption));
    cmd(c, "tick 0.2");
    EXPECT_FALSE(hh.hp.scene().exists(caption));
  }
  // The end of a scene: the win sound, the dialog with the scene's picture, the saved end; the
  // dialog's close runs the reward before the way back to the hall.
  void finishedAndClosed(Harness& hh, app::Console& c, const std::string& stem) {
    SCOPED_TRACE(stem);
    EXPECT_EQ(sounds(hh), Lines{"aud_game_ho_win_1"});
    EXPECT_EQ(hh.hp.scene().parent("spr_" + stem + "_win"), "obj_int_dialog_ho");
    EXPECT_EQ(cmd(c, "state progress.std.win_" + stem + ".done"), "1\n");
    EXPECT_EQ(cmd(c, "state progress.std.common.currentroom"), "\"rm_hall\"\n");
    take();
    cmd(c, "tick 1");
    cmd(c, "click obj_int_dialog_ho_exit");
    cmd(c, "tick 1.5");
    const Lines seen = take();
    const auto at = [&seen](const std::string& l) {
      return std::find(seen.begin(), seen.end(), l) - seen.begin();
    };
    ASSERT_LT(at("ho_" + stem + " reward"), static_cast<long>(seen.size()));
    ASSERT_LT(at("rm_hall.PreOpen"), static_cast<long>(seen.size()));
    EXPECT_LT(at("ho_" + stem + " reward"), at("rm_hall.PreOpen"));
    EXPECT_EQ(screen(hh), "rm_hall");
  }
  void playToTheEnd(const std::string& dataDir);

  std::ostringstream out;
  app::Console console;
  std::size_t heard = 0;
};

void FoundScenes::playToTheEnd(const std::string& dataDir) {
  Harness again(onDisk(dataDir));
  registerChapter(again);
  addScenes(again);
  startChapter(again, false);
  take();
  app::Console c(again.game, out);
  ASSERT_EQ(screen(again), "rm_hall");

  walk(c, "gho_hall_tower");
  ASSERT_EQ(screen(again), "ho_tower");
  EXPECT_FALSE(again.hp.scene().exists("gfx_tower_bell"));
  EXPECT_EQ(again.rt.global("interface_impl").get("taskpanel_countdown"), rt::Value(1));
  find(again, c, "gfx_tower_map");
  EXPECT_EQ(cmd(c, "state progress.std.win_tower.stage"), "[\n  2,\n  3\n]\n");
  cmd(c, "tick 2");
  find(again, c, "gfx_tower_rope");
  EXPECT_EQ(cmd(c, "state progress.std.win_tower.stage"), "[\n  3,\n  3\n]\n");
  cmd(c, "tick 2");
  find(again, c, "gfx_tower_horn");
  take();
  find(again, c, "gfx_tower_flag");
  cmd(c, "tick 1");
  EXPECT_EQ(take(), (Lines{"ho_tower.HoComplete", "ho_tower.win"}));
  finishedAndClosed(again, c, "tower");

  walk(c, "gho_hall_chest");
  ASSERT_EQ(screen(again), "ho_chest");
  take();
  for (const char* gone : {"gfx_chest_ring", "gfx_chest_ring_shadow", "itm_chest_ring"})
    EXPECT_FALSE(again.hp.scene().exists(gone)) << gone;
  EXPECT_EQ(again.rt.global("int_itempanel").get("ho_items").table()->length(),
            kChestItems.size() - 1);
  for (std::size_t k = 1; k < kChestItems.size(); ++k) {
    find(again, c, "gfx_chest_" + kChestItems[k]);
    if (k + 1 < kChestItems.size()) {
      EXPECT_FALSE(again.hp.scene().exists("itm_chest_" + kChestItems[k]));
    }
  }
  cmd(c, "tick 1");
  EXPECT_EQ(take(), Lines{"ho_chest.HoComplete"});
  finishedAndClosed(again, c, "chest");
}

TEST_F(FoundScenes, BothScenesPlayedFromTheirGatesToTheExitRoomAcrossANewProcess) {
  if (const char* left = std::getenv(kResumeDir)) {
    playToTheEnd(left);
    return;
  }
  walk(console, "gho_hall_tower");
  ASSERT_EQ(screen(h), "ho_tower");
  EXPECT_EQ(props("int_taskpanel_impl").y, 639);
  find(h, console, "gfx_tower_bell");
  EXPECT_EQ(cmd(console, "state progress.std.win_tower.stage"), "[\n  1,\n  3\n]\n");
  walk(console, "grm_tower_hall");
  ASSERT_EQ(screen(h), "rm_hall");

  walk(console, "gho_hall_chest");
  ASSERT_EQ(screen(h), "ho_chest");
  const double arch[] = {6, -2, -6, -8, -6, -2, 6};
  for (std::size_t k = 0; k < kChestItems.size(); ++k) {
    SCOPED_TRACE(kChestItems[k]);
    const auto& p = props(hub(kChestItems[k]));
    if (k < 7) {
      EXPECT_DOUBLE_EQ(p.x, 85.0 * static_cast<double>(k));
      EXPECT_DOUBLE_EQ(p.y, arch[k]);
    } else {
      EXPECT_DOUBLE_EQ(p.x, 595);
      EXPECT_DOUBLE_EQ(p.scale_x, 0);
    }
  }
  find(h, console, "gfx_chest_ring");
  EXPECT_FALSE(scene().exists("itm_chest_ring"));
  walk(console, "grm_chest_hall");
  ASSERT_EQ(screen(h), "rm_hall");

  h.hp.profiles().close();  // the folder goes over to the new process
  const ChildRun child = runTestInNewProcess(currentTestName(), kResumeDir, dir.path());
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

// One quick first visit of the item scene: counted in the collector's edition, not in the
// standard one.
TEST_F(FoundScenes, AFastFirstVisitCountsOnlyInTheCollectorsEdition) {
  struct Case {
    bool collectors;
    const char* fast;
    const char* streak;
  };
  for (const Case& c : {Case{true, "[\n  1,\n  0,\n  1\n]\n", "1\n"},
                        Case{false, "[\n  0,\n  0,\n  1\n]\n", "0\n"}}) {
    SCOPED_TRACE(c.collectors);
    TempDir folder;
    HarnessOptions o = onDisk(folder.path());
    o.build.collectors = c.collectors;
    Harness hh(o);
    registerChapter(hh);
    addScenes(hh);
    startChapter(hh);
    app::Console con(hh.game, out);
    heard = 0;
    walk(con, "gho_hall_chest");
    for (const std::string& item : kChestItems) find(hh, con, "gfx_chest_" + item);
    cmd(con, "tick 1");
    EXPECT_EQ(cmd(con, "state achiev.one_ho_less_one_min"), c.fast);
    EXPECT_EQ(cmd(con, "state ho_count"), c.streak);
    EXPECT_EQ(cmd(con, "state start_room"), "{}\n");
  }
}

}  // namespace
}  // namespace qv::test
