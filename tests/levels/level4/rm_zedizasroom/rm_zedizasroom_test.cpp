// Zediza's room from saved profiles on the bonus track: the first entry from the desk with the
// map's changes in their order, a re-entry before the letter, the letter against its replay, the
// link's timeline on the clock with black-bar texts on and off, the end of the chapter (the
// widgets in their order, the won track, the credits and the menu), a finished track loaded
// again, and the link played through the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/level4/rm_zedizasroom/rm_zedizasroom.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/room_fixture.h"
#include "support/room_play.h"
#include "support/strings.h"

namespace qv::test {
namespace {

using level4::zedizasroom::kEndWidgets;
using level4::zedizasroom::kLetter;
using level4::zedizasroom::kLetterArea;
using level4::zedizasroom::kLinkArea;
using level4::zedizasroom::kRoom;
using level4::zedizasroom::kScreen;
using level4::zedizasroom::kZedizaScreen;
using Strings = std::vector<std::string>;

constexpr const char* kDesk = "rm_zedizasdesk";
// The desk playable: its folder read, its diary still closed.
const Strings kAtTheDesk = {"beg_level4", "clk_onfolder"};
// Zediza's picture on the screen: 40 frames at 10 a second.
constexpr double kZedizaPlays = 4;

class ZedizasRoomTest : public RoomFixture {
 public:
  ZedizasRoomTest()
      : RoomFixture(kRoom, "assets/levels/level4/rm_zedizasroom/mod_zedizasroom", "level4", {}) {}

