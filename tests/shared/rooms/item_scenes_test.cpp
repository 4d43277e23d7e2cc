// The fixture chapter's colour-in and use-items scenes played from the console with the real item
// panel and its look, the glue, the find service and the completion.
#include <algorithm>
#include <sstream>

#include "app/console.h"
#include "shared/rooms/found_scenes.h"
#include "shared/rooms/item_scenes.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

class ItemScenes : public RoomsTest {
 protected:
  ItemScenes() : console(h.game, out) {
    auto noteLine = [this](const std::string& l) { note(l); };
    registerFoundScenes(h, noteLine);
    registerItemScenes(h, noteLine);
  }
  void extendChapter(Harness& hh) override {
    extendWithFoundScenes(hh);
    extendWithItemScenes(hh);
  }
  void SetUp() override {
    RoomsTest::SetUp();
    // What the panels tell the rest of the game, with the part sprite's opacity at that moment.
    h.pf.bus.subscribe(
        "Event_DialogHo_Show", rt::fn("test.completion", [this](const rt::Args&) {
          note("Event_DialogHo_Show part " + rt::formatNumber(opacity("itm_quilt_star_2")));
          return rt::Value();
        }));
    h.pf.bus.subscribe("Event_HoHint_NoObjects", rt::fn("test.no_hint", [this](const rt::Args&) {
                         note("Event_HoHint_NoObjects");
                         return rt::Value();
                       }));
    take();
  }

  std::string cmd(const std::string& l) {
    out.str("");
    EXPECT_TRUE(console.execute(l)) << l;
    return out.str();
  }
  void walk(const std::string& gate) {
    cmd("click " + gate);
    cmd("tick 1");
    cmd("tick 1.2");
  }
  std::string state(const std::string& path) { return cmd("state " + path); }
  rt::TablePtr entry(const char* stem) {
    return rt::getPath(rt::Value(record()), {"progress", "std", std::string("win_") + stem})
        .table();
  }
  double countdown() {
    return rt::getPath(h.rt.global("interface"), {"itempanel", "countdown"}).num(-1);
  }
  bool panelClosed() { return h.rt.global("int_itempanel").get("already_hide").truthy(); }

  std::ostringstream out;
  app::Console console;
};

// The part that completes the last item: the scene ends with the completion dialog, asked for
// before the part is coloured in; the dialog's close leads back to the hall.
TEST_F(ItemScenes, TheColourInSceneEndsWithItsLastPartBeforeThePartIsColouredIn) {
  walk("gho_hall_quilt");
  ASSERT_EQ(onScreen(), "ho_quilt");
  EXPECT_EQ(countdown(), 2);
  cmd("click spr_quilt_star_1");
  cmd("tick 1");
  EXPECT_EQ(opacity("itm_quilt_star_1"), 1);
  EXPECT_TRUE(scene().exists("itm_quilt_star"));
  EXPECT_EQ(state("progress.std.win_quilt.item_parts"),
            "[\n  [\n    1,\n    2\n  ],\n  [\n    0,\n    1\n  ]\n]\n");
  EXPECT_EQ(countdown(), 2) << "a part short of its item counts nothing";
  cmd("click spr_quilt_moon_1");
  cmd("tick 1");
  EXPECT_EQ(countdown(), 1);
  take();

  cmd("click spr_quilt_star_2");
  EXPECT_EQ(take(), Lines{"ho_quilt.HoComplete"});
  cmd("tick 1");
  EXPECT_EQ(take(), Lines{"Event_DialogHo_Show part 0"});
  EXPECT_EQ(opacity("itm_quilt_star_2"), 1);
  EXPECT_EQ(scene().parent("spr_quilt_win"), "obj_int_dialog_ho");
  EXPECT_EQ(state("progress.std.win_quilt.done"), "1\n");
  EXPECT_EQ(state("progress.std.common.currentroom"), "\"rm_hall\"\n");
  EXPECT_TRUE(panelClosed());

  cmd("tick 1");
  cmd("click obj_int_dialog_ho_exit");
  cmd("tick 1.5");
  EXPECT_EQ(onScreen(), "rm_hall");
}

