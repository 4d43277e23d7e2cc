/*
 * Brings a test's game to its starting point by replacing the caller's harness or by driving one
 * that already runs. The chapter and extras entries end the old harness before they build the
 * next, so references into the old one are dead afterwards. The replay helpers press objects and
 * run the clock until idle, and the handover checks read the log together with the saved "std"
 * record.
 */
#include "support/game_entry.h"

#include <gtest/gtest.h>

#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"

namespace qv::test {

// A fresh start runs the chapter twice. The first pass marks the events and saves, then the
// function calls itself with `fresh` false, which builds a second harness from the folder and
// stops there. `prepare` therefore runs twice, once per harness.
void startOnProfile(std::unique_ptr<Harness>& h, const TempDir& dir, const std::string& level,
                    bool fresh, const std::vector<std::string>& done,
                    const std::function<void(Harness&)>& prepare) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir.path();
  h = std::make_unique<Harness>(o);
  if (prepare) prepare(*h);
  h->startLevel(level, "tester", fresh);
  if (!fresh) return;
  for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
  // The save has to come before the nested call, which destroys this harness and reads the profile
  // back from the folder.
  h->pf.profiles.saveAll();
  startOnProfile(h, dir, level, false, {}, prepare);
}

// The module keeps pointers to `h` and to the `layout` text, not copies, so both must live until
// its Init has run.
void standInRoom(Harness& h, const std::string& assetPath, const std::string& name,
                 const char* layout) {
  Harness* hp = &h;
  h.module(assetPath, name, [hp, name, layout](rt::Table& t) {
    t.set("Init", rt::fn("test." + name + ".Init", [hp, name, layout](const rt::Args&) {
            pf::headless::loadLayoutText(hp->hp.scene(), layout, name, hp->pf.log);
            return rt::Value();
          }));
  });
}

void startInExtras(std::unique_ptr<Harness>& h, const TempDir& dir) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir.path();
  o.build.collectors = true;
  h = std::make_unique<Harness>(o);
  h->pf.profiles.add("player");
  h->pf.profiles.select("player");
  h->game.launch();
  h->run("common.LevelSwitch('menu','game')");
  h->tick(1.2);
  h->run("common.MenuExtra()");
  h->tick(1.1);
}

void pressInReplay(Harness& h, const std::string& object) {
  EXPECT_TRUE(h.hp.pointer().click(object)) << object;
  h.runUntilIdle(30, "tmr_extra_challenge");
}

// Pages forward only, so `index` must not be below `shown`. With `shown` 1 and `index` 3 the right
// arrow is pressed twice and `shown` ends at 3.
void playSceneReplay(Harness& h, int index, int& shown) {
  pressInReplay(h, "obj_extra_btn_hop");
  for (; shown < index; ++shown) pressInReplay(h, "spr_extra_arr_hop_right");
  EXPECT_TRUE(h.hp.pointer().click("obj_extra_btn_play"));
  h.tick(3);
  h.runUntilIdle(30, "tmr_extra_challenge");
}

void enterReplay(Harness& h, const std::string& assetPath, const std::string& module) {
  auto rec = h.pf.profiles.record();
  setCurrentProgress(rec, "secret");
  rt::ensureTable(progressTracks(rec), "secret");
  h.run("common_impl.SetCurrentProgress('secret')");
  h.run("common_impl.CreateMenuProgress('secret')");
  const bool scene = module.rfind("ho_", 0) == 0;
  if (scene) rt::ensureTable(h.rt.global("game").table(), "relations")->set(module, rt::newTable());
  h.rt.load(assetPath);
  h.run(module + ".Init()");
  h.run(module + ".Load()");
  // Dropping the three-letter prefix gives the entry's name: "ho_attic" is kept under "win_attic".
  // A track with no such entry is left as it is.
  if (auto e = progressTrack(rec, "secret")->get("win_" + module.substr(3)).table()) {
    e->set("done", 0);
    e->set("start", 0);
    if (scene) e->set("found", rt::newTable());
  }
  h.run("cmn.GotoRoom('" + module + "',1,true)");
}

bool atChapter2sStart(const std::string& resumeRoom) {
  return resumeRoom == "rm_subway2" || resumeRoom == "mg_helping";
}

// Both signs are needed: the logged request for the switch and the saved record. A record without
// a `common` table counts as not handed over.
bool handedOverToChapter2(Harness& h) {
  if (!h.logged("common.LevelSwitch: after this callback the framework restarts with "
                "common.Start('level2','2');"))
    return false;
  auto common = trackCommon(progressTrack(h.pf.profiles.record(), "std"));
  return common && common->get("chapter") == rt::Value("level2") &&
         atChapter2sStart(common->get("currentroom").toString());
}

bool handedOverToChapter3(Harness& h) {
  if (!h.logged("common.LevelSwitch: after this callback the framework restarts with "
                "common.Start('level3','2');"))
    return false;
  auto common = trackCommon(progressTrack(h.pf.profiles.record(), "std"));
  return common && common->get("chapter") == rt::Value("level3") &&
         common->get("currentroom") == rt::Value("rm_desert");
}

}  // namespace qv::test
