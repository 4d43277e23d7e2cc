/*
 * Runs the real carriage puzzle inside a small room module and plays it through saved games. A
 * fresh start sets flags in a running game, saves them and starts a second game on the same data
 * folder, so the tests meet the panel as loaded from a save. A state written by hand changes only
 * the progress in memory and reaches the panel after `resume`, which saves, restarts and enters
 * the room. Clicks and drags go through the pointer and wait until the game is idle, so the values
 * read afterwards are settled ones.
 */
#include <algorithm>

#include "levels/common/room_kit/room_module.h"
#include "oldcarriage_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

// Left undone, a reloaded game starts the car park's opening again over the whole screen.
const char* const kCarParkOpening[] = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                                       "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                                       "tutor_15",     "tutor_22",          "tutor_14"};

// The stand-in of the subway module: it hosts the panel as the room does, and enables it once
// fuel and engine part are in, as their parts do in the room.
class SubwayStandIn : public kit::RoomModule {
 public:
  SubwayStandIn(Context& ctx, std::shared_ptr<level1::subway::OldCarriage> puzzle)
      : RoomModule(ctx, "rm_subway"), puzzle_(std::move(puzzle)) {}

 protected:
  // The puzzle adds its handlers to the room's own table, which is why the tests can call them as
  // `rm_subway.zz_oldcarriage.Reset()`.
  void installRoom(const rt::Binder& op) override { puzzle_->install(op.table()); }
  void init() override { puzzle_->host(zone(level1::subway::kOldcarriage)); }
  void load() override { puzzle_->load(); }
  // Both events are required: with just one of them done the panel's input is not switched on
  // here, the case of a panel not yet live.
  void preOpen() override {
    if (calls::cmn::isEventDone(ctx_, "use_fuel") &&
        calls::cmn::isEventDone(ctx_, "use_enginepart"))
      scene().set("obj_oldcarriage_minigame", rt::Table{{"input", true}});
  }

 private:
  std::shared_ptr<level1::subway::OldCarriage> puzzle_;
};

}  // namespace

const Strings kPlayable = {"use_bulb", "use_fuel", "use_enginepart"};

// The fixture's hold on the old puzzle is dropped before the harness whose context it was built
// on, and that harness goes before the next one opens the folder. With `fresh` false an earlier
// start must have made the folder.
void OldCarriageTest::start(bool fresh) {
  puzzle.reset();
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->rt.registerModule("assets/levels/level1/rm_subway/mod_subway", "rm_subway",
                       [this](rt::Runtime&) {
                         Context& ctx = h->game.ctx();
                         puzzle = std::make_shared<level1::subway::OldCarriage>(ctx);
                         return std::make_shared<SubwayStandIn>(ctx, puzzle)->buildTable();
                       });
  h->startLevel("level1", "tester", fresh);
  EXPECT_EQ(idle(), "");
  auto impl = h->rt.module("common_impl");
  // The real function is kept before its name is replaced, so the counting wrapper can pass each
  // call on. As this comes after the first idle, calls made while the level starts are not
  // counted; those made on entering the room are.
  const rt::Value check = impl->get("CheckAchiev");
  *achiev_ = 0;
  impl->set("CheckAchiev", rt::fn("test.CheckAchiev", [this, check](const rt::Args& a) {
              ++*achiev_;
              return h->rt.callHeld(check, a);
            }));
}

void OldCarriageTest::startFresh(const Strings& done) {
  start(true);
  for (const char* e : kCarParkOpening) h->run(std::string("cmn.SetEventDone('") + e + "')");
  for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
  save();
  start(false);
}

void OldCarriageTest::play(const Strings& done) {
  startFresh(done);
  enterRoom();
}

// The values are not checked on the way in; the panel meets them when the restarted game loads.
void OldCarriageTest::playAt(const level1::subway::Values& values, int s) {
  startFresh(kPlayable);
  setState(values, s);
  resume();
  openZone();
}

void OldCarriageTest::save() {
  h->pf.profiles.saveAll();
}

// Saving comes first, since `start` destroys the running harness and with it whatever was changed
// only in memory.
void OldCarriageTest::resume() {
  save();
  start(false);
  enterRoom();
}

void OldCarriageTest::enterRoom() {
  h->run("cmn.GotoRoom('rm_subway')");
  EXPECT_EQ(idle(), "");
  ASSERT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_subway");
}

// Idle comes before the check, so a panel that wins on opening has already closed its zone and ""
// is the expected answer for `staysOpen` false.
void OldCarriageTest::openZone(bool staysOpen) {
  h->run("cmn.GotoSubRoom('zz_oldcarriage')");
  EXPECT_EQ(idle(), "");
  ASSERT_EQ(zone(), staysOpen ? "zz_oldcarriage" : "");
}