// The player leaves while the last part flies (its click came in the frame the way out began):
// no completion dialog follows into the hall, the panel is closed, the part is not coloured in,
// and the scene counts as finished.
TEST_F(ItemScenes, AColourInFlightEndingAfterThePlayerLeftClosesThePanel) {
  walk("gho_hall_quilt");
  for (const char* part : {"spr_quilt_star_1", "spr_quilt_moon_1"}) {
    cmd(std::string("click ") + part);
    cmd("tick 1");
  }
  take();
  run("cmn.GotoRoom('rm_hall')");
  cmd("tick 0.1");
  ASSERT_EQ(onScreen(), "ho_quilt") << "the way out has only begun";
  run("cmn.HoItemFind(1,1,false,2)");
  cmd("tick 2");
  EXPECT_EQ(onScreen(), "rm_hall");
  const Lines seen = take();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Event_DialogHo_Show part 0"), 0);
  EXPECT_NE(scene().parent("spr_quilt_win"), "obj_int_dialog_ho");
  EXPECT_TRUE(panelClosed());
  EXPECT_EQ(opacity("itm_quilt_star_2"), 0);
  EXPECT_EQ(state("progress.std.win_quilt.done"), "1\n");
}

// The way out taken while the last part is still flying: the completion dialog comes up as the
// hall does, and its close still hands out the scene's reward, with the hall left on screen.
TEST_F(ItemScenes, TheDialogOfASceneLeftDuringItsLastFlightStillRunsTheReward) {
  walk("gho_hall_quilt");
  for (const char* part : {"spr_quilt_star_1", "spr_quilt_moon_1"}) {
    cmd(std::string("click ") + part);
    cmd("tick 1");
  }
  cmd("click spr_quilt_star_2");
  run("cmn.GotoRoom('rm_hall')");
  cmd("tick 2");
  ASSERT_EQ(onScreen(), "rm_hall");
  ASSERT_EQ(scene().parent("spr_quilt_win"), "obj_int_dialog_ho");
  take();
  cmd("click obj_int_dialog_ho_exit");
  cmd("tick 1.5");
  const Lines seen = take();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "ho_quilt reward"), seen.end());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "rm_hall.PreClose"), 0) << "no way back needed";
  EXPECT_EQ(onScreen(), "rm_hall");
  EXPECT_FALSE(h.logged("is no hidden-object scene"));
}

// A found item stays on the panel, usable, until it is dropped on its place; the hint offers
// nothing in such a scene, and the marked nail's object waits for the lid.
TEST_F(ItemScenes, AUseItemsFindStaysOnThePanelUntilItsUse) {
  walk("gho_hall_bench");
  ASSERT_EQ(onScreen(), "ho_bench");
  take();
  EXPECT_TRUE(props("gfx_bench_saw").input);
  EXPECT_FALSE(props("gfx_bench_nail").input) << "marked";
  run("interface.ItemPanelHoHintShow()");
  EXPECT_EQ(take(), Lines{"Event_HoHint_NoObjects"});

  cmd("click gfx_bench_saw");
  cmd("tick 1");
  EXPECT_FALSE(scene().exists("gfx_bench_saw"));
  EXPECT_FALSE(scene().exists("spr_bench_saw_1"));
  EXPECT_EQ(opacity("spr_bench_saw_2"), 1);
  EXPECT_TRUE(props("itm_bench_saw").input);
  EXPECT_EQ(countdown(), 2) << "a find of an item to use counts at its use";
  EXPECT_EQ(entry("bench")->get("found_items_for_use").table()->length(), 1u);
  EXPECT_EQ(entry("bench")->get("found").table()->length(), 0u);

  cmd("drag itm_bench_saw obj_bench_use_saw");
  cmd("tick 1");
  EXPECT_EQ(take(), Lines{"ho_bench.use saw"});
  EXPECT_FALSE(scene().exists("itm_bench_saw"));
  EXPECT_EQ(countdown(), 1);
  EXPECT_EQ(entry("bench")->get("found_items_for_use").table()->length(), 0u);
  EXPECT_EQ(
      state("progress.std.win_bench.found"),
      "[\n  {\n    \"item\": \"itm_bench_saw\",\n    \"object\": \"gfx_bench_saw\"\n  }\n]\n");

  cmd("click obj_bench_lid");
  EXPECT_TRUE(props("gfx_bench_nail").input);
  EXPECT_EQ(state("progress.std.win_bench.unmark.nail.done"), "1\n");
}

}  // namespace
}  // namespace qv::test
