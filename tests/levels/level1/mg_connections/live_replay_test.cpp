// Played live, saved and loaded in a fresh game: the game shows its board, its win layer, the
// inventory and the saved progress as the progress replay and its drawing rebuild them.
#include <algorithm>

#include "connections_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// A note once shown keeps the note service's hover cursor on it; it is closed, without input,
// on both sides, and the cursor it would show over nothing is no part of the board.
Strings withoutNotes(Strings lines) {
  std::erase_if(lines,
                [](const std::string& l) { return l.rfind("obj_connections_note_", 0) == 0; });
  return lines;
}

TEST_F(ConnectionsTest, TheBoardAsPlayedIsTheBoardAsReplayed) {
  struct Case {
    const char* what;
    std::function<void(ConnectionsTest&)> play;
  };
  const Case cases[] = {
      {"won by play",
       [](ConnectionsTest& t) {
         for (int s = 1; s <= 3; ++s)
           t.solve(s, s == 1 ? std::vector<std::vector<int>>{{3, 1, 2}, {1, 3, 2}, {2, 1}}
                             : std::vector<std::vector<int>>{});
       }},
      {"won by a skip from board 2",
       [](ConnectionsTest& t) {
         t.solve(1);
         t.dropInSlot(5, 1, 1);
         t.run("mg_connections.Skip()");
         t.tick(12);
       }},
      {"board 2 left unfinished",
       [](ConnectionsTest& t) {
         t.solve(1);
         t.dropInSlot(5, 1, 2);
         t.dropInSlot(4, 2, 1);
       }},
      {"the password note taken",
       [](ConnectionsTest& t) {
         t.run("mg_connections.Skip()");
         t.tick(12);
         t.run("mg_connections.get_notewithpassword()");
         t.tick(0.7);
         t.run("mg_connections.get_notewithpassword()");
         t.tick(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    run("cmn.HideNote()");
    tick(0.5);
    c.play(*this);
    ASSERT_EQ(onScreen(), "mg_connections");
    ASSERT_FALSE(h->locked());
    const Strings live = withoutNotes(levelState(*h, "mg_connections", {}));
    ASSERT_TRUE(std::any_of(live.begin(), live.end(), [](const std::string& l) {
      return l.rfind("obj_connections_stage_2_pic_5 ", 0) == 0;
    })) << "the cards are compared";
    reload();
    enter();
    EXPECT_EQ(differences(live, withoutNotes(levelState(*h, "mg_connections", {}))), Strings{});
  }
}

}  // namespace
}  // namespace qv::test
