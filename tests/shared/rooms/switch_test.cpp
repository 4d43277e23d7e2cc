/*
 * Moves between rooms on a simulated clock and checks which hooks run, when, and what is left in
 * the scene, the record and the profile. A switch inside a level takes two halves of 0.5 s: the
 * old room's PreClose starts the fade to black, its Close and the new room's PreOpen run under the
 * black, and Open comes once the black has faded. The first switch of a level has only the second
 * half. Tests ask for a move with run, pass time with tick, and read the journal with take,
 * takeTimed or takeOnly; reading empties it, so each check sees only what came since the last one.
 */
#include <stdexcept>

#include "platform/headless/bus.h"
#include "platform/messages.h"
#include "shared/room.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// The room on screen hangs under level_hub and a room that was left goes back to rooms_hub. A left
// room stays active there but has no input, while a room still covered by the black is neither
// active nor open to input.
class RoomSwitch : public RoomsTest {
 protected:
  // True from the request until the entered room's Open. The first switch of a level leaves it
  // false throughout.
  rt::Value changing() { return h.rt.global("room_impl").get("change_inprogress"); }
  // "parent active input" of a room, as the switch leaves it.
  std::string place(const std::string& room) {
    const auto& p = props(room);
    return scene().parent(room) + (p.active ? " active" : " frozen") +
           (p.input ? " input" : " no-input");
  }
};

// Leaves the fixture's SetUp out, so the test can launch the game, add the profile and enter the
// level by itself and watch the very first switch.
class FirstSwitch : public RoomSwitch {
  void SetUp() override {}
};

TEST_F(FirstSwitch, ShowsTheBlackAtOnceSavesAndFadesOutInHalfASecond) {
  h.game.launch();
  h.pf.profiles.add("tester");
  run("common.ProfileSetIos('tester', true)");
  // Counted after the profile is set, so only the save made by the level switch is measured.
  const int saves = h.pf.profiles.saveCount();
  run("common.LevelSwitch('level9')");
  // Synchronous: the start command ran inside the call above.
  EXPECT_EQ(take(), (Lines{"rm_hall.PreOpen"}));
  EXPECT_EQ(h.pf.profiles.saveCount(), saves + 1);
  EXPECT_EQ(onScreen(), "rm_hall");
  EXPECT_EQ(place("rm_hall"), "level_hub frozen no-input");
  EXPECT_DOUBLE_EQ(opacity("spr_room_black_screen"), 1);
  EXPECT_EQ(changing(), rt::Value(false));
  // Half of the 0.5 s fade has passed, so the black stands at 1 - 0.25 / 0.5 = 0.5.
  tick(0.25);
  EXPECT_DOUBLE_EQ(opacity("spr_room_black_screen"), 0.5);
  EXPECT_EQ(changing(), rt::Value(false));
  // At 0.49 s nothing has run yet; the last hundredth brings Open, and with it activity and input
  // for the room.
  tick(0.24);
  EXPECT_EQ(take(), Lines{});
  tick(0.01);
  EXPECT_EQ(takeTimed(), (Lines{"0.5 rm_hall.Open"}));
  EXPECT_EQ(place("rm_hall"), "level_hub active input");
  EXPECT_EQ(scene().parent("spr_room_black_screen"), "rooms_hub");
  EXPECT_FALSE(props("spr_room_black_screen").visible);
}

