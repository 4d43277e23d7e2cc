/*
 * Drives rooms and the puzzles they host through a running harness, checking room switches, zone
 * hooks, and boards that are saved, repaired, drawn and won. registerLevel8 sets up a two-room
 * level, and the fixtures start it with a porch made by a factory, keeping a pointer to that room
 * so that checks read the C++ object while script calls drive it. Counter is the puzzle under
 * test: it tallies its drawings and checks, and adds its wins to the fixture's `wins`. A reload
 * saves, then replaces both harness and room, so pointers taken before it belong to the old game.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_module.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/calls/cmn.h"
#include "shared/saved_state.h"
#include "support/harness.h"
#include "yard_fixture.h"

namespace qv::test {
namespace {

// A room that writes none of its hooks: the frame's defaults carry it through a switch.
class BareRoom : public kit::RoomModule {
 public:
  BareRoom(Context& ctx, std::string name) : RoomModule(ctx, std::move(name)) {}
};

using RoomFactory = std::function<std::shared_ptr<ScriptModule>(Context&, const std::string&)>;

// A level of two rooms, rm_porch (the start) and rm_hall, each made by `make`; `events` are the
// level's events, each with a saved entry.
void registerLevel8(Harness& h, RoomFactory make, std::vector<std::string> events = {}) {
  for (const char* room : {"rm_porch", "rm_hall"}) {
    const std::string name = room;
    // substr(3) drops "rm_", so rm_porch is registered under
    // "assets/levels/level8/rm_porch/mod_porch". The factory runs after this loop has moved on, so
    // it holds copies of `name` and `make`; the harness is held by reference and must outlive the
    // registration.
    h.rt.registerModule(
        "assets/levels/level8/" + name + "/mod_" + name.substr(3), name,
        [&h, name, make](rt::Runtime&) { return make(h.game.ctx(), name)->buildTable(); });
  }
  Harness* hp = &h;
  h.module("assets/levels/level8/mod_level8", "level8", [hp, events](rt::Table& t) {
    t.set("Start", rt::fn("level8.Start", [hp, events](const rt::Args& a) {
            auto game = hp->rt.global("game").table();
            // The lists and the room groups are all in place before LevelLoad, the last call of
            // Start, is given the level to load.
            game->set("room_names", rt::newList({"rm_porch", "rm_hall"}));
            auto names = rt::newTable();
            for (const auto& e : events) names->push(e);
            game->set("progress_names", names);
            game->set("relations", rt::newTable());
            for (const char* room : {"rm_porch", "rm_hall"})
              hp->pf.scene.create(room, pf::ObjKind::Group, pf::roots::kRoomsHub);
            // The start room is named here, and Start's own first argument is passed on as the
            // last one.
            hp->rt.call("common", "LevelLoad", {"level8", "std", "rm_porch", rt::arg(a, 0)});
            return rt::Value();
          }));
  });
}

std::shared_ptr<ScriptModule> bareRoom(Context& ctx, const std::string& name) {
  return std::make_shared<BareRoom>(ctx, name);
}

TEST(RoomModuleTest, ARoomWithNoHooksEntersAndLeaves) {
  // Declared before the harness, so it is destroyed after it and the data folder outlasts the game
  // that uses it.
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  Harness h(o);
  registerLevel8(h, bareRoom);
  h.startLevel("level8");
  h.tick(2);
  EXPECT_EQ(h.run("room.GetCurrent()"), rt::Value("rm_porch"));

  h.run("cmn.GotoRoom('rm_hall')");
  h.tick(2);
  EXPECT_EQ(h.run("room.GetCurrent()"), rt::Value("rm_hall"));
  EXPECT_TRUE(h.props("rm_hall").input);
  EXPECT_EQ(h.pf.scene.parent("rm_porch"), pf::roots::kRoomsHub);
  EXPECT_FALSE(h.logged("required function missing"));
  EXPECT_FALSE(h.locked());
}

// The yard's room stands on the frame: its zone's hook table is made in its Init, and a hook set
// through the frame does nothing once the room module that set it is gone.
TEST_F(YardTest, AZoneHookOfARoomThatIsGoneDoesNothing) {
  auto shed = h->rt.global("zz_yard_shed").table();
  ASSERT_TRUE(shed);
  int calls = 0;
  {
    struct Setter : kit::RoomModule {
      Setter(Context& ctx, int& calls) : RoomModule(ctx, "rm_setter"), calls_(calls) {}
      void init() override {
        // The closure holds a bare `this` and does not keep the Setter alive, so the frame has to
        // stop the call once the object is gone.
        zone("zz_setter").on(hook::kOpen, [this] { ++calls_; });
      }
      int& calls_;
    };
    h->rt.registerModule("assets/levels/level7/rm_setter/mod_setter", "rm_setter",
                         [this, &calls](rt::Runtime&) {
                           // The shared_ptr made here is a temporary: the test keeps no hold on
                           // the Setter, so loading the module again can let the first one go.
                           return std::make_shared<Setter>(h->game.ctx(), calls)->buildTable();
                         });
    h->pf.level.loadModule("assets/levels/level7/rm_setter/mod_setter");
    // Init comes before Open because the hook is set in init(); without it there would be nothing
    // to count.
    h->rt.call("rm_setter", "Init");
    h->rt.call("zz_setter", "Open");
    EXPECT_EQ(calls, 1);
  }
  // Loaded again, the module's first object is gone while the zone still holds its hook.
  const rt::Value first = h->rt.global("zz_setter").get("Open");
  h->pf.level.loadModule("assets/levels/level7/rm_setter/mod_setter");
  // `first` was read before the second load, so this runs the old handler itself. The test calls
  // no Init after that load, and a count of 2 would mean the old closure had run.
  h->rt.runHandler(first);
  EXPECT_EQ(calls, 1);
}

// A counter pressed up to 3 in the zone "zz_counter": its board is {presses}, and the zone is
// judged on opening once the key is used. `wins` counts the wins it played.
// `draws` and `judged` count its drawings and its checks.
class Counter : public kit::ZonePuzzle {
 public:
  // The event's name comes from the zone's: "zz_counter" gives "win_counter" and "zz_plain" gives
  // "win_plain". One flag sets both resetAndSkip and freshUnskipped, so a zone without Skip also
  // leaves its skip mark alone.
  Counter(Context& ctx, std::string zone, bool resetAndSkip, int& wins)
      : Counter(ctx,
                {.event = "win_" + zone.substr(3),
                 .zone = zone,
                 .room = "rm_porch",
                 .ready = "use_key",
                 .resetAndSkip = resetAndSkip,
                 .start = {0},
                 .freshUnskipped = resetAndSkip},
                wins) {}
  Counter(Context& ctx, kit::ZonePuzzleConfig config, int& wins)
      : ZonePuzzle(ctx, std::move(config)), wins_(wins) {}
  using ZonePuzzle::board;
  // Counted per object, so they start at 0 again when a reload makes a new room, while the
  // fixture's `wins` carries on.
  int draws = 0, judged = 0;
  int presses() const { return static_cast<int>(board()->get(1).num(0)); }
  std::string shown() const { return ctx_.pf.scene.getProp("txt_counter", "text").toString(); }

 protected:
  // Checks the type and not the range: the string "two" starts the board again, while a number of
  // any size is kept.
  void repairBoard() override {
    if (!board()->get(1).isNumber())
      restartBoard("the saved presses are damaged; they start again");
  }
  void installControls(const rt::Binder& op) override {
    // Changes the board's table in place. That table is the saved entry's own, so a press needs no
    // separate store. Nothing stops the count at 3, and 4 presses still pass the check for a win.
    op("Press", [this] { board()->set(1, presses() + 1); });
  }
  void drawScene() override {
    ++draws;
    ctx_.pf.scene.setProp("txt_counter", "text", presses());
  }
  void checkWin() override {
    // Counted before the threshold, so `judged` shows that a check took place even when it won
    // nothing. Nothing here guards against a second win; that rests on the base class not calling
    // this again once the event is done.
    ++judged;
    if (presses() < 3) return;
    calls::cmn::setEventDone(ctx_, config().event);
    ++wins_;
  }
  // Puts a new table in place of the board, so it goes through storeBoard to reach the saved entry
  // too. It does not mark the event done: 3 presses are merely enough for the next check to win.
  void skip() override { storeBoard(rt::newList({3})); }

 private:
  int& wins_;
};

class CounterRoom : public kit::RoomModule {
 public:
  CounterRoom(Context& ctx, const std::string& name, int& wins)
      : RoomModule(ctx, name),
        counter(std::make_shared<Counter>(ctx, "zz_counter", true, wins)),
        plain(std::make_shared<Counter>(ctx, "zz_plain", false, wins)) {
    // The frame publishes their controls and binds their saved boards.
    hosts({counter, plain});
  }
  std::shared_ptr<Counter> counter, plain;

 protected:
  void init() override {
    counter->host(zone("zz_counter"));
    plain->host(zone("zz_plain"));
  }
};

class ZonePuzzleTest : public ::testing::Test {
 protected:
  void SetUp() override { start(true); }
  void start(bool fresh) {
    // The old harness is closed before the new one is built on the same data folder; assigning
    // over it later would leave both alive for a while.
    h.reset();
    startPorch(
        [this](Context& ctx, const std::string& name) -> std::shared_ptr<ScriptModule> {
          // Kept as well as returned, so the tests look at the very object the game runs.
          room = std::make_shared<CounterRoom>(ctx, name, wins);
          return room;
        },
        {"win_counter", "win_plain", "use_key"}, fresh);
  }
  // A game on the level's data folder whose porch is `porch`'s room, the other rooms bare.
  void startPorch(RoomFactory porch, std::vector<std::string> events, bool fresh) {
    HarnessOptions o;
    o.data_dir = dir.path();
    h = std::make_unique<Harness>(o);
    registerLevel8(
        *h,
        [porch](Context& ctx, const std::string& name) -> std::shared_ptr<ScriptModule> {
          return name == "rm_porch" ? porch(ctx, name) : bareRoom(ctx, name);
        },
        std::move(events));
    h->startLevel("level8", "tester", fresh);
    h->tick(2);
    // The text that drawScene writes to. It is made after the level has started, since its parent
    // rm_porch is created by the level's Start.
    if (!h->pf.scene.exists("txt_counter"))
      h->pf.scene.create("txt_counter", pf::ObjKind::Text, "rm_porch");
  }
  void reload() {
    // Must come first: start() destroys the harness, and progress not yet saved would go with it.
    h->pf.profiles.saveAll();
    start(false);
  }
  // Looks the entry up afresh on each call, so it is right after a reload as well; null when there
  // is no current track.
  rt::TablePtr entry() {
    auto track = currentTrack(savedState(h->game.ctx()));
    return track ? track->get("win_counter").table() : nullptr;
  }

  TempDir dir;
  std::unique_ptr<Harness> h;
  std::shared_ptr<CounterRoom> room;
  int wins = 0;
};

TEST_F(ZonePuzzleTest, TheBoardIsSavedAsPlayedReloadedMidWayDrawnAtEntryAndWonOnce) {
  h->run("rm_porch.zz_counter.Press()");
  h->run("rm_porch.zz_counter.Press()");
  ASSERT_TRUE(entry());
  // Compares the table pointers, not the contents: an equal copy would fail.
  EXPECT_EQ(entry()->get("state").table(), room->counter->board()) << "the entry's own table";

  reload();
  EXPECT_EQ(room->counter->presses(), 2);
  // The key is not used yet, but the board is drawn all the same: `ready` holds back the judging,
  // not the drawing.
  h->rt.call("zz_counter", "PreOpen");
  EXPECT_EQ(room->counter->shown(), "2");

  h->run("rm_porch.zz_counter.Press()");
  h->rt.call("zz_counter", "Open");
  EXPECT_EQ(wins, 0) << "judged only once the key is used";
  h->run("cmn.SetEventDone('use_key')");
  for (int i = 0; i < 2; ++i) h->rt.call("zz_counter", "Open");
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(h->run("cmn.IsEventDone('win_counter')").truthy());

  // A won board is no longer drawn at entry.
  h->pf.scene.setProp("txt_counter", "text", "");
  // The text was blanked first, so a redraw would show up as "3".
  h->rt.call("zz_counter", "PreOpen");
  EXPECT_EQ(room->counter->shown(), "");
}

TEST_F(ZonePuzzleTest, ResetAndSkipAreThereOnlyWhereTheZoneHasThem) {
  auto porch = h->rt.global("rm_porch").table();
  ASSERT_TRUE(porch);
  auto counter = porch->get("zz_counter").table(), plain = porch->get("zz_plain").table();
  ASSERT_TRUE(counter && plain);
  EXPECT_TRUE(counter->get("Reset").isFunction());
  EXPECT_TRUE(counter->get("Skip").isFunction());
  EXPECT_FALSE(plain->get("Reset").isFunction());
  EXPECT_FALSE(plain->get("Skip").isFunction());

  h->run("rm_porch.zz_counter.Skip()");
  EXPECT_EQ(entry()->get("state").table(), room->counter->board()) << "a skip's board is saved";
  EXPECT_EQ(room->counter->presses(), 3);
}

TEST_F(ZonePuzzleTest, AFreshBoardIsTheStartGivenAndADamagedOneStartsAgainWithOneWarning) {
  h->run("rm_porch.zz_counter.Press()");
  entry()->get("state").table()->set(1, "two");
  // Marked as skipped beforehand, so that the 0 expected after the reload proves the mark was
  // cleared.
  entry()->set("skip", 1);
  auto plain = currentTrack(savedState(h->game.ctx()))->get("win_plain").table();
  ASSERT_TRUE(plain);
  plain->set("skip", 1);
  // Takes the board away altogether, the missing case, where the other entry has a damaged one.
  plain->set("state", rt::Value());
  reload();
  EXPECT_EQ(h->countLogged("puzzle 'win_counter': the saved presses are damaged"), 1u);
  EXPECT_EQ(entry()->get("state").table(), room->counter->board()) << "the fresh board is saved";
  EXPECT_EQ(room->counter->board()->length(), 1u);
  EXPECT_EQ(room->counter->presses(), 0);
  // The fallback of -1 makes a missing mark fail here instead of passing for 0.
  EXPECT_EQ(entry()->get("skip").num(-1), 0) << "a fresh board of a skippable zone is unskipped";
  // A zone without Skip starts a missing board from its start and leaves the mark alone.
  plain = currentTrack(savedState(h->game.ctx()))->get("win_plain").table();
  EXPECT_EQ(room->plain->board()->length(), 1u);
  EXPECT_EQ(room->plain->presses(), 0);
  EXPECT_EQ(plain->get("skip").num(-1), 1);
}

// Two counters sharing the zone "zz_pair", each with a table of its own, the second ready after
// "use_key2"; and one played in the room itself while "use_key" is done.
class SharedRoom : public kit::RoomModule {
 public:
  SharedRoom(Context& ctx, const std::string& name, int& wins)
      : RoomModule(ctx, name),
        first(made(ctx, wins, {.event = "win_first", .zone = "zz_pair", .ready = "use_key"},
                   "pair_first")),
        second(made(ctx, wins, {.event = "win_second", .zone = "zz_pair", .ready = "use_key2"},
                    "pair_second")),
        floor(made(ctx, wins, {.event = "win_floor", .active = kit::ifDone({"use_key"})},
                   "mmg_floor")) {
    hosts({first, second, floor});
  }
  std::shared_ptr<Counter> first, second, floor;

 protected:
  // Static because it runs in the member initialisers, before the room is complete. The table name
  // gives each puzzle its own place in the room, as in rm_porch.pair_first; the two in zz_pair
  // could not be told apart by their zone.
  static std::shared_ptr<Counter> made(Context& ctx, int& wins, kit::ZonePuzzleConfig c,
                                       const char* table) {
    c.room = "rm_porch";
    c.table = table;
    return std::make_shared<Counter>(ctx, std::move(c), wins);
  }
  void init() override {
    // The order counts: when both are in play, the one listed first is judged.
    kit::hostTogether(zone("zz_pair"), {first, second});
    floor->host();
  }
  // The floor puzzle is hosted without a zone, so the room passes on its own PreOpen and Open;
  // without these two it would be neither drawn nor judged.
  void preOpen() override { floor->preOpen(); }
  void open() override { floor->open(); }
};

class BoardHostTest : public ZonePuzzleTest {
 protected:
  // Replaces the base SetUp, so no CounterRoom is made and `room` stays null; these tests go
  // through `shared`.
  void SetUp() override {
    startPorch(
        [this](Context& ctx, const std::string& name) -> std::shared_ptr<ScriptModule> {
          shared = std::make_shared<SharedRoom>(ctx, name, wins);
          return shared;
        },
        {"win_first", "win_second", "win_floor", "use_key", "use_key2"}, true);
  }
  std::shared_ptr<SharedRoom> shared;
};

TEST_F(BoardHostTest, TwoPuzzlesInOneZoneAreEachDrawnAndTheFirstInPlayIsJudged) {
  auto& first = *shared->first;
  auto& second = *shared->second;
  for (int i = 0; i < 3; ++i) h->run("rm_porch.pair_second.Press()");
  EXPECT_EQ(second.presses(), 3) << "each puzzle answers its own table, apart from the zone";
  EXPECT_EQ(first.presses(), 0);

  h->rt.call("zz_pair", "PreOpen");
  EXPECT_EQ(first.draws, 1);
  EXPECT_EQ(second.draws, 1);
  h->rt.call("zz_pair", "Open");
  EXPECT_EQ(first.judged + second.judged, 0) << "neither is ready";

  h->run("cmn.SetEventDone('use_key')");
  h->run("cmn.SetEventDone('use_key2')");
  // The second already has its 3 presses and would win if judged, so its count staying at 0 shows
  // that one Open judges one puzzle.
  h->rt.call("zz_pair", "Open");
  EXPECT_EQ(first.judged, 1) << "the first in play is judged";
  EXPECT_EQ(second.judged, 0) << "and only it";

  for (int i = 0; i < 3; ++i) h->run("rm_porch.pair_first.Press()");
  // The first Open wins pair_first, its second check; the next passes over it to pair_second,
  // which wins at its first check. That makes 2 wins from two Opens.
  h->rt.call("zz_pair", "Open");
  h->rt.call("zz_pair", "Open");
  EXPECT_EQ(first.judged, 2) << "a won puzzle is judged no more";
  EXPECT_EQ(second.judged, 1);
  EXPECT_EQ(wins, 2);
  h->rt.call("zz_pair", "PreOpen");
  EXPECT_EQ(first.draws + second.draws, 2) << "won boards are drawn no more";
}

TEST_F(BoardHostTest, ABoardInTheRoomIsDrawnAndJudgedOnlyWhileItIsInPlay) {
  auto& floor = *shared->floor;
  h->rt.call("rm_porch", "PreOpen");
  h->rt.call("rm_porch", "Open");
  // Unlike `ready` in a zone, the `active` condition holds back the drawing as well as the
  // judging.
  EXPECT_EQ(floor.draws + floor.judged, 0) << "not in play before the key";

  h->run("cmn.SetEventDone('use_key')");
  h->rt.call("rm_porch", "PreOpen");
  h->rt.call("rm_porch", "Open");
  EXPECT_EQ(floor.draws, 1);
  EXPECT_EQ(floor.judged, 1);

  for (int i = 0; i < 3; ++i) h->run("rm_porch.mmg_floor.Press()");
  // The second check finds 3 presses and wins; the PreOpen and Open that follow must leave the
  // counts at 1 drawing and 2 checks.
  h->rt.call("rm_porch", "Open");
  EXPECT_TRUE(h->run("cmn.IsEventDone('win_floor')").truthy());
  h->rt.call("rm_porch", "PreOpen");
  h->rt.call("rm_porch", "Open");
  EXPECT_EQ(floor.draws, 1) << "won, it is in play no more";
  EXPECT_EQ(floor.judged, 2);
}

}  // namespace
}  // namespace qv::test
