/*
 * Builds a small playable chapter inside the test and the helpers that drive it. `rebuild` makes a
 * harness and registers the modules; `start` then runs `level6.Start`, which fills the game's
 * tables, adds the widgets and loads the level at rm_porch. From there the frames call the hooks
 * of the two subclasses, which redraw from `state()` and report through a shared note into
 * `journal`, emptied by `take`. Names tie the pieces together: layouts, configs, progress entries
 * and module paths must agree on them.
 */
#include <sstream>

#include "app/console.h"
#include "frames_fixture.h"
#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/mg_frame/mg_frame.h"
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

using Note = std::function<void(const std::string&)>;

// The gates carry the same handlers a real room would, so a click on one goes through the common
// room switch. The two result sprites start clear, which makes it visible when a win shows them.
const char* kPorch = R"js({"root": "rm_porch", "parent": "rooms_hub", "objects": [
  {"name": "obj_porch_gates", "children": [
    {"name": "gho_porch_shelf", "at": [300, 400], "size": [100, 80],
     "down": "cmn.GotoRoomMDown('porch_shelf')", "up": "cmn.GotoRoomMUp('porch_shelf','ho_shelf')"},
    {"name": "gmg_porch_dial", "at": [600, 400], "size": [100, 80],
     "down": "cmn.GotoRoomMDown('porch_dial')", "up": "cmn.GotoRoomMUp('porch_dial','mg_dial')"}]},
  {"name": "spr_porch_reward", "opacity": 0},
  {"name": "spr_porch_dial_done", "opacity": 0}]})js";

// Stage 2 starts clear and without input, so the key can't be found before its stage. The bell
// starts half clear, unlike the cup, and the key's shadow is named after the key with "_shadow"
// added.
const char* kShelf = R"js({"root": "ho_shelf", "parent": "rooms_hub", "objects": [
  {"name": "obj_shelf_gates", "children": [
    {"name": "grm_shelf_porch", "at": [900, 80], "size": [100, 60],
     "down": "cmn.GotoRoomMDown('shelf_porch')", "up": "cmn.GotoRoomMUp('shelf_porch','rm_porch')"},
    {"name": "grm_shelf_porch_focus", "at": [900, 80], "size": [100, 60]}]},
  {"name": "obj_shelf_stage_1", "children": [
    {"name": "spr_shelf_cup", "at": [200, 200], "size": [40, 40], "down": "ho_shelf.ItemFound('cup')"},
    {"name": "spr_shelf_bell", "at": [300, 200], "size": [40, 40], "opacity": 0.5,
     "down": "ho_shelf.ItemFound('bell')"}]},
  {"name": "obj_shelf_stage_2", "opacity": 0, "state": "noinput", "children": [
    {"name": "spr_shelf_key", "at": [400, 300], "size": [40, 40], "down": "ho_shelf.ItemFound('key')"},
    {"name": "spr_shelf_key_shadow", "at": [405, 305], "size": [40, 40], "state": "noinput"}]},
  {"name": "anm_shelf_win", "opacity": 0, "sequences": {"func_win": [5, 10]}},
  {"name": "tmr_shelf_timer"},
  {"name": "spr_shelf_win", "visible": false}]})js";

// The knobs pass their own number to `Turn`, which is also their slot in the state list. The coin
// starts clear and without input until the won board shows it.
const char* kDial = R"js({"root": "mg_dial", "parent": "rooms_hub", "objects": [
  {"name": "obj_dial_gates", "children": [
    {"name": "grm_dial_porch", "at": [900, 80], "size": [100, 60],
     "down": "cmn.GotoRoomMDown('dial_porch')", "up": "cmn.GotoRoomMUp('dial_porch','rm_porch')"}]},
  {"name": "obj_dial_board", "children": [
    {"name": "spr_dial_knob1", "at": [300, 300], "size": [60, 60], "down": "mg_dial.Turn(1)"},
    {"name": "spr_dial_knob2", "at": [500, 300], "size": [60, 60], "down": "mg_dial.Turn(2)"}]},
  {"name": "spr_dial_open", "opacity": 0},
  {"name": "gfx_dial_coin", "at": [700, 300], "size": [30, 30], "opacity": 0, "state": "noinput",
   "down": "mg_dial.get_dialcoin()"},
  {"name": "tmr_dial_timer"}]})js";

