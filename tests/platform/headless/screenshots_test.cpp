// The headless screenshot: what it draws of the scene, and its answer to the request.
#include "platform/headless/screenshots.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "support/harness.h"

namespace qv {
namespace {

struct Pixel {
  int r, g, b;
};

// Pixels are four bytes each in rows of 1024, so (805, 600) starts at byte (600 * 1024 + 805) * 4
// = 2460820. There is no bounds check: the caller must stay inside the picture.
Pixel at(const std::vector<unsigned char>& px, int x, int y) {
  const auto* p = &px[(static_cast<std::size_t>(y) * 1024 + x) * 4];
  return {p[0], p[1], p[2]};
}
bool black(Pixel p) {
  return p.r == 0 && p.g == 0 && p.b == 0;
}

TEST(Screenshots, DrawShownObjectsWithTheirOpacityAndThePointer) {
  test::Harness h;
  auto& scene = h.pf.scene;
  for (const char* name : {"spr_shot_shown", "spr_shot_hidden", "spr_shot_clear"}) {
    scene.create(name, pf::ObjKind::Sprite, pf::roots::kApp);
    // Positions are centres, so the shown sprite placed at (100, 100) covers 50 to 150 on both
    // axes, and x = 51 falls on its outline.
    scene.set(name, rt::Table{{"width", 100}, {"height", 100}});
  }
  scene.set("spr_shot_shown", rt::Table{{"x", 100}, {"y", 100}});
  scene.set("spr_shot_hidden", rt::Table{{"x", 300}, {"y", 100}, {"visible", false}});
  scene.set("spr_shot_clear", rt::Table{{"x", 500}, {"y", 100}, {"opacity", 0}});
  h.hp.pointer().move(800, 600);
  const auto px = h.hp.screenshots().draw(1024, 768);
  // Must hold before at() is used, since at() indexes the buffer by this layout.
  ASSERT_EQ(px.size(), 1024u * 768 * 4);
  EXPECT_FALSE(black(at(px, 100, 120)));  // inside the shown sprite
  EXPECT_FALSE(black(at(px, 51, 120)));   // on its outline
  EXPECT_TRUE(black(at(px, 300, 120)));
  EXPECT_TRUE(black(at(px, 500, 120)));
  EXPECT_TRUE(black(at(px, 700, 300)));
  // Five pixels right of the pointer at (800, 600), on an arm of its cross and away from the
  // sprites.
  const Pixel cross = at(px, 805, 600);
  EXPECT_EQ(cross.r, 255);
  EXPECT_EQ(cross.g, 0);
}

TEST(Screenshots, AnswerEachRequestOneStepLaterUnlessToldNotTo) {
  test::Harness h;
  int answers = 0;
  h.pf.bus.subscribe(pf::msg::kScreenshotSaved, rt::Value(rt::fn("saved", [&](const rt::Args&) {
                       ++answers;
                       return rt::Value();
                     })));
  h.pf.bus.send(pf::msg::kScreenshotRequest);
  // The answer must not arrive from within the send itself; the next clock step brings it.
  EXPECT_EQ(answers, 0);
  h.tick(0.01);
  EXPECT_EQ(answers, 1);
  h.hp.screenshots().setAnswering(false);
  h.pf.bus.send(pf::msg::kScreenshotRequest);
  h.tick(1);
  EXPECT_EQ(answers, 1);
  // A request is still counted when it goes unanswered.
  EXPECT_EQ(h.hp.screenshots().requests(), 2);
}

}  // namespace
}  // namespace qv
