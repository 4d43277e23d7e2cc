#include <algorithm>

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"
#include "levels/level2/rm_ridezovsstudy/statue.h"
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/saved_state.h"
#include "study_fixture.h"

namespace qv::test {

namespace {

using namespace level2::ridezovsstudy;

// True when no listed event is still open, so an empty list counts as done.
bool done(Context& ctx, const Strings& events) {
  return std::all_of(events.begin(), events.end(),
                     [&ctx](const std::string& e) { return calls::cmn::isEventDone(ctx, e); });
}

class StudyStandIn : public kit::RoomModule {
 public:
  explicit StudyStandIn(Context& ctx)
      : RoomModule(ctx, "rm_ridezovsstudy"),
        calendar_(std::make_shared<Calendar>(ctx)),
        tree_(std::make_shared<LampTree>(ctx)),
        statue_(std::make_shared<Statue>(ctx)),
        ridezov2_(std::make_shared<Ridezov2Puzzle>(ctx)),
        throwing_(std::make_shared<ThrowingGame>(ctx, ridezov2_)) {}

 protected:
  // The puzzles hosted as the study hosts them.
  void installRoom(const rt::Binder& op) override {
    // zonePuzzles() already includes the throwing game; Ridezov's puzzle is not in that list, so
    // it is installed, and later loaded, on its own.
    for (const auto& p : zonePuzzles()) p->install(op.table());
    ridezov2_->install(op.table());
    op("dialog_zediza5_vid", [this] { throwing_->jumpVideo(); });
  }
  void init() override {
    ridezov2_->host();
    throwing_->host();
    calendar_->host(zone(kTable));
    // The close hook also runs when the player leaves an unsolved zone; closeWon() tells the two
    // apart.
    tree_->host(zone(kTree)).on(hook::kClose, [this] { closeWon(kTreeWin); });
    statue_->host(zone(kStatue)).on(hook::kClose, [this] { closeWon(kStatueWin); });
  }
  void load() override {
    for (const auto& p : zonePuzzles()) p->load();
    ridezov2_->load();
  }
  // Each puzzle is set up only while its prerequisites are done and its own win is not, so a
  // solved one gets no input here. With the statue's two items placed but win_tree missing, for
  // example, the hand stays without input.
  void preOpen() override {
    if (done(ctx_, kCalendarLive) && !done(ctx_, {kTableWin})) {
      scene().set("obj_ridezovstable_minigame", rt::Table{{"input", true}});
      scene().set(kCalendarPart, rt::Table{{"opacity", 1}});
    }
    if (done(ctx_, kTreeLive) && !done(ctx_, {kTreeWin})) {
      scene().set("anm_tree_treewithlamps", rt::Table{{"input", true}});
      tree_->mirrorInRoom();
    }
    if (done(ctx_, kStatueLive) && !done(ctx_, {kStatueWin}))
      scene().set("anm_statue_lefthand", rt::Table{{"input", true}});
    // The globe's end part hands the game its items; while it runs, and while Ridezov's
    // puzzle is pending, his dialogue is the current one.
    if (done(ctx_, kThrowingLive) && !done(ctx_, {kThrowWin})) {
      scene().set("obj_ridezovsstudy_items_zediza5", rt::Table{{"input", true}});
      // The gates give up their input while the items take theirs; the last-throw test expects it
      // back after the win.
      scene().set("obj_ridezovsstudy_gates", rt::Table{{"input", false}});
      calls::common_impl::setCurrentDialog(ctx_, kRidezov2Dialog);
      throwing_->drawScene();
    } else if (done(ctx_, {kThrowWin}) && !done(ctx_, {kRidezov2Win})) {
      calls::common_impl::setCurrentDialog(ctx_, kRidezov2Dialog);
      ridezov2_->drawScene();
    }
  }
  // Uses the same two conditions as preOpen(), so the game judged is the one that was drawn.
  // Change them together.
  void open() override {
    if (done(ctx_, kThrowingLive) && !done(ctx_, {kThrowWin}))
      throwing_->checkWin();
    else if (done(ctx_, {kThrowWin}) && !done(ctx_, {kRidezov2Win}))
      ridezov2_->checkWin();
  }

 private:
  void closeWon(const char* event) {
    // A close before the win ends here, leaving the event's handlers uncalled and the lock as it
    // was.
    if (!calls::cmn::isEventDone(ctx_, event)) return;
    calls::cmn::callEventHandler(ctx_, event);
    calls::cmn::lockInput(ctx_, false);
  }

  // In the study's order of loading.
  std::vector<std::shared_ptr<kit::ZonePuzzle>> zonePuzzles() const {
    return {calendar_, tree_, statue_, throwing_};
  }

