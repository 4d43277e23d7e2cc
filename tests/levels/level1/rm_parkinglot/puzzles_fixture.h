// The car park's puzzles played in chapter 1 on a saved profile, owned by a small stand-in of
// the room module: it loads the car park's layout, wires the repair-works zone's hooks to the
// puzzles' shares and records the room's own steps the puzzles lead into.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/rm_parkinglot/puzzles.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/saved_state.h"
#include "support/harness.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class PuzzlesTest : public ::testing::Test {
 protected:
  void SetUp() override { start(true); }

  // A fresh profile, or the one the data folder holds; `before` runs once the level has
  // loaded and the car park is on screen.
  void start(bool fresh, bool wide = false) {
    puzzles.reset();
    h.reset();
    if (fresh) dir = std::make_unique<TempDir>();
    HarnessOptions o;
    o.data_dir = dir->path();
    o.display.wide_screen = wide;
    h = std::make_unique<Harness>(o);
    h->module("assets/levels/level1/rm_parkinglot/mod_parkinglot", "rm_parkinglot",
              [this](rt::Table& t) { build(t); });
    h->startLevel("level1", "tester", fresh);
    h->tick(3);
  }
  // Marks the events done, saves, and loads the profile in a fresh game.
  void replay(const Strings& events, bool wide = false) {
    for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
    h->pf.profiles.saveAll();
    start(false, wide);
  }

  // One-shot work of live objects: the HUD's hidden buttons keep work that stands still off the
  // live tree, and would never settle.
  bool busy() const {
    const auto pending = h->pendingOneShots();
    return std::any_of(pending.begin(), pending.end(), [this](const auto& w) {
      return w.name.empty() || h->hp.scene().isLive(w.name);
    });
  }
  // Ticks until no lock is held and nothing live is pending.
  std::string idle(double limit = 60) {
    for (double t = 0; t <= limit; t += 0.1) {
      if (!busy()) return h->locked() ? "the input lock is held with nothing pending" : "";
      h->tick(0.1);
    }
    return "still busy";
  }
  bool done(const std::string& e) const { return h->rt.call("cmn", "IsEventDone", {e}).truthy(); }
  bool exists(const std::string& o) const { return h->hp.scene().exists(o); }
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  double opacity(const std::string& o) const { return props(o).opacity; }
  rt::TablePtr entry(const std::string& event) const {
    auto track = currentTrack(savedState(h->game.ctx()));
    return track ? track->get(event).table() : nullptr;
  }
  rt::Value noSkip(const std::string& event) const {
    auto games = noSkipGames(savedState(h->game.ctx()));
    return games ? games->get(event) : rt::Value();
  }
  std::size_t played(const std::string& path) const {
    const auto s = h->soundsPlayed();
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [&](const std::string& x) {
      return x.find(path) != std::string::npos;
    }));
  }
  std::size_t stepsNamed(const std::string& s) const {
    return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), s));
  }

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<Harness> h;
  std::shared_ptr<parking::Puzzles> puzzles;
  Strings steps;  // the room's steps the puzzles called, in order

 private:
  void build(rt::Table& t) {
    Context& ctx = h->game.ctx();
    parking::RoomSteps room{
        .phoneAndSand =
            [this, &ctx] {
              steps.push_back("phoneAndSand");
              calls::cmn::lock(ctx, false);
            },
        .alarmOff =
            [this, &ctx] {
              steps.push_back("alarmOff");
              calls::cmn::lock(ctx, false);
              calls::common_impl::pauseAchiev(ctx, false);
            },
        .hintBack = [this] { steps.push_back("hintBack"); },
        .take =
            [this, &ctx](const char* handler) {
              steps.push_back(std::string("take ") + handler);
              calls::cmn::setEventDone(ctx, handler);
            },
    };
    puzzles = std::make_shared<parking::Puzzles>(ctx, room);
    puzzles->install(t);
    std::weak_ptr<parking::Puzzles> weak = puzzles;
    auto share = [weak](void (parking::Puzzles::*f)()) {
      return rt::Value(rt::fn("test.share", [weak, f](const rt::Args&) {
        if (auto p = weak.lock()) ((*p).*f)();
        return rt::Value();
      }));
    };
    t.set("Init", rt::fn("test.Init", [this, &ctx, share](const rt::Args&) {
            ctx.rt.call("subroom", "Define", {"zz_repairworks"});
            if (auto hooks = ctx.rt.global("zz_repairworks").table()) {
              hooks->set("PreOpen", share(&parking::Puzzles::repairworksPreOpen));
              hooks->set("PreClose", share(&parking::Puzzles::repairworksPreClose));
              hooks->set("Close", share(&parking::Puzzles::repairworksClose));
            }
            if (puzzles) puzzles->init();
            return rt::Value();
          }));
    t.set("Load", share(&parking::Puzzles::load));
    t.set("TestDialogue1", share(&parking::Puzzles::startArthurDialogue1));
    t.set("TestOpenRepairworks", share(&parking::Puzzles::openRepairworks));
  }
};

}  // namespace qv::test
