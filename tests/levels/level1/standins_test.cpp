// Chapter 1's stand-ins against what its modules name and bind, with every module of the chapter's
// registration list at once: loaded as the chapter load loads them, where a part of one room may
// name an object of another room's layout, and the scenes and minigames also as the extras room
// loads them into the menu level for a replay, where their bindings must still reach handlers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/level1.h"
#include "levels/menu/rm_extra/rm_extra.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "shared/calls/widgets.h"
#include "support/game_entry.h"
#include "support/harness.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

std::string assetsRoot() {
  return pf::headless::Options{}.assets_root;
}

Strings roomNames(Harness& h) {
  Strings out;
  if (auto names = h.rt.global("game").get("room_names").table())
    for (const rt::Value& n : names->list())
      if (n.isString()) out.push_back(n.str());
  return out;
}

bool registered(const std::string& module) {
  for (const auto& row : level1Modules())
    if (module == row.name) return true;
  return false;
}

// Only the bindings under the root: an empty declaration names no object.
Strings bindingProblems(Harness& h, const std::string& root) {
  return kit::checkStandIn(h.game.ctx(), kit::RoomView(kit::RoomDecl{.room = root}), {});
}

// The stems of a listed room's own objects and of its zones' ("spr_booth_back_dark" is the
// subway's). While the room's module is not registered its layout is not complete either, so
// what the other rooms name of it, and their bindings to its handlers, wait for it; once it is
// registered its row here no longer applies.
const std::pair<const char*, std::vector<const char*>> kStemsOfRooms[] = {
    {"rm_subway", {"subway", "turnstile", "semaphore", "booth", "oldcarriage", "placeforritual"}},
};

bool awaitsItsRoom(const std::string& problem) {
  for (const auto& [room, stems] : kStemsOfRooms) {
    if (registered(room)) continue;
    for (const char* stem : stems)
      if (problem.find(std::string("_") + stem) != std::string::npos ||
          problem.find(std::string(stem) + "_") != std::string::npos)
        return true;
  }
  return false;
}

// In the collector's edition, which keeps the rooms' bonus objects and collectables; checked
// as the chapter has loaded, before play changes the scene.
TEST(ChapterStandIns, HoldWhatEveryModuleOfTheChapterNamesAndBinds) {
  HarnessOptions o;
  o.build.collectors = true;
  Harness h(o);
  h.startLevel("level1");
  ASSERT_TRUE(h.rt.module("rm_parkinglot"));
  // A listed room whose module is not registered yet has its layout loaded here as the chapter
  // load will once it is, since the other rooms' parts name its objects.
  for (const auto& name : roomNames(h)) {
    if (registered(name)) continue;
    const std::string file = assetsRoot() + "/assets/levels/level1/" + name + "/mod_" +
                             name.substr(name.find('_') + 1) + ".json";
    EXPECT_TRUE(pf::headless::loadLayout(h.hp.scene(), file, h.pf.log)) << file;
  }
  std::set<std::string> problems;
  auto note = [&problems](const Strings& found) {
    for (const auto& p : found)
      if (!awaitsItsRoom(p)) problems.insert(p);
  };
  for (const auto& room : kit::declaredRooms(h.game.ctx()))
    note(kit::checkStandIn(h.game.ctx(), room->view(), {}));
  for (const auto& row : level1Modules()) {
    const std::string root = layoutRoot(row.assetPath);
    if (root.empty()) continue;
    EXPECT_TRUE(h.hp.scene().exists(root)) << row.name << "'s layout root " << root;
    note(bindingProblems(h, root));
  }
  EXPECT_EQ(Strings(problems.begin(), problems.end()), Strings{});
}

struct ReplayCase {
  bool scene;
  std::size_t index;  // 1-based place in the extras room's list
  std::string module;
};

std::vector<ReplayCase> chapterReplays() {
  std::vector<ReplayCase> out;
  for (bool scene : {true, false}) {
    const auto& list = scene ? menu::extra::sceneReplays() : menu::extra::minigameReplays();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].chapter == 1)
        out.push_back({scene, i + 1, std::string(scene ? "ho_" : "mg_") + list[i].name});
  }
  return out;
}

// The collector's edition's rooms hold as many finds as their map records count.
TEST(ChapterStandIns, HoldTheCollectorsFindsTheirMapRecordsCount) {
  EXPECT_EQ(findsUncounted("level1"), Strings{});
}

TEST(ChapterStandIns, HoldWhatEveryReplayBindsInTheMenuLevel) {
  const auto cases = chapterReplays();
  ASSERT_FALSE(cases.empty());
  TempDir dir;
  std::unique_ptr<Harness> h;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    startInExtras(h, dir);
    auto record = h->pf.profiles.record();
    rt::ensureTable(record, c.scene ? "playedhops" : "playedgames")
        ->set("win_" + c.module.substr(3), 1);
    const menu::extra::BrowsePage& page = c.scene ? menu::extra::kScenes : menu::extra::kMinigames;
    h->rt.global("game").table()->set(page.field, static_cast<double>(c.index));
    h->run(c.scene ? "rm_extra.ClickPlay_hop()" : "rm_extra.ClickPlay_minigame()");
    h->tick(3);
    ASSERT_TRUE(h->hp.scene().exists(c.module));
    EXPECT_EQ(bindingProblems(*h, c.module), Strings{});
  }
}

// Whether the object and every object above it take input.
bool takesInput(Harness& h, const std::string& object) {
  for (std::string o = object; !o.empty(); o = h.pf.scene.parent(o))
    if (!h.pf.scene.getProp(o, "input").truthy()) return false;
  return true;
}

// The HUD's buttons as a person meets them in a room with the inventory bar shown: a press at the
// centre of each shown button that takes input reaches that button.
TEST(ChapterStandIns, GiveEveryShownHudButtonItsOwnCentreWithTheBarShown) {
  TempDir dir;
  std::unique_ptr<Harness> h;
  startOnProfile(h, dir, "level1", true,
                 {"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable", "tutor_2"});
  h->tick(3);
  // The car park's opening line goes as a person sends it.
  h->hp.pointer().click("obj_int_blackbartext_transpanent");
  h->tick(3);
  calls::widgets::inventoryShow(h->game.ctx(), false);
  h->run("int_button_map_impl.MapSetActive('')");
  h->tick(2);
  Strings checked, amiss;
  auto& pointer = h->hp.pointer();
  for (const char* button :
       {"obj_int_button_hint_button", "obj_int_button_map", "obj_int_button_menu",
        "obj_int_button_guide", "obj_int_button_info", "obj_int_button_reset",
        "obj_int_button_lock", "obj_int_button_skip_button"}) {
    const auto at = pointer.centreOf(button);
    if (!at || !h->pf.scene.isShown(button) || !takesInput(*h, button)) continue;
    checked.push_back(button);
    std::string hit = pointer.objectAt(at->x, at->y);
    std::string top = hit;
    while (!hit.empty() && hit != button) hit = h->pf.scene.parent(hit);
    if (hit.empty()) amiss.push_back(std::string(button) + ": its centre is " + top + "'s");
  }
  EXPECT_FALSE(checked.empty());
  EXPECT_EQ(amiss, Strings{}) << ::testing::PrintToString(checked);
}

// Nothing takes a press at a room's first entry before the part that gives it one has run.
TEST(ChapterStandIns, TakeNoPressAtTheFirstEntryBeforeThePartThatGivesIt) {
  EXPECT_EQ(pressesBeforeTheirPart("level1", {}), Strings{});
}

}  // namespace
}  // namespace qv::test
