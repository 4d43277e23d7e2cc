/*
 * Plays the minigame in a headless harness and reads the outcome back from the profile, the scene
 * and the list of played sounds. launch() registers a small plateau and chapter in a new harness
 * and starts the level there; enter() then goes from the plateau into the game. saveBoard()
 * rewrites the profile's entry and reloads, so it comes before enter(). Drags go through the
 * pointer, while board() and positions() read the saved entry and not the drawing.
 */
#include <algorithm>

#include "deactivation_fixture.h"
#include "levels/level3/mg_deactivation/mg_deactivation.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/interface.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

using namespace level3::deactivation;

// The plateau as it stands once the debris are cleared: the minigame's gate shown.
const char* kPlateau = R"json({"root": "rm_plateau", "parent": "rooms_hub", "objects": [
  {"name": "spr_plateau_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gmg_plateau_deactivation", "at": [500, 300], "size": [100, 100],
   "down": "cmn.GotoRoomMDown('plateau_deactivation')",
   "up": "cmn.GotoRoomMUp('plateau_deactivation','mg_deactivation')"}]})json";

}  // namespace

void DeactivationTest::launch(bool fresh) {
  // The old harness goes before its folder can be replaced below. With `fresh` false the folder of
  // an earlier launch is used again, so one must already exist.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  // The callbacks below capture this plain pointer, which does not own the harness and is valid
  // only until the next launch.
  Harness* hp = h.get();
  hp->module("assets/levels/level3/rm_plateau/mod_plateau", "rm_plateau", [hp](rt::Table& t) {
    t.set("Init", rt::fn("rm_plateau.Init", [hp](const rt::Args&) {
            pf::headless::loadLayoutText(hp->hp.scene(), kPlateau, "rm_plateau", hp->pf.log);
            return rt::Value();
          }));
  });
  hp->module("assets/levels/level3/mod_level3", "level3", [hp, this](rt::Table& t) {
    t.set("Start", rt::fn("level3.Start", [hp, this](const rt::Args& a) {
            auto game = hp->rt.global("game").table();
            game->set("room_names", rt::newList({"rm_plateau", "mg_deactivation"}));
            game->set("progress_names", rt::newList({"win_deactivation", "get_magicglobe"}));
            game->set("relations", rt::newTable());
            game->set("map_rooms", rt::newTable({{"rm_plateau", rt::newList({1, 0, 1, 0, 0})}}));
            const rt::Value none;
            auto add = [hp, &none](const char* widget, const rt::Value& depth) {
              calls::interface::widgetAdd(hp->game.ctx(), hp->rt.global(widget), depth, none);
            };
            add("InterfaceWidget_TaskHeader", 1);
            add("InterfaceWidget_Inventory", 3);
            for (const char* w : {"InterfaceWidget_BtnHint", "InterfaceWidget_BtnInfo",
                                  "InterfaceWidget_BtnReset", "InterfaceWidget_BtnSkip"})
              add(w, none);
            hp->rt.call("common", "LevelLoad", {"level3", "std", "rm_plateau", rt::arg(a, 0)});
            // The time-passing end is what phones report the game's end by: counted here.
            auto cmn = hp->rt.global("cmn").table();
            // Fetched before the name is rebound: looked up inside the wrapper, it would find the
            // wrapper itself and recurse. Calls for other modules are passed on too, just not
            // counted.
            const rt::Value original = cmn->get("EndTimePassing");
            cmn->set("EndTimePassing",
                     rt::fn("test.EndTimePassing", [hp, this, original](const rt::Args& args) {
                       if (rt::arg(args, 0) == rt::Value(kModule)) ++timePassingEnds;
                       return hp->rt.callHeld(original, args);
                     }));
            return rt::Value();
          }));
  });
  h->startLevel("level3", "tester", fresh);
  tick(1.5);
}

void DeactivationTest::enter() {
  run("cmn.GotoRoom('mg_deactivation')");
  tick(1.5);
  ASSERT_EQ(onScreen(), "mg_deactivation");
}

// The state is a pair: the x and y lists, then the board number. Stone 4 at (450, 200) on board 2
// puts 450 fourth in xs and 200 fourth in ys, with 2 as the second element.
void DeactivationTest::saveBoard(int b, const Positions& at) {
  auto xs = rt::newList({}), ys = rt::newList({});
  for (const auto& p : at) {
    xs->push(p.x);
    ys->push(p.y);
  }
  auto e = entry();
  ASSERT_TRUE(e);
  e->set("state", rt::newList({rt::newList({xs, ys}), b}));
  reload();
}

// The press is still held on return, so a test can look at the board in mid-drag; letGo() ends it.
void DeactivationTest::pickUp(int n, pf::Vec2 to) {
  const auto from = h->pf.pointer.centreOf(stone(board(), n));
  ASSERT_TRUE(from) << n;
  h->pf.pointer.press(from->x, from->y);
  h->pf.pointer.move(from->x + 5, from->y - 20);
  h->pf.pointer.move(to.x, to.y);
  tick(0.01);
}

void DeactivationTest::letGo() {
  h->pf.pointer.release();
  tick(0.01);
}

void DeactivationTest::dragStone(int n, pf::Vec2 to) {
  // A failed assertion in pickUp() leaves only that function, so the release still follows.
  pickUp(n, to);
  letGo();
}

bool DeactivationTest::done(const std::string& event) {
  return h->rt.call("cmn", "IsEventDone", {event}).truthy();
}

std::string DeactivationTest::onScreen() {
  return h->rt.call("room", "GetCurrent").toString();
}

rt::TablePtr DeactivationTest::entry(const std::string& track) {
  auto rec = h->pf.profiles.record();
  // An empty track stands for the one the profile is currently on.
  const std::string t = track.empty() ? currentProgress(rec).toString() : track;
  return rt::getPath(rt::Value(rec), {"progress", t, "win_deactivation"}).table();
}

int DeactivationTest::board() {
  auto e = entry();
  return savedBoard(e ? e->get("state").table() : nullptr);
}

Positions DeactivationTest::positions() {
  auto e = entry();
  return savedPositions(e ? e->get("state").table() : nullptr);
}

int DeactivationTest::sounds(const std::string& stem) {
  const auto played = h->soundsPlayed();
  // Matches by the end of the name, so a stem may leave out leading folders. The length test comes
  // first because a name shorter than the stem would make the unsigned subtraction wrap and
  // compare() throw.
  return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const std::string& s) {
    return s.size() >= stem.size() && s.compare(s.size() - stem.size(), stem.size(), stem) == 0;
  }));
}

std::vector<std::string> DeactivationTest::lit() {
  std::vector<std::string> out;
  // The board number is the saved one, which moves to 2 as soon as board 1 is solved, while the
  // wave is still running.
  const int b = board();
  // Stones and lines count from 1 in names but from 0 in the geometry. The result is ordered by
  // stone, then line, so "1_4_1" precedes "1_4_2" and tests can compare whole lists.
  for (std::size_t n = 1; n <= geometry(b).stones.size(); ++n)
    for (std::size_t k = 1; k <= geometry(b).stones[n - 1].lines.size(); ++k) {
      const std::string g = glow(b, static_cast<int>(n), static_cast<int>(k));
      if (h->hp.scene().exists(g) && h->props(g).visible)
        out.push_back(std::to_string(b) + "_" + std::to_string(n) + "_" + std::to_string(k));
    }
  return out;
}

}  // namespace qv::test