TEST_F(RoomSwitch, LaterSwitchDrainsFirstThenRunsTheHooksOnTheTimeline) {
  run("rm_hall.get_key()");  // its `_loc` part waits for the garden
  // Drops what get_key itself journaled, so that the waiting part is the first entry when the
  // switch drains it.
  take();
  spy("interface", "CheaterUpdateRoom");
  spy("port", "GrmLightOn");
  spy("port", "VideoResizeInRoom");
  spy("port", "Scale");
  spy("common_impl", "GotoRoom");
  const int saves = h.pf.profiles.saveCount();
  run("cmn.GotoRoom('rm_garden')");
  // No time has passed since the request, so all of this ran inside the call: first the queued
  // part, then the notices to the other modules, and PreClose last. The clock already reads 0.5
  // when the test body begins, so Close at 1 is half a second after the request.
  EXPECT_EQ(takeTimed(),
            (Lines{"0.5 part get_key_loc", "0.5 interface.CheaterUpdateRoom(rm_garden)",
                   "0.5 port.GrmLightOn(rm_garden)", "0.5 port.VideoResizeInRoom(rm_garden)",
                   "0.5 port.Scale(1,rm_garden)", "0.5 common_impl.GotoRoom(rm_garden,1,nil)",
                   "0.5 rm_hall.PreClose"}));
  const auto& sent = h.hp.bus().sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), pf::msg::kZoomReset), sent.end());
  EXPECT_EQ(place("rm_hall"), "level_hub frozen no-input");
  EXPECT_EQ(changing(), rt::Value(true));
  EXPECT_EQ(onScreen(), "rm_hall");
  // The save belongs to the moment of full black: at 0.49 s the count is unchanged, and at 0.5 s
  // it has gone up by one together with Close and PreOpen.
  tick(0.49);
  EXPECT_EQ(h.pf.profiles.saveCount(), saves);
  tick(0.01);
  EXPECT_EQ(takeTimed(), (Lines{"1 rm_hall.Close", "1 rm_garden.PreOpen"}));
  EXPECT_EQ(h.pf.profiles.saveCount(), saves + 1);
  EXPECT_EQ(onScreen(), "rm_garden");
  // The two rooms change places under the black. The garden is on screen but frozen, and the
  // switch still counts as in progress until Open.
  EXPECT_EQ(place("rm_hall"), "rooms_hub active no-input");
  EXPECT_EQ(place("rm_garden"), "level_hub frozen no-input");
  EXPECT_EQ(changing(), rt::Value(true));
  tick(0.5);
  EXPECT_EQ(takeTimed(), (Lines{"1.5 rm_garden.Open"}));
  EXPECT_EQ(place("rm_garden"), "level_hub active input");
  EXPECT_EQ(changing(), rt::Value(false));
  EXPECT_EQ(call("common", "GetCurrentRoom"), rt::Value("rm_garden"));
  EXPECT_EQ(call("common", "GetPrevRoom"), rt::Value("rm_hall"));
  // This saved entry is what GotoStartRoom later resumes from, so it has to follow the switch.
  EXPECT_EQ(trackCommon("currentroom"), rt::Value("rm_garden"));
  EXPECT_EQ(run("GetCurrentRoom()"), rt::Value("rm_garden"));
}

// The destination is not compared with the room on screen: the same room goes through all four
// hooks and is then recorded as both the current and the previous one.
TEST_F(RoomSwitch, GoingToTheRoomOnScreenClosesAndReopensIt) {
  run("cmn.GotoRoom('rm_hall')");
  tick(1);
  EXPECT_EQ(take(),
            (Lines{"rm_hall.PreClose", "rm_hall.Close", "rm_hall.PreOpen", "rm_hall.Open"}));
  EXPECT_EQ(call("common", "GetCurrentRoom"), rt::Value("rm_hall"));
  EXPECT_EQ(call("common", "GetPrevRoom"), rt::Value("rm_hall"));
  EXPECT_EQ(place("rm_hall"), "level_hub active input");
}

// Whoever watches the switches hears of the room entered between its PreOpen and its Open, on the
// first switch of a level too.
TEST_F(RoomSwitch, TheOpeningNoticeComesBetweenPreOpenAndOpen) {
  // The subscriber writes into the same journal as the hooks, which makes its place between them
  // visible.
  h.pf.bus.subscribe(kRoomOpening, rt::Value(rt::fn("test.opening", [this](const rt::Args& a) {
                       journal.push_back("opening " + rt::arg(a, 0).get("room").toString());
                       return rt::Value();
                     })));
  run("cmn.GotoRoom('rm_garden')");
  tick(1);
  EXPECT_EQ(take(), (Lines{"rm_hall.PreClose", "rm_hall.Close", "rm_garden.PreOpen",
                           "opening rm_garden", "rm_garden.Open"}));
  // The restart resumes in the garden, entered as the level's first room.
  run("common.LevelSwitch('level9')");
  // No PreClose or Close here: a level's first switch has no room to leave.
  tick(1);
  EXPECT_EQ(take(), (Lines{"rm_garden.PreOpen", "opening rm_garden", "rm_garden.Open"}));
}

// The entered room is frozen after its PreOpen, whatever PreOpen set: the black still covers it.
TEST_F(RoomSwitch, APreOpenThatWakesTheRoomLeavesItWithoutInputUntilOpen) {
  // Replaces the journaling hook with one that wakes the room itself, the very state the switch
  // has to undo while the black is up.
  h.rt.module("rm_garden")->set("PreOpen", rt::fn("rm_garden.PreOpen", [this](const rt::Args&) {
                                  h.rt.call("room", "SetCurrentRoomInput", {true});
                                  h.rt.call("room", "SetCurrentRoomActive", {true});
                                  return rt::Value();
                                }));
  run("cmn.GotoRoom('rm_garden')");
  tick(0.5);
  EXPECT_EQ(onScreen(), "rm_garden");
  EXPECT_EQ(place("rm_garden"), "level_hub frozen no-input");
  tick(0.5);
  EXPECT_EQ(place("rm_garden"), "level_hub active input");
}

