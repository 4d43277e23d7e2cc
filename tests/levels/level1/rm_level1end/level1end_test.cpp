// The end room: however it is entered, chapter 2 is asked for afresh and the story track names
// chapter 2's start, and chapter 2 then begins with none of its events done.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/layout.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/harness.h"

namespace qv::test {
namespace {

constexpr const char* kSwitchLine =
    "common.LevelSwitch: after this callback the framework restarts with "
    "common.Start('level2','2');";

// Chapter 2 is not built: a stand-in loads it with one event that an earlier visit had done.
void registerChapter2(Harness& h, std::string& startedWith) {
  Harness* hp = &h;
  h.module("assets/levels/level2/mod_level2", "level2", [hp, &startedWith](rt::Table& t) {
    t.set("Start", rt::fn("level2.Start", [hp, &startedWith](const rt::Args& a) {
            startedWith = rt::arg(a, 0).toString();
            auto game = hp->rt.global("game").table();
            game->set("room_names", rt::newList({"rm_subway2"}));
            game->set("progress_names", rt::newList({"beg_level2", "get_ticket"}));
            game->set("relations", rt::newTable());
            hp->rt.call("common", "LevelLoad", {"level2", "std", "rm_subway2", rt::arg(a, 0)});
            return rt::Value();
          }));
  });
  h.module("assets/levels/level2/rm_subway2/mod_subway2", "rm_subway2", [hp](rt::Table& t) {
    t.set("Init", rt::fn("rm_subway2.Init", [hp](const rt::Args&) {
            pf::headless::loadLayoutText(
                hp->hp.scene(), R"({"root": "rm_subway2", "parent": "rooms_hub", "objects": []})",
                "rm_subway2", hp->pf.log);
            return rt::Value();
          }));
  });
}

rt::TablePtr storyCommon(Harness& h) {
  return trackCommon(progressTrack(h.pf.profiles.record(), "std"));
}

TEST(Level1EndTest, EnteringTheRoomHandsOverToAFreshChapter2) {
  struct Case {
    const char* name;
    bool asResumeRoom;  // the saved profile resumes in the end room, else a room change
  };
  for (const Case c : {Case{"by a room change", false}, Case{"as the resume room", true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::unique_ptr<Harness> h;
    startOnProfile(h, dir, "level1", true, {"beg_level1", "clk_parkinglotdlg", "opn_parkinglot"});
    // An earlier visit of chapter 2 left one of its events done.
    progressTrack(h->pf.profiles.record(), "std")
        ->set("get_ticket", rt::newTable({{"done", 1}, {"start", 0}}));
    if (c.asResumeRoom) storyCommon(*h)->set("currentroom", "rm_level1end");
    h->pf.profiles.saveAll();
    std::string startedWith;
    h.reset();
    HarnessOptions o;
    o.data_dir = dir.path();
    h = std::make_unique<Harness>(o);
    registerChapter2(*h, startedWith);
    h->startLevel("level1", "tester", false);
    h->tick(1);
    const int before = h->levelSwitches();
    if (!c.asResumeRoom) {
      h->run("cmn.GotoRoom('rm_level1end')");
      h->tick(1);
    }
    EXPECT_TRUE(h->logged(kSwitchLine));
    EXPECT_GE(h->levelSwitches(), c.asResumeRoom ? 1 : before + 1);
    h->tick(2);
    EXPECT_EQ(startedWith, "2");
    auto common = storyCommon(*h);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->get("chapter"), rt::Value("level2"));
    EXPECT_EQ(common->get("currentroom"), rt::Value("rm_subway2"));
    auto ticket = progressTrack(h->pf.profiles.record(), "std")->get("get_ticket").table();
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->get("done").num(-1), 0) << "chapter 2 starts afresh";
  }
}

}  // namespace
}  // namespace qv::test