// Indexed by stage minus one. The names must match the tasks in `shelfConfig` and, with
// "spr_shelf_" in front, the sprites in the layout.
const std::vector<std::vector<std::string>> kShelfStages = {{"cup", "bell"}, {"key"}};
// Angle for one step of a knob: a state of 3 is drawn at 4.5.
constexpr double kQuarter = 1.5;

hoframe::Config shelfConfig() {
  return {.stem = "shelf",
          .exitRoom = "rm_porch",
          .stages = 2,
          .ambience = "assets/levels/level6/audio/env/aud_ho_shelf_env",
          .music = "assets/levels/common/audio/aud_talk_1_loop_mus",
          .dragModeOff = true,
          .deleteShadows = true,
          .tasks = {{"cup", {"spr_shelf_cup"}},
                    {"bell", {"spr_shelf_bell"}},
                    {"key", {"spr_shelf_key"}, true}},
          .winEffects = {kit::show("spr_porch_reward"), kit::globalTask(3),
                         kit::mapTasksDown("rm_porch"), kit::miniature("rm_porch", 2)}};
}

class HoShelf : public hoframe::Scene {
 public:
  // Takes the config from outside instead of calling `shelfConfig` itself, so that a variant made
  // through `shelfChange` reaches the frame.
  HoShelf(Context& ctx, Harness& h, Note note, const hoframe::Config& config)
      : Scene(ctx, config), h_(h), note_(std::move(note)) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& name) {
      // The scene's own state is a list with one number, the count of finds; a missing value
      // counts as 0.
      state()->set(1, state()->get(1).integer(0) + 1);
      // Input goes off before the find is reported, so a second click on the same sprite can't
      // report it again.
      scene().setProp("spr_shelf_" + name, "input", false);
      ctx_.rt.call("cmn", "HoTaskFind", {"spr_shelf_" + name, name, 1});
    });
  }
  void initScene() override {
    pf::headless::loadLayoutText(h_.hp.scene(), kShelf, "ho_shelf", h_.pf.log);
  }
  rt::TablePtr initialState() override { return rt::newList({0}); }
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int s = currentStage();
    // Outside the two stages there is nothing to list, and the check also keeps `kShelfStages[s -
    // 1]` in range: stage 2 reads index 1, the key.
    if (s < 1 || s > 2) return list;
    for (const auto& task : kShelfStages[s - 1])
      calls::interface::taskPanelTaskAdd(
          ctx_, list, task, 1, false, rt::newList({rt::Value(rt::newList({"spr_shelf_" + task}))}));
    return list;
  }
  void drawScene() override {
    note_("ho_shelf.DrawScene");
    // Derived from the stage alone, so it can be repeated at any time. Past stage 2 the second
    // group stays visible but neither group takes input.
    const int s = currentStage();
    scene().set("obj_shelf_stage_1", rt::Table{{"input", s == 1}});
    scene().set("obj_shelf_stage_2", rt::Table{{"input", s == 2}, {"opacity", s >= 2 ? 1 : 0}});
  }
  void resetForReplay() override {
    // Undoes what `winSequence` did to the animation, so a replayed win starts from a hidden first
    // frame.
    scene().set("anm_shelf_win", rt::Table{{"opacity", 0}, {"frame", 0}});
  }
  void onOpen() override { note_("ho_shelf.Open"); }
  void onClose() override { note_("ho_shelf.Close"); }
  // The stage number serves the journal alone, as there is just one change of stage to show.
  // `done` is passed on with the fade instead of being called here, because the stage group still
  // needs its 0.5 s to appear.
  void stageTransition(int n, std::function<void()> done) override {
    note_("ho_shelf.stage_" + std::to_string(n));
    kit::chain(ctx_, {kit::track("obj_shelf_stage_2", "opacity", {{0, 0, {0}}, {0.5, 0, {1}}})},
               std::move(done));
  }
  void winSequence(std::function<void()> done) override {
    note_("ho_shelf.win");
    // The animation is made visible first, since the layout has it at opacity 0 and it would
    // otherwise play unseen.
    kit::chain(ctx_,
               {kit::run([](Context& c) { c.pf.scene.setProp("anm_shelf_win", "opacity", 1); }),
                kit::play("anm_shelf_win", "func_win")},
               std::move(done));
  }

 private:
  Harness& h_;
  Note note_;
};

