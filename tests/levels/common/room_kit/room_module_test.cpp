#include <memory>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "support/harness.h"
#include "yard_fixture.h"

namespace qv::test {
namespace {

// A room that writes none of its hooks: the frame's defaults carry it through a switch.
class BareRoom : public kit::RoomModule {
 public:
  BareRoom(Context& ctx, std::string name) : RoomModule(ctx, std::move(name)) {}
};

void registerBareLevel(Harness& h) {
  for (const char* room : {"rm_porch", "rm_hall"}) {
    const std::string name = room;
    h.rt.registerModule("assets/levels/level8/" + name + "/mod_" + name.substr(3), name,
                        [&h, name](rt::Runtime&) {
                          return std::make_shared<BareRoom>(h.game.ctx(), name)->buildTable();
                        });
  }
  Harness* hp = &h;
  h.module("assets/levels/level8/mod_level8", "level8", [hp](rt::Table& t) {
    t.set("Start", rt::fn("level8.Start", [hp](const rt::Args& a) {
            auto game = hp->rt.global("game").table();
            game->set("room_names", rt::newList({"rm_porch", "rm_hall"}));
            game->set("progress_names", rt::newTable());
            game->set("relations", rt::newTable());
            for (const char* room : {"rm_porch", "rm_hall"})
              hp->pf.scene.create(room, pf::ObjKind::Group, pf::roots::kRoomsHub);
            hp->rt.call("common", "LevelLoad", {"level8", "std", "rm_porch", rt::arg(a, 0)});
            return rt::Value();
          }));
  });
}

TEST(RoomModuleTest, ARoomWithNoHooksEntersAndLeaves) {
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  Harness h(o);
  registerBareLevel(h);
  h.startLevel("level8");
  h.tick(2);
  EXPECT_EQ(h.run("room.GetCurrent()"), rt::Value("rm_porch"));

  h.run("cmn.GotoRoom('rm_hall')");
  h.tick(2);
  EXPECT_EQ(h.run("room.GetCurrent()"), rt::Value("rm_hall"));
  EXPECT_TRUE(h.props("rm_hall").input);
  EXPECT_EQ(h.pf.scene.parent("rm_porch"), pf::roots::kRoomsHub);
  EXPECT_FALSE(h.logged("required function missing"));
  EXPECT_FALSE(h.locked());
}

// The yard's room stands on the frame: its zone's hook table is made in its Init, and a hook set
// through the frame does nothing once the room module that set it is gone.
TEST_F(YardTest, AZoneHookOfARoomThatIsGoneDoesNothing) {
  auto shed = h->rt.global("zz_yard_shed").table();
  ASSERT_TRUE(shed);
  int calls = 0;
  {
    struct Setter : kit::RoomModule {
      Setter(Context& ctx, int& calls) : RoomModule(ctx, "rm_setter"), calls_(calls) {}
      void init() override {
        zone("zz_setter").on(hook::kOpen, [this] { ++calls_; });
      }
      int& calls_;
    };
    h->rt.registerModule("assets/levels/level7/rm_setter/mod_setter", "rm_setter",
                         [this, &calls](rt::Runtime&) {
                           return std::make_shared<Setter>(h->game.ctx(), calls)->buildTable();
                         });
    h->pf.level.loadModule("assets/levels/level7/rm_setter/mod_setter");
    h->rt.call("rm_setter", "Init");
    h->rt.call("zz_setter", "Open");
    EXPECT_EQ(calls, 1);
  }
  // Loaded again, the module's first object is gone while the zone still holds its hook.
  const rt::Value first = h->rt.global("zz_setter").get("Open");
  h->pf.level.loadModule("assets/levels/level7/rm_setter/mod_setter");
  h->rt.runHandler(first);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace qv::test
