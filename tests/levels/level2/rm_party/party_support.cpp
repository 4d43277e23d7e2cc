#include <algorithm>

#include "levels/common/room_kit/room_module.h"
#include "party_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// Owns both puzzles jointly with the factory's pointers and forwards the room's install, init and
// load steps to them. What the real room's uses would switch on is set in preOpen from the done
// events instead.
class PartyStandIn : public kit::RoomModule {
 public:
  PartyStandIn(Context& ctx, std::shared_ptr<level2::party::ServiceDoor> door,
               std::shared_ptr<level2::party::StagePlatform> platform)
      : RoomModule(ctx, "rm_party"), door_(std::move(door)), platform_(std::move(platform)) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    door_->install(op.table());
    platform_->install(op.table());
  }
  void init() override {
    door_->host(zone(level2::party::kServicedoor));
    // The room's close after the platform's win raises it and walks the crowd to the stage,
    // which releases the lock; the stand-in's walk is that release alone.
    platform_->host(zone(level2::party::kStageplatform)).on(hook::kClose, [this] {
      // The puzzle's own close runs at every close of the zone. A close before the win then stops
      // at the check below, so the lock is released only once the platform is won.
      platform_->close();
      if (!calls::cmn::isEventDone(ctx_, "win_stageplatform")) return;
      calls::cmn::callEventHandler(ctx_, "win_stageplatform");
      calls::cmn::lockInput(ctx_, false);
    });
  }
  void load() override {
    door_->load();
    platform_->load();
  }
  void preOpen() override {
    // Both conditions matter: before the brush the keypad takes no input from here, and after the
    // win it is not switched on again. With kKeypadLive the brush is done and the win is not, so
    // input is given.
    if (calls::cmn::isEventDone(ctx_, "use_makeupbrush") &&
        !calls::cmn::isEventDone(ctx_, "win_servicedoor"))
      scene().set("obj_servicedoor_game", rt::Table{{"input", true}});
    if (calls::cmn::isEventDone(ctx_, "use_flashdrive") &&
        !calls::cmn::isEventDone(ctx_, "win_stageplatform")) {
      scene().set("obj_stageplatform_minigame", rt::Table{{"input", true}, {"opacity", 1}});
      scene().set("obj_stageplatform_layer1", rt::Table{{"input", false}});
    }
  }

 private:
  std::shared_ptr<level2::party::ServiceDoor> door_;
  std::shared_ptr<level2::party::StagePlatform> platform_;
};

}  // namespace

const Strings kKeypadLive = {"use_lvl2accesscard", "use_cake", "use_makeupbrush"};
const Strings kPlatformLive = {"use_backstagebadge", "use_flashdrive"};

void PartyTest::start(bool fresh) {
  h.reset();
  // Only a fresh start replaces the folder. A later start keeps it, which is how the second
  // harness finds the profile saved by the first.
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->rt.registerModule("assets/levels/level2/rm_party/mod_party", "rm_party", [this](rt::Runtime&) {
    Context& ctx = h->game.ctx();
    auto door = std::make_shared<level2::party::ServiceDoor>(ctx);
    auto platform = std::make_shared<level2::party::StagePlatform>(ctx);
    return std::make_shared<PartyStandIn>(ctx, door, platform)->buildTable();
  });
  h->startLevel("level2", "tester", fresh);
  idle();
  // The log outlives the harness, so entries of the previous run are dropped here. The wrappers go
  // on after the level start, so calls made during it are not logged, while those made on entering
  // the room are.
  achiev_->clear();
  auto impl = h->rt.module("common_impl");
  for (const char* name : {"CheckAchiev", "PauseAchiev"}) {
    // The original function is kept and called from the wrapper, so logging leaves its effect and
    // result in place. Only the first argument is recorded, or nothing after the prefix when there
    // is none.
    const rt::Value held = impl->get(name);
    const std::string n = name;
    impl->set(name, rt::fn("test." + n, [this, held, n](const rt::Args& a) {
                achiev_->push_back((n == "CheckAchiev" ? "check " : "pause ") +
                                   (a.empty() ? "" : a[0].toString()));
                return h->rt.callHeld(held, a);
              }));
  }
}

