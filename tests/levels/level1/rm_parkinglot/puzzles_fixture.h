// The car park's puzzles played in chapter 1 on a saved profile, hosted by a small stand-in of
// the room module that records the room's own steps the puzzles lead into.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/picture_strip/picture_strip.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level1/rm_parkinglot/dialogue1.h"
#include "levels/level1/rm_parkinglot/repairworks.h"
#include "levels/level1/rm_parkinglot/scan.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/saved_state.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The stand-in of the car park module: it hosts the circuit and the scan as the room does, and
// records the room's steps they lead into.
class CarParkPuzzles : public kit::RoomModule {
 public:
  CarParkPuzzles(Context& ctx, Strings& steps) : RoomModule(ctx, "rm_parkinglot"), steps_(steps) {
    repairworks_ = std::make_shared<level1::parkinglot::Repairworks>(
        ctx,
        [this] {
          steps_.push_back("alarmOff");
          calls::cmn::lockInput(ctx_, false);
          calls::common_impl::pauseAchiev(ctx_, false);
        },
        [this](const char* handler) {
          steps_.push_back(std::string("take ") + handler);
          calls::cmn::setEventDone(ctx_, handler);
        });
    scan_ =
        std::make_shared<level1::parkinglot::Scan>(ctx_, [this] { steps_.push_back("hintBack"); });
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    repairworks_->install(op.table());
    scan_->install(op.table());
    op("ChangePhrase", [this](double n) {
      if (dialogue1_) dialogue1_->click(static_cast<int>(n));
    });
    op("TestDialogue1", [this] {
      dialogue1_ = std::make_shared<strip::Strip>(ctx_, level1::parkinglot::arthurDialogue1([this] {
                                                    steps_.push_back("phoneAndSand");
                                                    calls::cmn::lockInput(ctx_, false);
                                                  }));
      dialogue1_->start();
    });
    op("TestOpenRepairworks", [this] { repairworks_->openMmg(); });
  }
  void init() override { repairworks_->host(zone("zz_repairworks")); }
  void load() override {
    repairworks_->load();
    scan_->load();
  }

 private:
  Strings& steps_;
  std::shared_ptr<level1::parkinglot::Repairworks> repairworks_;
  std::shared_ptr<level1::parkinglot::Scan> scan_;
  std::shared_ptr<strip::Strip> dialogue1_;
};

class PuzzlesTest : public ModuleTest {
 protected:
  // The car park stands in as the puzzles' own room in every fresh game.
  PuzzlesTest()
      : ModuleTest("rm_parkinglot", "assets/levels/level1/rm_parkinglot/mod_parkinglot", "",
                   "level1") {
    standIns = [this](Harness& g) {
      g.rt.registerModule("assets/levels/level1/rm_parkinglot/mod_parkinglot", "rm_parkinglot",
                          [this](rt::Runtime&) {
                            auto room = std::make_shared<CarParkPuzzles>(h->game.ctx(), steps);
                            puzzles = room;
                            return room->buildTable();
                          });
    };
  }
  void SetUp() override { start(true); }

  // A fresh profile, or the one the data folder holds; `before` runs once the level has
  // loaded and the car park is on screen.
  void start(bool fresh, bool wide = false) {
    puzzles.reset();
    if (fresh) dir = std::make_unique<TempDir>();
    wideDisplay = wide;
    launch(fresh);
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

  std::shared_ptr<CarParkPuzzles> puzzles;
  Strings steps;  // the room's steps the puzzles called, in order
};

}  // namespace qv::test
