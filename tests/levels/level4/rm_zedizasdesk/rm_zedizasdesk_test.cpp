// Zediza's desk from each saved phase: the first start behind the black room and the hidden
// widgets, a game closed during the intro, the folder's note and the diary's e-mail with the
// hint after each step, and the e-mail read, closed or resumed, into the car park.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "levels/level4/rm_zedizasdesk/rm_zedizasdesk.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/common_impl.h"
#include "support/hint_player.h"
#include "support/module_fixture.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level4::zedizasdesk::kDiary;
using level4::zedizasdesk::kEMail;
using level4::zedizasdesk::kEMailClose;
using level4::zedizasdesk::kFolder;
using level4::zedizasdesk::kOpeningWidgets;
using level4::zedizasdesk::kRoom;
using Strings = std::vector<std::string>;

constexpr const char* kIntro = "assets/levels/level4/rm_zedizasdesk/vid_lvl4intro";
constexpr const char* kMeeting = "assets/levels/level4/rm_zedizasdesk/vid_tomeeting";
constexpr double kIntroLength = 12, kMeetingLength = 8;
constexpr const char* kMapClose = "obj_int_map_impl_close";

class DeskTest : public ModuleTest {
 protected:
  DeskTest()
      : ModuleTest(kRoom, "assets/levels/level4/rm_zedizasdesk/mod_zedizasdesk", "", "level4") {
    // The car park the e-mail leads to, until it is built.
    standIns = [](Harness& h) {
      Harness* hp = &h;
      h.module("assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot", "rm_lvl4parkinglot",
               [hp](rt::Table& t) {
                 t.set("Init", rt::fn("test.lvl4parkinglot.Init", [hp](const rt::Args&) {
                         pf::headless::loadLayoutText(
                             hp->hp.scene(),
                             R"({"root": "rm_lvl4parkinglot", "parent": "rooms_hub"})",
                             "rm_lvl4parkinglot", hp->pf.log);
                         return rt::Value();
                       }));
               });
    };
  }

  // A fresh profile with `done` saved on the bonus track, played again from its save; with
  // nothing saved, the first start itself.
  void start(const Strings& done) {
    dir = std::make_unique<TempDir>();
    launch(true);
    if (done.empty()) return;
    for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
    reload();
  }
  void click(const std::string& o) { h->hp.pointer().click(o); }
  std::string hint() const {
    return h->rt.call("common_impl", "FindCurrentHintPlace", {kRoom}).toString();
  }
  double tint() const { return h->props(kRoom).tint.r; }
  // The widget's root object, "InterfaceWidget_BtnHint" is "int_button_hint".
  bool widgetShown(const std::string& w) const {
    const std::string stem = w.substr(std::string("InterfaceWidget_").size());
    const std::string root =
        stem == "Inventory" ? "int_inventory" : "int_button_" + lower(stem.substr(3));
    return h->props(root).visible && h->props(root).opacity == 1;
  }
  static std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  // The full-screen video playing now, "" for none.
  std::string video() const {
    auto& s = h->hp.scene();
    if (!s.exists("vid_fullscreen_video") || !h->props("vid_fullscreen_video").playing) return "";
    return h->props("vid_fullscreen_video").resource;
  }
};

TEST_F(DeskTest, AFirstStartPlaysTheIntroBehindABlackRoomAndGivesTheDeskBack) {
  start({});
  h->tick(0.2);
  EXPECT_EQ(tint(), 0);
  for (const char* w : kOpeningWidgets) EXPECT_FALSE(widgetShown(w)) << w;
  // Begun as the video starts, raised only at its end.
  EXPECT_TRUE(isDone("beg_level4"));
  EXPECT_EQ(video(), kIntro);
  EXPECT_FALSE(textShown(*h, "zedizasdesk_open"));
  EXPECT_NE(h->pf.profiles.record()->get("global_task_first").num(0), 40);
  h->tick(kIntroLength + 1);
  EXPECT_EQ(tint(), 1);
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 40);
  EXPECT_TRUE(textShown(*h, "zedizasdesk_open"));
  settle(*h);
  for (const char* w : kOpeningWidgets) EXPECT_TRUE(widgetShown(w)) << w;
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(hint(), "clk_onfolder");
}

