// Played live, saved and loaded in a fresh game: the scene halfway through its first stage on
// another screen, and at its doors with one opened, are what the progress replay and the scene
// rebuild.
#include <algorithm>

#include "doors_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

// Left out: the gate highlights, which blink on one-shot timers of their own, restarted at
// every entry; from the door stage on the strip's pictures, which the hidden strip keeps from
// being seen or pressed, nor the symbols' task pictures: the panel deleted each as its symbol was
// found, a level load makes them again in the scene's hidden holder, and no stage shows them.
Strings steady(Harness& h) {
  const bool stripHidden = h.props(kStrip).opacity == 0 && !h.props(kStrip).input;
  Strings out = levelState(h, kScene, {});
  std::erase_if(out, [stripHidden](const std::string& line) {
    return line.find("_focus ") != line.npos ||
           (stripHidden && (line.find(std::string(" parent=") + kStrip + " ") != line.npos ||
                            line.find("_task_img") != line.npos));
  });
  return out;
}

TEST_F(DoorsTest, TheSceneAsPlayedIsTheSceneAsRebuilt) {
  struct Case {
    const char* what;
    bool toTheDoors;
  };
  for (const Case& c : {Case{"stage 1 on screen 3", false}, Case{"the doors, one open", true}}) {
    SCOPED_TRACE(c.what);
    start();
    toTheSearch();
    if (c.toTheDoors) {
      findStage(1);
      findStage(2);
      click("obj_doors_door2");
    } else {
      for (const char* o : {"spr_doors_symbol21", "obj_doors_gate_2", "spr_doors_symbol12"})
        click(o);
    }
    EXPECT_EQ(rebuiltDifferences(
                  h, steady, [this] { reload(); }, kStrip),
              Strings{});
  }
}

}  // namespace
}  // namespace qv::test
