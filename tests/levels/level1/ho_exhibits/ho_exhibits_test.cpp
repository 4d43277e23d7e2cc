// Exhibits in the story and in the extras room's replays: the in-scene uses that free the marked
// exhibits, the finds, the picture's pieces and their flights, the stage changes, the win with
// its tablet, and the scene rebuilt from a saved profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/framework.h"
#include "exhibits_fixture.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/ho_exhibits/ho_exhibits.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

bool has(const Strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string loose(int n) {
  return kLoose[static_cast<std::size_t>(n - 1)];
}
std::string freed(int n) {
  return kFreed[static_cast<std::size_t>(n - 1)];
}
std::string piece(int i) {
  return "spr_exhibits_puzzle_part" + std::to_string(i);
}
Point target(int i) {
  const auto& p = level1::exhibits::kPiece[i - 1];
  return {p.targetX, p.targetY};
}
Point home(int i) {
  const auto& p = level1::exhibits::kPiece[i - 1];
  return {p.startX, p.startY};
}

// The places in any order.
void expectAt(std::vector<Point> got, std::vector<Point> want) {
  ASSERT_EQ(got.size(), want.size());
  auto byX = [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  std::sort(got.begin(), got.end(), byX);
  std::sort(want.begin(), want.end(), byX);
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 0.5) << "place " << k;
    EXPECT_NEAR(got[k].y, want[k].y, 0.5) << "place " << k;
  }
}

TEST_F(ExhibitsTest, TheUsesInAnyOrderFreeTheirExhibitsOneByOne) {
  const std::vector<std::vector<int>> orders = {{1, 2, 3, 4, 5, 6}, {6, 3, 5, 1, 4, 2}};
  const char* anims[] = {"anm_exhibits_scales", "anm_exhibits_skeleton", "anm_exhibits_paint",
                         "anm_exhibits_glass",  "anm_exhibits_box",      "anm_exhibits_net"};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    launch(true);
    enter();
    std::vector<int> made;
    for (int n : order) {
      ASSERT_FALSE(props("spr_exhibits_" + freed(n)).input) << freed(n) << " before its use";
      use(n);
      made.push_back(n);
      EXPECT_TRUE(isDone("use_holvl1" + loose(n)));
      EXPECT_FALSE(exists("spr_exhibits_" + loose(n)));
      EXPECT_FALSE(exists("spr_exhibits_" + loose(n) + "_sh"));
      EXPECT_FALSE(exists("obj_exhibits_use_" + loose(n)));
      EXPECT_GE(props(anims[n - 1]).frame, 9) << "its animation's last frame";
      EXPECT_TRUE(props(anims[n - 1]).input);
      EXPECT_FALSE(h->locked());
      for (int k = 1; k <= 6; ++k) {
        const bool isFreed = std::find(made.begin(), made.end(), k) != made.end();
        EXPECT_EQ(props("spr_exhibits_" + freed(k)).input, isFreed) << freed(k);
        EXPECT_EQ(unmarked(freed(k)), isFreed) << freed(k);
      }
    }
  }
}