// The five widgets go and come back in one order, the inventory first.
TEST_F(DeskTest, TheWidgetsGoAndComeBackInTheirOrder) {
  start({"clk_onfolder"});
  rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", "beg_level4"})
      .table()
      ->set("done", 0);
  Strings seen;
  auto iface = h->rt.module("interface");
  const rt::Value original = iface->get("WidgetSetVisible");
  iface->set("WidgetSetVisible", rt::fn("watched", [&](const rt::Args& a) {
               for (const char* w : kOpeningWidgets)
                 if (a.at(0) == h->rt.global(w))
                   seen.push_back(std::string(w).substr(16) + (a.at(1).truthy() ? " on" : " off"));
               return h->rt.callHeld(original, a);
             }));
  h->run("rm_zedizasdesk.PreOpen()");
  EXPECT_EQ(seen,
            (Strings{"Inventory off", "BtnHint off", "BtnGuide off", "BtnMenu off", "BtnMap off"}));
  seen.clear();
  h->run("rm_zedizasdesk.Open()");
  h->tick(kIntroLength + 1);
  EXPECT_EQ(seen,
            (Strings{"Inventory on", "BtnHint on", "BtnGuide on", "BtnMenu on", "BtnMap on"}));
}

// A game closed during the intro resumes on the playable desk: no video, no black room, the
// map and the task rebuilt by the replay.
TEST_F(DeskTest, LeftDuringTheIntroItResumesWithoutIt) {
  start({"beg_level4"});
  settle(*h);
  EXPECT_EQ(video(), "");
  EXPECT_EQ(tint(), 1);
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 40);
  for (const char* w : kOpeningWidgets) EXPECT_TRUE(widgetShown(w)) << w;
  EXPECT_FALSE(textShown(*h, "zedizasdesk_open"));
  EXPECT_EQ(hint(), "clk_onfolder");
}

TEST_F(DeskTest, TheFolderOpensItsNoteAndOffersTheDiary) {
  start({"beg_level4"});
  settle(*h);
  EXPECT_FALSE(h->props(kDiary).input);
  click(kFolder);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(isDone("clk_onfolder"));
  EXPECT_FALSE(h->hp.scene().exists(kFolder));
  h->tick(0.5);
  EXPECT_EQ(h->props("obj_zedizasdesk_note_2").opacity, 1);
  EXPECT_TRUE(h->props(kDiary).input);
  EXPECT_EQ(hint(), "clk_lvl4readdiary");
  click("obj_zedizasdesk_note_2");
  settle(*h);
  // The same desk after a reload.
  reload();
  settle(*h);
  EXPECT_FALSE(h->hp.scene().exists(kFolder));
  EXPECT_TRUE(h->props(kDiary).input);
  EXPECT_EQ(hint(), "clk_lvl4readdiary");
}

