#include <algorithm>

#include "levels/common/room_kit/zone_puzzle.h"
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "yard_fixture.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;
using Subs = std::vector<EventQueue::Pending>;

// Subscribed in the replay's order by kind: a take's `_inv` instant then `_end`; a use's `_beg`,
// `_inv`, `_end` under the name and each again under its joined name in the room; a click's
// `_beg` and `_end` under both.
TEST_F(YardTest, EachFamilySubscribesItsPartsInTheReplaysOrder) {
  struct Case {
    const char* name;
    Subs subs;
  };
  const Case cases[] = {
      {"get_rope", {{"get_rope", "instant"}, {"get_rope", "rm_yard"}}},
      {"use_rope", {{"use_rope", "rm_yard"}, {"use_rope", "instant"}, {"use_rope", "rm_yard"}}},
      {"use_rope_inv", {{"use_rope_inv", "rm_yard"}}},
      {"use_rope_beg", {{"use_rope_beg", "rm_yard"}}},
      {"use_rope_end", {{"use_rope_end", "rm_yard"}}},
      {"clk_bell", {{"clk_bell", "rm_yard"}, {"clk_bell", "rm_yard"}}},
      {"clk_bell_beg", {{"clk_bell_beg", "rm_yard"}}},
      {"clk_bell_end", {{"clk_bell_end", "rm_yard"}}},
      {"get_rope_inv", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(h->subscriptions(c.name), c.subs);
  }
  const kit::RoomView view(yardDecl());
  const auto order = view.subscriptions(*view.event("use_rope"));
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0].kind, kit::PartKind::Beg);
  EXPECT_EQ(order[1].kind, kit::PartKind::Inv);
  EXPECT_EQ(order[2].kind, kit::PartKind::End);
  EXPECT_EQ(order[3], (kit::Subscription{"use_rope_inv", kit::PartKind::Inv, "rm_yard"}));
}

TEST_F(YardTest, TheHintRecordsSayWhereEachStepIs) {
  auto hint = [this](const char* event, const char* field) {
    return rt::getPath(h->rt.global("game"), {"hint", event, field});
  };
  EXPECT_EQ(hint("get_rope", "type"), rt::Value("get"));
  EXPECT_EQ(hint("get_rope", "get_obj"), rt::Value("spr_shed_rope"));
  EXPECT_EQ(hint("get_rope", "zz_gate"), rt::Value("gzz_yard_shed"));
  EXPECT_EQ(hint("use_rope", "inv_obj"), rt::Value("inv_rope"));
  EXPECT_EQ(hint("use_rope", "use_place"), rt::Value("obj_shed_use_rope"));
  EXPECT_EQ(hint("use_rope", "room"), rt::Value("rm_yard"));
  EXPECT_EQ(hint("clk_bell", "type"), rt::Value("click"));
  EXPECT_TRUE(hint("clk_bell", "zz").isNil());
}

// Rooms of later loads share the view of the first: each writes the view's records afresh,
// whatever the game changed in the ones written before.
TEST_F(YardTest, ARoomOnASharedViewWritesItsHintRecordsAfresh) {
  const auto view = std::make_shared<const kit::RoomView>(yardDecl());
  auto record = [this] { return rt::getPath(h->rt.global("game"), {"hint", "get_rope"}).table(); };
  std::make_shared<kit::Room>(h->game.ctx(), view)->declare();
  const auto changed = record();
  ASSERT_TRUE(changed);
  changed->set("type", "changed");
  changed->set("extra", true);
  std::make_shared<kit::Room>(h->game.ctx(), view)->declare();
  const auto again = record();
  ASSERT_TRUE(again);
  EXPECT_NE(again, changed);
  EXPECT_EQ(again->get("type"), rt::Value("get"));
  EXPECT_EQ(again->get("get_obj"), rt::Value("spr_shed_rope"));
  EXPECT_TRUE(again->get("extra").isNil());
}

