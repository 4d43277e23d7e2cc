// The end of a hidden-object stage or scene, the close of the completion dialog and the gates.
#include "ho_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

class HoCompletionTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override { start(); }
  // start() removes win from the scene module, so a scene has one only after this call, which must
  // therefore follow start().
  void withWin() { spy("ho_shelf", "win"); }
  // start() puts "rm_before" into both tracks. Reading that back means the flow left the resume
  // point alone; "rm_hall" means it moved it to the scene's exit room.
  std::string resumeRoom(const std::string& type = "std") {
    return trackCommon(track(type))->get("currentroom").toString();
  }
};

TEST_F(HoCompletionTest, EachKindOfSceneEndsItsOwnWayInBothTracks) {
  const Lines dialog = {"interface.TaskPanelHide()", "interface.ItemPanelHide()",
                        "interface.DialogHoShow()"};
  const Lines result = {"interface.TaskPanelHide()", "interface.ItemPanelHide()",
                        "int_dialog_secretroom.StopTimer()", "int_dialog_secretroom.ShowAnim()"};
  struct Case {
    const char* name;
    std::vector<double> stage;  // empty: a scene without stages
    bool win, key;
    const char* track;
    Lines calls;
    bool done, winSound;
    const char* resume;
  };
  // The stage pair is the stage to run next and the last one: {2, 3} calls stage_2 and leaves the
  // scene open, {4, 3} is past the end and finishes it. The developer key finishes at once, even
  // at {1, 3}. A scene's win replaces the dialog only if the scene has stages, so "without stages"
  // shows the dialog although win exists. The sound and the new resume room come only with the
  // dialog of the "std" track.
  const Case cases[] = {
      {"stages left",
       {2, 3},
       true,
       false,
       "std",
       {"ho_shelf.stage_2()"},
       false,
       false,
       "rm_before"},
      {"stages left, replay",
       {2, 3},
       true,
       false,
       "secret",
       {"ho_shelf.stage_2()"},
       false,
       false,
       "rm_before"},
      {"past the last stage with win",
       {4, 3},
       true,
       false,
       "std",
       {"ho_shelf.win()"},
       true,
       false,
       "rm_before"},
      {"past the last stage with win, replay",
       {4, 3},
       true,
       false,
       "secret",
       {"int_dialog_secretroom.StopTimer()", "ho_shelf.win()"},
       true,
       false,
       "rm_before"},
      {"past the last stage without win",
       {4, 3},
       false,
       false,
       "std",
       dialog,
       true,
       true,
       "rm_hall"},
      {"past the last stage without win, replay",
       {4, 3},
       false,
       false,
       "secret",
       result,
       true,
       false,
       "rm_before"},
      {"without stages", {}, true, false, "std", dialog, true, true, "rm_hall"},
      {"without stages, replay", {}, true, false, "secret", result, true, false, "rm_before"},
      {"developer key with win and stages",
       {1, 3},
       true,
       true,
       "std",
       {"ho_shelf.win()"},
       true,
       false,
       "rm_before"},
      {"developer key with win and stages, replay",
       {1, 3},
       true,
       true,
       "secret",
       {"int_dialog_secretroom.StopTimer()", "ho_shelf.win()"},
       true,
       false,
       "rm_before"},
      {"developer key otherwise", {1, 3}, false, true, "std", dialog, true, true, "rm_hall"},
      {"developer key otherwise, replay",
       {1, 3},
       false,
       true,
       "secret",
       result,
       true,
       false,
       "rm_before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh start for each case, since the previous one has marked the scene done. It also
    // selects "std" again, so the track is chosen after it.
    start();
    useTrack(c.track);
    if (c.win) withWin();
    if (!c.stage.empty()) shelf(c.track)->set("stage", rt::newList({c.stage[0], c.stage[1]}));
    // The history keeps growing, so only the sounds played from here on are counted for the case.
    const auto before = sounds().size();
    impl("DialogHo_Show", {c.key});
    EXPECT_EQ(take(), c.calls);
    EXPECT_EQ(shelf(c.track)->get("done"), Value(c.done ? 1 : 0));
    EXPECT_EQ(sounds().size() - before, c.winSound ? 1u : 0u);
    if (c.winSound) {
      EXPECT_EQ(sounds().back(), "aud_game_ho_win_1");
    }
    EXPECT_EQ(resumeRoom(c.track), c.resume);
  }
}

TEST_F(HoCompletionTest, TheDeveloperKeyFinishesTheSceneActionsLeft) {
  // The scene module lists its own actions by event name. One is already done and one is open, and
  // the key has to close the open one together with the scene itself.
  scene->set("ho_hint_progress_names", rt::newList({"use_shelf_key", "opn_shelf_box"}));
  track()->set("use_shelf_key", rt::newTable({{"done", 1}, {"start", 1}}));
  track()->set("opn_shelf_box", rt::newTable({{"done", 0}, {"start", 0}}));
  impl("DialogHo_Show", {true});
  EXPECT_EQ(entry("opn_shelf_box")->get("done"), Value(1));
  EXPECT_EQ(shelf()->get("done"), Value(1));
}

TEST_F(HoCompletionTest, PhonesHearOfEveryFinishedListAlsoAtAStageChange) {
  h.pf.build.edit().platform = "ios";
  // Only the "std" entry gets stages. The first call is thus a mere stage change and the second,
  // in the replay, a real end, yet both send the same event.
  shelf()->set("stage", rt::newList({2, 3}));
  impl("DialogHo_Show");
  useTrack("secret");
  impl("DialogHo_Show");
  EXPECT_EQ(analytics(), (Lines{"14 {name=shelf}", "14 {name=shelf}"}));
}

TEST_F(HoCompletionTest, ClosingTheDialogRunsTheSceneRewardBeforeTheWayBack) {
  auto part = [this](const std::string& place) {
    h.rt.call("cmn", "AddSubscriber",
              {"win_shelf",
               rt::fn("part",
                      [this, place](const rt::Args&) {
                        calls.push_back("part@" + place);
                        return Value();
                      }),
               place});
  };
  part("ho_shelf");
  part("rm_hall");
  // The scene is marked done by hand because the test closes the dialog without having shown it.
  shelf()->set("done", 1);
  calls.clear();
  impl("DialogHo_Hide");
  // Only the part registered for the scene runs on closing, and it runs before the room change.
  // The one for rm_hall stays pending until that room's handlers are called below.
  EXPECT_EQ(calls, (Lines{"part@ho_shelf", "GotoRoom rm_hall"}));
  h.rt.call("common", "CallRoomEventHandlers", {"rm_hall"});
  EXPECT_EQ(calls.back(), "part@rm_hall") << "the exit room's part waited for its room";
}

TEST_F(HoCompletionTest, GoingIntoAnUnfinishedSceneTakesTheInventorysInput) {
  h.pf.scene.create("int_inventory_impl", pf::ObjKind::Group, pf::roots::kInterfaceHub);
  struct Case {
    const char* name;
    int done;
    std::vector<double> stage;
    bool inputTaken;
  };
  // A finished scene counts as unfinished again while its stage pair has stages left: done with
  // {2, 3} still takes the input, done with {4, 3} does not.
  const Case cases[] = {
      {"unfinished", 0, {}, true},
      {"finished", 1, {}, false},
      {"finished with stages left", 1, {2, 3}, true},
      {"finished past its last stage", 1, {4, 3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Put back on each time, as an earlier case may have taken it and the next would then pass or
    // fail for the wrong reason.
    h.pf.scene.setProp("int_inventory_impl", "input", true);
    shelf()->set("done", c.done);
    // Nil clears the pair left by the case before, so a scene without stages really has none.
    shelf()->set("stage", c.stage.empty() ? Value() : Value(rt::newList({c.stage[0], c.stage[1]})));
    calls.clear();
    impl("GotoHo", {"shelf"});
    EXPECT_EQ(calls, (Lines{"GotoRoom ho_shelf"}));
    EXPECT_EQ(h.props("int_inventory_impl").input, !c.inputTaken);
    EXPECT_EQ(take().size(), c.inputTaken ? 1u : 0u);
  }
  calls.clear();
  // The callers pass the short name, and each operation adds its own prefix: "hall" becomes
  // rm_hall and "dial" becomes mg_dial, as "shelf" became ho_shelf.
  impl("GotoRm", {"hall"});
  impl("GotoMg", {"dial", 0});
  EXPECT_EQ(calls, (Lines{"GotoRoom rm_hall", "GotoRoom mg_dial"}));
}

TEST_F(HoCompletionTest, ANotificationClickIsOnlyLogged) {
  impl("PanelNotification_Click", {"test"});
  EXPECT_TRUE(h.logged("Notification Panel Clicked. Notification type: test"));
  EXPECT_TRUE(take().empty());
}

TEST_F(HoCompletionTest, AMissingEntryOrExitRoomIsReportedAndTheDialogStillShows) {
  // Two faults at once: the scene has no entry in the track, and nothing says which room it leads
  // back to. Both are logged and neither stops the ending; the entry is created and marked done,
  // but the resume room stays as it was.
  track()->set("win_shelf", Value());
  gameTable(ctx())->set("relations", rt::newTable());
  impl("DialogHo_Show");
  EXPECT_TRUE(h.logged("'win_shelf' has no entry in the 'std' track; the entry is created"));
  EXPECT_TRUE(h.logged("no exit room for 'ho_shelf'"));
  EXPECT_EQ(take().back(), "interface.DialogHoShow()");
  EXPECT_EQ(shelf()->get("done"), Value(1));
  EXPECT_EQ(resumeRoom(), "rm_before");

  calls.clear();
  impl("DialogHo_Hide");
  EXPECT_TRUE(calls.empty()) << "no room to go back to";

  // With an ordinary room on screen, showing and closing are both refused with a log line. The
  // recorded calls were last emptied before the earlier close, so the final check covers that one
  // too.
  onScreen = "rm_hall";
  impl("DialogHo_Show");
  impl("DialogHo_Hide");
  EXPECT_TRUE(h.logged("'rm_hall' is no hidden-object scene"));
  EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace qv::test
