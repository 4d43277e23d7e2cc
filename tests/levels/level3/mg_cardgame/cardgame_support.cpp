#include <algorithm>

#include "cardgame_fixture.h"
#include "levels/level3/mg_cardgame/mg_cardgame.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/calls/interface.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

// With fresh false the folder is kept, so the new harness opens on the profile the last one left.
void CardgameTest::launch(bool fresh) {
  // The old harness goes first, before its folder is replaced or a new harness opens on the same
  // one.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  random = std::make_shared<rt::ScriptedRandom>();
  // Set before the level starts, so that no draw is made from another source.
  h->rt.setRandom(random);
  Harness* hp = h.get();
  // The fake calls write into the fixture's own list, which launch does not clear: names from an
  // earlier launch stay in it.
  auto* seen = &journal;
  hp->module("assets/levels/level3/mod_level3", "level3", [hp, seen](rt::Table& t) {
    t.set("Start", rt::fn("level3.Start", [hp, seen](const rt::Args& a) {
            auto game = hp->rt.global("game").table();
            game->set("room_names", rt::newList({"rm_firecircle", "mg_cardgame"}));
            game->set("progress_names", rt::newList({"opn_firecircle", "clk_onguardian",
                                                     "win_cardgame", "opn_firecircleaftermg"}));
            game->set("relations", rt::newTable());
            game->set("map_rooms", rt::newTable({{"rm_firecircle", rt::newList({1, 0, 1, 0, 0})}}));
            auto add = [hp](const char* widget, rt::Value depth, rt::Value path = {}) {
              calls::interface::widgetAdd(hp->game.ctx(), hp->rt.global(widget), depth, path);
            };
            add("InterfaceWidget_TaskHeader", 1);
            add("InterfaceWidget_Inventory", 3);
            for (const char* w : {"InterfaceWidget_BtnHint", "InterfaceWidget_BtnInfo",
                                  "InterfaceWidget_BtnReset", "InterfaceWidget_BtnSkip"})
              add(w, rt::Value());
            add("InterfaceWidget_Map", 200);
            // The extras room's calls, which a replay inside the chapter makes.
            auto extra = rt::newTable(), secret = rt::newTable();
            // Each fake only notes its name and returns nothing. op is copied into the lambda, and
            // the literal it points to outlives the loop.
            for (const char* op :
                 {"GoToSecretroom", "GateMouseEnter", "MiniGameShow", "MiniGameHide"})
              extra->set(op, rt::fn(std::string("rm_extra.") + op, [seen, op](const rt::Args&) {
                           seen->push_back(std::string("rm_extra.") + op);
                           return rt::Value();
                         }));
            for (const char* op : {"StopTimer", "ShowAnim"})
              secret->set(op, rt::fn(std::string("int_dialog_secretroom.") + op,
                                     [seen, op](const rt::Args&) {
                                       seen->push_back(std::string("int_dialog_secretroom.") + op);
                                       return rt::Value();
                                     }));
            hp->rt.setGlobal("rm_extra", rt::Value(extra));
            hp->rt.setGlobal("int_dialog_secretroom", rt::Value(secret));
            // The fire circle's guardian waits for the click: its room neither sends the player
            // on nor starts its first entry.
            hp->rt.call("cmn", "SetEventDone", {"opn_firecircle"});
            // Comes last, when the tables, the widgets and the finished opening event it starts
            // from are in place. Start's own first argument is passed on.
            hp->rt.call("common", "LevelLoad", {"level3", "std", "rm_firecircle", rt::arg(a, 0)});
            return rt::Value();
          }));
  });
  h->startLevel("level3", "tester", fresh);
  tick(1.5);
}

void CardgameTest::enter() {
  run("cmn.GotoRoom('mg_cardgame')");
  tick(1.5);
  ASSERT_EQ(onScreen(), "mg_cardgame");
}

void CardgameTest::leave() {
  run("cmn.GotoRoom('rm_firecircle')");
  tick(1.5);
}

void CardgameTest::startReplay() {
  enterReplay(*h, "assets/levels/level3/mg_cardgame/mod_cardgame", "mg_cardgame");
  tick(1.5);
}

// A dealt card makes two draws, its kind and its sound, so deal({3, 1}) queues 3, 1, 1, 1. The
// sound is fixed at 1, which lets the tests count dealt cards by that one sound.
void CardgameTest::deal(const std::vector<int>& kinds) {
  for (int k : kinds) {
    random->queueRange(k);
    random->queueRange(1);
  }
}

// Only text that is not JSON fails here. A board of the wrong shape is written as it stands, which
// the test of a damaged save relies on. The reload then opens the game on it.
void CardgameTest::saveBoard(const std::string& json) {
  rt::Value v;
  std::string err;
  ASSERT_TRUE(rt::parseJsonText(json, v, err)) << err;
  auto e = entry();
  ASSERT_TRUE(e);
  e->set("state", v);
  reload();
}

// Goes through the pointer, so the card has to be on screen and take input, as for a player. No
// time passes here: the card is still on its way when this returns.
void CardgameTest::lay(int slot) {
  const std::string card = level3::cardgame::handCard(level3::cardgame::kPlayer, slot);
  const auto at = h->pf.pointer.centreOf(card);
  ASSERT_TRUE(at) << card;
  h->pf.pointer.press(at->x, at->y);
  h->pf.pointer.release();
}

bool CardgameTest::done(const std::string& event) {
  return h->rt.call("cmn", "IsEventDone", {event}).truthy();
}

std::string CardgameTest::onScreen() {
  return h->rt.call("room", "GetCurrent").toString();
}

// An empty track means the current one; the result is null when there is no such entry.
rt::TablePtr CardgameTest::entry(const std::string& track) {
  auto rec = h->pf.profiles.record();
  const std::string t = track.empty() ? currentProgress(rec).toString() : track;
  return rt::getPath(rt::Value(rec), {"progress", t, "win_cardgame"}).table();
}

// The word none cannot be taken for a board, so a missing entry shows plainly in a failed
// comparison.
std::string CardgameTest::board(const std::string& track) {
  auto e = entry(track);
  return e ? rt::dumpJson(e->get("state")) : "none";
}

// Counts in the saved state, not on screen, so a pile changes here before its cards have finished
// moving or fading. Without an entry it gives -1, never a real count.
int CardgameTest::pile(int side, int kind) {
  auto e = entry();
  return e ? level3::cardgame::Board(e->get("state").table()).count(side, kind) : -1;
}

// Finds the stem anywhere in the name, so a shorter stem counts a family: one ending in magic_
// takes in all the burn sounds together.
int CardgameTest::sounds(const std::string& stem) {
  const auto played = h->soundsPlayed();
  return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const std::string& s) {
    return s.find(stem) != std::string::npos;
  }));
}

}  // namespace qv::test
