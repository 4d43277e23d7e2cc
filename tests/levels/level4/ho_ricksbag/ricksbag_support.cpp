#include <cmath>

#include "levels/level4/ho_ricksbag/ho_ricksbag.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "ricksbag_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

using level4::ricksbag::counted;

// The plateau as far as the scene needs it: the scene's gate.
const char* kPlateauLayout = R"json({"root": "rm_lvl4plateau", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl4plateau_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_lvl4plateau_ricksbag", "at": [500, 400], "size": [160, 120],
   "up": "common_impl.GotoHo('ricksbag')"}]})json";

}  // namespace

RicksbagTest::RicksbagTest()
    : ModuleTest(kScene, "assets/levels/level4/ho_ricksbag/mod_ricksbag", "win_ricksbag",
                 "level4") {
  collectors = true;
  standIns = [](Harness& h) {
    standInRoom(h, "assets/levels/level4/rm_lvl4plateau/mod_lvl4plateau", kPlateau, kPlateauLayout);
  };
}

void RicksbagTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  afterReload();
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", kPlateau);
  reload();
}

void RicksbagTest::afterReload() {
  idle();
  countWrongUses(*h, wrong_);
}

void RicksbagTest::saveAt(int stage, int batteries, int candies, bool knife, bool key,
                          const Strings& foundSingles) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto found = rt::newTable(), names = rt::newTable();
  for (int i = 1; i <= batteries; ++i) {
    found->push(rt::newTable({{"task", "battery"}, {"object", counted("battery", i)}}));
    names->push("battery" + std::to_string(i));
  }
  for (int i = 1; i <= candies; ++i) {
    found->push(rt::newTable({{"task", "candy"}, {"object", counted("candy", i)}}));
    names->push("candy" + std::to_string(i));
  }
  for (const auto& t : foundSingles)
    found->push(rt::newTable({{"task", t}, {"object", "spr_ricksbag_" + t}}));
  track->set("win_ricksbag",
             rt::newTable(
                 {{"done", 0},
                  {"start", 1},
                  {"stage", rt::newList({stage, 2})},
                  {"state", rt::newTable({{"use_knife", knife ? 1 : 0}, {"use_key", key ? 1 : 0}})},
                  {"complete", rt::newList({batteries, candies})},
                  {"complete_img", names},
                  {"found", found},
                  {"unmark", rt::newTable()}}));
  reload();
}

void RicksbagTest::enterScene() {
  ASSERT_EQ(onScreen(), kPlateau);
  click(kEntryGate);
  h->hp.pointer().move(512, 20);
  idle();
  ASSERT_EQ(onScreen(), kScene);
}

void RicksbagTest::leave() {
  click(kExitGate);
  h->hp.pointer().move(512, 20);
  idle();
}

void RicksbagTest::replayAgain() {
  run(std::string("cmn.GotoRoom('") + kPlateau + "',1,true)");
  idle();
  if (auto e = entry("secret")) {
    e->set("done", 0);
    e->set("start", 0);
    e->set("found", rt::newTable());
  }
  run(std::string("cmn.GotoRoom('") + kScene + "',1,true)");
  tick(3);
  idle();
}

int RicksbagTest::played(const std::string& sound) const {
  int n = 0;
  for (const auto& s : h->soundsPlayed())
    if (s.substr(s.rfind('/') + 1) == sound) ++n;
  return n;
}

void RicksbagTest::idle() {
  settle(*h);
}

void RicksbagTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void RicksbagTest::findCounted(const std::string& kind, int from, int to) {
  for (int i = from; i <= to; ++i) click(counted(kind, i));
}

void RicksbagTest::dragTool(const std::string& tool, double x, double y) {
  auto& p = h->hp.pointer();
  const auto at = p.centreOf("spr_ricksbag_" + tool);
  ASSERT_TRUE(at) << tool;
  p.press(at->x, at->y);
  p.move(at->x + 5, at->y);
  p.move(x, y);
  p.release();
  idle();
}

void RicksbagTest::dragToolOnto(const std::string& tool, const std::string& place) {
  const auto at = h->hp.pointer().centreOf(place);
  ASSERT_TRUE(at) << place;
  dragTool(tool, at->x, at->y);
}

bool RicksbagTest::reachable(const std::string& o) const {
  auto& p = h->hp.pointer();
  const auto at = p.centreOf(o);
  return at && p.objectAt(at->x, at->y) == o;
}

double RicksbagTest::opacity(const std::string& o) const {
  return exists(o) ? h->props(o).opacity : -1;
}

bool RicksbagTest::input(const std::string& o) const {
  return exists(o) && h->props(o).input;
}

Strings RicksbagTest::pairs() const {
  Strings out;
  auto list = rt::getPath(h->rt.global("game"), {"ricksbag", "double_hint"}).table();
  if (!list) return out;
  for (const auto& p : list->list()) out.push_back(p.get(1).toString() + " " + p.get(2).toString());
  return out;
}

Strings RicksbagTest::pairHinted() {
  run("common_impl.HoDoubleHintShow()");
  Strings out;
  auto& scene = h->hp.scene();
  for (const char* ring :
       {"fx_hint_place_ho_ricksbag_2", "fx_hint_place_ho_ricksbag_double_hint_2"}) {
    if (!scene.exists(ring)) continue;
    const pf::Vec2 at = scene.positionIn(ring, "");
    for (const char* o : {level4::ricksbag::kKnife, level4::ricksbag::kKey,
                          level4::ricksbag::kKnifePlace, level4::ricksbag::kKeyPlace}) {
      const auto c = h->hp.pointer().centreOf(o);
      if (c && std::abs(c->x - at.x) < 1 && std::abs(c->y - at.y) < 1) out.push_back(o);
    }
  }
  idle();
  return out;
}

std::string RicksbagTest::text(const std::string& o) const {
  return exists(o) ? h->props(o).text : "";
}

std::string RicksbagTest::hint() const {
  return h->rt.call("common_impl", "FindCurrentHintPlace", {kScene}).toString();
}

int RicksbagTest::stage() const {
  auto e = entry();
  return e ? static_cast<int>(rt::getPath(rt::Value(e), {"stage", 1}).num(0)) : 0;
}

std::string RicksbagTest::lineTask(int line) const {
  const rt::Value name = rt::getPath(h->rt.global("int_taskpanel"), {"task_params", line, "name"});
  return name.isString() ? name.str() : "";
}

}  // namespace qv::test
