// The chapter's achievement page across a save and a fresh game on the profile, in the bonus
// chapter of the collector's edition in casual mode: a page on screen when the game is saved
// comes back once the game is entered again, and an answered page never does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/harness.h"

namespace qv::test {
namespace {

constexpr const char* kPage = "tutor_28";

class AchievPageReload : public ::testing::Test {
 protected:
  // A game of chapter 4 on the folder's profile, made in casual mode on the first call.
  void launch(bool create) {
    if (h) h->pf.profiles.saveAll();
    h.reset();
    HarnessOptions o;
    o.data_dir = dir.path();
    o.build.collectors = true;
    h = std::make_unique<Harness>(o);
    if (create) {
      h->game.launch();
      h->pf.profiles.add("tester");
      h->run("common.ProfileSetIos('tester', true)");
      h->pf.profiles.record()->set("gamemode", 0);
      h->pf.profiles.saveAll();
      h->run("common.LevelSwitch('level4')");
    } else {
      h->startLevel("level4", "tester", false);
    }
    EXPECT_EQ(h->runUntilIdle(120, "vid_int_button_"), "");
  }
  // The page is up: the tutorial chain's current page, its answer button on screen.
  bool pageShown() const {
    const rt::Value current = rt::getPath(h->rt.global("common_impl"), {"tutorial", "current"});
    return current == rt::Value(kPage) && h->hp.scene().isShown("obj_int_tutorial_buttons_left");
  }
  rt::Value entry(const char* field) const {
    return rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", kPage, field});
  }

  TempDir dir;
  std::unique_ptr<Harness> h;
};

TEST_F(AchievPageReload, APageUpWhenTheGameIsSavedComesBackAndAnAnsweredOneDoesNot) {
  launch(true);
  ASSERT_FALSE(pageShown());
  h->run("common_impl.CompleteAchiev('one_ho_without_hint')");
  h->tick(0.5);
  ASSERT_TRUE(pageShown());
  EXPECT_EQ(entry("start"), rt::Value(1));
  EXPECT_EQ(entry("done"), rt::Value(0));

  // Saved and left with the page up: the next game shows it again without a new achievement.
  launch(false);
  EXPECT_TRUE(pageShown());
  EXPECT_TRUE(h->hp.pointer().click("obj_int_tutorial_buttons_left"));
  EXPECT_EQ(h->runUntilIdle(120, "vid_int_button_"), "");
  EXPECT_EQ(entry("done"), rt::Value(1));

  // Answered: neither the next game nor a further achievement shows it.
  launch(false);
  h->run("common_impl.CompleteAchiev('one_mg_without_skip')");
  h->tick(0.5);
  EXPECT_FALSE(pageShown());
  EXPECT_EQ(entry("done"), rt::Value(1));
}

}  // namespace
}  // namespace qv::test
