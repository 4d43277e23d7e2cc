/*
 * Registers fake script modules under the paths of the rooms that the extras room opens, and gives
 * the tests their ways to drive it. The constructor only registers them; a replay later runs Init,
 * which builds the layout, then PreOpen, which binds the exit gate, and a find or a win leads on
 * to the result dialog. The hooks hold a pointer to the ExtraGame and write into its journal, so
 * the object must stay where it was built. Tests call enter before anything else, and it empties
 * the journal so that they see only what they caused.
 */
#include <memory>

#include "levels/menu/rm_extra/extra_fixture.h"
#include "platform/headless/layout.h"
#include "shared/calls/rm_extra.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

// The gate carries the story's way out as its press handler, which bindExitGate has to take away
// for a replay.
const char* kSceneLayout =
    R"json({"root": "ho_lookintopast", "kind": "group", "parent": "rooms_hub",
  "objects": [
    {"name": "obj_lookintopast_gates", "children": [
      {"name": "grm_lookintopast_arthursstudy", "at": [100, 700], "size": [100, 60],
       "down": "cmn.GotoRoomMDown('lookintopast_arthursstudy')"},
      {"name": "grm_lookintopast_arthursstudy_focus", "at": [100, 700], "size": [100, 60]}]},
    {"name": "gfx_lookintopast_pen", "at": [500, 300], "size": [40, 40],
     "down": "ho_lookintopast.find()"}]})json";

const char* kGameLayout = R"json({"root": "mg_connections", "kind": "group", "parent": "rooms_hub",
  "objects": [
    {"name": "obj_connections_gates", "children": [
      {"name": "grm_connections_arthursstudy", "at": [100, 700], "size": [100, 60]},
      {"name": "grm_connections_arthursstudy_focus", "at": [100, 700], "size": [100, 60]}]},
    {"name": "spr_connections_win", "at": [512, 384], "size": [80, 80],
     "down": "mg_connections.win()"}]})json";

// Wraps a function without arguments as a script function: whatever the script passes is dropped
// and an empty value comes back.
rt::Value fn(const std::string& name, std::function<void()> f) {
  return rt::fn(name, [f = std::move(f)](const rt::Args&) {
    f();
    return rt::Value();
  });
}

// The exit gate as a replayed scene binds it.
void bindExitGate(Harness& h, const std::string& stem) {
  auto& s = h.pf.scene;
  const std::string gate = "grm_" + stem;
  // The press handler from the layout is cleared first, otherwise a press would start the story's
  // change of rooms before the release asks about leaving the replay.
  s.setHandler(gate, pf::PointerEvent::Down, {});
  s.setHandler(gate, pf::PointerEvent::Up, "rm_extra.GoToSecretroom()");
  s.setProp(gate, "input", true);
  // The stem without "grm_" is what the highlight calls take. The last argument picks the caption,
  // which for 'extra' is "pop_extra".
  s.setHandler(gate, pf::PointerEvent::Enter,
               "rm_extra.GateMouseEnter('" + stem + "',CURSOR_DOWN,'extra')");
  s.setHandler(gate, pf::PointerEvent::Leave, "common_impl.GateMouseLeave('" + stem + "')");
}

}  // namespace

std::string soundtrack(int n) {
  return "assets/levels/menu/rm_extra/music/soundtrack_" + std::to_string(n);
}

