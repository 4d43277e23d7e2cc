// Gate lists and the gate glow.
#include "port_fixture.h"
#include "runtime/random.h"

namespace qv::test {
namespace {

// Adds gates with hover handlers to the launched game, and short checks for their hover, glow and
// opacity.
class PortGates : public PortTest {
 protected:
  // A room's gate and its highlight, both with hover handlers as the layout binds them.
  void gate(const std::string& gateName) {
    // Gate and highlight are two objects whose names differ only by "_focus". The gate lists name
    // the "_focus" one, so both must exist for a row to have something to light and a gate to
    // strip of its hover.
    for (const std::string& name : {gateName, gateName + "_focus"}) {
      object(name);
      scene().setProp(name, "opacity", 0);
      scene().setHandler(name, pf::PointerEvent::Enter, "common_impl.GateMouseEnter()");
      scene().setHandler(name, pf::PointerEvent::Leave, "common_impl.GateMouseLeave()");
    }
  }
  // True while either handler is left, so an expected false demands that both the enter and the
  // leave are gone.
  bool hovers(const std::string& name) {
    return pf::isHandler(scene().handler(name, pf::PointerEvent::Enter)) ||
           pf::isHandler(scene().handler(name, pf::PointerEvent::Leave));
  }
  // Tells whether an opacity animation is running, whatever its value at that moment; a fade that
  // has finished counts as not pulsing.
  bool pulsing(const std::string& focus) { return h.pf.anim.running(focus, pf::Channel::Opacity); }
  double opacity(const std::string& name) { return props(name).opacity; }
  // Every pulse period d is 1.5 + 0.5.
  void fixedPeriods() {
    // Has to be installed before a gate is lit, since draws made earlier come from the runtime's
    // previous source.
    auto random = std::make_shared<rt::ScriptedRandom>();
    for (int i = 0; i < 8; ++i) random->queueUnit(0.5);
    h.rt.setRandom(random);
  }
};

TEST_F(PortGates, ListByTheCurrentTracksChapter) {
  EXPECT_TRUE(port("GetCurListGates").isNil()) << "no current track";
  // Names without a list of their own, here "level", "menu" and the empty one, fall back to list
  // 1.
  const std::pair<const char*, int> cases[] = {{"level", 1},  {"level1", 1}, {"level2", 2},
                                               {"level3", 3}, {"level4", 4}, {"menu", 1},
                                               {"", 1}};
  for (const auto& [chapter, list] : cases) {
    SCOPED_TRACE(chapter);
    // Chapter "level4" is stored under the "ext" track and the others under "std", so the lookup
    // must follow the current track and not a fixed one.
    track(list == 4 ? "ext" : "std", chapter);
    EXPECT_EQ(port("GetCurListGates"), field("list_gates_" + std::to_string(list)));
  }
}

// A row's focus object must be a gate of its own room, or the glow lights nothing.
TEST_F(PortGates, EveryRowNamesAGateOfItsRoom) {
  for (int n = 1; n <= 4; ++n) {
    auto list = field("list_gates_" + std::to_string(n)).table();
    ASSERT_TRUE(list);
    // Without a lower bound, an empty list would pass the row checks below unseen.
    EXPECT_GE(list->length(), 15u);
    for (const auto& row : list->list()) {
      const std::string room = row.get(1).toString(), focus = row.get(2).toString();
      // Takes what follows the first underscore: "rm_alley" gives "alley", so its focus object
      // must start with "grm_alley_".
      const std::string stem = room.substr(room.find('_') + 1);
      SCOPED_TRACE(focus);
      EXPECT_EQ(focus.rfind("grm_" + stem + "_", 0), 0u);
      EXPECT_EQ(focus.substr(focus.size() - 6), "_focus");
      const rt::Value lit = row.get(3);
      EXPECT_TRUE(lit == rt::Value(0) || lit == rt::Value(1));
      // Rows for places that don't start with "rm_" may not be lit from the start; rows of rooms
      // may hold 0 or 1.
      if (room.rfind("rm_", 0) != 0) {
        EXPECT_EQ(lit, rt::Value(0)) << "scene exits start unlit";
      }
    }
  }
}

TEST_F(PortGates, EnteringARoomLightsItsLitGatesAndDropsHover) {
  fixedPeriods();
  track("std", "level1");
  gate("grm_alley_parkinglot");
  gate("grm_parkinglot_alley");
  gate("grm_parkinglot_arthursstudy");
  // Starts the highlight hidden and inactive, so the checks below prove that lighting a gate also
  // makes it visible and active.
  scene().set("grm_alley_parkinglot_focus", rt::Table{{"visible", false}, {"active", false}});

  port("GrmLightOn", {"rm_alley"});
  EXPECT_TRUE(pulsing("grm_alley_parkinglot_focus"));
  EXPECT_TRUE(props("grm_alley_parkinglot_focus").visible);
  EXPECT_TRUE(props("grm_alley_parkinglot_focus").active);
  EXPECT_FALSE(hovers("grm_alley_parkinglot_focus"));
  EXPECT_FALSE(hovers("grm_alley_parkinglot"));
  EXPECT_TRUE(hovers("grm_parkinglot_alley")) << "another room's gates are left alone";

  // In this room no row is lit yet. The gates lose their hover all the same, while no glow starts:
  // hover goes with the room, the glow with the third field of the row.
  port("GrmLightOn", {"rm_parkinglot"});
  EXPECT_FALSE(hovers("grm_parkinglot_alley"));
  EXPECT_FALSE(hovers("grm_parkinglot_arthursstudy"));
  EXPECT_FALSE(pulsing("grm_parkinglot_alley_focus"));
  EXPECT_FALSE(pulsing("grm_parkinglot_arthursstudy_focus"));
}

TEST_F(PortGates, PulseShape) {
  fixedPeriods();  // d = 2: 0 -> 1 at 1 s, 1 until 2 s, 0 at 3 s, 0 until 3.6 s, again
  track("std", "level1");
  gate("grm_alley_parkinglot");
  port("GrmLightOn", {"rm_alley"});
  // Each pair is a step and the opacity after it. The steps add up to 0.5, 1, 2, 2.5, 3, 3.6, 4.1
  // and 4.6 s. One cycle lasts 3.6 s, so 4.1 s is 0.5 s into the second and shows 0.5 again.
  const std::pair<double, double> samples[] = {{0.5, 0.5}, {0.5, 1}, {1, 1},     {0.5, 0.5},
                                               {0.5, 0},   {0.6, 0}, {0.5, 0.5}, {0.5, 1}};
  for (const auto& [dt, expected] : samples) {
    h.tick(dt);
    EXPECT_NEAR(opacity("grm_alley_parkinglot_focus"), expected, 1e-6);
  }
}

TEST_F(PortGates, OpeningAWayLightsItsGateOnceAndOnEveryEntry) {
  fixedPeriods();
  track("std", "level1");
  gate("grm_parkinglot_alley");
  port("GrmLightOn", {"rm_parkinglot"});
  EXPECT_FALSE(pulsing("grm_parkinglot_alley_focus"));

  EXPECT_TRUE(hovers("grm_parkinglot_alley_focus")) << "an unlit gate keeps its highlight";
  // Does two things: starts the glow at once and marks the row as lit, which the second entry
  // below relies on.
  port("GrmEventLightOn", {"grm_parkinglot_alley_focus"});
  EXPECT_TRUE(pulsing("grm_parkinglot_alley_focus"));
  EXPECT_FALSE(hovers("grm_parkinglot_alley_focus")) << "a leave would fade the glow out";
  h.tick(1);
  EXPECT_NEAR(opacity("grm_parkinglot_alley_focus"), 1, 1e-6);
  port("GrmEventLightOn", {"grm_parkinglot_alley_focus"});  // already lit: not restarted
  EXPECT_NEAR(opacity("grm_parkinglot_alley_focus"), 1, 1e-6);
  // This tells a running pulse from a restarted one. The glow is now 2.5 s old and half way down,
  // at 0.5; had the second call restarted it at 1 s, it would be 1.5 s old and still at 1.
  h.tick(1.5);
  EXPECT_NEAR(opacity("grm_parkinglot_alley_focus"), 0.5, 1e-6);

  // Stopping the animation by hand stands for leaving. The row stays lit, so the next entry starts
  // the glow again.
  h.pf.anim.stop("grm_parkinglot_alley_focus", pf::Channel::Opacity);  // the room was left
  port("GrmLightOn", {"rm_parkinglot"});
  EXPECT_TRUE(pulsing("grm_parkinglot_alley_focus"));
}

TEST_F(PortGates, SwitchingAGlowOffFadesItAndUnlightsTheRow) {
  fixedPeriods();
  track("std", "level1");
  gate("grm_alley_parkinglot");
  port("GrmLightOn", {"rm_alley"});
  h.tick(0.5);
  // The fade starts from the present opacity, with no jump: 0.5 at the call, 0.25 after 0.05 s and
  // 0 once 0.1 s is over.
  port("GrmEventLightOff", {"grm_alley_parkinglot_focus"});
  EXPECT_NEAR(opacity("grm_alley_parkinglot_focus"), 0.5, 1e-6);
  h.tick(0.05);
  EXPECT_NEAR(opacity("grm_alley_parkinglot_focus"), 0.25, 1e-6);
  h.tick(0.06);
  EXPECT_EQ(opacity("grm_alley_parkinglot_focus"), 0);
  EXPECT_FALSE(pulsing("grm_alley_parkinglot_focus"));
  // Entering again must not bring the glow back, because the row was unlit along with the fade.
  port("GrmLightOn", {"rm_alley"});
  EXPECT_FALSE(pulsing("grm_alley_parkinglot_focus"));
  EXPECT_EQ(field("list_gates_1").get(8).get(3), rt::Value(0));
}

// The gate exists with its handlers, so only the missing track can be why nothing happens. Both
// calls must return without a list, and the hover handlers stay as well.
TEST_F(PortGates, NothingWithoutACurrentTrack) {
  gate("grm_alley_parkinglot");
  port("GrmLightOn", {"rm_alley"});
  port("GrmEventLightOn", {"grm_alley_parkinglot_focus"});
  EXPECT_FALSE(pulsing("grm_alley_parkinglot_focus"));
  EXPECT_TRUE(hovers("grm_alley_parkinglot"));
}

}  // namespace
}  // namespace qv::test
