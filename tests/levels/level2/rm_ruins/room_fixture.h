// The ruins room itself on saved profiles: the chapter's list done through the arrival (or
// through the tablet photo's win, for the arrival from the vision) and further events, saved and
// played again, so that each case starts from the room as the replay builds it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "saved_boards.h"
#include "shared/room.h"
#include "shared/saved_state.h"
#include "support/harness.h"
#include "support/module_fixture.h"
#include "support/playthrough.h"
#include "support/room_play.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class RuinsRoomTest : public ModuleTest {
 protected:
  RuinsRoomTest() : ModuleTest("rm_ruins", "assets/levels/level2/rm_ruins/mod_ruins", "") {}
  // The list done through the arrival and `more`, resumed in the ruins.
  void start(const Strings& more = {}) { startThrough("opn_ruins", more); }
  // The list done up to the tablet photo's win, and through it when `photoWon`, the game left
  // in `room` and played again from its save: an owed vision plays as the room opens, and leads
  // into the ruins.
  void startBeforeTheVision(const std::string& room, bool photoWon) {
    dir = std::make_unique<TempDir>();
    launch(true);
    h->run("cmn.GotoRoom('" + room + "')");
    settle(*h);
    for (const auto& e : listedEvents(*h)) {
      if (e == "win_tabletphoto" && !photoWon) break;
      h->run("cmn.SetEventDone('" + e + "')");
      if (e == "win_tabletphoto") break;
    }
    h->pf.profiles.saveAll();
    launch(false);
  }
  // The list done through `last` and `more`, with saved boards by win event (as JSON), resumed
  // in the ruins.
  void startThrough(const std::string& last, const Strings& more = {},
                    const SavedBoards& boards = {}) {
    prepare(last, more);
    storeBoards(*h, boards);
    reload();
  }
  // After the profile is played again, the player back in the ruins.
  void afterReload() override {
    h->run("cmn.GotoRoom('rm_ruins')");
    settle(*h);
    // With the sand taken the ruins play the return and hand over to Isaac's room.
    if (!isDone("get_magicsand")) {
      ASSERT_EQ(room(), "rm_ruins");
    }
  }
  void give(const std::string& item) {
    h->run("interface.InventoryItemAdd('" + item + "')");
    settle(*h);
  }
  void click(const std::string& object) {
    ASSERT_TRUE(h->hp.pointer().click(object)) << object;
    settle(*h);
  }
  void drop(const std::string& item, const std::string& target) {
    dropFromBar(*h, item, target);
    settle(*h);
  }
  bool held(const std::string& item) const { return inBar(*h, item); }
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::string zone() const { return currentZone(*h); }
  std::string room() const { return h->rt.call("common", "GetCurrentRoom").toString(); }
  int wrongUses() const {
    int n = 0;
    for (const auto& s : h->soundsPlayed())
      if (s.find("aud_game_use_stuff_wrong") != std::string::npos) ++n;
    return n;
  }
  int played(const std::string& path) const { return countOf(h->soundsPlayed(), path); }
  // The room's map record: open, done, tasks left, blocked, miniature.
  std::string mapRecord(const std::string& room) const {
    return rt::dumpJson(rt::getPath(h->rt.global("game"), {"map_rooms", room}));
  }
  // What the device was last asked of its drag mode: "on", "off" or "" for nothing.
  std::string lastDragMode() const {
    std::string out;
    for (const auto& call : h->pf.mobile.history())
      if (call.op == "drag_mode") out = call.args.at(0).truthy() ? "on" : "off";
    return out;
  }
  // How often the global task's panel was asked to slide in since this game started.
  int globalTaskShows() const { return *taskShows_; }
  // The ticks of 0.05 s until `reached` holds, at most `limit` seconds; false when it never does.
  bool tickUntil(const std::function<bool()>& reached, double limit = 60) {
    for (double t = 0; t < limit; t += 0.05) {
      if (reached()) return true;
      h->tick(0.05);
    }
    return reached();
  }

 private:
  void prepare(const std::string& through, const Strings& more) {
    dir = std::make_unique<TempDir>();
    launch(true);
    markListedThrough(*h, through);
    for (const auto& e : more) h->run("cmn.SetEventDone('" + e + "')");
  }
  void launch(bool fresh) override {
    h.reset();
    HarnessOptions o;
    o.data_dir = dir->path();
    h = std::make_unique<Harness>(o);
    h->startLevel("level2", "tester", fresh);
    watchGlobalTask();
    settle(*h);
  }
  // The panel's slide-in counted on its way to the interface, which each level start builds
  // anew: wrapped again as rooms open.
  void watchGlobalTask() {
    *taskShows_ = 0;
    wrapGlobalTask();
    h->pf.bus.subscribe(kRoomOpening,
                        rt::Value(rt::fn("test.watch_global_task", [this](const rt::Args&) {
                          wrapGlobalTask();
                          return rt::Value();
                        })));
  }
  void wrapGlobalTask() {
    auto impl = h->rt.module("interface_impl");
    if (!impl || impl == wrapped_.lock()) return;
    wrapped_ = impl;
    const rt::Value show = impl->get("ShowGlobalTask");
    if (!show.isFunction()) return;
    impl->set("ShowGlobalTask", rt::fn("test.ShowGlobalTask", [this, show](const rt::Args& a) {
                ++*taskShows_;
                return h->rt.callHeld(show, a);
              }));
  }

  std::weak_ptr<rt::Table> wrapped_;
  std::shared_ptr<int> taskShows_ = std::make_shared<int>(0);
};

}  // namespace qv::test
