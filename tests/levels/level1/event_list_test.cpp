// The chapter's event list against the rules every order of play must keep, run on the list the
// set-up writes with whatever hint records the chapter's registered modules declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "event_rules.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/level1_tables.h"
#include "support/chapter_event_list.h"

namespace qv::test {
namespace {

struct EventListTest : ChapterEventListTest {
  EventListTest() : ChapterEventListTest("level1") {}
};

TEST_F(EventListTest, TheAuthoredListPassesWithTheRegisteredModules) {
  expectListPasses(chapter1EventRules(), level1::tables().progressNames.size());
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
}

}  // namespace
}  // namespace qv::test
