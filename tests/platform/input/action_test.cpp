// The action of a console line: what a transcript writes of an action reads back as the same
// action, so a replay does what the play did; the words a line is read from are the console's.
#include <gtest/gtest.h>

#include <string>

#include "platform/action.h"

namespace qv::pf {
namespace {

struct RoundTrip {
  Action action;
  const char* line;
};

TEST(Action, EachLineReadsBackAsTheActionThatWroteIt) {
  const RoundTrip cases[] = {
      {act::click("obj_cellar_door"), "click obj_cellar_door"},
      {act::drag("inv_key", "obj_cellar_use_key"), "drag inv_key obj_cellar_use_key"},
      {act::press({10, 20}), "press 10 20"},
      {act::press({512.5, -3.25}, "gzz_cellar_chest"), "press 512.5 -3.25 gzz_cellar_chest"},
      {act::move({0.1, 767}), "move 0.1 767"},
      {act::release(), "release"},
      {act::tick(0.1), "tick 0.1"},
      {act::tick(3600), "tick 3600"},
      {act::key(72), "key 72"},
      {act::type("ANNA  B "), "type ANNA  B "},
      {Action{.kind = Action::Kind::Relaunch}, "relaunch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.action.line(), c.line);
    std::string why;
    const auto read = parseAction(c.line, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, c.action);
  }
}

// Spaces between the words are the console's, not the action's; typed text keeps its own.
TEST(Action, WordsAreReadAsTheConsoleSplitsThem) {
  std::string why;
  EXPECT_EQ(parseAction("  drag\tinv_key   obj_x ", why), act::drag("inv_key", "obj_x"));
  EXPECT_EQ(parseAction("type   a b", why), act::type("a b"));
  EXPECT_EQ(parseAction("call cmn.Start()", why), std::nullopt);
  EXPECT_EQ(why, "no action: call cmn.Start()");
  EXPECT_EQ(parseAction("click a b", why), std::nullopt);
  EXPECT_EQ(why, "usage: click OBJECT");
}

// A drag's moves: evenly along the way, the last exactly at the drop, never none.
TEST(Action, ADragPathEndsAtItsDrop) {
  EXPECT_EQ(dragPath({0, 0}, {10, 20}, 4),
            (std::vector<Vec2>{{2.5, 5}, {5, 10}, {7.5, 15}, {10, 20}}));
  EXPECT_EQ(dragPath({1, 1}, {0.3, 0.7}, 0), (std::vector<Vec2>{{0.3, 0.7}}));
}

}  // namespace
}  // namespace qv::pf
