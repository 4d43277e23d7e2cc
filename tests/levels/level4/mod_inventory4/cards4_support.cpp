/*
 * Builds the level the card tests run in and gives them the longer moves they share. start
 * registers a desk and a cave as room modules, starts the level on them, then wraps three
 * functions of the interface table so that the fixture's two shared values follow the skip and
 * reset buttons. The box helpers build on one another: boxToPuzzle brings the card to its puzzle,
 * then dragPiece or playBoxSolver moves the board, and board and saveBoard read and write it in
 * the profile's record.
 */
#include <algorithm>

#include "cards4_fixture.h"
#include "levels/level4/level4_solvers.h"
#include "levels/level4/mod_inventory4/inventory4.h"
#include "levels/level4/mod_inventory4/solvers.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/calls/cmn.h"

namespace qv::test {

namespace {

const char* kDesk = R"js({"root": "rm_zedizasdesk", "parent": "rooms_hub", "objects": [
  {"name": "spr_zedizasdesk_back", "at": [512, 384], "size": [1024, 768]}]})js";

const char* kCave = R"js({"root": "rm_cave", "parent": "rooms_hub", "objects": [
  {"name": "spr_cave_back", "at": [512, 384], "size": [1024, 768]},
  {"name": "zz_roots", "at": [512, 384], "size": [600, 400], "opacity": 0},
  {"name": "spr_roots_back", "parent": "zz_roots", "size": [600, 400]}]})js";

}  // namespace

// The room modules have to be registered before startLevel, and the wrappers go on after it, over
// the interface functions found in the running level. Calling it again makes a new harness and
// puts both recorded values back to false and -1.
void Cards4Test::start(bool fresh) {
  makeHarness();
  Harness* hh = h.get();
  hh->module(
      "assets/levels/level4/rm_zedizasdesk/mod_zedizasdesk", "rm_zedizasdesk", [hh](rt::Table& t) {
        t.set("Init", rt::fn("rm_zedizasdesk.Init", [hh](const rt::Args&) {
                pf::headless::loadLayoutText(hh->hp.scene(), kDesk, "rm_zedizasdesk", hh->pf.log);
                return rt::Value();
              }));
      });
  // The roots' puzzle shows its buttons while its zone is open and takes them down as it closes.
  hh->module("assets/levels/level4/rm_cave/mod_cave", "rm_cave", [hh](rt::Table& t) {
    t.set("Init", rt::fn("rm_cave.Init", [hh](const rt::Args&) {
            pf::headless::loadLayoutText(hh->hp.scene(), kCave, "rm_cave", hh->pf.log);
            // The zone is defined first; its Open and Close are then set on the module table of
            // the same name, which is how entering zz_roots brings the buttons up.
            hh->rt.call("subroom", "Define", {"zz_roots"});
            auto zone = hh->rt.module("zz_roots");
            zone->set("Open", rt::fn("zz_roots.Open", [hh](const rt::Args&) {
                        calls::cmn::miniGameShow(hh->game.ctx(), "roots");
                        return rt::Value();
                      }));
            zone->set("Close", rt::fn("zz_roots.Close", [hh](const rt::Args&) {
                        calls::cmn::miniGameHide(hh->game.ctx(), "roots");
                        return rt::Value();
                      }));
            return rt::Value();
          }));
  });
  h->startLevel("level4", "tester", fresh);
  idle();
  watchCards();
  *resetShown_ = false;
  *skipShare_ = -1;
  auto ui = h->rt.module("interface");
  // The function found here is kept and called by the wrapper with the same arguments, so the skip
  // button still reloads as before. The wrapper holds a share of the recorded value instead of the
  // fixture, and notes -1 when the first argument is no number.
  const rt::Value reload = ui->get("ButtonSkipReload");
  ui->set("ButtonSkipReload",
          rt::fn("test.ButtonSkipReload", [hh, reload, share = skipShare_](const rt::Args& a) {
            *share = rt::arg(a, 0).num(-1);
            return hh->rt.callHeld(reload, a);
          }));
  for (const char* op : {"ButtonResetShow", "ButtonResetHide"}) {
    const rt::Value held = ui->get(op);
    // Fixed per wrapper as it is made, so whichever of the two functions ran last decides what
    // buttonsUp answers.
    const bool shows = std::string(op) == "ButtonResetShow";
    ui->set(op, rt::fn(std::string("test.") + op,
                       [hh, held, shows, up = resetShown_](const rt::Args& a) {
                         *up = shows;
                         return hh->rt.callHeld(held, a);
                       }));
  }
}

