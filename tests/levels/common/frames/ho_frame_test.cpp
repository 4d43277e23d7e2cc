// The hidden-object scene frame through the fixture scene ho_shelf: a story visit left and
// taken up again in a stage and after a load, the completion from the find through the stage
// change and the win to the reward, a scene entered complete, the no-hint and played sets, and
// replays on their own track.
#include "frames_fixture.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

bool has(const Lines& lines, const std::string& l) {
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

class HoFrame : public FramesTest {
 protected:
  // The stage list {current, count} of the story's entry.
  std::string stage(const std::string& track = "std") {
    auto s = entry(track, "win_shelf", "stage").table();
    return s ? rt::formatNumber(s->get(1).num()) + "/" + rt::formatNumber(s->get(2).num()) : "none";
  }
  void closeDialog() {
    tick(1);
    through("obj_int_dialog_ho_exit");
  }
  // The drag-mode requests so far, "off" or "on" each.
  std::string dragModes() {
    std::string out;
    for (const auto& call : h->pf.mobile.history())
      if (call.op == "drag_mode")
        out += std::string(out.empty() ? "" : " ") + (call.args.at(0).truthy() ? "on" : "off");
    return out;
  }
  // Plays the scene up to its last find, which ends it; the panel's end is left to come.
  void toTheLastFind() {
    through("gho_porch_shelf");
    find("cup");
    find("bell");
    tick(1);
    run("ho_shelf.ItemFound('key')");
  }
  // What a replay must leave alone: the story's track and the sets of the extras.
  std::string storySide() {
    auto rec = record();
    std::string out;
    for (const char* key : {"nohintho", "playedhops", "start_room", "achiev"})
      out += std::string(key) + "=" + rt::dumpJson(rec->get(key)) + "\n";
    return out + rt::dumpJson(rt::getPath(rt::Value(rec), {"progress", "std"}));
  }
};

TEST_F(HoFrame, AStartedSceneKeepsItsStageAndFindsWhenLeftAndAfterALoad) {
  through("gho_porch_shelf");
  ASSERT_EQ(onScreen(), "ho_shelf");
  EXPECT_EQ(entry("std", "win_shelf", "start"), rt::Value(1));
  EXPECT_EQ(stage(), "1/2");
  EXPECT_EQ(h->rt.call("common", "GetPrevRoom").toString(), "rm_porch");
  EXPECT_EQ(dragModes(), "off");
  find("cup");
  EXPECT_FALSE(exists("spr_shelf_cup"));

  through("grm_shelf_porch");
  ASSERT_EQ(onScreen(), "rm_porch");
  EXPECT_EQ(dragModes(), "off on");
  through("gho_porch_shelf");
  EXPECT_EQ(stage(), "1/2");
  EXPECT_EQ(entry("std", "win_shelf", "state").get(1), rt::Value(1));
  EXPECT_EQ(h->rt.global("interface_impl").get("taskpanel_countdown"), rt::Value(1));
  EXPECT_TRUE(input("obj_shelf_stage_1"));
  EXPECT_FALSE(input("obj_shelf_stage_2"));

  through("grm_shelf_porch");
  reload();
  // The saved state is the module's own table: a find after the load counts on from it.
  through("gho_porch_shelf");
  EXPECT_FALSE(exists("spr_shelf_cup")) << "the recorded find is gone before the scene shows";
  EXPECT_TRUE(exists("spr_shelf_bell"));
  EXPECT_EQ(stage(), "1/2");
  find("bell");
  EXPECT_EQ(entry("std", "win_shelf", "state").get(1), rt::Value(2));
  EXPECT_EQ(stage(), "2/2");
}

TEST_F(HoFrame, TheCompletingFindEndsTheSceneAtOnceAndItsPanelEndRunsTheStageAndTheWin) {
  through("gho_porch_shelf");
  find("cup");
  take();
  run("ho_shelf.ItemFound('bell')");
  EXPECT_EQ(stage(), "2/2") << "the stage rises at the find";
  EXPECT_FALSE(has(take(), "ho_shelf.stage_2")) << "the stage change waits for the panel";
  tick(2.5);
  EXPECT_TRUE(has(take(), "ho_shelf.stage_2"));
  EXPECT_FALSE(input("obj_shelf_stage_1"));
  EXPECT_TRUE(input("obj_shelf_stage_2"));
  EXPECT_EQ(opacity("obj_shelf_stage_2"), 1);

  run("ho_shelf.ItemFound('key')");
  // HoComplete ran at the find: the scene counts as finished without a hint.
  EXPECT_EQ(rt::getPath(rt::Value(record()), {"nohintho", "win_shelf"}), rt::Value(1));
  EXPECT_FALSE(has(take(), "ho_shelf.win"));
  tick(2.5);
  EXPECT_EQ(take(), Lines{"ho_shelf.win"});
  EXPECT_EQ(entry("std", "win_shelf", "done"), rt::Value(1));
  EXPECT_EQ(rt::getPath(rt::Value(record()), {"progress", "std", "common", "currentroom"}),
            rt::Value("rm_porch"));
  // A second call while the win runs does nothing.
  run("ho_shelf.win()");
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(h->hp.scene().parent("spr_shelf_win"), "obj_int_dialog_ho");
  EXPECT_EQ(opacity("spr_porch_reward"), 0) << "the win part waits for the dialog's close";

  closeDialog();
  EXPECT_EQ(onScreen(), "rm_porch");
  EXPECT_EQ(opacity("spr_porch_reward"), 1);
  EXPECT_EQ(record()->get("global_task_first"), rt::Value(3));
}

TEST_F(HoFrame, ASceneClosedBetweenItsLastFindAndItsWinWinsWhenEnteredAgain) {
  through("gho_porch_shelf");
  find("cup");
  find("bell");
  tick(1);
  auto e = entry("std", "win_shelf", "stage").table();
  e->set(1, 3);  // the last find counted, the game closed before the panel ended
  through("grm_shelf_porch");
  reload();
  take();
  run("cmn.GotoRoom('ho_shelf')");
  tick(3);
  EXPECT_TRUE(has(take(), "ho_shelf.win"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(entry("std", "win_shelf", "done"), rt::Value(1));
}

// The scene's table: entered complete it wins after a locked tenth of a second, or at once
// inside its opening; after the win, leaving starts the background music or not.
TEST_F(HoFrame, TheTableDecidesHowACompleteSceneIsEnteredAndWhatMusicFollowsTheWin) {
  struct Case {
    const char* name;
    bool winAtOnce, musicWhenWon;
    std::vector<std::string> entered;
  };
  const Case cases[] = {
      {"after a tenth", false, true, {"ho_shelf.DrawScene", "ho_shelf.win"}},
      {"at once", true, false, {"ho_shelf.win", "ho_shelf.DrawScene"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shelfChange = [&c](hoframe::Config& cfg) {
      cfg.winAtOnce = c.winAtOnce;
      cfg.backgroundMusicWhenWon = c.musicWhenWon;
    };
    h.reset();
    dir = std::make_unique<TempDir>();
    rebuild(HarnessOptions{});
    start();
    toTheLastFind();
    // Left at once: the entry is past its last stage, whether or not its win had begun.
    through("grm_shelf_porch");
    reload();
    take();
    through("gho_porch_shelf");
    Lines seen = take();
    std::erase_if(seen, [](const std::string& l) { return l == "ho_shelf.Open"; });
    EXPECT_EQ(seen, c.entered);
    EXPECT_EQ(entry("std", "win_shelf", "done"), rt::Value(1));

    const std::size_t before = h->soundsPlayed().size();
    closeDialog();
    ASSERT_EQ(onScreen(), "rm_porch");
    const auto sounds = h->soundsPlayed();
    const bool music = std::any_of(
        sounds.begin() + static_cast<long>(before), sounds.end(),
        [](const std::string& p) { return p.find("aud_mus_env_") != std::string::npos; });
    EXPECT_EQ(music, c.musicWhenWon);
  }
}

// The no-hint set and its achievement step, and the played set only where the profile has one.
TEST_F(HoFrame, FinishingFillsTheNoHintSetOnlyWithoutAHintAndThePlayedSetOnlyWhereItExists) {
  struct Case {
    const char* name;
    bool hinted, alreadyNoHint, playedSet;
    bool noHint;
    long long steps;
    bool played;
  };
  const Case cases[] = {
      {"no hint", false, false, true, true, 1, true},
      {"a hint used", true, false, true, false, 0, true},
      {"counted before", false, true, true, true, 0, true},
      {"no played set", false, false, false, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    collectorsEdition();
    auto rec = record();
    if (c.playedSet)
      rec->set("playedhops", rt::newTable());
    else
      rec->set("playedhops", rt::Value());
    if (c.alreadyNoHint) noHintScenes(rec)->set("win_shelf", 1);
    through("gho_porch_shelf");
    if (c.hinted) progressTrack(rec, "std")->get("win_shelf").table()->set("is_hint", 1);
    find("cup");
    find("bell");
    tick(1);
    find("key");
    EXPECT_EQ(noHintScenes(rec)->has("win_shelf"), c.noHint);
    EXPECT_EQ(achievementCount(rec, "one_ho_without_hint"), c.steps);
    EXPECT_EQ(rec->get("playedhops").isTable(), c.playedSet);
    EXPECT_EQ(playedScenes(rec) && playedScenes(rec)->has("win_shelf"), c.played);
  }
}

TEST_F(HoFrame, AReplayStartsAtStageOneWithEveryObjectBackAndLeavesTheStoryAlone) {
  collectorsEdition();
  through("gho_porch_shelf");
  find("cup");
  find("bell");
  tick(1);
  through("grm_shelf_porch");
  const std::string before = storySide();
  take();

  startReplay("ho_shelf");
  ASSERT_EQ(onScreen(), "ho_shelf");
  EXPECT_EQ(stage("secret"), "1/2");
  EXPECT_EQ(entry("secret", "win_shelf", "start"), rt::Value(1));
  for (const char* back :
       {"spr_shelf_cup", "spr_shelf_bell", "spr_shelf_key", "spr_shelf_key_shadow"})
    EXPECT_TRUE(exists(back)) << back;
  EXPECT_EQ(h->hp.scene().parent("spr_shelf_cup"), "obj_shelf_stage_1");
  EXPECT_EQ(opacity("spr_shelf_bell"), 0.5) << "the layout's own look";
  EXPECT_TRUE(h->props("int_button_hint").visible);
  EXPECT_EQ(opacity("int_button_hint"), 1);
  auto& scene = h->hp.scene();
  const std::string gate = "grm_shelf_porch";
  EXPECT_TRUE(scene.handler(gate, pf::PointerEvent::Down).isNil());
  EXPECT_EQ(scene.handler(gate, pf::PointerEvent::Up), rt::Value("rm_extra.GoToSecretroom()"));
  EXPECT_EQ(scene.handler(gate, pf::PointerEvent::Enter),
            rt::Value("rm_extra.GateMouseEnter('shelf_porch',CURSOR_DOWN,'extra')"));
  EXPECT_EQ(scene.handler(gate, pf::PointerEvent::Leave),
            rt::Value("common_impl.GateMouseLeave('shelf_porch')"));
  through(gate);
  EXPECT_TRUE(has(take(), "rm_extra.GoToSecretroom")) << "the gate asks before it leaves";
  EXPECT_EQ(onScreen(), "ho_shelf");

  run("ho_shelf.ItemFound('cup')");
  tick(2.5);
  run("ho_shelf.ItemFound('bell')");
  tick(2.5);
  run("ho_shelf.ItemFound('key')");
  EXPECT_FALSE(input(gate)) << "after the last find only the result window ends the replay";
  tick(2.5);
  const Lines seen = take();
  EXPECT_TRUE(has(seen, "ho_shelf.win"));
  EXPECT_TRUE(has(seen, "int_dialog_secretroom.StopTimer"));
  EXPECT_EQ(seen.back(), "int_dialog_secretroom.ShowAnim");
  EXPECT_EQ(entry("secret", "win_shelf", "done"), rt::Value(1));
  EXPECT_NE(scene.parent("spr_shelf_win"), "obj_int_dialog_ho") << "no completion dialog";
  EXPECT_EQ(opacity("spr_porch_reward"), 0) << "no win part in a replay";
  EXPECT_EQ(storySide(), before);

  // The next replay in the same stay starts over, however the last one ended.
  startReplay("ho_shelf");
  EXPECT_EQ(stage("secret"), "1/2");
  EXPECT_TRUE(exists("spr_shelf_key"));
  EXPECT_TRUE(input(gate));
  EXPECT_EQ(storySide(), before);
}

}  // namespace
}  // namespace qv::test
