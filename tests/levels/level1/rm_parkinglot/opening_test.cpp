// The car park's opening resumed at each of its stages, the tutorial pages it places, the
// alarm switched off after the circuit, the sand's click, the touches and the clouds.
#include <algorithm>
#include <cmath>

#include "parking_fixture.h"
#include "shared/calls/common_impl.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

constexpr const char* kRoom = "rm_parkinglot";

bool holds(const Strings& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&text](const std::string& l) { return l.find(text) != std::string::npos; });
}

Strings without(Strings all, const std::string& gone) {
  all.erase(std::remove(all.begin(), all.end(), gone), all.end());
  return all;
}

// A new game: the intro video, after which the room is lit again and Arthur's dialogue runs
// with the interface hidden, up to its first click area, where it marks its start; the rest of
// the opening waits for the dialogue's clicks.
TEST_F(ParkTest, ANewGameStartsWithTheIntroVideo) {
  EXPECT_TRUE(done("beg_level1"));
  EXPECT_TRUE(done("clk_parkinglotdlg"));
  EXPECT_TRUE(input("obj_parkinglot_dialog_arthur1_pic_1"));
  EXPECT_FALSE(input("obj_parkinglot_dialog_arthur1_pic_2"));
  EXPECT_TRUE(holds(h->texts(), "dlg_arthur1_phrase_1"));
  EXPECT_FALSE(done("opn_parkinglot"));
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_rm_parkinglot_show_hand"), 0);
  EXPECT_EQ(h->props("vid_fullscreen_video").resource,
            "assets/levels/level1/rm_parkinglot/vid_lvl1intro");
  EXPECT_EQ(h->props(kRoom).tint.r, 1);
  EXPECT_FALSE(input("int_inventory"));
  EXPECT_EQ(h->rt.call("common_impl", "GetCurrentMusic").toString(),
            "assets/levels/common/audio/aud_talk_1_loop_mus");
  EXPECT_FALSE(h->locked());
}

TEST_F(ParkTest, EachStageOfTheOpeningResumesFromTheProfile) {
  const char* phone = "assets/levels/level1/audio/sfx/aud_rm_parkinglot_show_hand";
  struct Case {
    Strings done;
    bool tutorials;
    Strings pages;  // asked for, in order
    bool phoneScene;
    bool notice;  // the opening notice shown on this entry
  };
  const Case cases[] = {
      // The dialogue had not reached its first click area: it starts again, nothing else.
      {{"beg_level1"}, true, {}, false, false},
      {{"beg_level1", "clk_parkinglotdlg"}, true, {"tutor_enable"}, true, false},
      {{"beg_level1", "clk_parkinglotdlg", "opn_parkinglot"}, true, {"tutor_enable"}, false, false},
      {{"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable"},
       true,
       {"tutor_2 500 470 (-320,0,1.57)"},
       false,
       true},
      {{"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable", "tutor_2"},
       true,
       {},
       false,
       true},
      // Outside tutorial mode each page is marked done as it is asked for, without showing.
      {{"beg_level1", "clk_parkinglotdlg", "opn_parkinglot"},
       false,
       {"tutor_enable"},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done.back() + (c.tutorials ? " with tutorials" : " without"));
    dir = std::make_unique<TempDir>();
    start(true);
    // The fresh start has played the opening up to the dialogue's first click area, which marks
    // the dialogue's start: a profile saved before that point has the mark taken back.
    if (std::find(c.done.begin(), c.done.end(), "clk_parkinglotdlg") == c.done.end())
      if (auto e = currentTrack(savedState(h->game.ctx()))->get("clk_parkinglotdlg").table())
        e->set("done", 0);
    resume(c.done, {.gamemode = c.tutorials ? 0 : 1});
    EXPECT_EQ(pages(), c.pages);
    EXPECT_EQ(played(phone), c.phoneScene ? 1 : 0);
    EXPECT_EQ(holds(h->texts(), "parkinglot_open"), c.notice);
    EXPECT_EQ(done("opn_parkinglotbbt"), c.notice);
    EXPECT_TRUE(done("opn_parkinglot") || c.done.size() == 1);
    EXPECT_FALSE(h->locked());
    for (const auto& p : c.pages) {
      const std::string page = p.substr(0, p.find(' '));
      EXPECT_EQ(holds(h->tutorials(), "str_" + page), c.tutorials) << page;
      EXPECT_EQ(done(page), !c.tutorials) << page;
    }
  }
}