void Cards4Test::open(const std::string& item) {
  const std::string inv = "inv_" + item;
  const auto items = inventory();
  if (std::find(items.begin(), items.end(), inv) != items.end()) return click(inv);
  // Handed over without its room's take, the item is not rebuilt by a replay: its own binding
  // in the layout opens the card.
  const rt::Value code = h->hp.scene().handler(inv, pf::PointerEvent::Down);
  // A failed assertion here leaves only this helper; the calling test runs on, which is why tests
  // check openCard afterwards where it matters.
  ASSERT_FALSE(code.isNil()) << inv;
  h->rt.runHandler(code);
  idle();
}

// The pieces have numbered takes but share one bar item: stoneshard with n = 2 makes
// get_stoneshard1 and get_stoneshard2, both giving inv_stoneshard. With n = 0 nothing is given.
void Cards4Test::giveParts(const std::string& stem, int n) {
  for (int i = 1; i <= n; ++i) give("get_" + stem + std::to_string(i), "inv_" + stem);
}

void Cards4Test::enterCaveZone() {
  call("cmn.GotoRoom('rm_cave')");
  call("cmn.GotoSubRoom('zz_roots')");
  ASSERT_EQ(h->rt.call("subroom", "GetCurrent").toString(), "zz_roots");
}

void Cards4Test::boxToPuzzle() {
  give("get_antiquebox", "inv_antiquebox", true);
  give("get_ancientsymbolpart1", "inv_ancientsymbolpart1");
  give("get_ancientsymbolpart2", "inv_ancientsymbolpart2");
  give("get_oldscroll", "inv_oldscroll");
  open("antiquebox");
  // Both halves go in before the scroll, since the card refuses the scroll until then.
  drop("inv_ancientsymbolpart1", "obj_complex_antiquebox_use_ancientsymbolpart1");
  drop("inv_ancientsymbolpart2", "obj_complex_antiquebox_use_ancientsymbolpart2");
  drop("inv_oldscroll", "obj_complex_antiquebox_use_oldscroll");
  ASSERT_TRUE(done("use_oldscroll"));
}

std::string Cards4Test::board() {
  const rt::Value b = entryField("win_antiquebox", "state");
  return b.isNil() ? "none" : rt::dumpJson(b);
}

rt::Value Cards4Test::entryField(const std::string& event, const std::string& key) {
  return rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", event, key});
}

// The win's entry must already exist in the record, so the box has to have been played far enough
// to have one. The slots are stored in the order given and replace the earlier state.
void Cards4Test::saveBoard(std::vector<int> slots) {
  auto entry =
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", "win_antiquebox"})
          .table();
  ASSERT_TRUE(entry);
  auto t = rt::newTable();
  for (int s : slots) t->push(s);
  entry->set("state", t);
}

pf::Vec2 Cards4Test::onField(pf::Vec2 p) {
  return {p.x - level4::inventory4::kPointerOffset.x, p.y - level4::inventory4::kPointerOffset.y};
}

// The target is given in the puzzle's space while a drop is made in the field's, so it is
// converted first.
void Cards4Test::dragPiece(int i, pf::Vec2 to) {
  const pf::Vec2 at = onField(to);
  dropAt(level4::inventory4::piece(i), at.x, at.y);
}

void Cards4Test::playBoxSolver() {
  solve::Registry registry;
  addLevel4Solvers(registry);
  solve::Solver solver;
  for (const auto& [key, make] : registry.chapter("level4").solvers())
    if (key == "win_antiquebox") solver = make();
  ASSERT_TRUE(solver);
  // The solver is asked again after each batch of moves, as its answer depends on the current
  // state. An empty answer before the win fails the test, and the limit of 20 rounds ends a solver
  // that makes no headway.
  for (int i = 0; i < 20 && !done("win_antiquebox"); ++i) {
    const auto next = solver(h->game.ctx());
    ASSERT_FALSE(next.empty());
    for (const auto& move : next) console(move.line());
  }
  EXPECT_TRUE(done("win_antiquebox"));
  // Once the box is won the solver must have no moves left to offer.
  EXPECT_TRUE(solver(h->game.ctx()).empty());
}

}  // namespace qv::test