// Ends with the level started from the save but enterRoom not yet called, which leaves callers
// room to edit the saved entries first.
void PartyTest::startFresh(const Strings& done) {
  start(true);
  for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
  h->pf.profiles.saveAll();
  start(false);
}

void PartyTest::play(const Strings& done) {
  startFresh(done);
  enterRoom();
}

void PartyTest::playPlaced(const std::vector<double>& flags, const Strings& done) {
  startFresh(done);
  auto list = rt::newTable();
  for (double f : flags) list->push(f);
  platformEntry()->set("state", list);
  resume();
}

// For digits 2 and 7, the entry's state becomes the list 2, 7 beside the given skip count; resume
// then saves, restarts and enters, so the keypad has to load them as a returning player's.
void PartyTest::playWith(const std::vector<double>& digits, int skip) {
  startFresh(kKeypadLive);
  auto list = rt::newTable();
  for (double d : digits) list->push(d);
  doorEntry()->set("state", list);
  doorEntry()->set("skip", skip);
  resume();
}

// Saving comes first because start destroys the harness that holds the edits.
void PartyTest::resume() {
  h->pf.profiles.saveAll();
  start(false);
  enterRoom();
}

void PartyTest::enterRoom() {
  h->run("cmn.GotoRoom('rm_party')");
  EXPECT_EQ(idle(), "");
  ASSERT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_party");
}

void PartyTest::openZone(const std::string& z, bool staysOpen) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  EXPECT_EQ(idle(), "");
  ASSERT_EQ(zone(), staysOpen ? z : "");
}

void PartyTest::closeZone() {
  h->run("common.CloseSubRoom()");
  EXPECT_EQ(idle(), "");
}

std::string PartyTest::zone() const {
  return h->rt.call("subroom", "GetCurrent").toString();
}

std::string PartyTest::idle(double limit) {
  return h->runUntilIdle(limit, "vid_int_button_skip");
}

// Waiting after each click lets the keypad's reaction end before pressAll sends the next digit.
void PartyTest::press(int digit) {
  const std::string button = level2::party::digitButton(digit);
  ASSERT_TRUE(h->hp.pointer().click(button)) << button;
  EXPECT_EQ(idle(), "") << button;
}

void PartyTest::pressAll(const std::vector<int>& ds) {
  for (int d : ds) press(d);
}

// Null when there is no current track. Otherwise this is the entry playWith writes through, not a
// snapshot.
rt::TablePtr PartyTest::doorEntry() const {
  auto track = currentTrack(savedState(h->game.ctx()));
  return track ? track->get(level2::party::kServicedoorWin).table() : nullptr;
}

std::string PartyTest::hintField(const std::string& event, const std::string& field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

rt::TablePtr PartyTest::platformEntry() const {
  auto track = currentTrack(savedState(h->game.ctx()));
  return track ? track->get(level2::party::kStageplatformWin).table() : nullptr;
}

// A missing entry or state gives an empty list, and an element that is not a number shows as -1.
std::vector<double> PartyTest::placed() const {
  std::vector<double> out;
  auto e = platformEntry();
  auto s = e ? e->get("state").table() : nullptr;
  if (s)
    for (const auto& x : s->list()) out.push_back(x.num(-1));
  return out;
}

// Unlike press, this does not wait, so a test that needs the settled result calls idle() itself.
void PartyTest::dropOn(int item, const std::string& target) {
  const std::string picture = level2::party::stageItemPicture(item);
  ASSERT_TRUE(h->hp.pointer().drag(picture, target)) << picture;
}

std::vector<double> PartyTest::digits() const {
  std::vector<double> out;
  auto e = doorEntry();
  auto s = e ? e->get("state").table() : nullptr;
  if (s)
    for (const auto& x : s->list()) out.push_back(x.num(-1));
  return out;
}

std::size_t PartyTest::played(const std::string& path) const {
  const auto s = h->soundsPlayed();
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [&](const std::string& x) { return x.find(path) != std::string::npos; }));
}

}  // namespace qv::test