// The diary counts as read at the end of the e-mail's fade, when its close object lies above the
// interface; the desk then offers nothing.
TEST_F(DeskTest, TheDiaryIsReadAtTheEndOfTheEMailsFade) {
  start({"beg_level4", "clk_onfolder"});
  settle(*h);
  click(kDiary);
  EXPECT_TRUE(h->locked());
  h->tick(0.4);
  EXPECT_FALSE(isDone("clk_lvl4readdiary"));
  h->tick(0.2);
  EXPECT_TRUE(isDone("clk_lvl4readdiary"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->hp.scene().parent(kEMailClose), "int_top");
  EXPECT_TRUE(textShown(*h, kEMail));
  EXPECT_FALSE(h->props("spr_zedizasdesk_folder_small").input);
  EXPECT_FALSE(h->props("obj_zedizasdesk_photo_small").input);
  EXPECT_EQ(hint(), "nil");
}

// Closing the e-mail plays the video to the meeting and leaves the room black for the car park;
// a game closed with the e-mail open plays the video at once on its return.
TEST_F(DeskTest, TheEMailLeadsIntoTheCarParkClosedOrResumed) {
  for (bool resumed : {false, true}) {
    SCOPED_TRACE(resumed ? "resumed" : "closed");
    start({"beg_level4", "clk_onfolder"});
    settle(*h);
    click(kDiary);
    settle(*h);
    if (resumed) {
      reload();
      EXPECT_FALSE(h->hp.scene().exists(kEMailClose));
      EXPECT_EQ(h->props(kEMail).opacity, 1);
    } else {
      click(kEMailClose);
      h->tick(0.6);
    }
    EXPECT_EQ(video(), kMeeting);
    EXPECT_EQ(onScreen(), kRoom);
    h->tick(kMeetingLength + 0.5);
    if (!resumed) {
      EXPECT_EQ(tint(), 0);
      EXPECT_FALSE(h->hp.scene().exists(kEMailClose));
    }
    settle(*h);
    EXPECT_EQ(onScreen(), "rm_lvl4parkinglot");
  }
}

// Before the diary is read the e-mail's close lies in the unread e-mail, which takes no press: a
// press where it will show, or its handler called as the layout calls it, neither leaves the
// desk nor skips the folder and the diary.
TEST_F(DeskTest, BeforeTheEMailShowsItsCloseTakesNoPress) {
  for (const Strings& saved : {Strings{"beg_level4"}, Strings{"beg_level4", "clk_onfolder"}}) {
    SCOPED_TRACE(saved.back());
    start(saved);
    settle(*h);
    const auto at = h->hp.pointer().centreOf(kEMailClose);
    ASSERT_TRUE(at);
    EXPECT_NE(h->hp.pointer().objectAt(at->x, at->y), kEMailClose);
    h->hp.pointer().press(at->x, at->y);
    h->hp.pointer().release();
    h->run("rm_zedizasdesk.CloseEMail()");
    h->tick(kMeetingLength + 1);
    EXPECT_EQ(video(), "");
    EXPECT_EQ(onScreen(), kRoom);
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(isDone("clk_lvl4readdiary"));
    EXPECT_EQ(hint(), saved.back() == "clk_onfolder" ? "clk_lvl4readdiary" : "clk_onfolder");
  }
}

// The read e-mail's close rides above the interface, the map included: with the map open over
// the desk a press on it leaves the desk alone (it played the meeting's video under the map and
// left input locked for good); once the map is closed it leads on.
TEST_F(DeskTest, TheEMailsCloseWaitsWhileTheMapIsOpen) {
  start({"beg_level4", "clk_onfolder"});
  settle(*h);
  click(kDiary);
  settle(*h);
  ASSERT_TRUE(h->hp.pointer().click("obj_int_button_map"));
  settle(*h);
  ASSERT_TRUE(calls::common_impl::inMap(h->game.ctx()));
  click(kEMailClose);
  settle(*h);
  EXPECT_EQ(video(), "");
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(h->props(kEMailClose).input);
  // The e-mail's black-bar text lies over the map's close: a person clicks it away first.
  ASSERT_TRUE(h->hp.pointer().click("obj_int_blackbartext_transpanent"));
  ASSERT_TRUE(h->hp.pointer().click(kMapClose));
  settle(*h);
  ASSERT_FALSE(calls::common_impl::inMap(h->game.ctx()));
  click(kEMailClose);
  h->tick(0.6);
  EXPECT_EQ(video(), kMeeting);
  h->tick(kMeetingLength + 0.5);
  settle(*h);
  EXPECT_EQ(onScreen(), "rm_lvl4parkinglot");
  EXPECT_FALSE(h->locked());
}

// The hint-following player leaves the read desk the way a person does, by the e-mail's close and
// the video to the meeting, where the desk offers no step of the hint's.
TEST_F(DeskTest, TheHintFollowingPlayerLeavesByTheEMailsClose) {
  start({"beg_level4", "clk_onfolder"});
  settle(*h);
  HintPlayer player(*h);
  const auto inTheCarPark = [](Harness& g) {
    return g.rt.call("room", "GetCurrent").toString() == "rm_lvl4parkinglot";
  };
  ASSERT_TRUE(player.play(40, inTheCarPark)) << player.stop().text();
  EXPECT_TRUE(isDone("clk_lvl4readdiary"));
  const auto& lines = player.transcript();
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("click ") + kEMailClose),
            lines.end());
  // The video to the meeting played with its music.
  const auto heard = h->soundsPlayed();
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& s) {
    return s.find("aud_vid_tomeeting_mus") != std::string::npos;
  })) << ::testing::PrintToString(heard);
}

// The desk left with the e-mail open another way than by its close (the hint's jump to the car
// park): the close, which rides above the interface, goes with the desk and takes no press in
// the next room.
TEST_F(DeskTest, LeftWithTheEMailOpenTheDeskTakesTheEMailsCloseAlong) {
  start({"beg_level4", "clk_onfolder"});
  settle(*h);
  click(kDiary);
  settle(*h);
  ASSERT_EQ(h->hp.scene().parent(kEMailClose), "int_top");
  h->run("cmn.GotoRoom('rm_lvl4parkinglot')");
  settle(*h);
  EXPECT_EQ(onScreen(), "rm_lvl4parkinglot");
  EXPECT_FALSE(h->hp.scene().exists(kEMailClose));
  EXPECT_EQ(video(), "");
}

}  // namespace
}  // namespace qv::test