  // A profile with `events` done resumed in `room`, its entry let run until idle.
  void resume(const Strings& events, const std::string& room = kRoom) {
    dir = std::make_unique<TempDir>();
    launch(true);
    for (const auto& e : events) run("cmn.SetEventDone('" + e + "')");
    trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", room);
    reload();
  }
  void go(const std::string& room) {
    run("cmn.GotoRoom('" + room + "')");
    idle();
  }
  // The calls of an `interface` or `int_map_impl` operation from now on, each as its arguments
  // joined by spaces (a widget by its id's stem, a flag as on or off).
  void record(const std::string& module, const std::string& op, Strings& into) {
    auto t = h->rt.module(module);
    const rt::Value original = t->get(op);
    t->set(op, rt::fn("watched", [this, op, original, &into](const rt::Args& a) {
             std::string line = op;
             for (const auto& v : a) {
               std::string s = v.isBool() ? (v.truthy() ? "on" : "off") : v.toString();
               if (s.rfind("InterfaceWidget_", 0) == 0) s = s.substr(16);
               line += " " + s;
             }
             into.push_back(line);
             return h->rt.callHeld(original, a);
           }));
  }
  bool inProgress() const { return h->rt.global("level4").get("in_progress").truthy(); }
  bool won() const {
    auto common = trackCommon(progressTrack(h->pf.profiles.record(), "ext"));
    return common && common->get("gamewin").truthy();
  }
  std::string resumeRoom() const {
    auto common = trackCommon(progressTrack(h->pf.profiles.record(), "ext"));
    return common ? common->get("currentroom").toString() : "";
  }
  double mapSlot(const std::string& room, int slot) const {
    return rt::getPath(h->rt.global("game"), {"map_rooms", room, slot}).num(-1);
  }
  int shown(const std::string& id) const {
    int n = 0;
    for (const auto& t : h->texts()) n += t == "bbt_" + id;
    return n;
  }
  // The credits, rolled to their end, send the game to the menu level with "game".
  void rollCredits() {
    const std::string report = h->runUntilIdle(600, "vid_int_button_");
    if (!report.empty()) ADD_FAILURE() << report;
    EXPECT_EQ(onScreen(), "rm_menu");
    EXPECT_TRUE(h->logged("common.Start('menu','game');"));
  }
};

constexpr int kOpen = 1, kBlocked = 4;

TEST_F(ZedizasRoomTest, TheFirstEntryOpensTheRoomAndBlocksTheOtherThreeInTheirOrder) {
  resume(kAtTheDesk, kDesk);
  Strings calls;
  record("int_map_impl", "BlockRoom", calls);
  go(kRoom);
  EXPECT_TRUE(isDone("opn_zedizasroom"));
  EXPECT_EQ(shown("zedizasroom_open"), 1);
  EXPECT_EQ(mapSlot(kRoom, kOpen), 1);
  EXPECT_EQ(calls,
            (Strings{"BlockRoom rm_lvl4desert", "BlockRoom rm_lvl4plateau", "BlockRoom rm_cave"}));
  for (const char* r : {"rm_lvl4desert", "rm_lvl4plateau", "rm_cave"})
    EXPECT_EQ(mapSlot(r, kBlocked), 1) << r;
  EXPECT_FALSE(h->locked());
  // Back again before the letter: no text, no change to the map.
  go(kDesk);
  go(kRoom);
  EXPECT_EQ(shown("zedizasroom_open"), 1);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(isDone("clk_readricksletter"));
  EXPECT_TRUE(input(kLetterArea));
}

// The link lies in the letter, so it takes no press before the letter is shown.
TEST_F(ZedizasRoomTest, TheLetterShowsOnTheScreenAndOnlyThenTheLinkTakesAPress) {
  resume(plus(kAtTheDesk, {"opn_zedizasroom"}));
  const auto link = h->hp.pointer().centreOf(kLinkArea);
  ASSERT_TRUE(link);
  EXPECT_NE(h->hp.pointer().objectAt(link->x, link->y), kLinkArea);
  watch();
  ASSERT_TRUE(h->hp.pointer().click(kLetterArea));
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(exists(kLetterArea));
  tick(0.4);
  EXPECT_EQ(opacity("spr_zedizasroom_screen_1"), 1);
  EXPECT_FALSE(isDone("clk_readricksletter"));
  idle();
  EXPECT_TRUE(isDone("clk_readricksletter"));
  EXPECT_EQ(newSounds(), Strings{"aud_clk_readricksletter"});
  EXPECT_FALSE(exists("anm_zedizasroom_icon"));
  EXPECT_EQ(opacity(kLetter), 1);
  EXPECT_TRUE(input(kLetter));
  EXPECT_EQ(shown(kLetter), 1);
  EXPECT_EQ(h->hp.pointer().objectAt(link->x, link->y), kLinkArea);
  EXPECT_FALSE(h->locked());
  expectReplaySame();
}

// The link's timeline, which keeps its timing whether the line's text shows or not.
struct LinkCase {
  const char* name;
  bool texts;
};

class ZedizasRoomLink : public ZedizasRoomTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ZedizasRoomLink, TheLinkPlaysItsTimelineAndEndsTheChapter) {
  resume(plus(kAtTheDesk, {"opn_zedizasroom", "clk_readricksletter"}));
  if (!GetParam().texts) {
    auto saved = h->pf.profiles.record();
    saved->set("gamemode", 3);
    rt::ensureTable(saved, "custom_gamemode")->set("texts", 0);
  }
  Strings widgets;
  record("interface", "WidgetSetInput", widgets);
  record("interface", "WidgetSetVisible", widgets);
  watch();
  ASSERT_TRUE(h->hp.pointer().click(kLinkArea));
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(exists(kLinkArea));
  tick(0.35);
  EXPECT_EQ(opacity("spr_zedizasroom_screen_2"), 1);
  tick(0.2);
  EXPECT_EQ(opacity("obj_zedizasroom_note_2"), 1);
  EXPECT_EQ(shown("zedizasroom_zediza_voc"), GetParam().texts ? 1 : 0);
  EXPECT_EQ(newSounds(), (Strings{"aud_clk_uselink", "aud_4lvl_zediza_2_voc"}));
  // The line is given its 5 s, text or none.
  tick(4.9);
  EXPECT_FALSE(isDone("clk_uselink"));
  EXPECT_TRUE(inProgress());
  tick(0.2);
  EXPECT_TRUE(isDone("clk_uselink"));
  EXPECT_FALSE(inProgress());
  EXPECT_EQ(newSounds(), Strings{"aud_rm_zedizasroom_anim_zediza"});
  EXPECT_EQ(opacity(kZedizaScreen), 1);
  tick(0.6);
  EXPECT_FALSE(exists(kScreen) && opacity(kScreen) > 0);
  EXPECT_TRUE(h->props(kZedizaScreen).playing);
  // The interface stays until her picture has played.
  EXPECT_EQ(widgets, Strings{});
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(won());
  tick(kZedizaPlays + 0.1);
  Strings expected;
  for (const char* w : kEndWidgets)
    expected.push_back(std::string("WidgetSetInput ") + (w + 16) + " off");
  for (const char* w : kEndWidgets)
    expected.push_back(std::string("WidgetSetVisible ") + (w + 16) + " off off");
  EXPECT_EQ(Strings(widgets.begin(), widgets.begin() + std::min<std::size_t>(widgets.size(), 10)),
            expected);
  EXPECT_TRUE(won());
  EXPECT_FALSE(exists(kScreen));
  EXPECT_FALSE(exists(kLetter));
  tick(1);
  EXPECT_EQ(onScreen(), "rm_credits");
  EXPECT_FALSE(h->locked());
  // The move to the credits leaves the resume room here, and the won flag is saved.
  EXPECT_EQ(resumeRoom(), kRoom);
  rollCredits();
}

INSTANTIATE_TEST_SUITE_P(Texts, ZedizasRoomLink,
                         ::testing::Values(LinkCase{"On", true}, LinkCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finished track loaded again: the replay marks the chapter over and rebuilds Zediza's screen,
// and the room goes black in half a second, with no lock, and ends the chapter once more.
TEST_F(ZedizasRoomTest, AFinishedTrackLoadedAgainEndsTheChapterAgainAtOnce) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const char* e :
       {"beg_level4", "clk_onfolder", "opn_zedizasroom", "clk_readricksletter", "clk_uselink"})
    run(std::string("cmn.SetEventDone('") + e + "')");
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", kRoom);
  h->pf.profiles.saveAll();
  launch(false);
  EXPECT_FALSE(inProgress());
  Strings widgets;
  record("interface", "WidgetSetInput", widgets);
  for (int i = 0; i < 100 && onScreen() != kRoom; ++i) tick(0.05);
  ASSERT_EQ(onScreen(), kRoom);
  EXPECT_FALSE(exists(kLinkArea));
  EXPECT_FALSE(exists(kScreen));
  EXPECT_FALSE(exists(kLetter));
  EXPECT_EQ(opacity(kZedizaScreen), 1);
  for (int i = 0; i < 100 && h->props(kRoom).tint.r == 1; ++i) tick(0.05);
  EXPECT_LT(h->props(kRoom).tint.r, 1);
  EXPECT_FALSE(h->locked());
  tick(0.6);
  EXPECT_EQ(h->props(kRoom).tint.b, 0);
  EXPECT_EQ(widgets.size(), 5u);
  EXPECT_TRUE(won());
  tick(1);
  EXPECT_EQ(onScreen(), "rm_credits");
  rollCredits();
}

// The link as a person plays it at the console: a click, then the clock until the credits.
TEST_F(ZedizasRoomTest, TheLinkClickedAtTheConsoleWinsTheTrackIntoTheCredits) {
  resume(plus(kAtTheDesk, {"opn_zedizasroom", "clk_readricksletter"}));
  console(std::string("click ") + kLinkArea);
  for (int i = 0;
       i < 200 && console("call room.GetCurrent()").find("rm_credits") == std::string::npos; ++i)
    console("tick 0.1");
  EXPECT_NE(console("call room.GetCurrent()").find("rm_credits"), std::string::npos);
  EXPECT_NE(console("state progress.ext.clk_uselink").find("\"done\": 1"), std::string::npos)
      << console("state progress.ext.clk_uselink");
  EXPECT_NE(console("state progress.ext.common").find("\"gamewin\": true"), std::string::npos)
      << console("state progress.ext.common");
  EXPECT_FALSE(inProgress());
}

}  // namespace
}  // namespace qv::test
