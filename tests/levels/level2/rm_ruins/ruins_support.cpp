#include <algorithm>

#include "levels/common/port/port.h"
#include "levels/common/room_kit/room_module.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "ruins_fixture.h"
#include "runtime/json.h"
#include "saved_boards.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

namespace ruins = level2::ruins;

bool allDone(Context& ctx, const Strings& events) {
  return std::all_of(events.begin(), events.end(),
                     [&](const std::string& e) { return calls::cmn::isEventDone(ctx, e); });
}

class RuinsStandIn : public kit::RoomModule {
 public:
  RuinsStandIn(Context& ctx, std::shared_ptr<int> secondDialogues)
      : RoomModule(ctx, "rm_ruins"),
        altar_(std::make_shared<ruins::AltarOfElements>(ctx)),
        basrelief_(std::make_shared<ruins::Basrelief>(ctx)),
        // The second dialogue releases the lock and at its end raises the puzzle's event; the
        // stand-in's ends at once.
        dialog_(std::make_shared<ruins::RuinsDialog>(ctx, [&ctx, secondDialogues] {
          // The callback holds its own copy of the shared pointer, so the counter outlives the
          // fixture's member, which is destroyed before the base class that holds the harness.
          ++*secondDialogues;
          calls::cmn::lockInput(ctx, false);
          calls::cmn::callEventHandler(ctx, ruins::kDialogWin);
        })) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    altar_->install(op.table());
    basrelief_->install(op.table());
    dialog_->install(op.table());
  }
  void init() override {
    altar_->host(zone(ruins::kAltar));
    basrelief_->host(zone(ruins::kBasrelief));
    dialog_->host();
  }
  void load() override {
    altar_->load();
    basrelief_->load();
    dialog_->load();
  }
  void preOpen() override {
    // The last of the four items' parts gives the altar's game input, and the second of the
    // chain and the wheel the relief's.
    if (allDone(ctx_, kAltarLive))
      scene().set("obj_altarofelements_game", rt::Table{{"input", true}});
    if (altar_->playable()) altar_->drawSceneLoc();
    if (allDone(ctx_, kReliefLive))
      scene().set("obj_basrelief_minigame", rt::Table{{"input", true}});
    // The eye's use and the first dialogue leave the board on screen; the room's entry then
    // draws and judges it with the drag mode off.
    if (allDone(ctx_, kGuardianLive) && !calls::cmn::isEventDone(ctx_, ruins::kDialogWin)) {
      for (const char* o : {"obj_ruins_dialog_guardian1", ruins::kDialogBoard})
        scene().set(o, rt::Table{{"opacity", 1}, {"input", true}});
      dialog_->drawScene();
      // Placed parts take no input, so a board saved with all six placed has no drop left to judge
      // it; this check on entry lets it win.
      dialog_->checkWin();
      port::setDragMode(ctx_, false);
    }
  }

 private:
  std::shared_ptr<ruins::AltarOfElements> altar_;
  std::shared_ptr<ruins::Basrelief> basrelief_;
  std::shared_ptr<ruins::RuinsDialog> dialog_;
};

}  // namespace

const Strings kAltarLive = {"use_moonmetal", "use_firesphere", "use_icesphere",
                            "use_lvl2historytextbook"};
// The powder's use counts here as well: with only the chain and the wheel done, preOpen leaves the
// relief without input.
const Strings kReliefLive = {"use_levitationpowder", "use_oldchain", "use_wheel"};
const Strings kGuardianLive = {"use_allseeingeye"};

void RuinsTest::start(bool fresh) {
  // The old game goes before its folder is replaced or opened again. Without `fresh` the folder
  // must already exist, so resume needs an earlier play.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->rt.registerModule("assets/levels/level2/rm_ruins/mod_ruins", "rm_ruins", [this](rt::Runtime&) {
    Context& ctx = h->game.ctx();
    return std::make_shared<RuinsStandIn>(ctx, secondDialogues_)->buildTable();
  });
  h->startLevel("level2", "tester", fresh);
  // The count is cleared once the level has settled but before enterRoom, so a win that comes on
  // entering the room is still counted.
  idle();
  *secondDialogues_ = 0;
}

void RuinsTest::play(const Strings& done,
                     const std::vector<std::pair<std::string, std::string>>& states) {
  start(true);
  for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
  storeBoards(*h, states);
  resume();
}

void RuinsTest::resume() {
  h->pf.profiles.saveAll();
  start(false);
  enterRoom();
}

void RuinsTest::enterRoom() {
  h->run("cmn.GotoRoom('rm_ruins')");
  EXPECT_EQ(idle(), "");
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_ruins");
}

void RuinsTest::openZone(const std::string& z) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  EXPECT_EQ(idle(), "");
  ASSERT_EQ(zone(), z);
}

void RuinsTest::closeZone() {
  h->run("common.CloseSubRoom()");
  EXPECT_EQ(idle(), "");
}

std::string RuinsTest::zone() const {
  return h->rt.call("subroom", "GetCurrent").toString();
}

std::string RuinsTest::idle(double limit) {
  return h->runUntilIdle(limit, "vid_int_button_skip");
}

void RuinsTest::dragTo(const std::string& object, pf::Vec2 to) {
  auto& pointer = h->hp.pointer();
  const auto at = pointer.centreOf(object);
  ASSERT_TRUE(at) << object;
  pointer.press(at->x, at->y);
  // The short move starts the drag before the jump to the goal. No tick is asked for, so a test
  // can look at the flight before it ends.
  pointer.move(at->x + 3, at->y + 3);
  pointer.move(to.x, to.y);
  pointer.release();
}

void RuinsTest::dragOnto(const std::string& object, const std::string& target) {
  const auto at = h->hp.pointer().centreOf(target);
  ASSERT_TRUE(at) << target;
  dragTo(object, *at);
}

std::string RuinsTest::hintField(const std::string& event, const std::string& field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

std::string RuinsTest::board(const std::string& event) const {
  // Without a current track or an entry for the event the answer is "none", so a comparison with a
  // JSON board fails plainly.
  auto track = currentTrack(savedState(h->game.ctx()));
  auto e = track ? track->get(event).table() : nullptr;
  return e ? rt::dumpJson(e->get("state")) : "none";
}

std::size_t RuinsTest::played(const std::string& path) const {
  // Matches any part of the sound's name, so a path that begins a longer one counts both.
  const auto s = h->soundsPlayed();
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [&](const std::string& x) { return x.find(path) != std::string::npos; }));
}

std::string RuinsTest::dragModes() const {
  std::string out;
  for (const auto& call : h->pf.mobile.history())
    if (call.op == "drag_mode")
      out += std::string(out.empty() ? "" : " ") + (call.args.at(0).truthy() ? "on" : "off");
  return out;
}

double RuinsTest::runs(const std::string& object, pf::Channel channel) {
  double t = 0;
  // Gives 0 when nothing runs and stops at about 10 s. The result is in steps of 0.01 s, hence the
  // 0.011 the tests allow.
  while (h->pf.anim.running(object, channel) && t < 10) {
    h->tick(0.01);
    t += 0.01;
  }
  return t;
}

}  // namespace qv::test
