// Isaac's room as the tests of its two scenes enter them: a small stand-in holding a scene's gate,
// whose opening releases the lock a scene's win holds into it, on a chapter 2 profile kept in a
// folder.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/layout.h"
#include "shared/saved_state.h"
#include "support/harness.h"
#include "support/room_play.h"

namespace qv::test {

// A new harness on the profile in `dir`, chapter 2 started with `layout` as Isaac's room.
inline void launchWithIsaacsRoom(std::unique_ptr<Harness>& h, const TempDir& dir, bool fresh,
                                 const char* layout) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir.path();
  h = std::make_unique<Harness>(o);
  Harness* hp = h.get();
  h->module("assets/levels/level2/rm_isaacsroom/mod_isaacsroom", "rm_isaacsroom",
            [hp, layout](rt::Table& t) {
              t.set("Init", rt::fn("test.isaacsroom.Init", [hp, layout](const rt::Args&) {
                      pf::headless::loadLayoutText(hp->hp.scene(), layout, "rm_isaacsroom",
                                                   hp->pf.log);
                      return rt::Value();
                    }));
              t.set("Open", rt::fn("test.isaacsroom.Open", [hp](const rt::Args&) {
                      hp->run("cmn.Lock(0)");
                      return rt::Value();
                    }));
            });
  h->startLevel("level2", "tester", fresh);
  settle(*h);
}

// The profile saved and played again from its save, as a returning player's is.
inline void relaunchWithIsaacsRoom(std::unique_ptr<Harness>& h, const TempDir& dir,
                                   const char* layout) {
  h->pf.profiles.saveAll();
  launchWithIsaacsRoom(h, dir, false, layout);
}

// A fresh chapter 2 profile, its start room's story done, resumed in Isaac's room.
inline void resumeInIsaacsRoom(std::unique_ptr<Harness>& h, const TempDir& dir,
                               const char* layout) {
  launchWithIsaacsRoom(h, dir, true, layout);
  for (const char* e : {"beg_level2", "win_helping", "opn_subway2aftermg"})
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", "rm_isaacsroom");
  relaunchWithIsaacsRoom(h, dir, layout);
}

}  // namespace qv::test
