// Forced progress and the progress list, in chapter 1 with a small event list of the test's own:
// each event's parts write into `ran`, one instant part and, where asked, one bound to a room.
#include <algorithm>

#include "shared/cheater/cheater_fixture.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

// Swaps the chapter's events for a test's own through events(), marks some as done, then drives
// the panel by key 81 or by clicks in the list. Two records are compared afterwards: done() tells
// which events were forced, and `ran` tells which parts were executed and in what order. The two
// can differ, because a forced event's part may still wait for its room.
class CheaterProgress : public CheaterTest {
 protected:
  void SetUp() override {
    inChapter();
    toggle();
  }
  // Replaces the chapter's event list by `names`, each undone, with an instant part; events
  // named in `bound` get a second part bound to that room.
  void events(const std::vector<std::string>& names,
              const std::map<std::string, std::string>& bound = {}) {
    auto list = rt::newTable();
    for (const auto& e : names) {
      list->push(e);
      // Each event gets a fresh track record, so nothing done earlier in the chapter counts.
      // Without it a step could skip an event that the test takes for undone.
      track()->set(e, rt::newTable({{"done", 0}, {"start", 0}}));
      h.pf.clock.dispatch([&] {
        h.rt.call("cmn", "AddSubscriber", {e, part(e), "instant"});
        // The room part writes its own line, so the two parts can be told apart: get_b bound to
        // rm_arthursstudy gives "get_b" and "get_b@rm_arthursstudy".
        if (auto it = bound.find(e); it != bound.end())
          h.rt.call("cmn", "AddSubscriber", {e, part(e + "@" + it->second), it->second});
      });
    }
    h.rt.global("game").table()->set("progress_names", list);
  }
  // The line is captured by value because the part runs long after this call has returned.
  rt::Value part(const std::string& line) {
    return rt::fn("part", [this, line](const rt::Args&) {
      ran.push_back(line);
      return rt::Value();
    });
  }
  // Counts from 1, so with no event done the number in a name is also the number of its record in
  // the list.
  static std::vector<std::string> numbered(int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back("beg_e" + std::to_string(i));
    return out;
  }
  // Writes the track directly and runs no parts, so `ran` stays free of events that were done
  // beforehand.
  void setDone(const std::string& e) { track()->get(e).table()->set("done", 1); }
  void openList() { click("spr_cheater_progress_back"); }
  // The captions on the page as it is drawn: the records in the columns attached to the hub,
  // column by column, row by row.
  std::vector<std::string> page() {
    std::vector<std::string> out;
    // Columns that are not attached to the hub are left out, even if their objects still exist.
    for (const auto& column : h.pf.scene.children("cheater_progress_names")) {
      std::vector<std::pair<double, std::string>> rows;
      // A record has more objects than its caption, such as its background sprite, so the name
      // prefix picks out the text.
      for (const auto& obj : h.pf.scene.children(column))
        if (obj.starts_with("txt_")) rows.push_back({props(obj).y, props(obj).text});
      // Sorts by y, the first of the pair, so the result follows the drawn rows and not the order
      // in which the objects were attached.
      std::sort(rows.begin(), rows.end());
      for (auto& r : rows) out.push_back(r.second);
    }
    return out;
  }
  bool arrow(const char* side) {
    const auto& p = props(std::string("obj_cheater_progress_arrow_") + side);
    return p.visible && p.input;
  }
  std::vector<std::string> ran;
};

