// Chapter 1 forced to its end through the developer panel's progress list, then every module of
// its room list entered through the panel's room list, the end room last: each room, as its
// queued parts and its `PreOpen` have left it, shows what a game loaded from the finished
// profile shows when it enters that room.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/headless/pointer.h"
#include "platform/headless/profiles.h"
#include "platform/messages.h"
#include "shared/room.h"
#include "support/harness.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

HarnessOptions cheatOn(const std::string& dir) {
  HarnessOptions o;
  o.build.cheat = true;
  o.data_dir = dir;
  return o;
}

Strings roomNames(Harness& h) {
  Strings out;
  for (const auto& v : h.rt.global("game").get("room_names").table()->list())
    out.push_back(v.str());
  return out;
}

// The room as its opening finds it, with the bar's items.
Strings roomState(Harness& h, const std::string& room) {
  Strings zones;
  for (const auto& name : h.hp.scene().subtree(room))
    if (name.starts_with("zz_")) zones.push_back(name);
  Strings lines = subtreeState(h, room, zones);
  Strings items = inventoryItems(h);
  std::sort(items.begin(), items.end());
  for (const auto& item : items) lines.push_back("inventory " + item);
  return lines;
}

void click(Harness& h, const std::string& object) {
  ASSERT_TRUE(h.hp.pointer().click(object)) << object;
}

TEST(CheaterStepping, ChapterOneForcedToItsEndAgreesWithAReloadInEveryRoom) {
  TempDir dir;
  Harness h(cheatOn(dir.path()));
  h.startLevel("level1");
  h.tick(2);
  h.pf.clock.dispatch([&] { h.pf.bus.send(pf::msg::kCheatPanelToggle); });
  // The list shows the events not done yet; its last record is the chapter's last event.
  std::size_t events = 0;
  const rt::Value track = rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std"});
  for (const auto& e : h.rt.global("game").get("progress_names").table()->list())
    if (track.get(e).get("done").num() != 1) ++events;
  click(h, "spr_cheater_progress_back");
  for (std::size_t shown = 175; shown < events; shown += 35)
    click(h, "obj_cheater_progress_arrow_right");
  click(h, "spr_cheater_progress_" + std::to_string(events));
  h.tick(1);
  for (const auto& e : h.rt.global("game").get("progress_names").table()->list())
    EXPECT_EQ(track.get(e).get("done").num(), 1) << e.str();

  Strings rooms = roomNames(h);
  std::optional<std::string> entered;
  Strings live;
  const rt::Value watch(rt::fn("test.opening", [&](const rt::Args& a) {
    const std::string room = rt::arg(a, 0).get("room").toString();
    if (entered && room == *entered) live = roomState(h, room);
    return rt::Value();
  }));
  h.pf.bus.subscribe(kRoomOpening, watch);
  std::map<std::string, Strings> seen;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    entered = rooms[i];
    live.clear();
    click(h, "spr_cheater_room_back");
    click(h, "spr_cheater_room_" + std::to_string(i + 1));
    h.tick(2);
    seen[rooms[i]] = live;
  }
  h.pf.profiles.saveAll();
  h.hp.profiles().close();

  for (const auto& room : rooms) {
    Harness again(cheatOn(dir.path()));
    Strings reloaded;
    const rt::Value watchAgain(rt::fn("test.reloaded", [&](const rt::Args& a) {
      const std::string r = rt::arg(a, 0).get("room").toString();
      if (r == room && reloaded.empty()) reloaded = roomState(again, r);
      return rt::Value();
    }));
    again.pf.bus.subscribe(kRoomOpening, watchAgain);
    again.game.launch();
    rt::getPath(rt::Value(again.pf.profiles.record()), {"progress", "std", "common"})
        .table()
        ->set("currentroom", room);
    again.run("common.LevelSwitch('level1')");
    for (int t = 0; t < 30 && reloaded.empty(); ++t) again.tick(0.1);
    EXPECT_FALSE(seen[room].empty()) << room;
    EXPECT_EQ(differences(seen[room], reloaded), Strings{}) << room;
    again.hp.profiles().close();
  }
}

}  // namespace
}  // namespace qv::test