// The coin the solved dial gives: taken in the game; once it is, the exit room loses its gate.
kit::EventDecl dialCoin() {
  kit::EventDecl e =
      kit::take("get_dialcoin", "gfx_dial_coin", "mg_dial", "gmg_porch_dial",
                {kit::invAdd("inv_dialcoin", "gfx_dial_coin")}, {kit::del("gfx_dial_coin")});
  // Added to the parts that `take` already made, so the coin's own effects stay. The condition
  // keeps the porch's gate while the event is not done.
  e.parts.push_back(
      {.kind = kit::PartKind::Loc,
       .place = "rm_porch",
       .ops = {kit::when(kit::ifDone({"get_dialcoin"}), kit::del("gmg_porch_dial"))}});
  return e;
}

// "get_dialcoin" has to read the same in the pickup, in `takes`, in the layout's handler and in
// the chapter's `progress_names`.
mgframe::Config dialConfig() {
  return {.game = "dial",
          .exitRoom = "rm_porch",
          .ambience = "assets/levels/level6/audio/env/aud_mg_dial_env",
          .music = "assets/levels/common/audio/aud_detective_1_loop_mus",
          .wonBoard = {kit::input("obj_dial_board", false), kit::show("spr_dial_open"),
                       kit::showWithInput("gfx_dial_coin")},
          .wonExitRoom = {kit::show("spr_porch_dial_done"), kit::mapOpen("rm_garden")},
          .pickups = {dialCoin()},
          .takes = {{.event = "get_dialcoin"}},
          .replayWinDelay = 0.5};
}

// Indexed from 0, while knobs and state slots count from 1, hence the `k - 1` where it is read by
// knob.
const double kSolution[] = {2, 1};

class MgDial : public mgframe::Game {
 public:
  MgDial(Context& ctx, Harness& h, Note note)
      : Game(ctx, dialConfig()), h_(h), note_(std::move(note)) {}

 protected:
  void installGame(const rt::Binder& op) override {
    // The win is checked last, on a board already turned and redrawn. Steps wrap from 3 to 0, so
    // from the starting board two turns of knob 1 and one of knob 2 solve the game, and a turn too
    // many needs three more.
    op("Turn", [this](double knob) {
      lock(true);
      state()->set(knob, static_cast<double>((state()->get(knob).integer(0) + 1) % 4));
      drawScene();
      checkWin();
    });
  }
  void initGame() override {
    pf::headless::loadLayoutText(h_.hp.scene(), kDial, "mg_dial", h_.pf.log);
  }
  // Both boards are built anew on each call, so turning a knob can't alter the list a later call
  // returns.
  rt::TablePtr startingBoard() override { return rt::newList({0, 0}); }
  rt::TablePtr solvedBoard() override { return rt::newList({kSolution[0], kSolution[1]}); }
  bool solved() override {
    return state()->get(1).num(0) == kSolution[0] && state()->get(2).num(0) == kSolution[1];
  }
  // Sets the angle from the state instead of adding to it, so repeated draws don't turn the knob
  // further.
  void drawScene() override {
    for (int k = 1; k <= 2; ++k)
      scene().setProp("spr_dial_knob" + std::to_string(k), "angle",
                      state()->get(k).num(0) * kQuarter);
  }
  // Reverses two effects of `wonBoard`: the board takes input again and the opened picture is
  // hidden.
  void resetForReplay() override {
    scene().setProp("obj_dial_board", "input", true);
    scene().setProp("spr_dial_open", "opacity", 0);
  }
  // Measured against the starting board, while `misplacedPieces` measures against the solution.
  // With the knobs at 2 and 0, the moved piece is knob 1 and the misplaced one is knob 2.
  std::vector<std::string> movedPieces() override {
    return off([](int) { return 0.0; });
  }
  std::vector<std::string> misplacedPieces() override {
    return off([](int k) { return kSolution[k - 1]; });
  }
  void onWin() override { note_("mg_dial.Win"); }
  void beforeWinEnd() override { note_("mg_dial.WinEnd"); }