// The phone and the sand end with the hand gone and the alarm on, as the replay leaves them.
TEST_F(ParkTest, ThePhoneAndSandSceneLeavesTheAlarmOn) {
  resume({"beg_level1", "clk_parkinglotdlg"});
  EXPECT_TRUE(done("opn_parkinglot"));
  EXPECT_FALSE(exists("anm_parkinglot_hand"));
  EXPECT_EQ(opacity("anm_parkinglot_backdoor_alarm"), 1);
  EXPECT_EQ(played("assets/levels/level1/audio/voc/aud_1lvl_rick_2_voc"), 1);
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_rm_parkinglot_anim_sand"), 1);
}

TEST_F(ParkTest, TheCollectorsPagesComeOneAfterTheOtherAndThenTheNotice) {
  struct Case {
    bool collectors, survey;
    Strings done;
    bool ravenFound, bonusFound;
    Strings pages;
  };
  const Case cases[] = {
      {false, false, {}, false, false, {}},
      {true, false, {}, false, false, {"tutor_15 750 400 (60,-140,-0.5)"}},
      {false, true, {}, false, false, {"tutor_15 750 400 (60,-140,-0.5)"}},
      {true, false, {"tutor_15"}, false, false, {"tutor_22 658 160 (0,160,3.14)"}},
      {true, false, {"tutor_15"}, true, false, {"tutor_14 520 400 (0,160,3.14)"}},
      {true, false, {"tutor_15", "tutor_22"}, false, true, {}},
      {true, false, {"tutor_15", "tutor_22", "tutor_14"}, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.collectors ? "collectors"
                             : c.survey   ? "survey"
                                          : "standard") +
                 " after " + std::to_string(c.done.size()) + " pages");
    ParkOptions o{.gamemode = 0, .collectors = c.collectors, .survey = c.survey};
    dir = std::make_unique<TempDir>();
    start(true, o);
    auto record = h->pf.profiles.record();
    if (c.ravenFound) record->set("bonus_ravens", rt::newList({1}));
    if (c.bonusFound) record->set("bonus", rt::newList({1}));
    Strings flags = without(kOpened, "opn_parkinglotbbt");
    flags.insert(flags.end(), c.done.begin(), c.done.end());
    resume(flags, o);
    EXPECT_EQ(pages(), c.pages);
    EXPECT_EQ(done("opn_parkinglotbbt"), c.pages.empty());
  }
}

TEST_F(ParkTest, TheBackDoorShowsItsPageOnlyInTutorialMode) {
  for (const bool tutorials : {true, false}) {
    SCOPED_TRACE(tutorials ? "tutorials" : "none");
    dir = std::make_unique<TempDir>();
    start(true);
    resume(kOpened, {.gamemode = tutorials ? 0 : 1});
    zone("zz_backdoor");
    EXPECT_EQ(pages(), tutorials ? Strings{"tutor_3 512 200 (30,200,-2.6)"} : Strings{});
    EXPECT_EQ(done("tutor_3"), false);
  }
}

// The scissors' page points at their slot, or at x 0 when they are not in the bar.
TEST_F(ParkTest, TheScissorsPagePointsAtTheirSlot) {
  for (const bool inBar : {true, false}) {
    SCOPED_TRACE(inBar ? "in the bar" : "no slot");
    dir = std::make_unique<TempDir>();
    start(true);
    resume(kOpened, {.gamemode = 0});
    if (inBar) give("inv_scissors");
    const double px =
        inBar ? std::floor(h->hp.scene().positionIn("hub_int_inventory_scissors", "").x) : 0;
    call("rm_parkinglot.ShowTutor4()");
    const Strings shown = pages();
    ASSERT_EQ(shown.size(), 1u);
    const auto num = [](double v) { return rt::Value(v).toString(); };
    EXPECT_EQ(shown[0], "tutor_1 650 500 (10,-140,0) (" + num(px - 600) + ",120,2.7)");
  }
}