TEST_F(YardTest, ATakeSetsItsFlagFillsTheInventoryClearsTheSceneAndPlaysTheTakeSound) {
  struct Case {
    const char* handler;
    const char* item;
    const char* gone;
  };
  const Case cases[] = {
      {"get_rope", "inv_rope", "gfx_shed_rope"},
      {"get_oil", "inv_oil", "gfx_yard_oil"},
      {"get_gear1", "inv_gear", "gfx_yard_gear1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    handler(c.handler);
    EXPECT_EQ(h->runUntilIdle(), "");
    EXPECT_TRUE(done(c.handler));
    EXPECT_FALSE(exists(c.gone));
    const Strings inv = inventory();
    EXPECT_NE(std::find(inv.begin(), inv.end(), c.item), inv.end());
    const Strings sounds = h->soundsPlayed();
    EXPECT_EQ(sounds.back(), "assets/levels/common/audio/aud_game_take_stuff");
  }
  // The first gear of two: its slot shows one part and the count one.
  EXPECT_EQ(opacity("inv_gear1"), 1);
  EXPECT_EQ(opacity("inv_gear2"), 0);
  EXPECT_EQ(opacity("inv_gear_num1"), 1);
}

// The part already in the bar shows the new count while the second part still flies.
TEST_F(YardTest, ASecondPartOfAnItemInTheBarRedrawsItsCountAtOnce) {
  handler("get_gear1");
  EXPECT_EQ(h->runUntilIdle(), "");
  handler("get_gear2");
  EXPECT_TRUE(exists("fly_int_inventory_gear_2"));  // the second part in flight
  EXPECT_EQ(opacity("inv_gear2"), 1);
  EXPECT_EQ(opacity("inv_gear_num1"), 0);
  EXPECT_EQ(opacity("inv_gear_num2"), 1);
}

TEST_F(YardTest, AUseTriesItsTargetsInOrderAndElseGivesTheWrongUse) {
  struct Case {
    const char* name;
    std::vector<const char*> before;  // handlers run first
    const char* handler;
    const char* target;
    const char* zone;  // the zone open afterwards
    bool accepted;
  };
  const Case cases[] = {
      {"the zone's gate opens the zone",
       {"get_rope"},
       "use_rope",
       "gzz_yard_shed",
       "zz_yard_shed",
       false},
      {"the use place", {"get_rope"}, "use_rope", "obj_shed_use_rope", "", true},
      {"anywhere else", {"get_rope"}, "use_rope", "", "", false},
      {"a place whose condition fails",
       {"get_oil"},
       "use_oilgate",
       "obj_yard_use_oilgate",
       "",
       false},
      {"a place whose condition holds",
       {"get_oil", "use_oil"},
       "use_oilgate",
       "obj_yard_use_oilgate",
       "",
       true},
      {"a multi-part item not complete", {"get_gear1"}, "use_gear", "obj_yard_use_gear", "", false},
      {"a multi-part item complete",
       {"get_gear1", "get_gear2"},
       "use_gear",
       "obj_yard_use_gear",
       "",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reload();
    fresh();
    for (const char* b : c.before) play(b);
    wrongUses();
    dropOn(c.handler, c.target);
    ASSERT_EQ(h->runUntilIdle(), "");
    EXPECT_EQ(done(c.handler), c.accepted);
    EXPECT_EQ(zone(), c.zone);
    const bool opened = std::string(c.zone) != "";
    EXPECT_EQ(wrongUses(), c.accepted || opened ? 0 : 1);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(YardTest, AUseHoldsTheLockThroughItsAnimationAndEndsInTheFinalScene) {
  handler("get_rope");
  ASSERT_EQ(h->runUntilIdle(), "");
  dropOn("use_rope", "obj_shed_use_rope");
  // `_inv` and `_beg` at the drop, the lock and the use sound (the row names none, so the yard's
  // chapter's own), the flag only at the end.
  EXPECT_EQ(inventory(), Strings{});
  EXPECT_FALSE(exists("obj_shed_use_rope"));
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(done("use_rope"));
  EXPECT_EQ(h->soundsPlayed().back(), "assets/levels/level7/audio/sfx/aud_use_rope");
  EXPECT_EQ(opacity("spr_shed_bucket"), 0);
  ASSERT_EQ(h->runUntilIdle(), "");
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(done("use_rope"));
  EXPECT_EQ(opacity("spr_shed_bucket"), 1);
  EXPECT_TRUE(h->props("spr_shed_bucket").input);
}

TEST_F(YardTest, AClickFiresItsBeginningLocksPlaysAndEnds) {
  struct Case {
    const char* handler;
    const char* place;
    const char* sound;
    const char* anim;
    bool doneAtOnce;
    bool lockedAfterAnimation;  // handed on to the follow-up
  };
  const Case cases[] = {
      {"clk_bell", "obj_yard_clk_bell", "assets/levels/level7/audio/aud_bell", "anm_yard_bell",
       false, false},
      {"clk_lever", "obj_yard_clk_lever", "assets/levels/level7/audio/aud_lever", "anm_yard_lever",
       true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    handler(c.handler);
    EXPECT_FALSE(exists(c.place));
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(done(c.handler), c.doneAtOnce);
    EXPECT_EQ(h->soundsPlayed().back(), c.sound);
    h->tick(0.6);  // the animation's five frames at ten a second
    EXPECT_TRUE(done(c.handler));
    EXPECT_EQ(h->locked(), c.lockedAfterAnimation);
    ASSERT_EQ(h->runUntilIdle(), "");
    EXPECT_FALSE(h->locked());
    // The animation's last frame, kept by the `_end` part's frame past the end.
    EXPECT_GE(h->props(c.anim).frame, 4);
  }
}

TEST_F(YardTest, ATakesHooksRunBeforeItsFlagAndAfterItsSound) {
  handler("get_oil");
  EXPECT_TRUE(h->logged("before get_oil not done"));
  EXPECT_TRUE(h->logged("after get_oil done"));
}

// A room on a shared view plays its module's hooks in place of its rows' hooks of the same name
// and keeps the rows' other hooks; another room on the same view plays the rows as declared.
TEST_F(YardTest, RowHooksTakeThePlaceOfTheRowsHooksInTheirOwnRoomOnly) {
  auto view = std::make_shared<const kit::RoomView>(yardDecl());
  auto& ctx = h->game.ctx();
  auto hooked = std::make_shared<kit::Room>(
      ctx, view, std::vector<kit::RowHooks>{{.event = "get_oil", .after = [](Context& c) {
                                               c.pf.log.write("own after get_oil");
                                             }}});
  hooked->takeNow("get_oil");
  EXPECT_TRUE(h->logged("before get_oil not done"));
  EXPECT_TRUE(h->logged("own after get_oil"));
  EXPECT_FALSE(h->logged("after get_oil done"));
  auto plain = std::make_shared<kit::Room>(ctx, view);
  plain->takeNow("get_oil");
  EXPECT_TRUE(h->logged("after get_oil done"));
}

// A touch whose animated spot is gone takes no lock, so input never stays locked.
TEST_F(YardTest, ATouchAnswersWithSoundTextAndAnimationAndNeverStrandsTheLock) {
  struct Case {
    const char* handler;
    const char* sound;
    const char* text;
    bool lockedWhilePlaying;
  };
  const Case cases[] = {
      {"touch_door", "assets/levels/level7/audio/aud_xx_door", "bbt_yard_door", true},
      {"touch_gone", "assets/levels/level7/audio/aud_xx_hedge", "bbt_yard_hedge", false},
  };
  // A later step took the hedge's animation away.
  h->hp.scene().remove("anm_yard_gone");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    handler(c.handler);
    EXPECT_EQ(h->locked(), c.lockedWhilePlaying);
    EXPECT_EQ(h->soundsPlayed().back(), c.sound);
    ASSERT_FALSE(h->texts().empty());
    EXPECT_EQ(h->texts().back(), c.text);
    EXPECT_EQ(h->runUntilIdle(), "");
    EXPECT_FALSE(h->locked());
  }
  EXPECT_EQ(h->props("anm_yard_door").sequence, "func_idle");
  EXPECT_EQ(h->background().size(), 0u);
}

// A touch's own steps run after its lock and at its animation's end, and not at all once the
// spot is gone.
TEST_F(YardTest, ATouchsOwnStepsRunAroundItsAnimationOnlyWhileTheSpotIsThere) {
  handler("touch_door");
  EXPECT_TRUE(h->logged("touch_door first"));
  EXPECT_FALSE(h->logged("touch_door last"));
  EXPECT_EQ(h->runUntilIdle(), "");
  EXPECT_TRUE(h->logged("touch_door last"));
  h->hp.scene().remove("anm_yard_gone");
  handler("touch_gone");
  EXPECT_EQ(h->runUntilIdle(), "");
  EXPECT_FALSE(h->logged("touch_gone first"));
  EXPECT_FALSE(h->logged("touch_gone last"));
}

// The gate goes with the last of the lamp and the rope's use, whatever the order, and the
// replay agrees; the live step that ends the zone closes it, for the common layer as well.
TEST_F(YardTest, TheZoneEndsWithItsLastStepInEveryOrderLiveAndReplayed) {
  const std::vector<Strings> orders = {
      {"get_lamp", "get_rope", "use_rope"},
      {"get_rope", "use_rope", "get_lamp"},
      {"get_rope", "get_lamp", "use_rope"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
    fresh();
    h->run("cmn.GotoSubRoom('zz_yard_shed')");
    ASSERT_EQ(h->runUntilIdle(), "");
    ASSERT_EQ(zone(), "zz_yard_shed");
    for (std::size_t i = 0; i < order.size(); ++i) {
      play(order[i]);
      const bool last = i + 1 == order.size();
      EXPECT_EQ(exists("gzz_yard_shed"), !last) << order[i];
      EXPECT_EQ(zone(), last ? "" : "zz_yard_shed") << order[i];
      // The common layer must know it is shut too, or later drops are tested against the zone.
      EXPECT_EQ(h->rt.call("common", "IsInSubRoom").truthy(), !last) << order[i];
      const auto live = roomState(*h, "rm_yard");
      reload();
      EXPECT_EQ(exists("gzz_yard_shed"), !last) << "replayed after " << order[i];
      EXPECT_EQ(differences(live, roomState(*h, "rm_yard")), Strings{}) << order[i];
      if (!last) {
        h->run("cmn.GotoSubRoom('zz_yard_shed')");
        ASSERT_EQ(h->runUntilIdle(), "");
      }
    }
  }
}

// The Part's own zone end went with the rope's use alone, which shut the lamp in: the lamp is
// still there to take, and the gate with it.
TEST_F(YardTest, AZoneIsNotClosedWhileAPickUpTheStoryNeedsIsStillInside) {
  handler("get_rope");
  dropOn("use_rope", "obj_shed_use_rope");
  ASSERT_EQ(h->runUntilIdle(), "");
  EXPECT_TRUE(exists("gzz_yard_shed"));
  EXPECT_TRUE(exists("gfx_shed_lamp"));
  reload();
  EXPECT_TRUE(exists("gzz_yard_shed"));
  EXPECT_TRUE(exists("gfx_shed_lamp"));
}

// Where the zone's close cannot wait, what is left inside is taken at that close.
TEST_F(YardTest, AZoneThatMustCloseTakesWhatIsLeftInsideLiveAndReplayed) {
  change = [](kit::RoomDecl& d) {
    d.zoneEnds = {{.zone = "zz_yard_shed",
                   .gate = "gzz_yard_shed",
                   .events = {"use_rope", "get_lamp"},
                   .autoTake = {"get_lamp"}}};
  };
  fresh();
  h->run("cmn.GotoSubRoom('zz_yard_shed')");
  play("get_rope");
  play("use_rope");
  EXPECT_TRUE(done("get_lamp"));
  EXPECT_EQ(inventory(), Strings{"inv_lamp"});
  EXPECT_FALSE(exists("gzz_yard_shed"));
  EXPECT_EQ(zone(), "");
  reload();
  EXPECT_EQ(inventory(), Strings{"inv_lamp"});
  EXPECT_FALSE(exists("gzz_yard_shed"));
  EXPECT_FALSE(exists("gfx_shed_lamp"));
}

TEST_F(YardTest, APairsSharedStepRunsWithTheSecondOfItsEventsLiveAndReplayed) {
  const std::vector<Strings> orders = {{"use_rope", "clk_bell"}, {"clk_bell", "use_rope"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    fresh();
    handler("get_rope");
    ASSERT_EQ(h->runUntilIdle(), "");
    for (std::size_t i = 0; i < order.size(); ++i) {
      play(order[i]);
      const double shown = i + 1 == order.size() ? 1 : 0;
      EXPECT_EQ(opacity("spr_yard_flag"), shown);
      reload();
      EXPECT_EQ(opacity("spr_yard_flag"), shown) << "replayed";
    }
  }
}

// A set of more than two: each member's end part takes the step under all of them done, so that
// whichever comes last takes it, live and replayed.
TEST(RoomKitSets, AStepSharedByThreeEventsWaitsForAllThree) {
  kit::RoomDecl d{.room = "rm_yard"};
  d.events = {kit::take("get_a", "spr_a", "", "", {}, {}),
              kit::take("get_b", "spr_b", "", "", {}, {}), kit::plain("opn_c", {})};
  d.pairs = {{.first = "get_a",
              .second = "get_b",
              .ops = {kit::show("spr_yard_flag")},
              .more = {"opn_c"}}};
  const kit::RoomView view(d);
  for (const char* name : {"get_a", "get_b", "opn_c"}) {
    SCOPED_TRACE(name);
    const auto& parts = view.event(name)->parts;
    const auto end = std::find_if(parts.begin(), parts.end(), [](const kit::PartDecl& p) {
      return p.kind == kit::PartKind::End || p.kind == kit::PartKind::Only;
    });
    ASSERT_NE(end, parts.end());
    ASSERT_FALSE(end->ops.empty());
    EXPECT_EQ(end->ops.back().object, "spr_yard_flag");
    EXPECT_EQ(end->ops.back().when.done, (Strings{"get_a", "get_b", "opn_c"}));
  }
}

TEST_F(YardTest, AnItemUsedTwiceLeavesWithItsSecondUseLiveAndReplayed) {
  handler("get_oil");
  dropOn("use_oil", "obj_yard_use_oil");
  ASSERT_EQ(h->runUntilIdle(), "");
  EXPECT_EQ(inventory(), Strings{"inv_oil"});
  reload();
  EXPECT_EQ(inventory(), Strings{"inv_oil"});
  dropOn("use_oilgate", "obj_yard_use_oilgate");
  ASSERT_EQ(h->runUntilIdle(), "");
  EXPECT_EQ(inventory(), Strings{});
  reload();
  EXPECT_EQ(inventory(), Strings{});
  const kit::RoomView view(yardDecl());
  EXPECT_EQ(view.multyuse(),
            (std::vector<std::pair<std::string, std::string>>{{"use_oilgate", "use_oil"}}));
  EXPECT_EQ(view.multyobj(), (std::vector<Strings>{{"get_gear1", "get_gear2"}}));
}

// Every event of the room, played live one after the other: after each, a fresh game on the
// saved profile shows the same room.
TEST_F(YardTest, EveryEventLeavesTheRoomAsItsReplayRebuildsIt) {
  for (const auto& e : yardDecl().events) {
    SCOPED_TRACE(e.name);
    play(e.name);
    ASSERT_TRUE(done(e.name));
    const auto live = roomState(*h, "rm_yard");
    const auto liveInventory = inventory();
    const auto liveSaved = savedProgress(*h);
    reload();
    EXPECT_EQ(differences(live, roomState(*h, "rm_yard")), Strings{});
    EXPECT_EQ(inventory(), liveInventory);
    EXPECT_EQ(differences(liveSaved, savedProgress(*h)), Strings{});
  }
}

TEST_F(YardTest, TheStandInCheckFindsMissingObjectsAndBindingsWithoutAHandler) {
  const kit::RoomView view(yardDecl());
  // The inventory items are the chapter inventory's, not the room's; taken pictures are gone.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, {}), Strings{});
  h->hp.scene().remove("obj_yard_use_gear");
  h->hp.scene().setHandler("spr_yard_hedge", pf::PointerEvent::Down,
                           rt::Value("rm_yard.touch_hedge()"));
  h->hp.scene().setHandler("spr_yard_clock", pf::PointerEvent::Up, rt::Value("rm_yard.("));
  const Strings problems = kit::checkStandIn(h->game.ctx(), view, {});
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "rm_yard: object obj_yard_use_gear is named but not in the stand-in");
  // In the stand-in's order.
  EXPECT_NE(problems[1].find("spr_yard_clock: binding \"rm_yard.(\" does not parse"),
            std::string::npos);
  EXPECT_NE(problems[2].find("names no handler rm_yard.touch_hedge"), std::string::npos);
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, {"obj_yard_use_gear"}).size(), 2u);
}

TEST_F(YardTest, APuzzleWorksOnTheSavedStateTableItself) {
  kit::PuzzleState board(h->game.ctx(), "use_gear");
  board.load([](rt::Table& t) { t.push(3); });
  auto entry = [this] {
    return rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "use_gear", "state"})
        .table();
  };
  ASSERT_EQ(entry(), board.table());
  board.table()->push(7);
  EXPECT_EQ(entry()->size(), 2u);
  // Loaded again, it keeps what is saved.
  board.load([](rt::Table& t) { t.push(99); });
  EXPECT_EQ(board.table()->size(), 2u);
  // A reset stores a new board and works on that one.
  board.store(rt::newList({1}));
  EXPECT_EQ(entry(), board.table());
  EXPECT_EQ(entry()->size(), 1u);
}

// A key's focus picture fades in from where it stands in what is left of 0.3 s, and out in what
// it has of it: a key first entered lights, one left part-way goes dark in that part of 0.3 s.
TEST_F(YardTest, AKeysHoverLightsItsFocusFromWhereItStandsAndDarkensItAgain) {
  constexpr const char* kFocus = "spr_yard_key_focus";
  ASSERT_TRUE(h->pf.scene.create(kFocus, pf::ObjKind::Sprite, "rm_yard"));
  h->pf.scene.setProp(kFocus, "opacity", 0);
  enum Hover { kNone, kEnter, kLeave };
  struct Step {
    const char* what;
    Hover hover;
    double tick;
    double low, high;  // where the picture stands then
  };
  const Step steps[] = {
      {"entered", kEnter, 0.15, 0.05, 0.95},
      {"lit at 0.3 s", kNone, 0.2, 1, 1},
      {"left", kLeave, 0.15, 0.05, 0.95},
      {"dark at 0.3 s", kNone, 0.2, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.hover != kNone) kit::keyHover(h->game.ctx(), kFocus, s.hover == kEnter);
    h->tick(s.tick);
    const double a = h->props(kFocus).opacity;
    EXPECT_GE(a, s.low);
    EXPECT_LE(a, s.high);
  }
  kit::keyHover(h->game.ctx(), kFocus, true);
  h->tick(0.1);
  const double partWay = h->props(kFocus).opacity;
  ASSERT_GT(partWay, 0);
  ASSERT_LT(partWay, 1);
  kit::keyHover(h->game.ctx(), kFocus, false);
  h->tick(partWay * 0.3 - 0.02);
  EXPECT_GT(h->props(kFocus).opacity, 0) << "left part-way, it faded faster than its share";
  h->tick(0.04);
  EXPECT_EQ(h->props(kFocus).opacity, 0) << "left part-way, it took longer than its share";
}

TEST_F(YardTest, RunningUntilIdleReportsALockThatNothingWillRelease) {
  h->hp.clock().dispatch([&] { h->rt.call("cmn", "Lock", {1, rt::newTable({{"room", true}})}); });
  EXPECT_EQ(h->runUntilIdle(), "the input lock is held with nothing pending");
  h->run("cmn.Lock(0)");
  handler("clk_bell");
  EXPECT_EQ(h->pendingOneShots().size(), 1u);
  EXPECT_EQ(h->pendingOneShots()[0].name, "anm_yard_bell");
  EXPECT_NE(h->runUntilIdle(0.2).find("still busy after 0.2 s: sequence anm_yard_bell"),
            std::string::npos);
}

}  // namespace
}  // namespace qv::test
