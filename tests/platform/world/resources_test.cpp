// Resource stand-ins: what a video or frame animation given its resource at run time plays.
#include "platform/headless/resources.h"
#include "world_fixture.h"

namespace qv::pf::headless::test {
namespace {

class ResourcesTest : public World {
 public:
  ResourcesTest() {
    video.setResources(&resources);
    anim.setResources(&resources);
  }
  HeadlessResources resources{assets, log};
};

TEST_F(ResourcesTest, AVideoPlaysItsOwnLengthElseItsResourcesElseOneSecond) {
  writeAsset("assets/vid/long.json", R"({"length": 3})");
  struct Case {
    const char* name;
    const char* resource;
    double own;
    const char* fired;
  };
  const Case cases[] = {{"the stand-in's length", "assets/vid/long", 0, "v@3"},
                        {"its own length first", "assets/vid/long", 2, "v@2"},
                        {"no stand-in", "assets/vid/none", 0, "v@1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    const double start = clock.now();
    make("vid_v", ObjKind::Video);
    scene.set("vid_v", *rt::newTable({{"resource", c.resource}, {"video_length", c.own}}));
    video.play("vid_v", note("v"));
    // Outlasts the longest case, 3 seconds, so each video has ended by the check.
    clock.advance(4);
    ASSERT_EQ(fired.size(), 1u);
    // The clock runs on across cases, so the start is subtracted: the second case starts at 4,
    // fires at 6 and gives 2.
    const double at = std::stod(fired[0].substr(2)) - start;
    EXPECT_EQ("v@" + rt::formatNumber(at), c.fired);
    scene.remove("vid_v");
  }
}

TEST_F(ResourcesTest, AFrameAnimationPlaysTheSequenceItsResourceLists) {
  // 50 frames at 25 per second last 2 seconds, and the zero-based last frame is 49.
  writeAsset("assets/anm/waiting.json", R"({"sequences": {"DoAnim": [50, 25]}})");
  make("cs_waiting", ObjKind::FrameAnim);
  scene.setProp("cs_waiting", "resource", Value("assets/anm/waiting"));
  anim.playSequence("cs_waiting", "DoAnim", note("end"));
  clock.advance(1.99);
  EXPECT_TRUE(fired.empty());
  clock.advance(0.01);
  EXPECT_EQ(fired, (Strings{"end@2"}));
  EXPECT_EQ(scene.get("cs_waiting")->frame, 49);
}

TEST_F(ResourcesTest, ADamagedStandInIsReportedAndIgnored) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {{"[1]", "not a JSON object"},
                        {R"({"length": -1})", "\"length\" must be a positive number"},
                        {R"({"frames": 3})", "unknown field \"frames\""},
                        {R"({"sequences": {"DoAnim": 0}})", "needs \"frames\""}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh name per case keeps an earlier remembered failure from answering for this one.
    const std::string resource = "assets/bad/r" + std::to_string(++n);
    writeAsset(resource + ".json", c.text);
    EXPECT_EQ(resources.find(resource), nullptr);
    EXPECT_EQ(logged(c.problem), 1u);
    // The failure is remembered: asking again still gives null but logs no second line.
    EXPECT_EQ(resources.find(resource), nullptr);
    EXPECT_EQ(logged(c.problem), 1u) << "read once";
  }
}

}  // namespace
}  // namespace qv::pf::headless::test