// With beg_a done, one key press forces get_b and leaves use_c alone.
TEST_F(CheaterProgress, AStepForcesTheFirstUndoneEventOnlyAndDrainsForThePanelsRoom) {
  events({"beg_a", "get_b", "use_c"}, {{"get_b", "rm_arthursstudy"}});
  setDone("beg_a");
  const int saves = h.pf.profiles.saveCount();
  key(81);
  EXPECT_EQ(done("get_b"), 1);
  EXPECT_EQ(done("use_c"), 0);
  // Forcing an event sets its done mark but not its start mark, and the check further down shows
  // that it does not save the profile either.
  EXPECT_EQ(track()->get("get_b").get("start").num(), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"get_b"}));
  EXPECT_FALSE(panel()->get("is_progress_executing_now").truthy());
  EXPECT_EQ(h.pf.profiles.saveCount(), saves);
  // The part bound to another room waits until that room is entered.
  h.run("cmn.GotoRoom('rm_arthursstudy')");
  // Gives the room change time to finish, since the waiting part runs on entering the room.
  h.tick(1.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"get_b", "get_b@rm_arthursstudy"}));
}

// A step must drain the queue even when it finds no event to force.
TEST_F(CheaterProgress, AStepWithEverythingDoneOnlyDrainsTheQueue) {
  events({"beg_a", "beg_b"});
  setDone("beg_a");
  setDone("beg_b");
  // Queues the part by hand. The check that follows shows it is still waiting, so the later run
  // can only come from the step.
  h.pf.clock.dispatch([&] { h.rt.call("cmn", "AddSubscribersToQueue", {"beg_a"}); });
  EXPECT_TRUE(ran.empty());
  openList();
  click("spr_cheater_progress_step");
  EXPECT_EQ(ran, (std::vector<std::string>{"beg_a"}));
}

// Two tracks hold an undone beg_a, and `prg` names the second one as current. The step must mark
// the event on the track the fixture reads and leave the one in `ext` at 0.
TEST_F(CheaterProgress, StepsReadTheTrackTheProfileLastPlayed) {
  events({"beg_a"});
  auto ext = rt::newTable({{"beg_a", rt::newTable({{"done", 0}})}});
  rt::ensureTable(h.pf.profiles.record(), "progress")->set("ext", ext);
  h.rt.global("prg").table()->set("current", "ext");
  key(81);
  EXPECT_EQ(done("beg_a"), 1);
  EXPECT_EQ(ext->get("beg_a").get("done").num(), 0);
}

