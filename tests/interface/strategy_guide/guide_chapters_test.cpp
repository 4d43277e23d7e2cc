// The guide's own walkthrough in the game's chapters, as a player in the collector's edition
// reads it from the guide button: it opens on the room the player stands in, and each contents
// entry leads to its chapter, whose pages, turned with next, show every room of the chapter's map.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kTitle = "txt_int_strategy_guide_title";
constexpr const char* kImage = "spr_int_strategy_guide_page_image_1";

// The chapter started on a new profile of the collector's edition. Chapter 1 opens on Arthur's
// first conversation over the HUD's bottom strip: it is resumed instead on a profile past it, with
// every room of the chapter open.
struct Played {
  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  std::unique_ptr<Harness> h;
  Harness* operator->() { return h.get(); }
  Harness& operator*() { return *h; }
};

Played chapter(const std::string& level) {
  Played p;
  HarnessOptions o;
  o.data_dir = p.dir->path();
  o.build.collectors = true;
  p.h = std::make_unique<Harness>(o);
  p->startLevel(level);
  if (level == "level1") {
    markListedThrough(*p, "use_powernecklace");
    p->pf.profiles.saveAll();
    p.h.reset();
    p.h = std::make_unique<Harness>(o);
    p->startLevel(level, "tester", false);
  }
  p->runUntilIdle();
  return p;
}

constexpr const char* kBlackBar = "obj_int_blackbartext_transpanent";

// A press at the object's centre, as a person makes it: a black-bar text lying over it is
// clicked away first.
void press(Harness& h, const std::string& object, double settle = 0.5) {
  if (h.hp.scene().exists(kBlackBar) && h.props(kBlackBar).visible && h.props(kBlackBar).input) {
    ASSERT_TRUE(h.hp.pointer().click(kBlackBar));
    h.tick(1);
  }
  ASSERT_TRUE(h.hp.pointer().click(object)) << object;
  h.tick(settle);
}

// The room whose screen the page on show holds.
std::string roomShown(Harness& h) {
  const std::string& image = h.props(kImage).resource;
  return image.substr(image.rfind('/') + 1);
}

Strings mapRooms(Harness& h) {
  Strings out;
  if (auto rooms = rt::getPath(h.rt.global("game"), {"map_rooms"}).table())
    for (const auto& [key, record] : rooms->entries()) out.push_back(key.toString());
  std::sort(out.begin(), out.end());
  return out;
}

struct ChapterGuide {
  const char* level;
  int entry;  // its contents entry
  const char* header;
  const char* firstRoom;
};

class GuideChapters : public ::testing::TestWithParam<ChapterGuide> {};

TEST_P(GuideChapters, OpenOnThePlayersRoomAndReachEveryRoomOfTheChaptersMap) {
  const ChapterGuide& c = GetParam();
  Played h = chapter(c.level);
  press(*h, "obj_int_button_guide", 0.7);
  EXPECT_EQ(h->props(kTitle).text, c.header);
  EXPECT_EQ(roomShown(*h), c.firstRoom);
  press(*h, "btn_int_strategy_guide_button_toc");
  EXPECT_EQ(h->props(kTitle).text, "Contents");
  press(*h, "obj_int_strategy_guide_toc_chapter_" + std::to_string(c.entry));
  Strings rooms;
  while (h->props(kTitle).text == c.header && rooms.size() < 20) {
    EXPECT_FALSE(h->props("txt_int_strategy_guide_page").text.empty());
    rooms.push_back(roomShown(*h));
    press(*h, "btn_int_strategy_guide_button_next");
  }
  ASSERT_FALSE(rooms.empty());
  EXPECT_EQ(rooms.front(), c.firstRoom);
  std::sort(rooms.begin(), rooms.end());
  EXPECT_EQ(rooms, mapRooms(*h));
  // Past the bonus chapter's last room, the contents.
  if (c.entry == 4) {
    EXPECT_EQ(h->props(kTitle).text, "Contents");
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, GuideChapters,
                         ::testing::Values(ChapterGuide{"level1", 1, "Chapter 1", "rm_parkinglot"},
                                           ChapterGuide{"level2", 2, "Chapter 2", "rm_subway2"},
                                           ChapterGuide{"level3", 3, "Chapter 3", "rm_desert"},
                                           ChapterGuide{"level4", 4, "The bonus chapter",
                                                        "rm_zedizasdesk"}),
                         [](const auto& info) { return std::string(info.param.level); });

// In the room it was last opened in, the guide opens where the player left it; in another room,
// on that room's page.
TEST(GuideChapters, FollowsThePlayerFromRoomToRoom) {
  Played h = chapter("level1");
  press(*h, "obj_int_button_guide", 0.7);
  ASSERT_EQ(roomShown(*h), "rm_parkinglot");
  press(*h, "btn_int_strategy_guide_button_next");
  EXPECT_EQ(roomShown(*h), "rm_arthursstudy");
  press(*h, "btn_int_strategy_guide_button_close", 0.7);
  press(*h, "obj_int_button_guide", 0.7);
  EXPECT_EQ(roomShown(*h), "rm_arthursstudy") << "where the player left it";
  press(*h, "btn_int_strategy_guide_button_close", 0.7);
  h->run("cmn.GotoRoom('rm_alley')");
  h->runUntilIdle();
  press(*h, "obj_int_button_guide", 0.7);
  EXPECT_EQ(roomShown(*h), "rm_alley");
}

}  // namespace
}  // namespace qv::test
