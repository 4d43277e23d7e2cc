// The saved progress of a hidden-object scene: finds recorded and handed to the panel glue, the
// rebuild after a load, marked tasks, the use-items and colour-in variants and the find caption.
#include "ho_fixture.h"
#include "levels/common/common_impl/ho_flow.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Each test starts from a scene `shelf` that has just been through `InitHo`, makes the sprites it
// needs, drives the flow by calling `common_impl` operations by name, and then compares three
// places: the saved entry, the live scene and the calls recorded from other modules. The order in
// SetUp matters, because the edition is set before `InitHo` runs and the record of calls is
// emptied last.
class HoProgressTest : public ::testing::Test, public HoFlowFixture {
 protected:
  // The standard edition, so that no achievement joins what the panel glue is told.
  void SetUp() override {
    start();
    h.pf.build.edit().collectors = false;
    impl("InitHo", {"shelf"});
    // Drops whatever the start and `InitHo` recorded, so that the exact call lists compared below
    // hold just the test's own calls.
    seen.clear();
  }
  // Renders the saved finds to one string, so a single comparison covers their number, their order
  // and their fields.
  std::string found() { return render(shelf()->get("found")); }
  // The count of items still to find. It stands at 10 after SetUp, which is why one counted find
  // is expected to leave 9.
  double countdown() { return rt::getPath(global("interface"), {"itempanel", "countdown"}).num(); }
  bool exists(const std::string& name) { return h.pf.scene.exists(name); }
  // Captions hang under the transporter root, so an empty list here means that none is left on
  // screen.
  std::vector<std::string> captions() { return h.pf.scene.children(pf::roots::kTransporter); }
};

// Three finds of one task leave three records, not one record with a count. The rebuild needs the
// object name in each of them to know which cups to take away.
TEST_F(HoProgressTest, ATaskFoundThreeTimesIsRebuiltFromItsThreeRecords) {
  for (const char* cup : {"spr_shelf_cup1", "spr_shelf_cup2", "spr_shelf_cup3"}) {
    makeSprite(cup);
    makeSprite(std::string(cup) + "_shadow");
  }
  // The lamp is not found in this test, so it must survive both rebuilds; it shows that the
  // deletion follows the records and not the scene's contents.
  makeSprite("spr_shelf_lamp");
  for (const char* cup : {"spr_shelf_cup1", "spr_shelf_cup2", "spr_shelf_cup3"})
    impl("HoTaskFind", {cup, "cup"});
  EXPECT_EQ(found(),
            "{{task=cup,object=spr_shelf_cup1},{task=cup,object=spr_shelf_cup2},"
            "{task=cup,object=spr_shelf_cup3}}");
  EXPECT_EQ(takeOf("interface_impl"),
            (Lines{"interface_impl.TaskPanelTaskComplete(shelf,cup,spr_shelf_cup1,nil)",
                   "interface_impl.TaskPanelTaskComplete(shelf,cup,spr_shelf_cup2,nil)",
                   "interface_impl.TaskPanelTaskComplete(shelf,cup,spr_shelf_cup3,nil)"}));

  impl("ProcessHoStart", {"shelf", false});
  EXPECT_FALSE(exists("spr_shelf_cup2"));
  EXPECT_TRUE(exists("spr_shelf_cup2_shadow")) << "shadows stay unless asked";
  EXPECT_TRUE(exists("spr_shelf_lamp"));
  // The second argument asks for the shadows to go too. The cups are already deleted by now, so
  // this also shows that a repeated rebuild copes with absent objects and still reaches their
  // shadows.
  impl("ProcessHoStart", {"shelf", true});
  EXPECT_FALSE(exists("spr_shelf_cup2_shadow"));
}