 private:
  std::vector<std::string> off(const std::function<double(int)>& place) {
    std::vector<std::string> out;
    for (int k = 1; k <= 2; ++k)
      if (state()->get(k).num(0) != place(k)) out.push_back("spr_dial_knob" + std::to_string(k));
    return out;
  }
  Harness& h_;
  Note note_;
};

// Puts a table under the global `name` whose operations do nothing but write "name.op" and their
// arguments to the journal, and return nil. The closures copy the note and both names, since they
// outlive the references passed in.
rt::TablePtr fakeModule(Harness& h, const std::string& name, const Note& note,
                        const std::vector<std::string>& ops) {
  auto t = rt::newTable();
  for (const auto& op : ops)
    t->set(op, rt::fn(name + "." + op, [note, name, op](const rt::Args& a) {
             std::string line = name + "." + op;
             for (const auto& v : a) line += " " + v.toString();
             note(line);
             return rt::Value();
           }));
  h.rt.setGlobal(name, rt::Value(t));
  return t;
}

}  // namespace

void FramesTest::rebuild(HarnessOptions o) {
  o.data_dir = dir->path();
  // Kept with the folder filled in, so that `reload` can build the next harness from the same
  // settings.
  options = o;
  h = std::make_unique<Harness>(o);
  // The factories hold this pointer and not the fixture's `h`, so they stay tied to the harness
  // they are registered in even when `h` is later replaced.
  Harness* hp = h.get();
  Note note = [this](const std::string& l) { journal.push_back(l); };
  // The config is changed here and then copied into the factory; setting `shelfChange` afterwards
  // has no effect until the next `rebuild`.
  hoframe::Config shelf = shelfConfig();
  if (shelfChange) shelfChange(shelf);
  hp->rt.registerModule(
      "assets/levels/level6/ho_shelf/mod_shelf", "ho_shelf", [hp, note, shelf](rt::Runtime&) {
        return std::make_shared<HoShelf>(hp->game.ctx(), *hp, note, shelf)->buildTable();
      });
  hp->rt.registerModule("assets/levels/level6/mg_dial/mod_dial", "mg_dial",
                        [hp, note](rt::Runtime&) {
                          return std::make_shared<MgDial>(hp->game.ctx(), *hp, note)->buildTable();
                        });
  hp->module("assets/levels/level6/rm_porch/mod_porch", "rm_porch", [hp](rt::Table& t) {
    t.set("Init", rt::fn("rm_porch.Init", [hp](const rt::Args&) {
            pf::headless::loadLayoutText(hp->hp.scene(), kPorch, "rm_porch", hp->pf.log);
            return rt::Value();
          }));
  });
  // Tables, widgets, the inventory sprite and the fakes are all in place before `LevelLoad`, the
  // last step, opens the first room.
  hp->module("assets/levels/level6/mod_level6", "level6", [hp, note](rt::Table& t) {
    t.set("Start", rt::fn("level6.Start", [hp, note](const rt::Args& a) {
            auto game = hp->rt.global("game").table();
            game->set("room_names", rt::newList({"rm_porch", "ho_shelf", "mg_dial"}));
            game->set("progress_names", rt::newList({"win_shelf", "win_dial", "get_dialcoin"}));
            game->set("relations", rt::newTable());
            game->set("map_rooms", rt::newTable({{"rm_porch", rt::newList({1, 0, 2, 0, 0})},
                                                 {"rm_garden", rt::newList({0, 0, 99, 0, 0})}}));
            auto add = [hp](const char* widget, rt::Value depth, rt::Value path = {}) {
              calls::interface::widgetAdd(hp->game.ctx(), hp->rt.global(widget), depth, path);
            };
            add("InterfaceWidget_TaskHeader", 1);
            add("InterfaceWidget_Inventory", 3);
            add("InterfaceWidget_TaskPanel", 4, "assets/interface/int_taskpanel");
            for (const char* w : {"InterfaceWidget_BtnHint", "InterfaceWidget_BtnInfo",
                                  "InterfaceWidget_BtnReset", "InterfaceWidget_BtnSkip"})
              add(w, rt::Value());
            add("InterfaceWidget_DialogHo", 20);
            add("InterfaceWidget_Map", 200);
            auto& s = hp->hp.scene();
            // No layout here supplies the coin's inventory picture, so it is made by hand with a
            // size. The check avoids creating it twice in one scene.
            if (!s.exists("inv_dialcoin")) {
              s.create("inv_dialcoin", pf::ObjKind::Sprite, "");
              s.set("inv_dialcoin", rt::Table{{"width", 50}, {"height", 50}});
            }
            fakeModule(*hp, "rm_extra", note,
                       {"GoToSecretroom", "GateMouseEnter", "MiniGameShow", "MiniGameHide"});
            fakeModule(*hp, "int_dialog_secretroom", note, {"StopTimer", "ShowAnim"});
            hp->rt.call("common", "LevelLoad", {"level6", "std", "rm_porch", rt::arg(a, 0)});
            return rt::Value();
          }));
  });
}