ExtraGame::ExtraGame(MenuSetup s) : MenuGame(s) {
  auto note = [this](const std::string& line) { journal.push_back(line); };
  // Reads the track when a hook runs, not when it is registered, so a journal line shows the track
  // in force at that moment.
  auto track = [this] { return h.rt.global("prg").get("current").toString(); };

  h.module(kSceneModule, "ho_lookintopast", [this, note, track](rt::Table& t) {
    // In Init, after the module's load has built the scene's real stand-in, which this replaces.
    t.set("Init", fn("ho_lookintopast.Init", [this, note] {
            pf::headless::loadLayoutText(h.hp.scene(), kSceneLayout, "ho_lookintopast", h.pf.log);
            note("ho_lookintopast.Init");
            // The exit room is written only if the game has a table of relations for this scene;
            // otherwise this step is left out.
            auto relations = h.rt.global("game").get("relations").get("ho_lookintopast").table();
            if (relations) relations->set("exitroom", "rm_arthursstudy");
          }));
    t.set("Load", fn("ho_lookintopast.Load", [note] { note("ho_lookintopast.Load"); }));
    t.set("PreOpen", fn("ho_lookintopast.PreOpen", [this, note, track] {
            note("ho_lookintopast.PreOpen " + track());
            // Off the replay track the scene keeps its own gate. In a replay the pen is shown
            // again as well, since find hid it in the run before.
            if (track() != "secret") return;
            bindExitGate(h, "lookintopast_arthursstudy");
            h.pf.scene.set("gfx_lookintopast_pen", rt::Table{{"visible", true}, {"input", true}});
          }));
    t.set("PreClose", fn("ho_lookintopast.PreClose",
                         [note, track] { note("ho_lookintopast.PreClose " + track()); }));
    t.set("find", fn("ho_lookintopast.find", [this] {
            // The list of finds is made on the first find. Without an entry on the secret track
            // nothing is noted, but the scene still ends.
            if (auto e = secretEntry("win_lookintopast")) rt::ensureTable(e, "found")->push("pen");
            h.pf.scene.set("gfx_lookintopast_pen", rt::Table{{"visible", false}, {"input", false}});
            h.rt.call("common_impl", "DialogHo_Show");
          }));
  });

  h.module(kGameModule, "mg_connections", [this, note, track](rt::Table& t) {
    // The game's own stand-in loads with the module; the fake's layout takes its place.
    t.set("Init", fn("mg_connections.Init", [this, note] {
            pf::headless::loadLayoutText(h.hp.scene(), kGameLayout, "mg_connections", h.pf.log);
            note("mg_connections.Init");
          }));
    t.set("Load", fn("mg_connections.Load", [note] { note("mg_connections.Load"); }));
    t.set("PreOpen", fn("mg_connections.PreOpen", [this] {
            bindExitGate(h, "connections_arthursstudy");
            h.pf.scene.setProp("spr_connections_win", "input", true);
          }));
    t.set("Open", fn("mg_connections.Open", [this, note] {
            // miniGameShow answers true only for the call that marks the game as started, which
            // the journal keeps as "first".
            note(std::string("mg_connections.Open ") +
                 (calls::rm_extra::miniGameShow(h.game.ctx()) ? "first" : "again"));
          }));
    t.set("PreClose", fn("mg_connections.PreClose", [this, note, track] {
            note("mg_connections.PreClose " + track());
            // After a win the buttons are hidden already, so PreClose hides them only for a game
            // left unwon.
            if (!h.rt.call("cmn", "IsEventDone", {"win_connections"}).truthy())
              calls::rm_extra::miniGameHide(h.game.ctx());
          }));
    t.set("win", fn("mg_connections.win", [this] {
            // The order matters: input goes first so that a second click cannot win again, and
            // miniGameHide comes before SetEventDone because it answers only for a game not yet
            // won. The clock stops before the dialog is shown.
            h.pf.scene.setProp("spr_connections_win", "input", false);
            calls::rm_extra::miniGameHide(h.game.ctx());
            h.rt.call("int_dialog_secretroom", "StopTimer");
            h.rt.call("cmn", "SetEventDone", {"win_connections"});
            h.rt.call("interface_impl", "ShowStarsWindow");
          }));
  });

  // The trophy rooms as far as the extras room relies on them.
  struct Trophy {
    const char* path;
    const char* name;
    bool marksReturn;
  };
  for (const Trophy room :
       {Trophy{"assets/levels/menu/rm_achievements/mod_achievements", "rm_achievements", true},
        Trophy{"assets/levels/menu/rm_collectable/mod_collectable", "rm_collectable", false}}) {
    const std::string name = room.name;
    // The loop variable is captured by copy, since the hooks run long after the loop has ended.
    h.module(room.path, name, [this, note, room, name](rt::Table& t) {
      // The module can be loaded again while its group is still in the scene, so the group is
      // created only when it is missing.
      if (!h.pf.scene.exists(name))
        h.pf.scene.create(name, pf::ObjKind::Group, pf::roots::kRoomsHub);
      t.set("Init", fn(name + ".Init", [] {}));
      t.set("PreOpen", fn(name + ".PreOpen", [this, note, room, name] {
              note(name + ".PreOpen");
              if (room.marksReturn) h.rt.module("rm_achievements")->set("in_rm_acievements", true);
            }));
      t.set("Close", fn(name + ".Close",
                        [this] { h.rt.module("common_impl")->set("go_acievements", false); }));
      t.set("back", fn(name + ".back", [this] { h.rt.call("room", "Switch", {"rm_extra"}); }));
    });
  }
}

void ExtraGame::enter() {
  toMenuFromGame();
  run("common.MenuExtra()");
  h.tick(1.1);
  // Drops the lines written on the way in, so an empty journal later means that no hook has run
  // since the entry.
  journal.clear();
}

void ExtraGame::fire(const std::string& object, pf::PointerEvent ev) {
  // The handler is looked up at the time of the call, so a gate bound anew in PreOpen runs its new
  // one.
  h.pf.clock.dispatch([&] { h.rt.runHandler(h.pf.scene.handler(object, ev)); });
}

void ExtraGame::unlock(bool scene) {
  // Sets the mark in the saved record directly, making the table if the profile has none yet.
  rt::ensureTable(record(), scene ? "playedhops" : "playedgames")
      ->set(scene ? "win_lookintopast" : "win_connections", 1);
}

void ExtraGame::replay(bool scene) {
  click(scene ? "obj_extra_btn_hop" : "obj_extra_btn_minigame");
  click("obj_extra_btn_play");
}

void ExtraGame::spyInterface(std::initializer_list<const char*> ops) {
  auto facade = h.rt.module("interface");
  for (const char* op : ops) {
    const std::string line = std::string("interface.") + op;
    // The real function is replaced and no longer runs, so the journal shows the call but the
    // button itself does not change.
    facade->set(op, fn(line, [this, line] { journal.push_back(line); }));
  }
}

std::vector<std::string> ExtraGame::lines(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& l : journal)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// Gives null when the record has no secret track or the track has no such entry. Otherwise it is
// the record's own table and not a copy, so a caller that keeps it sees later changes.
rt::TablePtr ExtraGame::secretEntry(const std::string& event) {
  auto track = progressTrack(record(), "secret");
  return track ? track->get(event).table() : nullptr;
}

}  // namespace qv::test
