// A task scene of the fixture played with the find service: its finds are recorded in the
// scene's entry, and after the level is loaded again the progress replay has the scene rebuilt
// from them before it opens.
#include <nlohmann/json.hpp>

#include "platform/headless/layout.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using nlohmann::json;

// Each name yields two scene objects, the cup and its "_shadow", so the layout built in Init holds
// six sprites.
const char* const kCups[] = {"spr_desk_cup1", "spr_desk_cup2", "spr_desk_cup3"};

class HoRebuild : public RoomsTest {
 protected:
  HoRebuild() {
    // ho_desk as a task scene: three cups of one task, each with its shadow.
    h.module("assets/levels/level9/ho_desk/mod_desk", "ho_desk", [this](rt::Table& t) {
      t.set("Init", rt::fn("ho_desk.Init", [this](const rt::Args&) {
              json objects = json::array();
              for (const char* cup : kCups)
                for (const std::string& name : {std::string(cup), std::string(cup) + "_shadow"})
                  objects.push_back(
                      {{"name", name},
                       {"kind", "sprite"},
                       {"props", {{"x", 400}, {"y", 400}, {"width", 40}, {"height", 40}}}});
              const json doc = {{"root", "ho_desk"},
                                {"kind", "group"},
                                {"parent", "rooms_hub"},
                                {"objects", objects}};
              pf::headless::loadLayoutText(scene(), doc.dump(), "ho_desk", h.pf.log);
              h.rt.call("room", "Define", {"ho_desk"});
              // The handler rebuilds only when win_desk has already been started; on a first visit
              // there are no finds to replay. It notes every run before that check, so the test
              // can count runs whatever the entry holds.
              h.rt.call("cmn", "AddSubscriber",
                        {"win_desk",
                         rt::fn("rebuild",
                                [this](const rt::Args&) {
                                  note("rebuild");
                                  if (h.rt.call("cmn", "IsEventStart", {"win_desk"}).truthy())
                                    h.rt.call("common_impl", "ProcessHoStart", {"desk", true});
                                  return rt::Value();
                                }),
                         "ho_desk"});
              return rt::Value();
            }));
      t.set("PreOpen", rt::fn("ho_desk.PreOpen", [this](const rt::Args&) {
              // InitHo is kept to an event that has not started. On the second visit the entry
              // already lists two finds, and initialising it again would put them at risk; the
              // last expectation of the test watches for this.
              if (!h.rt.call("cmn", "IsEventStart", {"win_desk"}).truthy())
                h.rt.call("cmn", "InitHo", {"desk"});
              return rt::Value();
            }));
    });
  }
  void go(const char* room) {
    run(std::string("cmn.GotoRoom('") + room + "')");
    tick(1.5);
  }
  // Looks the list up in the record on each call, so it reflects the entry as it is now, also
  // after the level switch. The test asserts isTable() before it dereferences table().
  rt::Value found() {
    return rt::getPath(rt::Value(record()), {"progress", "std", "win_desk", "found"});
  }
};

TEST_F(HoRebuild, FoundObjectsAreGoneAfterTheLevelIsLoadedAgain) {
  go("ho_desk");
  run("cmn.HoTaskFind('spr_desk_cup1', 'cup')");
  run("cmn.HoTaskFind('spr_desk_cup3', 'cup', 1)");
  ASSERT_TRUE(found().isTable());
  EXPECT_EQ(found().table()->length(), 2u);
  // Lists count from 1, so index 2 is the second find, cup3.
  EXPECT_EQ(rt::getPath(found(), {2, "object"}), rt::Value("spr_desk_cup3"));
  EXPECT_EQ(scene().parent("obj_desk_cup3_name"), pf::roots::kTransporter);
  go("rm_hall");

  run("common.LevelSwitch('level9')");
  tick(0.5);
  // Drops what was noted so far, so the count of "rebuild" below covers only the entry into
  // ho_desk after the level switch.
  take();
  go("ho_desk");
  EXPECT_EQ(takeOnly("rebuild").size(), 1u);
  EXPECT_FALSE(scene().exists("spr_desk_cup1"));
  EXPECT_FALSE(scene().exists("spr_desk_cup1_shadow"));
  EXPECT_FALSE(scene().exists("spr_desk_cup3"));
  // cup2 was not found, so it and its shadow must survive: the rebuild may take away only what the
  // entry lists.
  EXPECT_TRUE(scene().exists("spr_desk_cup2"));
  EXPECT_TRUE(scene().exists("spr_desk_cup2_shadow"));
  EXPECT_EQ(found().table()->length(), 2u) << "the entry was not started over";
}

}  // namespace
}  // namespace qv::test