void OldCarriageTest::closeZone() {
  h->run("common.CloseSubRoom()");
  EXPECT_EQ(idle(), "");
}

std::string OldCarriageTest::zone() const {
  return h->rt.call("subroom", "GetCurrent").toString();
}

std::string OldCarriageTest::idle(double limit) {
  return h->runUntilIdle(limit, "vid_int_button_skip");
}

void OldCarriageTest::click(const std::string& object) {
  ASSERT_TRUE(h->hp.pointer().click(object)) << object;
  EXPECT_EQ(idle(), "") << object;
}

// The moves add up: {20, 19, 30} visits 20, 39 and 69 to the right of the press.
void OldCarriageTest::dragSlider(int n, const std::vector<double>& dx,
                                 const std::function<void()>& during) {
  auto& pointer = h->hp.pointer();
  const std::string slider = "obj_oldcarriage_minigame_2_" + std::to_string(n);
  const auto at = pointer.centreOf(slider);
  ASSERT_TRUE(at) << slider;
  pointer.press(at->x, at->y);
  double x = at->x;
  for (double d : dx) {
    x += d;
    pointer.move(x, at->y);
  }
  // The button is still down here, so the callback sees the slider before it drops into a slot.
  if (during) during();
  pointer.release();
  EXPECT_EQ(idle(), "") << slider;
}

// The table returned is the saved one itself, so setting a field on it changes the progress. Null
// when there is no current track.
rt::TablePtr OldCarriageTest::entry() const {
  auto track = currentTrack(savedState(h->game.ctx()));
  return track ? track->get(level1::subway::kOldcarriageWin).table() : nullptr;
}

// Empty when the state is missing or not a table; an element that is no number reads as -1.
level1::subway::Values OldCarriageTest::values() const {
  level1::subway::Values v;
  auto e = entry();
  auto state = e ? e->get("state").table() : nullptr;
  auto list = state ? state->get(1).table() : nullptr;
  if (list)
    for (const auto& x : list->list()) v.push_back(static_cast<int>(x.num(-1)));
  return v;
}

int OldCarriageTest::stage() const {
  auto e = entry();
  auto state = e ? e->get("state").table() : nullptr;
  return state ? static_cast<int>(state->get(2).num(0)) : 0;
}

// Stored as a pair, {4, 2, 2} at stage 3 becoming {{4, 2, 2}, 3}. The entry must exist already.
void OldCarriageTest::setState(const level1::subway::Values& v, int s) {
  auto list = rt::newTable();
  for (int x : v) list->push(x);
  entry()->set("state", rt::newList({rt::Value(list), s}));
}

// Matches any part of the path, so a sound's name without its folder is enough.
std::size_t OldCarriageTest::played(const std::string& path) const {
  const auto s = h->soundsPlayed();
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [&](const std::string& x) { return x.find(path) != std::string::npos; }));
}

void OldCarriageTest::solveStage(int s) {
  const level1::subway::Values v = values();
  switch (s) {
    // A click flips a switch, so only those that are off are clicked: 1, 3 and 4 from the start
    // {0, 1, 0, 0}.
    case 1:
      for (int i = 1; i <= 4; ++i)
        if (v[static_cast<std::size_t>(i - 1)] == 0) clickSwitch(i);
      break;
    case 2: {
      const level1::subway::Values target = level1::subway::stageSolved(2);
      for (int i = 1; i <= 4; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        if (v[k] == target[k]) continue;
        // Slots count from 1, hence the index less one. The difference in x between the two slots
        // is the whole drag.
        const auto& t = level1::subway::track(i);
        dragSlider(i, {t.slots[static_cast<std::size_t>(target[k] - 1)].x -
                       t.slots[static_cast<std::size_t>(v[k] - 1)].x});
      }
      break;
    }
    // The seven presses take the dials to (1, 0, 4), the next two to (1, 2, 4), and the last five
    // to (1, 7, 5). The counts are fixed, so they hold from the start values alone.
    case 3:
      // From the start values (4, 2, 2): 7, 2 and 5 presses give (1, 7, 5).
      for (auto [arrow, times] : {std::pair{1, 7}, std::pair{2, 2}, std::pair{3, 5}})
        for (int i = 0; i < times; ++i) clickArrow(arrow);
      break;
    default:
      pullLever();
  }
}

// The stage is read again after each solve; the win or an unreadable stage, which reads as 0, ends
// the loop.
void OldCarriageTest::solveByPlay() {
  for (int s = stage(); s >= 1 && s <= level1::subway::kStages && !done("win_oldcarriage");
       s = stage())
    solveStage(s);
}

}  // namespace qv::test
