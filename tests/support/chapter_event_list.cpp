#include "support/chapter_event_list.h"

#include <cctype>

#include "support/start_journal.h"

namespace qv::test {

std::string hintCaseName(const ::testing::TestParamInfo<HintCase>& info) {
  std::string n;
  // "key@door 2" becomes "key_door_2". The cast is needed because `isalnum` is undefined for
  // negative `char` values.
  for (const char* p = info.param.what; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}

void ChapterEventListTest::SetUp() {
  launchWithATester(h);
  switchToChapter(h, level_, "");
  h.tick(1.5);
  game = h.rt.global("game").table();
  ASSERT_TRUE(game);
}

std::vector<events::Room> ChapterEventListTest::chapterRooms() {
  return events::chapterRooms(h.game.ctx(), *game);
}

bool ChapterEventListTest::hinted(const std::string& event) {
  return game->get("hint").get(event).isTable();
}

// The size is asserted first, so a list that came out empty or short cannot pass the rules merely
// by having little to check.
void ChapterEventListTest::expectListPasses(const events::Rules& rules, std::size_t listed) {
  const events::Lists lists = events::readLists(*game);
  ASSERT_EQ(lists.names.size(), listed);
  EXPECT_EQ(events::check(lists, chapterRooms(), rules), std::vector<std::string>{});
  EXPECT_EQ(h.countLogged("has no entry in the"), 0u);
}

std::string ChapterEventListTest::offered(const HintCase& c, Records records) {
  auto hint = rt::ensureTable(game, "hint");
  if (records == Records::Replacing)
    for (const auto& [event, record] : hint->entries())
      if (record.get("room") == rt::Value(c.place)) hint->set(event, rt::Value());
  for (const std::string& r : c.records) {
    // "use_key@hall" gives event "use_key", room "hall", place "obj_use_key" and item "inv_key",
    // the last by cutting the four characters of "use_". The '@' is required: without it `at + 1`
    // wraps to 0 and the whole string becomes the room as well.
    const auto at = r.find('@');
    const std::string event = r.substr(0, at);
    const bool use = event.starts_with("use_");
    auto record = rt::newTable();
    record->set("type", use ? "use" : "click");
    record->set("room", r.substr(at + 1));
    record->set("use_place", "obj_" + event);
    if (use) record->set("inv_obj", "inv_" + event.substr(4));
    hint->set(event, record);
  }
  for (const auto& d : c.done) h.run("cmn.SetEventDone('" + d + "')");
  return h.rt.call("common_impl", "FindCurrentHintPlace", {c.place}).toString();
}

}  // namespace qv::test