  std::shared_ptr<Calendar> calendar_;
  std::shared_ptr<LampTree> tree_;
  std::shared_ptr<Statue> statue_;
  // Has to be declared before throwing_: members are initialised in declaration order, and the
  // throwing game's constructor takes this pointer.
  std::shared_ptr<Ridezov2Puzzle> ridezov2_;
  std::shared_ptr<ThrowingGame> throwing_;
};

}  // namespace

// These lists are built during static initialisation. Other files can read them inside a test, but
// not from their own namespace-scope initialisers, whose order against these is not fixed.
const Strings kCalendarLive = {"use_importantdate", "use_calendarpart"};
const Strings kTreeLive = {"use_coloredlamp"};
const Strings kStatueLive = {"use_wineglass", "use_antiquefan", "win_tree"};
const Strings kThrowingLive = {"use_deactivatedglobe"};
const Strings kRidezov2Live = {"use_deactivatedglobe", "win_zediza5"};

// With fresh false the folder of the previous start is used again, so the first start of a test
// has to be a fresh one. The old harness goes before its folder is replaced.
void StudyTest::start(bool fresh) {
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  // Read at each start, so useTheRoom() takes effect from the next play() or resume().
  if (!realRoom_)
    h->rt.registerModule("assets/levels/level2/rm_ridezovsstudy/mod_ridezovsstudy",
                         "rm_ridezovsstudy", [this](rt::Runtime&) {
                           return std::make_shared<StudyStandIn>(h->game.ctx())->buildTable();
                         });
  h->startLevel("level2", "tester", fresh);
  idle();
  // The wrappers below are not in place yet, so this drops what an earlier harness recorded.
  // achievements() then covers the time from the latest start, entering the room included.
  achiev_->clear();
  auto impl = h->rt.module("common_impl");
  for (const char* name : {"CheckAchiev", "PauseAchiev"}) {
    const rt::Value held = impl->get(name);
    const std::string n = name;
    // Records the call and passes it on to the held function, so the game still gets its result.
    // PauseAchiev called with 1 is kept as "pause 1".
    impl->set(name, rt::fn("test." + n, [this, held, n](const rt::Args& a) {
                achiev_->push_back((n == "CheckAchiev" ? "check " : "pause ") +
                                   (a.empty() ? "" : a[0].toString()));
                return h->rt.callHeld(held, a);
              }));
  }
}

void StudyTest::play(const Strings& done, const std::map<std::string, Numbers>& boards) {
  start(true);
  for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
  for (const auto& [event, values] : boards) {
    auto list = rt::newTable();
    for (double v : values) list->push(v);
    // Writes into the profile's own table, so the event needs an entry in the current track by
    // now.
    entryOf(event)->set("state", list);
  }
  resume();
}

void StudyTest::resume() {
  // Saving comes first because start() destroys the harness that holds the profile.
  h->pf.profiles.saveAll();
  start(false);
  enterRoom();
}

void StudyTest::enterRoom() {
  h->run("cmn.GotoRoom('rm_ridezovsstudy')");
  EXPECT_EQ(idle(), "");
  // A failed ASSERT leaves just this helper; the calling test goes on with the failure recorded.
  ASSERT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_ridezovsstudy");
}

// Pass staysOpen as false for a zone expected to have closed itself by the time the game is at
// rest.
void StudyTest::openZone(const std::string& z, bool staysOpen) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  EXPECT_EQ(idle(), "");
  ASSERT_EQ(zone(), staysOpen ? z : "");
}

void StudyTest::closeZone() {
  h->run("common.CloseSubRoom()");
  EXPECT_EQ(idle(), "");
}

std::string StudyTest::zone() const {
  return h->rt.call("subroom", "GetCurrent").toString();
}

std::string StudyTest::idle(double limit) {
  return h->runUntilIdle(limit, "vid_int_button_skip");
}

// Runs on until the game is at rest. A test that looks at a moment in between has to use the
// pointer directly and tick.
void StudyTest::click(const std::string& object) {
  ASSERT_TRUE(h->hp.pointer().click(object)) << object;
  EXPECT_EQ(idle(), "") << object;
}

void StudyTest::dropCalendarAt(double x, double y) {
  auto& pointer = h->hp.pointer();
  const auto from = pointer.centreOf(kCalendarHandle);
  ASSERT_TRUE(from);
  pointer.press(from->x, from->y);
  // The drag passes through the midpoint instead of jumping: from (100, 200) to (300, 400) it goes
  // by (200, 300).
  pointer.move((from->x + x) / 2, (from->y + y) / 2);
  pointer.move(x, y);
  pointer.release();
  EXPECT_EQ(idle(), "");
}

// Null when there is no current track. The table is the live one, which play() relies on to change
// the profile.
rt::TablePtr StudyTest::entryOf(const std::string& event) const {
  auto track = currentTrack(savedState(h->game.ctx()));
  return track ? track->get(event).table() : nullptr;
}

// A missing entry or state gives an empty board, so a comparison fails plainly instead of
// crashing.
Numbers StudyTest::board(const std::string& event) const {
  Numbers out;
  auto e = entryOf(event);
  auto s = e ? e->get("state").table() : nullptr;
  if (s)
    for (const auto& x : s->list()) out.push_back(x.num(-1));
  return out;
}

// Matches by substring: a name that is the beginning of a longer one counts both sounds.
std::size_t StudyTest::played(const std::string& path) const {
  const auto s = h->soundsPlayed();
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [&](const std::string& x) { return x.find(path) != std::string::npos; }));
}

}  // namespace qv::test