// A picture task's rebuild takes the picture named after each found object; a counted task's
// numbered objects name pictures no layout has, which the rebuild leaves without a word.
TEST_F(HoProgressTest, ThePictureTasksRebuildDeletesOnlyPicturesTheSceneHas) {
  // Makes both tasks picture tasks, which have a `_task_img` sprite beside the object.
  scene->set("tasks_img", rt::newList({"vase", "coin"}));
  for (const char* o : {"spr_shelf_vase", "spr_shelf_vase_task_img", "spr_shelf_coin1",
                        "spr_shelf_coin2", "spr_shelf_coin_task_img"})
    makeSprite(o);
  // The coin task is found twice through numbered objects. The picture name built from
  // `spr_shelf_coin1` is `spr_shelf_coin1_task_img`, which does not exist, while the real picture
  // carries no number.
  for (const auto& [object, task] :
       {std::pair{"spr_shelf_vase", "vase"}, std::pair{"spr_shelf_coin1", "coin"},
        std::pair{"spr_shelf_coin2", "coin"}})
    impl("HoTaskFind", {object, task});
  // Remembers where the log ends, so that the loop below judges just the lines the rebuild wrote.
  const std::size_t before = h.log().size();
  impl("ProcessHoStart", {"shelf", false});
  EXPECT_FALSE(exists("spr_shelf_vase_task_img"));
  EXPECT_TRUE(exists("spr_shelf_coin_task_img")) << "the panel's to take when the count runs out";
  for (std::size_t i = before; i < h.log().size(); ++i)
    EXPECT_EQ(h.log()[i].find("no object"), std::string::npos) << h.log()[i];
}

TEST_F(HoProgressTest, AnItemFindIsRecordedUnderItsPanelPictureAndRebuilt) {
  makeSprite("spr_shelf_apple");
  makeSprite("itm_shelf_apple", 30, 700, pf::roots::kInterfaceHub);
  // The panel picture's name is the object's with the prefix changed, `spr_shelf_apple` to
  // `itm_shelf_apple`. The record keeps both names, and the rebuild deletes both objects.
  impl("HoItemFind", {"spr_shelf_apple", 0, false, false});
  EXPECT_EQ(found(), "{{item=itm_shelf_apple,object=spr_shelf_apple}}");
  EXPECT_EQ(countdown(), 9);
  EXPECT_EQ(takeOf("interface_impl"),
            (Lines{"interface_impl.ItemPanelItemComplete(shelf,spr_shelf_apple,itm_shelf_apple)"}));
  impl("ProcessHoStart", {"shelf", false});
  EXPECT_FALSE(exists("spr_shelf_apple"));
  EXPECT_FALSE(exists("itm_shelf_apple"));

  impl("HoItemFind", {"spr_shelf_pear", 0, true});
  EXPECT_EQ(shelf()->get("found").table()->length(), 1u) << "dont_record leaves it out";
}

TEST_F(HoProgressTest, EveryFindPlaysATakeSoundAndTheCaptionOnlyWhenAsked) {
  makeSprite("spr_shelf_cup", 300, 500);
  // Fixes the next random draw at 2, which picks the take sound ending in `_2`.
  random->queueRange(2);
  impl("HoTaskFind", {"spr_shelf_cup", "cup", 0});
  EXPECT_EQ(sounds(), (Lines{"aud_game_ho_take_2"}));
  EXPECT_TRUE(captions().empty());
  EXPECT_EQ(shelf()->get("found").table()->length(), 1u);

  // The third argument asks for the caption: 0 gave none above, 2 shows one. Its object, text
  // object and text id all come from the sprite's name by changing the prefix and adding `_name`.
  impl("HoTaskFind", {"spr_shelf_cup", "cup", 2});
  ASSERT_EQ(captions(), (Lines{"obj_shelf_cup_name"}));
  EXPECT_EQ(h.pf.scene.getProp("txt_shelf_cup_name", "text"), Value("tsk_shelf_cup_name"));
  EXPECT_EQ(h.props("obj_shelf_cup_name").x, 300);
  EXPECT_EQ(h.props("obj_shelf_cup_name").depth, 200);
  // The text takes no input, so it cannot catch a press meant for the scene under it.
  EXPECT_FALSE(h.props("txt_shelf_cup_name").input);
  h.tick(1);
  // Half the time squared is 0.25, so the caption has risen 20 of its 80 units, from 500 to 480,
  // and its scale has gone from 0.5 to 0.75.
  EXPECT_NEAR(h.props("obj_shelf_cup_name").y, 500 - 80 * 0.25, 1e-6) << "eased in, half-way";
  EXPECT_NEAR(h.props("obj_shelf_cup_name").scale_x, 0.5 + 0.25, 1e-6);
  // Brings the total to 2.05 seconds, just past the caption's end at 2.
  h.tick(1.05);
  EXPECT_TRUE(captions().empty());
}