// A loose object dropped anywhere but on its own place goes back to the scene; nothing is kept.
TEST_F(ExhibitsTest, ALooseObjectDroppedElsewhereGoesBackWithTheWrongUseReaction) {
  enter();
  struct Case {
    int n;
    Point to;
    const char* what;
  };
  const Case cases[] = {{2, {900, 700}, "the hat on nothing"},
                        {1, {460, 225}, "the weight on the hat's place"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string picture = "spr_exhibits_" + loose(c.n);
    const std::size_t texts = h->texts().size();
    const double x = props(picture).x, y = props(picture).y;
    useAt(c.n, c.to);
    h->tick(0.5);
    EXPECT_EQ(parent(picture), "obj_exhibits_stage_1");
    EXPECT_DOUBLE_EQ(props(picture).x, x);
    EXPECT_DOUBLE_EQ(props(picture).y, y);
    EXPECT_FALSE(isDone("use_holvl1" + loose(c.n)));
    EXPECT_TRUE(exists("obj_exhibits_use_" + loose(c.n)));
    EXPECT_FALSE(props("spr_exhibits_" + freed(c.n)).input);
    EXPECT_EQ(h->pf.pointer.dragged(), "");
    ASSERT_GT(h->texts().size(), texts);
    EXPECT_EQ(h->texts().back(), "bbt_wrongapply");
    if (c.n != 1) {
      EXPECT_DOUBLE_EQ(props(picture + "_sh").opacity, 1);
    }
    h->tick(1);
  }
}

TEST_F(ExhibitsTest, AFindWithNeedposIsDrawnAgainToTheRightAndCaptionedWhereItLay) {
  enter();
  struct Found {
    std::string object, task;
    double mode = 0, x = 0;
    bool at = false;
    Point caption{};
  };
  Found got;
  h->rt.module("cmn")->set(
      "HoTaskFind", rt::fn("test.HoTaskFind", [&](const rt::Args& a) {
        got.object = rt::arg(a, 0).toString();
        got.task = rt::arg(a, 1).toString();
        got.mode = rt::arg(a, 2).num(0);
        got.x = h->hp.scene().get(got.object)->x;
        got.at = rt::arg(a, 3).isTable();
        if (got.at) got.caption = {rt::arg(a, 3).get(1).num(0), rt::arg(a, 3).get(2).num(0)};
        return rt::Value();
      }));
  struct Case {
    const char* task;
    int needpos;
    double x;  // the picture's own x as it is reported
    bool at;
    Point caption;
  };
  // The doll stands in a cabinet 171 px to the left of the field's origin.
  const Case cases[] = {{"scroll", 0, 220, false, {}},
                        {"glove", 1, 220 + 171, true, {220, 300}},
                        {"doll", 1, 751, true, {580, 150}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    got = {};
    h->run(std::string("ho_exhibits.ItemFound('") + c.task + "'," + std::to_string(c.needpos) +
           ")");
    EXPECT_EQ(got.object, std::string("spr_exhibits_") + c.task);
    EXPECT_EQ(got.task, c.task);
    EXPECT_EQ(got.mode, 1);
    EXPECT_DOUBLE_EQ(got.x, c.x);
    EXPECT_EQ(got.at, c.at);
    if (c.at) expectAt({got.caption}, {c.caption});
    EXPECT_FALSE(exists(std::string("spr_exhibits_") + c.task + "_shadow"));
  }
}

// Reports the layout should never make are refused rather than counted.
TEST_F(ExhibitsTest, AMarkedOrRepeatedFindIsIgnored) {
  enter();
  find("scroll");
  const Strings calls = {"ho_exhibits.ItemFound('glasses',0)", "ho_exhibits.ItemFound('scroll',0)",
                         "ho_exhibits.ItemFound('ancienttablet',0)",
                         "ho_exhibits.ItemFound('puzzle',0)"};
  for (const auto& call : calls) h->run(call);
  h->tick(1);
  auto found = rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {kEvent, "found"});
  ASSERT_TRUE(found.isTable());
  EXPECT_EQ(found.table()->length(), 1u);
  EXPECT_TRUE(exists("spr_exhibits_glasses"));
  EXPECT_EQ(h->countLogged("ho_exhibits.ItemFound"), calls.size());
}

// With every free exhibit found the hint offers the scene's next use, the weight's; once it is
// made, the glasses it freed.
TEST_F(ExhibitsTest, TheHintOffersTheWeightsUseWhenNothingElseCanBeFound) {
  enter();
  for (const auto& t : kUnmarked) find(t);
  hint();
  expectAt(hinted(), {{150, 550}, {100, 225}});
  h->tick(120);
  use(1);
  hint();
  expectAt(hinted(), {{100, 150}});
}

TEST_F(ExhibitsTest, TheFirstEntryChangesTheGuardsRoomAndTheShowroomOnce) {
  enter();
  EXPECT_TRUE(isDone("opn_exhibits"));
  EXPECT_EQ(rt::getPath(h->pf.profiles.record()->get("rooms_minibacks"), {"rm_guardsroom"}),
            rt::Value(3));
  const auto waiting = [this] {
    std::vector<std::string> places;
    for (const auto& p : h->game.core().common.events.pending())
      if (p.event == "opn_exhibits") places.push_back(p.place);
    return places;
  };
  EXPECT_EQ(waiting(), (Strings{"rm_guardsroom", "rm_showroom"})) << "each waits for its room";
  h->run("cmn.GotoRoom('rm_parkinglot')");
  h->tick(3);
  enter();
  EXPECT_EQ(waiting(), (Strings{"rm_guardsroom", "rm_showroom"})) << "raised once";
}

TEST_F(ExhibitsTest, APieceLandsWithinFortyPixelsOfItsMarkAndFliesBackBeyond) {
  struct Case {
    double dx, dy;
    bool placed;
  };
  const Case cases[] = {{24, 32, true}, {-40, 0, true}, {24, 32.5, false}, {0, 41, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    launch(true);
    enterSavedAt(2);
    const Point t = target(4);
    dropPiece(4, {t.x + c.dx, t.y + c.dy});
    EXPECT_TRUE(h->locked());
    h->tick(0.6);
    EXPECT_EQ(pieces()[3], c.placed ? 1 : 0);
    EXPECT_EQ(parent(piece(4)), c.placed ? "obj_exhibits_puzzle_part4" : "obj_exhibits_stage_2");
    if (c.placed) {
      EXPECT_DOUBLE_EQ(props(piece(4)).x, 0);
      EXPECT_DOUBLE_EQ(props(piece(4)).angle, 0);
      EXPECT_FALSE(props(piece(4)).input);
    } else {
      EXPECT_NEAR(props(piece(4)).x, home(4).x, 1e-6);
      EXPECT_NEAR(props(piece(4)).y, home(4).y, 1e-6);
      EXPECT_NEAR(props(piece(4)).angle, -0.39, 1e-9);
    }
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(ExhibitsTest, AMissedPieceFliesHomeAtTwoMillisecondsAPixelAndHalfASecondAtMost) {
  struct Case {
    Point offset;  // from piece 1's start point
    double seconds;
  };
  const Case cases[] = {{{-60, -80}, 0.2}, {{-150, -200}, 0.5}, {{-240, -320}, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    launch(true);
    enterSavedAt(2);
    dropPiece(1, {home(1).x + c.offset.x, home(1).y + c.offset.y});
    h->tick(c.seconds - 0.05);
    EXPECT_GT(std::abs(props(piece(1)).x - home(1).x), 1) << "still on its way";
    EXPECT_TRUE(h->locked());
    h->tick(0.1);
    EXPECT_NEAR(props(piece(1)).x, home(1).x, 1e-6);
    EXPECT_EQ(parent(piece(1)), "obj_exhibits_stage_2");
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(pieces()[0], 0);
  }
}

TEST_F(ExhibitsTest, ReenteredAtTheSecondStageThePlacedPiecesSitInTheirSlots) {
  enterSavedAt(2, {1, 3});
  for (int i : {1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parent(piece(i)), "obj_exhibits_puzzle_part" + std::to_string(i));
    EXPECT_DOUBLE_EQ(props(piece(i)).angle, 0);
    EXPECT_DOUBLE_EQ(props(piece(i)).x, 0);
    EXPECT_DOUBLE_EQ(props(piece(i)).y, 0);
  }
  EXPECT_NEAR(props(piece(2)).angle, -0.35, 1e-9);
  EXPECT_DOUBLE_EQ(props("obj_exhibits_stage_2").opacity, 1);
  EXPECT_TRUE(props("obj_exhibits_stage_2").input);
  EXPECT_FALSE(props("obj_exhibits_stage_1").input);
  EXPECT_FALSE(h->locked());
  // The pair hint: the next missing piece and its mark, where the hint object now waits.
  EXPECT_DOUBLE_EQ(props("obj_exhibits_puzzle_hint").x, 472);
  hint();
  expectAt(hinted(), {{803, 161}, {472, 316}});
}

// The last exhibit opens the secret door; input stays off until the picture's group is in, and
// the hint then names piece 1 and its mark.
TEST_F(ExhibitsTest, TheTwelfthExhibitOpensTheDoorOntoThePicture) {
  enter();
  for (int n = 1; n <= 6; ++n) use(n);
  for (const auto& t : kUnmarked) find(t);
  for (const auto& t : kFreed) find(t);
  bool opened = false;
  for (int step = 0; step < 40; ++step) {
    h->tick(0.1);
    const bool moving =
        props("anm_exhibits_secretdoor").frame > 0 && props("obj_exhibits_stage_2").opacity < 1;
    opened = opened || moving;
    if (moving) {
      EXPECT_TRUE(h->locked()) << "step " << step;
    }
  }
  EXPECT_TRUE(opened);
  ASSERT_EQ(stage(), 2);
  EXPECT_FALSE(props("obj_exhibits_stage_1").input);
  EXPECT_DOUBLE_EQ(props("obj_exhibits_stage_2").opacity, 1);
  EXPECT_TRUE(props("obj_exhibits_stage_2").input);
  EXPECT_FALSE(h->locked());
  auto pairs = rt::getPath(h->rt.global("game"), {"exhibits", "double_hint"}).table();
  ASSERT_TRUE(pairs);
  EXPECT_EQ(pairs->get(1).get(1), rt::Value(piece(1)));
  EXPECT_EQ(pairs->get(1).get(2), rt::Value("obj_exhibits_puzzle_hint"));
  EXPECT_DOUBLE_EQ(props("obj_exhibits_puzzle_hint").x, 603);
  EXPECT_TRUE(props("obj_exhibits_puzzle_hint").input);
}

// The six pieces placed: the picture's task is found and the tablet comes out; its take plays
// the win, whose dialog hands over the tablet as a close-up item.
TEST_F(ExhibitsTest, TheWholePictureOpensTheTabletAndItsTakeWinsTheScene) {
  enterSavedAt(2);
  for (int i = 1; i <= 6; ++i) {
    dropPiece(i, target(i));
    h->tick(0.5);
  }
  h->tick(4);
  ASSERT_EQ(stage(), 3);
  EXPECT_TRUE(props("anm_exhibits_puzzle").input);
  EXPECT_TRUE(props("spr_exhibits_ancienttablet").input);
  EXPECT_TRUE(props("obj_exhibits_stage_2").input);
  EXPECT_FALSE(h->locked());
  h->hp.pointer().click("spr_exhibits_ancienttablet");
  h->tick(1.5);
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_TRUE(h->locked()) << "the hands play";
  h->tick(8);
  EXPECT_TRUE(has(h->texts(), "bbt_exhibits_after_win"));
  EXPECT_FALSE(h->locked());
  auto common = trackCommon(currentTrack(h->pf.profiles.record()));
  EXPECT_EQ(common->get("currentroom"), rt::Value("rm_showroom"));
}

// Closing the completion dialog hands over the tablet and goes back to the showroom (a stand-in
// here), where the first entry's part has shown Zediza and the win's has taken the gate away.
TEST_F(ExhibitsTest, TheCompletionDialogReturnsToTheShowroomWithTheTabletAndTheGlobalTask) {
  showroom = true;
  launch(true);
  enterSavedAt(4);
  h->tick(8);
  ASSERT_FALSE(h->locked());
  h->run("common_impl.DialogHo_Hide()");
  h->tick(3);
  ASSERT_EQ(onScreen(), "rm_showroom");
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first"), rt::Value(8));
  const Strings bar = inventoryState(*h);
  EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](const std::string& line) {
    return line.rfind("inventory inv_ancienttablet ", 0) == 0;
  }));
  EXPECT_FALSE(exists("gho_showroom_exhibits"));
  EXPECT_DOUBLE_EQ(props("anm_showroom_zediza").opacity, 1);
  EXPECT_TRUE(props("obj_showroom_zediza_bbt").input);
  const Strings sounds = h->soundsPlayed();
  EXPECT_TRUE(has(sounds, "assets/levels/common/audio/aud_game_help_appears"))
      << "the global task is shown as the scene closes";
}

// The played scene and the scene rebuilt from the saved profile are the same, in each stage.
TEST_F(ExhibitsTest, AVisitResumedAfterALoadIsRebuiltAsItWasLeft) {
  struct Case {
    const char* what;
    std::function<void()> play;
  };
  const Case cases[] = {
      {"stage 1",
       [this] {
         use(2);
         use(6);
         find("scroll");
         find("spear");
       }},
      {"stage 2",
       [this] {
         playStage1();
         dropPiece(1, target(1));
         h->tick(0.5);
         dropPiece(3, target(3));
       }},
      {"stage 3",
       [this] {
         playStage1();
         for (int i = 1; i <= 6; ++i) {
           dropPiece(i, target(i));
           h->tick(0.5);
         }
         h->tick(4);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    c.play();
    h->tick(2);
    const int before = stage();
    const Strings live = levelState(*h, kScene, {});
    reload();
    enter();
    EXPECT_EQ(stage(), before);
    EXPECT_EQ(differences(live, levelState(*h, kScene, {})), Strings{});
  }
}

TEST_F(ExhibitsTest, AUseCutShortByQuittingIsNotKept) {
  enter();
  use(1);
  const auto& area = props("obj_exhibits_use_hat");
  useAt(2, {area.x, area.y});
  h->tick(0.3);
  ASSERT_FALSE(exists("spr_exhibits_hat")) << "the use has begun";
  reload();
  enter();
  EXPECT_TRUE(isDone("use_holvl1weight"));
  EXPECT_FALSE(isDone("use_holvl1hat"));
  EXPECT_TRUE(exists("spr_exhibits_hat"));
  EXPECT_TRUE(exists("obj_exhibits_use_hat"));
  EXPECT_FALSE(unmarked("spear"));
  EXPECT_FALSE(props("spr_exhibits_spear").input);
  EXPECT_FALSE(h->locked());
}

// Left between the last find and the win: the win plays on entry, and no check of the picture
// gives input back while the hands play.
TEST_F(ExhibitsTest, EnteredCompleteTheWinPlaysAtOnceWithInputLockedThroughout) {
  enterSavedAt(4);
  // `enter` has let 3 s run: the hands are still playing.
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_TRUE(h->locked());
  h->tick(1);
  EXPECT_TRUE(h->locked());
  h->tick(8);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(has(h->texts(), "bbt_exhibits_after_win"));
}

TEST_F(ExhibitsTest, TheStandInHoldsWhatTheSceneNamesAndEveryBindingReachesAHandler) {
  enter();
  Strings named = {"obj_exhibits_stage_1",       "obj_exhibits_stage_2",
                   "obj_exhibits_st1_fly",       "obj_exhibits_puzzle_fly",
                   "obj_exhibits_puzzle_hint",   "anm_exhibits_secretdoor",
                   "anm_exhibits_puzzle",        "anm_exhibits_hands",
                   "tmr_exhibits_timer",         "spr_exhibits_win",
                   "grm_exhibits_showroom",      "grm_exhibits_showroom_focus",
                   "spr_exhibits_ancienttablet", "spr_exhibits_ancienttablet_shadow"};
  for (int i = 1; i <= 6; ++i) {
    named.push_back(piece(i));
    named.push_back("obj_exhibits_puzzle_part" + std::to_string(i));
  }
  for (const auto& t : kUnmarked) named.push_back("spr_exhibits_" + t);
  for (const auto& t : kFreed) named.push_back("spr_exhibits_" + t);
  Strings missing;
  for (const auto& o : named)
    if (!exists(o)) missing.push_back(o);
  // The parts of the first entry name objects of the guards' room and the showroom, whose own
  // stand-ins hold them.
  const kit::RoomView actions(level1::exhibits::declaration());
  for (const auto& o : actions.objectsNamed())
    if (o.rfind("obj_exhibits", 0) == 0 || o.rfind("spr_exhibits", 0) == 0 ||
        o.rfind("anm_exhibits", 0) == 0)
      if (!exists(o)) missing.push_back(o);
  EXPECT_EQ(missing, Strings{});
  const kit::RoomView scene(kit::RoomDecl{.room = kScene});
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), scene, {}), Strings{});
}

// Two replays in one stay of the menu level: the second starts with the first's uses undone and
// their objects back, at stage 1 with the six exhibits marked; the story is left alone.
TEST_F(ExhibitsTest, ASecondReplayUndoesTheUsesOfTheFirst) {
  startExtras();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("replay " + std::to_string(visit));
    replayFromExtras();
    ASSERT_EQ(onScreen(), kScene);
    ASSERT_EQ(h->pf.profiles.record()->get("currentprogress"), rt::Value("secret"));
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(pieces(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    for (int n : {1, 2}) {
      EXPECT_FALSE(isDone("use_holvl1" + loose(n)));
      EXPECT_TRUE(exists("spr_exhibits_" + loose(n)));
      EXPECT_TRUE(exists("obj_exhibits_use_" + loose(n)));
      EXPECT_FALSE(unmarked(freed(n)));
      EXPECT_FALSE(props("spr_exhibits_" + freed(n)).input);
      EXPECT_EQ(props(n == 1 ? "anm_exhibits_scales" : "anm_exhibits_skeleton").frame, 0);
    }
    EXPECT_TRUE(exists("spr_exhibits_hat_sh"));
    use(1);
    use(2);
    find("scroll");
    EXPECT_TRUE(isDone("use_holvl1weight"));
    leaveReplay();
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  auto story = progressTrack(h->pf.profiles.record(), "std");
  EXPECT_NE(rt::getPath(rt::Value(story), {"use_holvl1weight", "done"}), rt::Value(1));
}

}  // namespace
}  // namespace qv::test
