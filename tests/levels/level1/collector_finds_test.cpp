// The collector's finds of chapter 1's rooms: every morph object, eye and figurine the map counts
// is in its room and is taken by a press at its centre, as a person takes it, and the map's mark
// of a room goes with its last find; the standard edition clears them all at the chapter's start
// without a word.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/harness.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

// Every room is open and past its opening once the showroom's sand man has gone.
constexpr const char* kAllRoomsOpen = "use_powernecklace";

struct RoomFinds {
  const char* room;
  int number;    // the room's morph and eye
  int figurine;  // 0 for none
};

// The map's counts per room: a morph and an eye each, a figurine beside them in three.
const RoomFinds kRooms[] = {
    {"rm_parkinglot", 1, 1},  {"rm_arthursstudy", 2, 2}, {"rm_alley", 3, 0},
    {"rm_neargallery", 4, 3}, {"rm_subway", 5, 0},       {"rm_guardsroom", 6, 0},
    {"rm_showroom", 7, 0},
};

HarnessOptions onProfileIn(const TempDir& dir, bool collectors) {
  HarnessOptions o;
  o.data_dir = dir.path();
  o.build.collectors = collectors;
  return o;
}

// `played` saved and let go, and a new game on its profile, settled in the room it resumes in.
std::unique_ptr<Harness> resumed(const TempDir& dir, std::unique_ptr<Harness> played,
                                 bool collectors) {
  played->pf.profiles.saveAll();
  played.reset();
  auto h = std::make_unique<Harness>(onProfileIn(dir, collectors));
  h->startLevel("level1", "tester", false);
  h->runUntilIdle();
  return h;
}

std::unique_ptr<Harness> allRoomsOpen(const TempDir& dir, bool collectors) {
  auto first = std::make_unique<Harness>(onProfileIn(dir, collectors));
  first->startLevel("level1");
  markListedThrough(*first, kAllRoomsOpen);
  return resumed(dir, std::move(first), collectors);
}

std::vector<std::string> objectsOf(const RoomFinds& r) {
  const std::string n = std::to_string(r.number);
  std::vector<std::string> out = {"obj_bonus_" + n, "spr_col_eye_" + n};
  if (r.figurine) out.push_back("spr_col_figurine_" + std::to_string(r.figurine));
  return out;
}

// The count a strip panel shows beside the title `title`, "" when no panel holds it.
std::string announcedCount(Harness& h, const std::string& title) {
  for (int i = 1; i <= 3; ++i) {
    const std::string panel = "txt_int_achiev_" + std::to_string(i);
    if (h.pf.scene.getProp(panel, "text") == rt::Value(title))
      return h.pf.scene.getProp(panel + "_collectable", "text").toString();
  }
  return "";
}

TEST(CollectorFinds, APressAtEachCentreTakesItAndCountsIt) {
  TempDir dir;
  auto h = allRoomsOpen(dir, true);
  long long morphs = 0, eyes = 0;
  std::size_t figurines = 0;
  for (const auto& r : kRooms) {
    SCOPED_TRACE(r.room);
    h->run(std::string("cmn.GotoRoom('") + r.room + "')");
    ASSERT_EQ(h->runUntilIdle(), "");
    for (const auto& object : objectsOf(r)) {
      SCOPED_TRACE(object);
      ASSERT_TRUE(h->hp.scene().exists(object));
      ASSERT_TRUE(h->hp.pointer().click(object));
      // The strip announces a figurine, with the number found so far of the room's twelve,
      // while its panel is out.
      if (object.starts_with("spr_col_figurine_")) {
        h->tick(2);
        EXPECT_EQ(announcedCount(*h, "ce_col_" + std::to_string(r.figurine)),
                  std::to_string(figurines + 1) + "/12");
      }
      ASSERT_EQ(h->runUntilIdle(), "");
      EXPECT_FALSE(h->hp.scene().exists(object)) << "taken and gone";
    }
    auto record = savedState(h->game.ctx());
    EXPECT_EQ(bonusFinds(record, 1)->get(r.number).num(0), 1);
    EXPECT_EQ(bonusFinds(record, 2)->get(r.number).num(0), 1);
    EXPECT_EQ(bonusCounter(record, "bonus_count", 1), ++morphs);
    EXPECT_EQ(bonusCounter(record, "bonus_count", 2), ++eyes);
    if (r.figurine) ++figurines;
    EXPECT_EQ(collectablesFound(record), figurines);
  }
  // The collectables room, entered as the strip's panel leads there, shows the three as found.
  h->run("int_achiev.GotoCollectable()");
  ASSERT_EQ(h->runUntilIdle(), "");
  std::vector<double> shown;
  if (auto state = h->rt.global("rm_collectable").get("rm_collectable_state").table())
    for (const rt::Value& v : state->list()) shown.push_back(v.num(0));
  EXPECT_EQ(shown, (std::vector<double>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Found ones stay found: a new game on the profile leaves them out of every room.
  auto again = resumed(dir, std::move(h), true);
  for (const auto& r : kRooms) {
    again->run(std::string("cmn.GotoRoom('") + r.room + "')");
    again->runUntilIdle();
    for (const auto& object : objectsOf(r))
      EXPECT_FALSE(again->hp.scene().exists(object)) << object;
  }
}

// The map's collectables mark of a room, as the map shows it when opened from its button.
double collectablesMark(Harness& h, const std::string& room) {
  EXPECT_TRUE(h.hp.pointer().click("obj_int_button_map"));
  h.tick(0.35);
  const double mark = h.props("spr_int_map_" + room + "_collect").opacity;
  EXPECT_TRUE(h.hp.pointer().click("obj_int_map_impl_close"));
  h.tick(0.35);
  return mark;
}

// A room's mark stays while a find lies there and goes with its last one, also in a new game on
// the saved profile; the other rooms keep theirs.
TEST(CollectorFinds, TheMapsMarkOfARoomGoesWithItsLastFind) {
  TempDir dir;
  auto h = allRoomsOpen(dir, true);
  h->pf.profiles.record()->set("gamemode", 0);
  const RoomFinds& carPark = kRooms[0];
  h->run(std::string("cmn.GotoRoom('") + carPark.room + "')");
  ASSERT_EQ(h->runUntilIdle(), "");
  for (const auto& object : objectsOf(carPark)) {
    SCOPED_TRACE(object);
    EXPECT_EQ(collectablesMark(*h, carPark.room), 1);
    ASSERT_TRUE(h->hp.pointer().click(object));
    ASSERT_EQ(h->runUntilIdle(), "");
  }
  EXPECT_EQ(collectablesMark(*h, carPark.room), 0);
  EXPECT_EQ(collectablesMark(*h, "rm_alley"), 1);
  auto again = resumed(dir, std::move(h), true);
  EXPECT_EQ(collectablesMark(*again, carPark.room), 0);
  EXPECT_EQ(collectablesMark(*again, "rm_alley"), 1);
}

TEST(CollectorFinds, TheStandardEditionHasNoneAndSaysNothingOfThem) {
  TempDir dir;
  auto h = allRoomsOpen(dir, false);
  for (const auto& r : kRooms) {
    h->run(std::string("cmn.GotoRoom('") + r.room + "')");
    h->runUntilIdle();
    for (const auto& object : objectsOf(r)) {
      EXPECT_FALSE(h->hp.scene().exists(object)) << object;
      EXPECT_FALSE(h->logged("no object '" + object + "'")) << object;
    }
  }
}

}  // namespace
}  // namespace qv::test