// The menu flag sets up the menu level's state before the move; saves tells whether the move is
// expected to save the profile.
struct QuietCase {
  const char* what;
  const char* code;
  bool menu;
  bool saves;
};

class QuietSwitch : public RoomSwitch, public ::testing::WithParamInterface<QuietCase> {};

// Moves that keep the recorded rooms, the resume room and the queue as they were.
TEST_P(QuietSwitch, SwitchesWithoutBookkeeping) {
  // Queues a part for the garden that would show spr_garden_sign. The sign staying hidden at the
  // end proves that the queue was not drained.
  run("rm_hall.get_key()");
  if (GetParam().menu) {
    // The menu level's state is made of two things: the in-menu flag and autosave switched off.
    h.rt.global("cmn").table()->set("is_inmenunow", true);
    call("room", "SetAutosave", {false});
  }
  const int saves = h.pf.profiles.saveCount();
  run(GetParam().code);
  tick(1);
  EXPECT_EQ(onScreen(), "rm_garden");
  // The garden is on screen while the records still name the hall, so a later resume would start
  // in the hall.
  EXPECT_EQ(call("common", "GetCurrentRoom"), rt::Value("rm_hall"));
  EXPECT_EQ(trackCommon("currentroom"), rt::Value("rm_hall"));
  EXPECT_FALSE(props("spr_garden_sign").visible) << "the garden's part ran";
  EXPECT_EQ(h.pf.profiles.saveCount(), saves + (GetParam().saves ? 1 : 0));
}