TEST_F(CheaterProgress, ItemsTakenByAForcedEventArriveWithoutAFlight) {
  events({"get_item"});
  h.pf.scene.create("spr_test_item", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  h.pf.clock.dispatch([&] {
    // Adds a second instant part beside the one from events(), and this one takes the item.
    h.rt.call("cmn", "AddSubscriber",
              {"get_item",
               rt::fn("take",
                      [this](const rt::Args&) {
                        h.rt.call("interface", "InventoryItemAdd", {"inv_knife", "spr_test_item"});
                        return rt::Value();
                      }),
               "instant"});
  });
  // No tick follows the key, so the item has to be in the inventory at once, with its sprite gone
  // and no flight still pending.
  key(81);
  EXPECT_FALSE(exists("spr_test_item"));
  for (const auto& w : h.hp.pendingWork()) EXPECT_NE(w.kind, "flight") << w.name;
  EXPECT_EQ(inventoryItems(h), (std::vector<std::string>{"inv_knife"}));
}

TEST_F(CheaterProgress, AClickForcesTheUndoneEventsUpToItsOwnAndClosesTheList) {
  events({"beg_a", "get_b", "use_c", "clk_d", "win_e"});
  setDone("get_b");
  openList();
  // Shows done events too, which makes clk_d record 4. With get_b hidden, record 4 would be win_e.
  // The caption names what the next click will do.
  click("spr_cheater_progress_check_back");
  EXPECT_EQ(text("txt_cheater_progress_check"), "hide done");
  EXPECT_EQ(page(), (std::vector<std::string>{"beg_a", "get_b", "use_c", "clk_d", "win_e"}));
  click("spr_cheater_progress_4");
  // get_b lies before the clicked event but was done already, so its part is not run a second
  // time.
  EXPECT_EQ(ran, (std::vector<std::string>{"beg_a", "use_c", "clk_d"}));
  for (const char* e : {"beg_a", "get_b", "use_c", "clk_d"}) EXPECT_EQ(done(e), 1) << e;
  EXPECT_EQ(done("win_e"), 0);
  EXPECT_FALSE(props("cheater_progress_list").visible);
}

// Record 1 stands before beg_b, the first undone event, so there is nothing to force up to it. The
// queue is empty, so no part runs, but the list still closes.
TEST_F(CheaterProgress, AClickOnADoneRecordBeforeTheFirstUndoneOneOnlyDrains) {
  events({"beg_a", "beg_b", "beg_c"});
  setDone("beg_a");
  openList();
  click("spr_cheater_progress_check_back");
  click("spr_cheater_progress_1");
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(done("beg_b"), 0);
  EXPECT_FALSE(props("cheater_progress_list").visible);
}

// The tint comes from the prefix of the name. opn_f and odd get the same white as beg_a, and a
// done event takes the done tint whatever its prefix, as get_done shows.
TEST_F(CheaterProgress, RecordsAreTintedByStateAndPrefix) {
  events({"beg_a", "get_b", "use_c", "clk_d", "win_e", "opn_f", "odd", "get_done"});
  setDone("get_done");
  openList();
  click("spr_cheater_progress_check_back");
  const std::vector<pf::Color> want = {{1, 1, 1},
                                       {1, 0.93, 0.773},
                                       {0.741, 0.745, 0.878},
                                       {0.7, 1, 1},
                                       {0.941, 0.874, 0.976},
                                       {1, 1, 1},
                                       {1, 1, 1},
                                       {0, 1, 0.8}};
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(props("spr_cheater_progress_" + std::to_string(i + 1)).tint, want[i]) << i + 1;
}

// A page holds 175 records, five columns of 35, and an arrow moves it by one column, not by a
// whole page.
TEST_F(CheaterProgress, ALongListPagesByColumns) {
  events(numbered(215));
  openList();
  auto names = numbered(215);
  EXPECT_EQ(page(), std::vector<std::string>(names.begin(), names.begin() + 175));
  // Records past the page are not created until the page reaches them.
  EXPECT_FALSE(exists("spr_cheater_progress_176"));
  EXPECT_TRUE(arrow("right"));
  EXPECT_FALSE(arrow("left"));
  EXPECT_EQ(props("spr_cheater_progress_36").y, 0);
  // Rows are 20 apart and a column starts at 0, so record 70, the 35th row of the second column,
  // lies at 34 * 20 = 680.
  EXPECT_EQ(props("spr_cheater_progress_70").y, 680);
  click("obj_cheater_progress_arrow_right");
  EXPECT_EQ(page(), std::vector<std::string>(names.begin() + 35, names.begin() + 210));
  // The hub moves left by the width of the one column that was passed.
  EXPECT_EQ(props("cheater_progress_names").x, -160);
  EXPECT_TRUE(arrow("left"));
  // Records 211 to 215 are still beyond this page, so the right arrow stays.
  EXPECT_TRUE(arrow("right"));
  click("obj_cheater_progress_arrow_left");
  EXPECT_EQ(page(), std::vector<std::string>(names.begin(), names.begin() + 175));
  EXPECT_FALSE(arrow("left"));
}

// Of the 400 events 133 are done, which leaves 267 records in the list. Page 3 starts after 105 of
// them and has room for 280, so it is the last page and shows 162.
TEST_F(CheaterProgress, PagesOverDoneEventsInterleavedWithUndoneOnesShowEachUndoneOnceInOrder) {
  auto names = numbered(400);
  events(names);
  std::vector<std::string> undone;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % 3 == 1)
      setDone(names[i]);
    else
      undone.push_back(names[i]);
  }
  openList();
  auto pageOf = [&](std::size_t p) {
    // Both ends are capped at the number of undone events, because an iterator past the end would
    // be invalid on the last page.
    const auto from = undone.begin() + static_cast<long>(std::min(undone.size(), 35 * p));
    const auto to = undone.begin() + static_cast<long>(std::min(undone.size(), 35 * p + 175));
    return std::vector<std::string>(from, to);
  };
  EXPECT_EQ(page(), pageOf(0));
  click("obj_cheater_progress_arrow_right");
  EXPECT_EQ(page(), pageOf(1));
  click("obj_cheater_progress_arrow_right");
  EXPECT_EQ(page(), pageOf(2));
  click("obj_cheater_progress_arrow_right");
  EXPECT_EQ(page(), pageOf(3));
  EXPECT_FALSE(arrow("right"));
  click("obj_cheater_progress_arrow_left");
  click("obj_cheater_progress_arrow_left");
  EXPECT_EQ(page(), pageOf(1));
  // Record 40 of the list is the 40th undone event; its click forces everything up to it.
  click("spr_cheater_progress_40");
  // Two of every three events are undone, so the 40th undone one is beg_e60. The event after it,
  // beg_e61, is undone as well, which makes it a true check that the click stops there.
  const auto last = std::find(names.begin(), names.end(), undone[39]);
  for (auto it = names.begin(); it <= last; ++it) EXPECT_EQ(done(*it), 1) << *it;
  EXPECT_EQ(done(*(last + 1)), 0);
}