TEST_F(HoProgressTest, CaptionsOfOneObjectTakeSuffixesUpToTheFifth) {
  makeSprite("spr_shelf_cup");
  // No time passes between the finds, so no caption expires and frees its name. The first has no
  // suffix, the next four take `_2` to `_5`, and the sixth is logged instead of shown.
  for (int n = 0; n < 6; ++n) impl("HoTaskFind", {"spr_shelf_cup", "cup", 1});
  EXPECT_EQ(captions(), (Lines{"obj_shelf_cup_name", "obj_shelf_cup_name_2", "obj_shelf_cup_name_3",
                               "obj_shelf_cup_name_4", "obj_shelf_cup_name_5"}));
  EXPECT_TRUE(exists("txt_shelf_cup_name_5"));
  EXPECT_TRUE(h.logged("five captions of 'spr_shelf_cup' are showing"));
  EXPECT_EQ(shelf()->get("found").table()->length(), 6u) << "the find itself is kept";
  h.tick(2.05);
  EXPECT_TRUE(captions().empty());
}

TEST(CaptionPlace, StaysInsideTheScreenWithAMargin) {
  struct Case {
    double x, width;
    bool wide;
    double expected;
  };
  // Narrow case: the centre keeps half the width plus a margin of 10 from the edges 0 and 1024, so
  // x 5 with width 200 becomes 100 + 10 = 110. An odd width has its half rounded up: 101 gives 51,
  // hence 61 on the left and 963 on the right. On a wide screen the right edge lies at 1195, so
  // 1190 with width 100 becomes 1195 - 50 - 10 = 1135.
  const Case cases[] = {
      {5, 200, false, 110},    {5, 200, true, 5},       {1000, 100, false, 964},
      {1000, 100, true, 1000}, {1190, 100, true, 1135}, {0, 101, false, 61},
      {512, 101, false, 512},  {1024, 101, false, 963},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hoflow::captionX(c.x, c.width, c.wide), c.expected)
        << c.x << " " << c.width << (c.wide ? " wide" : "");
  // The height has a lower bound of 40; 700 passes unchanged.
  EXPECT_EQ(hoflow::captionY(30), 40);
  EXPECT_EQ(hoflow::captionY(700), 700);
}