// The second and third cases leave the recorded rooms alone but still save the profile once; only
// the menu level, with autosave off, saves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuietSwitch,
    ::testing::Values(QuietCase{"menu level", "cmn.GotoRoom('rm_garden')", true, false},
                      QuietCase{"dontsave", "cmn.GotoRoom('rm_garden',1,true)", false, true},
                      QuietCase{"direct switch", "room.Switch('rm_garden')", false, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "menu level"
      // becomes menu_level.
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(RoomSwitch, RoomWithoutHooksStillComesAlive) {
  auto garden = h.rt.module("rm_garden");
  // An empty value removes the hook, so the switch finds nothing to call for the garden and still
  // has to finish both halves.
  for (const char* hook : {"PreClose", "Close", "PreOpen", "Open"}) garden->set(hook, {});
  run("cmn.GotoRoom('rm_garden')");
  tick(1);
  EXPECT_EQ(take(), (Lines{"rm_hall.PreClose", "rm_hall.Close"}));
  EXPECT_EQ(place("rm_garden"), "level_hub active input");
}

struct OverlapCase {
  const char* what;
  const char* second;
};

// Runs the same overlap through both ways of asking for a room, GotoRoom and the direct Switch,
// and expects the same timeline.
class OverlappingSwitch : public RoomSwitch, public ::testing::WithParamInterface<OverlapCase> {};

// A switch asked for while one runs waits for it and then runs whole.
TEST_P(OverlappingSwitch, WaitsForTheRunningOne) {
  run("cmn.GotoRoom('rm_garden')");
  // The first switch starts at 0.5 on the clock and ends at 1.5; the second is asked for at 0.7.
  // The ticks below stop at 1.7, in its fade to black, at 2.2, in its fade back, and at 3.0, after
  // its Open at 2.5.
  tick(0.2);
  run(GetParam().second);
  EXPECT_EQ(onScreen(), "rm_hall");
  tick(1.0);  // the garden opens at 1.5, then the next switch starts at once
  EXPECT_EQ(changing(), rt::Value(true)) << "the waiting switch's fade to black";
  tick(0.5);
  EXPECT_EQ(changing(), rt::Value(true)) << "the waiting switch's fade back";
  tick(0.8);
  // The second PreClose is the garden's, not the hall's, and carries the same 1.5 as the garden's
  // Open: the waiting switch leaves the room that is on screen when its turn comes.
  EXPECT_EQ(takeTimed(), (Lines{"0.5 rm_hall.PreClose", "1 rm_hall.Close", "1 rm_garden.PreOpen",
                                "1.5 rm_garden.Open", "1.5 rm_garden.PreClose", "2 rm_garden.Close",
                                "2 mg_lock.PreOpen", "2.5 mg_lock.Open"}));
  EXPECT_EQ(place("mg_lock"), "level_hub active input");
  EXPECT_EQ(place("rm_garden"), "rooms_hub active no-input");
  EXPECT_EQ(place("rm_hall"), "rooms_hub active no-input");
  EXPECT_EQ(h.rt.global("room_impl").get("change_inprogress"), rt::Value(false));
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlappingSwitch,
                         ::testing::Values(OverlapCase{"GotoRoom", "cmn.GotoRoom('mg_lock')"},
                                           OverlapCase{"Switch", "room.Switch('mg_lock')"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The hall was on screen when the second move was asked for, yet the garden is recorded as the
// previous room. The room being left is therefore read when the waiting switch starts, not when it
// is queued.
TEST_F(RoomSwitch, QueuedGotoRoomRecordsTheRoomTheFirstSwitchLeftOnScreen) {
  run("cmn.GotoRoom('rm_garden')");
  tick(0.2);
  run("cmn.GotoRoom('mg_lock')");
  tick(2.5);
  EXPECT_EQ(call("common", "GetPrevRoom"), rt::Value("rm_garden"));
  EXPECT_EQ(call("common", "GetCurrentRoom"), rt::Value("mg_lock"));
}

TEST_F(RoomSwitch, RoomWithoutSceneObjectIsLoggedAndNothingMoves) {
  // Both ways in refuse the move before any hook runs, and each logs under its own name.
  for (const char* code : {"cmn.GotoRoom('rm_nowhere')", "room.Switch('rm_nowhere')"}) {
    run(code);
    tick(1);
    EXPECT_EQ(onScreen(), "rm_hall") << code;
    EXPECT_EQ(take(), Lines{}) << code;
  }
  EXPECT_TRUE(
      h.logged("common.GotoRoom: the room 'rm_nowhere' has no scene object; staying in 'rm_hall'"));
  EXPECT_TRUE(
      h.logged("room.Switch: the room 'rm_nowhere' has no scene object; staying in 'rm_hall'"));
  // A refused move leaves the saved room alone, so a later resume does not look for rm_nowhere.
  EXPECT_EQ(trackCommon("currentroom"), rt::Value("rm_hall"));
  EXPECT_EQ(place("rm_hall"), "level_hub active input");
}

// States what is open before the move and the journal expected right after the request.
struct HookCase {
  const char* what;
  const char* room;
  bool closeUpShown;
  bool mapOpen;
  Lines expected;
};

class ProjectHook : public RoomSwitch, public ::testing::WithParamInterface<HookCase> {};

TEST_P(ProjectHook, ClosesTheMapAndTheCloseUpBeforeAMinigame) {
  const auto& c = GetParam();
  // Stands in for the interface: the watch close-up counts as shown only in the cases that ask for
  // it.
  answer("interface", "GetCurrentComplexInv", c.closeUpShown ? "inv_complex_watch" : "");
  spy("interface", "ComplexInvHide");
  spy("int_map_impl", "CloseLd");
  h.rt.module("common_impl")->set("is_in_map", c.mapOpen ? 1 : 0);
  run(std::string("cmn.GotoRoom('") + c.room + "')");
  // There is no tick, so this is only what the request itself did. The map or the close-up has to
  // be closed before the old room's PreClose.
  EXPECT_EQ(take(), c.expected);
}

// The close-up is taken down for a minigame but left up on the way to an ordinary room. The map is
// closed on the way to an ordinary room too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectHook,
    ::testing::Values(
        HookCase{"minigame_with_close_up",
                 "mg_lock",
                 true,
                 false,
                 {"interface.ComplexInvHide()", "rm_hall.PreClose"}},
        HookCase{"room_with_close_up", "rm_garden", true, false, {"rm_hall.PreClose"}},
        HookCase{"minigame_without_close_up", "mg_lock", false, false, {"rm_hall.PreClose"}},
        HookCase{
            "map_open", "rm_garden", false, true, {"int_map_impl.CloseLd()", "rm_hall.PreClose"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The up flag says whether the port layer has put up a popup before the call.
struct PopupCase {
  const char* what;
  const char* code;
  bool up;
};

class PortPopup : public RoomSwitch, public ::testing::WithParamInterface<PopupCase> {};

// Room and zone changes take down a popup that the port layer put up by itself, and only that.
TEST_P(PortPopup, IsHiddenByRoomAndZoneChanges) {
  const auto& c = GetParam();
  spy("interface", "PopupHide");
  spy("port", "Scale");
  h.rt.module("port")->set("active_popup", c.up);
  run(c.code);
  // The moves may journal hooks as well, so only the popup's own line is compared. Whichever way
  // the case began, the flag ends as false.
  EXPECT_EQ(takeOnly("interface.PopupHide"), c.up ? Lines{"interface.PopupHide()"} : Lines{});
  EXPECT_EQ(h.rt.module("port")->get("active_popup"), rt::Value(false));
}

// The last case closes a zone although the test opened none; the popup goes all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortPopup,
    ::testing::Values(PopupCase{"room_up", "cmn.GotoRoom('rm_garden')", true},
                      PopupCase{"room_down", "cmn.GotoRoom('rm_garden')", false},
                      PopupCase{"zone_up", "cmn.GotoSubRoom('zz_hall_box')", true},
                      PopupCase{"zone_down", "cmn.GotoSubRoom('zz_hall_box')", false},
                      PopupCase{"closing_up", "common.CloseSubRoom()", true}),
    [](const auto& info) { return std::string(info.param.what); });

// A hook that fails is reported; the switch still ends with the destination alive.
TEST_F(RoomSwitch, AFailingHookDoesNotStopTheSwitch) {
  // The inner lambda keeps a copy of the pointer, which stays valid because the texts are string
  // literals. Its return type is spelled out because a body that only throws would be deduced as
  // void.
  auto fail = [](const char* what) {
    return rt::fn(what, [what](const rt::Args&) -> rt::Value { throw std::runtime_error(what); });
  };
  h.rt.module("rm_hall")->set("PreClose", fail("hall PreClose failed"));
  h.rt.module("rm_garden")->set("PreOpen", fail("garden PreOpen failed"));
  run("cmn.GotoRoom('rm_garden')");
  tick(1);
  // The failing hooks took the place of the journaling ones, so only the other two leave an entry.
  // Each failure still reaches the log with its own text.
  EXPECT_EQ(take(), (Lines{"rm_hall.Close", "rm_garden.Open"}));
  EXPECT_TRUE(h.logged("hall PreClose failed"));
  EXPECT_TRUE(h.logged("garden PreOpen failed"));
  EXPECT_EQ(place("rm_garden"), "level_hub active input");
  EXPECT_EQ(place("rm_hall"), "rooms_hub active no-input");
  EXPECT_EQ(changing(), rt::Value(false));
}

// An empty saved value stands for a record without a resume room.
struct StartCase {
  const char* what;
  rt::Value saved;
  const char* expected;
};

class StartRoom : public RoomSwitch, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartRoom, ResumesInTheSavedRoomWhenItExists) {
  // Writes the resume room straight into the record, as if an earlier session had ended there.
  rt::getPath(rt::Value(record()), {"progress", "std", "common"})
      .table()
      ->set("currentroom", GetParam().saved);
  // The argument is the fallback, used when the saved room is missing or is not in the scene.
  run("common.GotoStartRoom('rm_hall')");
  tick(1);
  EXPECT_EQ(onScreen(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartRoom,
                         ::testing::Values(StartCase{"saved", "rm_garden", "rm_garden"},
                                           StartCase{"none", {}, "rm_hall"},
                                           StartCase{"gone", "rm_gone", "rm_hall"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The menu level's rooms a chapter loads too (the credits, the trophy rooms) stand in its scene,
// but the chapter cannot go on from them: a record saved there starts in the start room.
TEST_F(RoomSwitch, ASavedRoomOutsideTheLevelsRoomsStartsInTheStartRoom) {
  // Gives the room a scene object, so that a mere check for existence would accept it. What rules
  // it out is that it does not belong to this level, and the log says so.
  scene().create("rm_credits", pf::ObjKind::Group, pf::roots::kRoomsHub);
  rt::getPath(rt::Value(record()), {"progress", "std", "common"})
      .table()
      ->set("currentroom", "rm_credits");
  run("common.GotoStartRoom('rm_hall')");
  tick(1);
  EXPECT_EQ(onScreen(), "rm_hall");
  EXPECT_TRUE(
      h.logged("common.GotoStartRoom: the saved room 'rm_credits' is none of this level's rooms; "
               "starting in 'rm_hall'"));
}

TEST_F(RoomSwitch, AStaleResumeRoomIsLogged) {
  rt::getPath(rt::Value(record()), {"progress", "std", "common"})
      .table()
      ->set("currentroom", "rm_gone");
  // No time passes before the check: the message is written during the call. It names both the
  // saved room and the fallback given here.
  run("common.GotoStartRoom('rm_garden')");
  EXPECT_TRUE(
      h.logged("common.GotoStartRoom: the saved room 'rm_gone' has no scene object; "
               "starting in 'rm_garden'"));
}

}  // namespace
}  // namespace qv::test