// From the circuit's win through the zone's close: the zoom onto the alarm, its blink, the zoom
// back; the win's lock and its held pop-ups are released at the end.
TEST_F(ParkTest, TheAlarmGoesOffOnceAfterTheCircuitsWin) {
  resume(withOpened({"clk_removepipesand", "use_accesscard", "get_wrench"}));
  zone("zz_repairworks");
  setDone("win_repairworks");
  h->run("common_impl.PauseAchiev(1)");
  h->run("cmn.Lock(1)");
  h->run("common.CloseSubRoom()");
  double peak = 1, lockedAtPeak = false, unlockedAt = -1;
  for (double t = 0; t < 8; t += 0.05) {
    h->tick(0.05);
    const double scale = h->props(kRoom).scale_x;
    if (scale > peak) {
      peak = scale;
      lockedAtPeak = h->locked();
    }
    if (unlockedAt < 0 && !h->locked()) unlockedAt = t;
  }
  EXPECT_NEAR(peak, 1.5, 1e-6);
  EXPECT_TRUE(lockedAtPeak);
  EXPECT_GT(unlockedAt, 2.5);  // 0.6 s in, 1.4 s of blinking, 0.6 s back
  EXPECT_EQ(h->props(kRoom).scale_x, 1);
  EXPECT_EQ(h->props(kRoom).x, 0);
  EXPECT_EQ(h->props(kRoom).y, 0);
  EXPECT_TRUE(done("opn_parkinglotalarmoff"));
  EXPECT_FALSE(exists("anm_parkinglot_backdoor_alarm"));
  EXPECT_FALSE(calls::common_impl::achievementsPaused(h->game.ctx()));
  EXPECT_TRUE(holds(h->texts(), "parkinglot_alarm_off"));
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_rm_parkinglot_anim_signal_off"), 1);

  zone("zz_repairworks");
  closeZone();
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_rm_parkinglot_anim_signal_off"), 1);
}

// Left after the win but before the zone closed: the next entry runs the sequence, under the
// lock the entry took.
TEST_F(ParkTest, TheAlarmStillOnIsSwitchedOffAtTheNextEntry) {
  Strings flags = withOpened({"clk_removepipesand", "use_accesscard", "win_repairworks"});
  for (const auto& e : flags) setDone(e);
  h->pf.profiles.saveAll();
  journal.clear();
  start(false);
  EXPECT_TRUE(done("opn_parkinglotalarmoff"));
  EXPECT_FALSE(exists("anm_parkinglot_backdoor_alarm"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_rm_parkinglot_anim_signal_off"), 1);
}

TEST_F(ParkTest, TheSandGoesAndThePanelOpensForTheAccessCard) {
  resume(withOpened({"use_electriccabledetector", "use_researcherswin"}));
  zone("zz_repairworks");
  ASSERT_TRUE(input("obj_repairworks_clk_removepipesand"));
  ASSERT_TRUE(h->hp.pointer().click("obj_repairworks_clk_removepipesand"));
  EXPECT_TRUE(done("clk_removepipesand"));
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_FALSE(exists("anm_repairworks_sand"));
  EXPECT_FALSE(exists("spr_repairworks_panel_closed"));
  EXPECT_EQ(opacity("spr_repairworks_panel_open"), 1);
  EXPECT_TRUE(input("obj_repairworks_use_accesscard"));
  EXPECT_FALSE(h->locked());
}

TEST_F(ParkTest, ThePigeonsRemarkChangesOnceTheTabletIsSolved) {
  resume(kOpened);
  zone("zz_billboard");
  call("rm_parkinglot.touch_billboard_pigeon()");
  EXPECT_TRUE(holds(h->texts(), "obj_billboard_use_seeds1"));
  EXPECT_FALSE(holds(h->texts(), "obj_billboard_use_seeds2"));
  setDone("win_ancienttablet");
  call("rm_parkinglot.touch_billboard_pigeon()");
  EXPECT_TRUE(holds(h->texts(), "obj_billboard_use_seeds2"));
  EXPECT_EQ(h->props("anm_billboard_pigeon").sequence, "func_dove");
  EXPECT_FALSE(h->locked());
}

// 43 s after the room's first opening in a level, and not again on a later opening.
TEST_F(ParkTest, TheCloudsStartOncePerLevel) {
  auto armed = [this] {
    for (const auto& w : h->pendingOneShots())
      if (w.name == "tmr_parkinglot_clouds") return true;
    return false;
  };
  resume(withOpened({"opn_arthursstudy", "win_lookintopast"}));
  EXPECT_TRUE(armed());
  EXPECT_FALSE(h->props("anm_parkinglot_clouds_2").playing);
  h->tick(44);
  EXPECT_TRUE(h->props("anm_parkinglot_clouds_2").playing);
  h->tick(10);  // they pass
  call("cmn.GotoRoom('rm_arthursstudy')");
  call("cmn.GotoRoom('rm_parkinglot')");
  EXPECT_FALSE(armed());
}

}  // namespace
}  // namespace qv::test
