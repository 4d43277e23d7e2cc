#include <algorithm>

#include "levels/common/room_kit/room_module.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "puzzles_fixture.h"
#include "shared/calls/cmn.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

using level2::galleryhall::ExhibitHands;
using level2::galleryhall::PlaneFlight;

class GalleryStandIn : public kit::RoomModule {
 public:
  GalleryStandIn(Context& ctx, std::shared_ptr<ExhibitHands> hands,
                 std::shared_ptr<PlaneFlight> plane)
      : RoomModule(ctx, "rm_galleryhall"), hands_(std::move(hands)), plane_(std::move(plane)) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    hands_->install(op.table());
    plane_->install(op.table());
  }
  void init() override {
    hands_->host(zone(level2::galleryhall::kExhibit));
    plane_->host();
  }
  void load() override {
    hands_->load();
    plane_->load();
  }
  // The two puzzles are independent here: the hands get input only with the photo placed and the
  // exhibit not yet won, and a plane that is not flying leaves the plane's objects untouched.
  void preOpen() override {
    if (calls::cmn::isEventDone(ctx_, "use_strangephoto") && !hands_->won())
      scene().set("obj_lvl2exhibit_minigame", rt::Table{{"input", true}});
    if (!plane_->flying()) return;
    scene().set("obj_galleryhall_plane", rt::Table{{"input", true}});
    scene().set(level2::galleryhall::kPlaneView, rt::Table{{"opacity", 1}});
    plane_->drawScene();
  }
  // A resumed flight gets its win check as the room opens, without an arrow having to be pressed
  // first.
  void open() override {
    if (plane_->flying()) plane_->checkWin();
  }

 private:
  std::shared_ptr<ExhibitHands> hands_;
  std::shared_ptr<PlaneFlight> plane_;
};

rt::TablePtr listOf(const std::vector<double>& xs) {
  auto t = rt::newTable();
  for (double x : xs) t->push(x);
  return t;
}

}  // namespace

// flightAt(5, 7) builds {1, {5, 7}}: the stage first, then the point as a nested list, which
// viewAt reads back from index 2.
rt::Value flightAt(double x, double y) {
  auto t = rt::newTable();
  t->push(1);
  t->push(listOf({x, y}));
  return rt::Value(t);
}

// The pressed flag is stored as a number, so liftStage(true) is {2, 1} and holds no point for
// viewAt.
rt::Value liftStage(bool pressed) {
  return rt::Value(listOf({2, pressed ? 1.0 : 0.0}));
}

// The old game is destroyed before its folder is replaced or reopened. With `fresh` false the
// folder must already exist from an earlier start, as its save is what the new game plays. The
// module factory reads `h` when it is called, so it has to run after the new harness is assigned.
void GalleryPuzzlesTest::start(bool fresh) {
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->rt.registerModule("assets/levels/level2/rm_galleryhall/mod_galleryhall", "rm_galleryhall",
                       [this](rt::Runtime&) {
                         Context& ctx = h->game.ctx();
                         return std::make_shared<GalleryStandIn>(
                                    ctx, std::make_shared<ExhibitHands>(ctx),
                                    std::make_shared<PlaneFlight>(ctx))
                             ->buildTable();
                       });
  h->startLevel("level2", "tester", fresh);
  idle();
}

// Events are marked in a first run and saved before the second start, which destroys that run
// along with whatever was not saved.
void GalleryPuzzlesTest::startFresh(const Strings& done) {
  start(true);
  for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
  h->pf.profiles.saveAll();
  start(false);
}

void GalleryPuzzlesTest::play(const Strings& done) {
  startFresh(done);
  enterRoom();
}

// The entry is edited in place in the live track, and resume then saves it. Without that save the
// counts would vanish with the running game.
void GalleryPuzzlesTest::playHands(const std::vector<double>& c) {
  startFresh({"use_strangephoto"});
  winEntry(level2::galleryhall::kExhibitWin)->set("state", listOf(c));
  resume();
}

void GalleryPuzzlesTest::playFlight(const rt::Value& state) {
  startFresh({"use_plane"});
  winEntry(level2::galleryhall::kPlaneWin)->set("state", state);
  resume();
}

void GalleryPuzzlesTest::resume() {
  h->pf.profiles.saveAll();
  start(false);
  enterRoom();
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test's later checks
// still run.
void GalleryPuzzlesTest::enterRoom() {
  h->run("cmn.GotoRoom('rm_galleryhall')");
  EXPECT_EQ(idle(), "");
  ASSERT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_galleryhall");
}

void GalleryPuzzlesTest::openExhibit() {
  h->run("cmn.GotoSubRoom('zz_lvl2exhibit')");
  EXPECT_EQ(idle(), "");
}

void GalleryPuzzlesTest::closeZone() {
  h->run("common.CloseSubRoom()");
  EXPECT_EQ(idle(), "");
}

std::string GalleryPuzzlesTest::idle(double limit) {
  return h->runUntilIdle(limit, "vid_int_button_skip");
}

void GalleryPuzzlesTest::clickHand(int num) {
  const std::string hand = level2::galleryhall::handPicture(num);
  ASSERT_TRUE(h->hp.pointer().click(hand)) << hand;
  EXPECT_EQ(idle(), "") << hand;
}

// The pointer alternates between one unit right of the centre and the centre, so each update is a
// real move that stays on the arrow: 3 updates give x+1, x, x+1. With 0 updates it is a plain
// press and release.
void GalleryPuzzlesTest::hold(int arrow, int updates) {
  auto& p = h->hp.pointer();
  const auto at = p.centreOf(level2::galleryhall::arrowButton(arrow));
  ASSERT_TRUE(at) << arrow;
  p.press(at->x, at->y);
  for (int i = 0; i < updates; ++i) p.move(at->x + (i % 2 == 0 ? 1 : 0), at->y);
  p.release();
  EXPECT_EQ(idle(), "") << arrow;
}

std::string GalleryPuzzlesTest::hintField(const std::string& event,
                                          const std::string& field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

rt::TablePtr GalleryPuzzlesTest::winEntry(const std::string& event) const {
  auto track = currentTrack(savedState(h->game.ctx()));
  return track ? track->get(event).table() : nullptr;
}

// A missing entry or state gives an empty list, while an element that is not a number becomes -1
// and so stands out from a count.
std::vector<double> GalleryPuzzlesTest::counts() const {
  std::vector<double> out;
  auto e = winEntry(level2::galleryhall::kExhibitWin);
  auto s = e ? e->get("state").table() : nullptr;
  if (s)
    for (const auto& x : s->list()) out.push_back(x.num(-1));
  return out;
}

rt::TablePtr GalleryPuzzlesTest::flight() const {
  auto e = winEntry(level2::galleryhall::kPlaneWin);
  return e ? e->get("state").table() : nullptr;
}

// Without a saved point the result is a default Vec2, so a test that must tell "no point" from a
// view at the origin has to look at flight() itself.
pf::Vec2 GalleryPuzzlesTest::viewAt() const {
  auto s = flight();
  auto at = s ? s->get(2).table() : nullptr;
  return at ? pf::Vec2{at->get(1).num(0), at->get(2).num(0)} : pf::Vec2{};
}

// Matches part of the sound's path. Each start makes a new harness, so the count covers the latest
// run only, its loading and room entry included.
std::size_t GalleryPuzzlesTest::played(const std::string& path) const {
  const auto s = h->soundsPlayed();
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [&](const std::string& x) { return x.find(path) != std::string::npos; }));
}

}  // namespace qv::test