// Records are reused by number: record 2 shows beg_d, then beg_b, then beg_d again, and its text
// and tint must follow each time.
TEST_F(CheaterProgress, HidingDoneEventsAgainDetachesTheRecordsBeyondThem) {
  events({"beg_a", "beg_b", "beg_c", "beg_d"});
  setDone("beg_b");
  setDone("beg_c");
  openList();
  EXPECT_EQ(page(), (std::vector<std::string>{"beg_a", "beg_d"}));
  click("spr_cheater_progress_check_back");
  EXPECT_EQ(page(), (std::vector<std::string>{"beg_a", "beg_b", "beg_c", "beg_d"}));
  EXPECT_EQ(props("spr_cheater_progress_2").tint, (pf::Color{0, 1, 0.8}));
  click("spr_cheater_progress_check_back");
  EXPECT_EQ(text("txt_cheater_progress_check"), "show done");
  EXPECT_EQ(page(), (std::vector<std::string>{"beg_a", "beg_d"}));
  // Record 3 was made for the longer page. It is taken off its column when done events are hidden,
  // or it would stay visible below the two that are left.
  EXPECT_EQ(h.pf.scene.parent("spr_cheater_progress_3"), "");
}

// Pointing at record 3 lights records 1 to 3, the ones a click there would force, and leaves
// record 4 dark.
TEST_F(CheaterProgress, TheHighlightRunsFromThePagesFirstRecordToTheOneUnderThePointer) {
  events(numbered(60));
  openList();
  h.hp.pointer().move(0, 0);
  const auto at = *h.hp.pointer().centreOf("spr_cheater_progress_3");
  h.hp.pointer().move(at.x, at.y);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(props("spr_cheater_progress_" + std::to_string(n) + "_over").opacity,
              n <= 3 ? 0.6 : 0)
        << n;
  // Leaving the records must clear the whole run, so the first one is checked, not just the one
  // that was under the pointer.
  h.hp.pointer().move(0, 760);
  EXPECT_EQ(props("spr_cheater_progress_1_over").opacity, 0);
}

// beg_a is done after the step and done events are hidden, yet it stays on the page because the
// open list keeps the state it was drawn with.
TEST_F(CheaterProgress, AStepWhileTheListIsOpenDoesNotRedrawIt) {
  events({"beg_a", "beg_b"});
  openList();
  key(81);
  EXPECT_EQ(page(), (std::vector<std::string>{"beg_a", "beg_b"}));
}

}  // namespace
}  // namespace qv::test
