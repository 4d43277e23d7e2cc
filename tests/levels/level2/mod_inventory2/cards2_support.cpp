/*
 * Starts chapter 2 over a small room built from inline layout text, then gives the tests short
 * ways to hand over items, open cards and reach the puzzles' boards. The recorders write to one
 * shared list, which puzzleCalls reads and empties, while board and saveBoard work on the event's
 * entry in the profile record. start has to run first, since it makes the harness that the other
 * helpers act on.
 */
#include "cards2_fixture.h"
#include "levels/level2/level2_solvers.h"
#include "levels/level2/mod_inventory2/inventory2.h"
#include "levels/level2/mod_inventory2/solvers.h"
#include "platform/headless/layout.h"
#include "runtime/json.h"

namespace qv::test {

namespace {

const char* kSubway = R"js({"root": "rm_subway2", "parent": "rooms_hub", "objects": [
  {"name": "spr_subway2_back", "at": [512, 384], "size": [1024, 768]}]})js";

// A puzzle that records what the inventory asks of it. Its board counts the drawings.
class Recorder : public level2::inventory2::CardPuzzle {
 public:
  Recorder(Context& ctx, std::string name, std::shared_ptr<std::vector<std::string>> calls)
      : ctx_(ctx), name_(std::move(name)), calls_(std::move(calls)) {}
  void declare() override {
    calls_->push_back(name_ + ".Init");
    // The win's record, so that the inventory's retargets have something to change.
    if (auto hints = ctx_.rt.global("game").get("hint").table())
      hints->set("win_" + name_, rt::newTable({{"type", "win"}, {"room", "int_complex_inv"}}));
  }
  void startConditions(rt::Table& state) override {
    calls_->push_back(name_ + ".StartConditions");
    state.set("drawn", 0);
  }
  // A board without the count is read as 0, so its first drawing makes it 1.
  void drawScene(rt::Table& state) override {
    state.set("drawn", state.get("drawn").num(0) + 1);
    calls_->push_back(name_ + ".DrawScene");
  }
  void checkWin(rt::Table&) override { calls_->push_back(name_ + ".CheckWin"); }

 private:
  Context& ctx_;
  std::string name_;
  std::shared_ptr<std::vector<std::string>> calls_;
};

// The maker holds its own share of the list, so every recorder it builds writes to the same one.
// The name is kept as a bare pointer and must outlive the maker, as a string literal does.
level2::inventory2::PuzzleMaker recorder(const char* name,
                                         const std::shared_ptr<std::vector<std::string>>& calls) {
  return [name, calls](Context& ctx) { return std::make_shared<Recorder>(ctx, name, calls); };
}

}  // namespace

void Cards2Test::start(bool fresh) {
  makeHarness();
  Harness* hh = h.get();
  hh->module("assets/levels/level2/rm_subway2/mod_subway2", "rm_subway2", [hh](rt::Table& t) {
    t.set("Init", rt::fn("rm_subway2.Init", [hh](const rt::Args&) {
            pf::headless::loadLayoutText(hh->hp.scene(), kSubway, "rm_subway2", hh->pf.log);
            return rt::Value();
          }));
  });
  // The recorders go in before the level starts; CardPuzzlesTest sets the flag in its constructor
  // and so skips this.
  if (!ownPuzzles_)
    level2::inventory2::registerWith(h->game.ctx(), "assets/levels/level2/mod_inventory2",
                                     "inventory2",
                                     {.box = recorder("boxwithsecret", calls),
                                      .tablet = recorder("tabletphoto", calls),
                                      .plane = recorder("brokenplane", calls)});
  h->startLevel("level2", "tester", fresh);
  idle();
  watchCards();
  // Drops what was recorded while the level came up, so a test's first look starts from an empty
  // list.
  calls->clear();
}

void Cards2Test::giveParts(const std::string& stem, int n) {
  for (int i = 1; i <= n; ++i) give("get_" + stem + std::to_string(i), "inv_" + stem);
}

void Cards2Test::open(const std::string& item) {
  call("inventory2.opn_" + item + "()");
}

std::vector<std::string> Cards2Test::puzzleCalls() {
  // Empties the vector in place; the recorders share it and go on writing to it.
  return std::exchange(*calls, {});
}

std::string CardPuzzlesTest::board(const std::string& event) {
  const rt::Value b =
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", event, "state"});
  return b.isNil() ? "none" : rt::dumpJson(b);
}

void CardPuzzlesTest::saveBoard(const std::string& event, const rt::Value& board) {
  auto entry = rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", event}).table();
  // The entry must already exist. A failed assert leaves this helper only, and the calling test
  // runs on.
  ASSERT_TRUE(entry) << event;
  entry->set("state", board);
}

void CardPuzzlesTest::playSolver(const std::string& event, int moves) {
  solve::Registry registry;
  addLevel2Solvers(registry);
  solve::Solver solver;
  // An event without a solver leaves this one empty, which the assert below reports.
  for (const auto& [key, make] : registry.chapter("level2").solvers())
    if (key == event) solver = make();
  ASSERT_TRUE(solver) << event;
  for (int i = 0; i < moves && !done(event); ++i) {
    const auto next = solver(h->game.ctx());
    ASSERT_FALSE(next.empty());
    for (const auto& move : next) console(move.line());
  }
  EXPECT_TRUE(done(event));
  EXPECT_TRUE(solver(h->game.ctx()).empty());
}

}  // namespace qv::test