void FramesTest::start(bool makeProfile) {
  h->startLevel("level6", "tester", makeProfile);
  tick(1.5);
}

void FramesTest::reload() {
  // Saving comes first, because progress held in memory goes with the old harness.
  h->pf.profiles.saveAll();
  // Released before `rebuild`, where the new harness is constructed before the assignment drops
  // the old one; without this both would be alive on the same folder.
  h.reset();
  rebuild(options);
  start(false);
}

void FramesTest::collectorsEdition() {
  // The harness goes before its folder is replaced. The fresh options discard earlier ones, and
  // since `rebuild` stores them, a later `reload` stays in the collector's edition.
  h.reset();
  dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.build.collectors = true;
  rebuild(o);
  start();
}

void FramesTest::through(const std::string& gate) {
  // Clicks through the console, so the gate's handlers run as in play. A refused click is reported
  // with the gate's name, and the test goes on.
  std::ostringstream out;
  app::Console c(h->game, out);
  EXPECT_TRUE(c.execute("click " + gate)) << gate;
  tick(2.5);
}

std::string FramesTest::onScreen() {
  return h->rt.call("room", "GetCurrent").toString();
}

bool FramesTest::exists(const std::string& object) {
  return h->hp.scene().exists(object);
}

double FramesTest::opacity(const std::string& object) {
  return h->props(object).opacity;
}

bool FramesTest::input(const std::string& object) {
  return h->props(object).input;
}

rt::Value FramesTest::entry(const std::string& track, const std::string& event,
                            const std::string& field) {
  return rt::getPath(rt::Value(record()), {"progress", track, event, field});
}

std::vector<std::string> FramesTest::take() {
  // Empties the journal as it reads it, so the next call returns newer lines. `rebuild` does not
  // clear it, so lines from before a reload remain until taken.
  return std::exchange(journal, {});
}

void FramesTest::find(const std::string& task) {
  // Runs the same code as the sprite's "down" handler, without a pointer, so it does not show that
  // the sprite can be reached by a click.
  run("ho_shelf.ItemFound('" + task + "')");
  tick(2.5);
}

void FramesTest::startReplay(const std::string& module) {
  // The module's file name is its own name without the three-letter prefix: "ho_shelf" gives
  // "assets/levels/level6/ho_shelf/mod_shelf", the path registered in `rebuild`.
  enterReplay(*h, "assets/levels/level6/" + module + "/mod_" + module.substr(3), module);
  tick(2.5);
}

}  // namespace qv::test
