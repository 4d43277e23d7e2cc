// Arthur's study entered directly on a saved profile whose flags the test sets, with drops on a
// named target and the wrong-use reactions counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/framework.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kRoom = "rm_arthursstudy";

// The lit study, as it stands once the hidden-object scene is won and its tutorial page seen.
inline const Strings kLit = {"opn_arthursstudy", "win_lookintopast", "tutor_10"};

inline Strings with(Strings extra) {
  Strings all = kLit;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

class StudyTest : public ModuleTest {
 protected:
  StudyTest()
      : ModuleTest("rm_arthursstudy", "assets/levels/level1/rm_arthursstudy/mod_arthursstudy", "",
                   "level1") {}
  void SetUp() override { start(true); }

  // A fresh game starts on a new data folder, a game that is not fresh on the one saved.
  void start(bool fresh) {
    if (fresh) dir = std::make_unique<TempDir>();
    launch(fresh);
  }
  // Marks the events done, saves, loads the profile in a fresh game and enters the study.
  void replay(const Strings& events) {
    for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
    save();
    start(false);
    enter();
  }
  void save() { h->pf.profiles.saveAll(); }
  void openZone(const std::string& zone) {
    h->run("cmn.GotoSubRoom('" + zone + "')");
    h->tick(3);
    ASSERT_EQ(h->rt.call("subroom", "GetCurrent"), rt::Value(zone));
  }
  void closeZone() {
    h->run("subroom.Close()");
    h->tick(3);
  }
  // The room's handler with the drop test answering yes on `target` only.
  void drop(const std::string& handler, const std::string& target) {
    auto cmn = h->rt.module("cmn");
    const rt::Value real = cmn->get("ApplyObj");
    cmn->set("ApplyObj", rt::fn("test.ApplyObj", [target](const rt::Args& a) {
               return rt::Value(rt::arg(a, 1) == rt::Value(target));
             }));
    call(handler);
    if (auto now = h->rt.module("cmn")) now->set("ApplyObj", real);
  }
  // The room's handler with its wrong-use reactions counted.
  void call(const std::string& handler) {
    auto cmn = h->rt.module("cmn");
    const rt::Value real = cmn->get("WrongApply");
    cmn->set("WrongApply", rt::fn("test.WrongApply", [this](const rt::Args&) {
               ++wrong;
               return rt::Value();
             }));
    h->run(std::string(kRoom) + "." + handler + "()");
    if (auto now = h->rt.module("cmn")) now->set("WrongApply", real);
  }
  // Runs until no lock is held and nothing one-shot is under way but the HUD buttons' still
  // videos, which the chapter's skip button keeps on a frame.
  void idle(double limit = 120) {
    auto busy = [this] {
      for (const auto& w : h->pendingOneShots())
        if (!w.name.starts_with("vid_int_button_")) return true;
      return false;
    };
    for (double t = 0; t <= limit && (busy() || h->locked()); t += 0.1) h->tick(0.1);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(h->locked());
  }
  bool exists(const std::string& o) const { return h->hp.scene().exists(o); }
  bool done(const std::string& e) const { return h->rt.call("cmn", "IsEventDone", {e}).truthy(); }
  std::string zone() const { return h->rt.call("subroom", "GetCurrent").toString(); }
  std::size_t played(const std::string& sound) const {
    std::size_t n = 0;
    for (const auto& s : h->soundsPlayed())
      if (s.find(sound) != std::string::npos) ++n;
    return n;
  }
  // A full-screen video played, known by its music.
  bool videoPlayed(const std::string& video) const { return played("aud_" + video + "_mus") > 0; }
  // Clicks at the object's centre, as a player does.
  void click(const std::string& object) { h->hp.pointer().click(object); }
  bool queuedFor(const std::string& event, const std::string& place) const {
    for (const auto& p : h->game.core().common.events.pending())
      if (p.event == event && p.place == place) return true;
    return false;
  }
  std::string currentDialog() const {
    return h->rt.module("common_impl")->get("current_dialog").toString();
  }

  int wrong = 0;
};

}  // namespace qv::test