TEST_F(HoProgressTest, TheStopwatchIsReadOnlyInTheStoryTracksOfTheExtrasEditions) {
  struct Case {
    const char* name;
    bool collectors;
    const char* track;
    bool read;
  };
  const Case cases[] = {
      {"story track, collector's edition", true, "std", true},
      {"replay track", true, "secret", false},
      {"standard edition", false, "std", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts anew for each case, so a stopwatch made by an earlier one cannot be mistaken for this
    // one's.
    start();
    h.pf.build.edit().collectors = c.collectors;
    useTrack(c.track);
    impl("InitHo", {"shelf"});
    impl("HoTaskFind", {"spr_shelf_cup", "cup"});
    EXPECT_EQ(exists("tmr_shelf_object_achiev"), c.read);
    EXPECT_EQ(rt::getPath(global("common_impl"), {"achiev", "stopwatch"}).isTable(), c.read);
    // The find is saved under the track in use, whether or not the stopwatch is read.
    EXPECT_EQ(render(rt::getPath(Value(record()), {"progress", c.track, "win_shelf", "found"})),
              "{{task=cup,object=spr_shelf_cup}}");
  }
}

TEST_F(HoProgressTest, ASceneWithATaskCounterHasItsNumberSetAfterEachFind) {
  scene->set("task_count_show", 5);
  impl("HoTaskFind", {"spr_shelf_cup", "cup"});
  EXPECT_EQ(takeOf("int_taskpanel_impl"),
            (Lines{"int_taskpanel_impl.ShowedTaskCountNumSet(shelf)"}));
}

TEST_F(HoProgressTest, MarkedTasksAreUnmarkedByTheSceneAction) {
  impl("SetMarkedTask", {"shelf", "box"});
  EXPECT_EQ(impl("IsUnmarkedTask", {"shelf", "box"}), Value(false));
  // Set to 0 so that the 1 expected below must come from `UnmarkTask`.
  shelf()->set("start", 0);
  impl("UnmarkTask", {"shelf", "box"});
  EXPECT_EQ(impl("IsUnmarkedTask", {"shelf", "box"}), Value(true));
  EXPECT_EQ(shelf()->get("start"), Value(1));
  EXPECT_EQ(take(), (Lines{"interface.TaskPanelTaskUnmark(shelf,box)"}));
  impl("UnmarkItem", {"shelf", "key"});
  EXPECT_TRUE(h.logged("'key' of 'shelf' was never marked"));
  EXPECT_EQ(impl("IsUnmarkedTask", {"shelf", "key"}), Value(true));
  EXPECT_TRUE(take().empty()) << "an item has no panel line to recolour";
}

TEST_F(HoProgressTest, AUseItemsFindWaitsOnThePanelUntilItIsUsed) {
  scene->set("use_ho_items", true);
  // Runs again because SetUp's call came before the scene had `use_ho_items`.
  impl("InitHo", {"shelf"});
  for (const char* name :
       {"spr_shelf_key", "spr_shelf_key_1", "spr_shelf_key_2", "spr_shelf_key_shadow"})
    makeSprite(name);
  makeSprite("itm_shelf_key", 30, 700, pf::roots::kInterfaceHub);
  // The panel picture and the second sprite begin in the opposite state to the one expected after
  // the load, so the rebuild itself must change them.
  h.pf.scene.set("itm_shelf_key", rt::Table{{"input", false}});
  h.pf.scene.set("spr_shelf_key_2", rt::Table{{"opacity", 0}});
  // A find that waits for its use goes into `found_items_for_use` and leaves the countdown at 10.
  impl("HoItemFind", {"spr_shelf_key", 0, false, false});
  EXPECT_EQ(countdown(), 10);
  EXPECT_EQ(render(shelf()->get("found_items_for_use")),
            "{{item=itm_shelf_key,object=spr_shelf_key}}");

  // A load in between: the waiting item comes back usable.
  impl("ProcessHoStart", {"shelf", true});
  EXPECT_FALSE(exists("spr_shelf_key"));
  EXPECT_FALSE(exists("spr_shelf_key_1"));
  EXPECT_FALSE(exists("spr_shelf_key_shadow"));
  EXPECT_TRUE(h.props("itm_shelf_key").input);
  EXPECT_EQ(h.props("spr_shelf_key_2").opacity, 1);

  take();
  // The use takes the short name and works out `itm_shelf_key`. It moves the record from the
  // waiting list to `found`, and that is when the countdown drops to 9.
  impl("HoItemUse", {"key"});
  EXPECT_EQ(countdown(), 9);
  EXPECT_EQ(found(), "{{item=itm_shelf_key,object=spr_shelf_key}}");
  EXPECT_EQ(render(shelf()->get("found_items_for_use")), "{}");
  EXPECT_EQ(takeOf("interface_impl"),
            (Lines{"interface_impl.ItemPanelItemRemove(itm_shelf_key,9,false)"}));

  impl("HoItemUse", {"key"});
  EXPECT_EQ(countdown(), 9) << "a second use finds nothing to count";
  EXPECT_TRUE(h.logged("'itm_shelf_key' was not found before its use"));
}

TEST_F(HoProgressTest, AColourInItemCountsWhenItsLastPartIsFound) {
  scene->set("items", rt::newList({"spr_shelf_vase", "spr_shelf_bowl"}));
  // Each pair holds the parts found and the parts needed: the vase has 0 of 3, the bowl 2 of 2.
  shelf()->set("item_parts", rt::newList({rt::newList({0, 3}), rt::newList({2, 2})}));
  for (const char* part : {"itm_shelf_vase_1", "itm_shelf_bowl_2"}) {
    makeSprite(part, 30, 700, pf::roots::kInterfaceHub);
    h.pf.scene.set(part, rt::Table{{"opacity", 0}});
  }
  auto items = rt::newTable();
  impl("ItemPanelColorItemAdd", {items, "vase", 3, 1, "spr_shelf_vase_1"});
  impl("ItemPanelColorItemAdd", {items, "bowl", 2, 0, "spr_shelf_bowl_1"});
  EXPECT_EQ(render(Value(items)),
            "{{name=itm_shelf_vase,count=3,marked=1,hint=spr_shelf_vase_1},"
            "{name=itm_shelf_bowl,count=2,marked=0,hint=spr_shelf_bowl_1}}");
  EXPECT_EQ(h.props("itm_shelf_bowl_2").opacity, 1) << "the parts found so far show";
  rt::ensureTable(global("interface").table(), "itempanel")->set("countdown", 2);
  // Takes the items already complete off the countdown: 2 items less the bowl leaves 1.
  impl("HoItemCountColor");
  EXPECT_EQ(countdown(), 1) << "the complete bowl does not count";

  // Here the first argument is the item's place in `items`, counted from 1, and the last is the
  // part. Parts 1 and 2 just raise the pair; part 3 makes it 3 of 3, writes the one record and
  // brings the countdown to 0, which completes the scene.
  for (int part = 1; part <= 3; ++part) impl("HoItemFind", {1, 0, false, part});
  EXPECT_EQ(found(), "{{item=itm_shelf_vase,object=spr_shelf_vase_3}}");
  EXPECT_EQ(countdown(), 0);
  EXPECT_EQ(render(shelf()->get("item_parts")), "{{3,3},{2,2}}");
  EXPECT_EQ(shelf()->get("done"), Value(1));
  EXPECT_EQ(trackCommon(track())->get("currentroom"), Value("rm_hall"));
  // The completion runs before the last part's animation is asked for. The fourth argument follows
  // the countdown: 1, 1, then 0.
  EXPECT_EQ(
      take(),
      (Lines{"int_itempanel_impl.HoItemColorFindAnim(spr_shelf_vase_1,itm_shelf_vase,1,1,1)",
             "int_itempanel_impl.HoItemColorFindAnim(spr_shelf_vase_2,itm_shelf_vase,1,1,2)",
             "ho_shelf.HoComplete()",
             "int_itempanel_impl.HoItemColorFindAnim(spr_shelf_vase_3,itm_shelf_vase,1,0,3)"}));
}

TEST_F(HoProgressTest, AMissingEntryIsReportedAndTheFindStillReachesThePanel) {
  track()->set("win_shelf", Value());
  impl("HoTaskFind", {"spr_shelf_cup", "cup"});
  EXPECT_TRUE(h.logged("'win_shelf' has no entry in the 'std' track; the entry is created"));
  EXPECT_EQ(found(), "{{task=cup,object=spr_shelf_cup}}");
  EXPECT_EQ(takeOf("interface_impl").size(), 1u);

  // Clears the entry again to contrast reading with writing: a find creates the entry, whereas the
  // rebuild and the query each log one skip and leave it absent.
  track()->set("win_shelf", Value());
  impl("ProcessHoStart", {"shelf", true});
  impl("IsUnmarkedTask", {"shelf", "cup"});
  EXPECT_EQ(h.countLogged("what needs it is skipped"), 2u);
  EXPECT_EQ(shelf(), nullptr) << "reads make nothing";
}

}  // namespace
}  // namespace qv::test
