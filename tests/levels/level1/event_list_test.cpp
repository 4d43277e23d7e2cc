// The chapter's event list against the rules every order of play must keep, run on the list the
// set-up writes with whatever hint records the chapter's registered modules declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "event_rules.h"
#include "levels/common/room_kit/room_kit.h"
#include "support/event_list_check.h"
#include "support/harness.h"

namespace qv::test {
namespace {

using events::Lists;

TEST(EventListTest, TheAuthoredListPassesWithTheRegisteredModules) {
  Harness h;
  h.game.launch();
  h.pf.profiles.add("tester");
  h.run("common.ProfileSetIos('tester', true)");
  h.run("common.LevelSwitch('level1')");
  h.tick(1.5);
  auto game = h.rt.global("game").table();
  ASSERT_TRUE(game);
  const Lists lists = events::readLists(*game);
  ASSERT_FALSE(lists.names.empty());
  EXPECT_EQ(events::check(lists, events::chapterRooms(h.game.ctx(), *game), chapter1EventRules()),
            std::vector<std::string>{});
  // Each loaded room of the chapter's list is among the declared, so none is read from its hint
  // records alone.
  const auto declared = kit::declaredRooms(h.game.ctx());
  if (auto names = game->get("room_names").table()) {
    for (const rt::Value& name : names->list()) {
      if (!name.isString() || !name.str().starts_with("rm_") || !h.rt.module(name.str())) continue;
      EXPECT_TRUE(std::any_of(declared.begin(), declared.end(), [&name](const auto& room) {
        return room->view().room() == name.str();
      })) << name.str();
    }
  }
  // A flag call on a name without an entry means a name the list lacks.
  EXPECT_EQ(h.countLogged("has no entry in the"), 0u);
}

}  // namespace
}  // namespace qv::test
