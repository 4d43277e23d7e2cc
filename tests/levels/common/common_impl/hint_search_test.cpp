// The hint search over the chapter's list, records and tables: which step a place offers now.
#include "hint_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

// One row of a progress table. The second value is an event name in most tables, but a number of
// parts in progress_multyobj, hence the Value.
struct Row {
  std::string first;
  Value second;
};

struct SearchCase {
  // Serves as the test's name through NamedBy and as the failure message, so it has to differ
  // between cases: gtest refuses duplicate names.
  const char* what;
  // The list in story order: a name with a record is "event@room" or "event@room/zz"; a bare
  // name has no record.
  std::vector<std::string> list;
  // Events to mark as done once the whole list exists.
  std::vector<std::string> done;
  // A room, a zone of a room or a minigame; which kind it is decides whether records are matched
  // by their room or by their zone.
  std::string place;
  std::string expected;  // "" for nil
  // The tables, each keyed by the step they affect: multyuse names the event that hands the item
  // over in place of the pick-up, multyobj gives the number of parts a use needs, blocked names
  // the event that must come first, and exceptions names the event that lifts such a block. All
  // have defaults, so a case can stop at the last field it needs but must write {} for those it
  // skips.
  std::vector<Row> multyuse = {}, multyobj = {}, blocked = {}, exceptions = {};
  std::vector<std::string> mapRooms = {};
  std::vector<std::string> unsaved = {};  // names of the list without a saved entry
};

class HintSearchTest : public ::testing::TestWithParam<SearchCase>, public HintFixture {
 protected:
  void SetUp() override { start(); }

  // The order matters: the list creates the entries, then the done marks go in, and the unsaved
  // names are cleared last so that nothing writes them again.
  void build(const SearchCase& c) {
    for (const std::string& item : c.list) {
      const auto at = item.find('@');
      // A bare name enters the story list without a hint record. It can still act as a
      // prerequisite or a blocker, but the search has nowhere to point for it and passes it over.
      if (at == std::string::npos) {
        event(item);
        continue;
      }
      const std::string name = item.substr(0, at), where = item.substr(at + 1);
      // For "get_coin@rm_hall/zz_hall_box" this gives the room "rm_hall", the zone "zz_hall_box"
      // and the target "obj_get_coin". Without a slash the position is npos, so the substr below
      // takes the whole text as the room and the zone stays empty.
      const auto slash = where.find('/');
      hint({.event = name,
            .type = name.rfind("get", 0) == 0 ? "get" : "click",
            .room = where.substr(0, slash),
            .target = "obj_" + name,
            .zz = slash == std::string::npos ? "" : where.substr(slash + 1)});
    }
    for (const auto& d : c.done) done(d);
    // Setting nil removes the saved entry but leaves the name in the list. The search must read
    // that as not done: a missing prerequisite or blocker holds a step back, while a step that
    // lacks its own entry can still be offered.
    for (const auto& u : c.unsaved) track()->set(u, Value());
    // Rows stay a list and not a map because order and repeated keys matter: with clk_gate blocked
    // by opn_bell and again by opn_tower, only the first row counts.
    auto rows = [](const std::vector<Row>& in) {
      std::vector<std::pair<std::string, Value>> out;
      for (const auto& r : in) out.emplace_back(r.first, r.second);
      return out;
    };
    // A table without rows is not written at all, so such a case runs with whatever start() left
    // there.
    if (!c.multyuse.empty()) pairs("progress_multyuse", rows(c.multyuse));
    if (!c.multyobj.empty()) pairs("progress_multyobj", rows(c.multyobj));
    if (!c.blocked.empty()) pairs("progress_blockeduse", rows(c.blocked));
    if (!c.exceptions.empty()) pairs("progress_exeptions", rows(c.exceptions));
    if (!c.mapRooms.empty()) {
      auto map = rt::newTable();
      // The keys alone carry the meaning here, so the values are empty tables. A minigame listed
      // among them is matched by the room of a record, and no longer by its zone.
      for (const auto& m : c.mapRooms) map->set(m, rt::newTable());
      game()->set("map_rooms", map);
    }
  }
};

TEST_P(HintSearchTest, FindsTheStepThePlaceOffers) {
  const SearchCase& c = GetParam();
  build(c);
  // Story order decides between several candidates, but a blocked step does more than drop out.
  // With clk_gate blocked in rm_yard, the later get_rope is held back as well, though no row
  // blocks it; use_key further down is still offered once get_key is done.
  const Value found = impl("FindCurrentHintPlace", {c.place});
  // The search answers nil when the place offers nothing, which the cases write as an empty
  // string.
  EXPECT_EQ(found.isNil() ? "" : found.toString(), c.expected) << c.what;
}

// The pick-ups are tied to their use by name: use_planepart needs get_planepart1 to
// get_planepart4, just as use_key needs get_key. With the count of 4 in multyobj, three parts
// taken are not enough.
const Lines kParts = {"get_planepart1", "get_planepart2", "get_planepart3", "get_planepart4"};

// The first list is taken by value, so kParts itself stays as it is and can be shared by the
// cases.
Lines with(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Neighbouring cases mostly differ in one fact, so a failure points at one rule. For the
// exceptions: get_bell is blocked by opn_x, but a row with opn_tower lets it through once
// opn_tower is done. The same row does nothing while opn_tower is open, nor when the place asked
// for is a zone. The unrelated opn_ghost row placed first shows that the search looks past rows
// for other events.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintSearchTest,
    ::testing::Values(
        SearchCase{"a use waits for the scene that hands its item over, not for a pick-up",
                   {"win_gettingready", "get_invitations", "use_invitations@rm_party"},
                   {"get_invitations"},
                   "rm_party",
                   "",
                   {{"use_invitations", "win_gettingready"}}},
        SearchCase{"the scene won, the use is offered",
                   {"win_gettingready", "use_invitations@rm_party"},
                   {"win_gettingready"},
                   "rm_party",
                   "use_invitations",
                   {{"use_invitations", "win_gettingready"}}},
        SearchCase{"a four-part use with three parts taken",
                   with(kParts, {"use_planepart@rm_ruins"}),
                   {"get_planepart1", "get_planepart2", "get_planepart3"},
                   "rm_ruins",
                   "",
                   {},
                   {{"use_planepart", 4}}},
        SearchCase{"a four-part use with all four",
                   with(kParts, {"use_planepart@rm_ruins"}),
                   kParts,
                   "rm_ruins",
                   "use_planepart",
                   {},
                   {{"use_planepart", 4}}},
        SearchCase{
            "a blocked first step hides a later pick-up of its place",
            {"opn_bell", "clk_gate@rm_yard", "get_rope@rm_yard", "get_key", "use_key@rm_yard"},
            {},
            "rm_yard",
            "",
            {},
            {},
            {{"clk_gate", "opn_bell"}}},
        SearchCase{
            "but not a later use whose item is in hand",
            {"opn_bell", "clk_gate@rm_yard", "get_rope@rm_yard", "get_key", "use_key@rm_yard"},
            {"get_key"},
            "rm_yard",
            "use_key",
            {},
            {},
            {{"clk_gate", "opn_bell"}}},
        SearchCase{"only the first row naming an event blocks it",
                   {"opn_bell", "opn_tower", "clk_gate@rm_yard"},
                   {"opn_bell"},
                   "rm_yard",
                   "clk_gate",
                   {},
                   {},
                   {{"clk_gate", "opn_bell"}, {"clk_gate", "opn_tower"}}},
        SearchCase{"a zone matches the records by their zone",
                   {"get_key@rm_hall", "get_coin@rm_hall/zz_hall_box"},
                   {},
                   "zz_hall_box",
                   "get_coin"},
        SearchCase{"its room by their room, the zone's step with it",
                   {"get_coin@rm_hall/zz_hall_box", "get_key@rm_hall"},
                   {},
                   "rm_hall",
                   "get_coin"},
        SearchCase{"another zone of the room has nothing",
                   {"get_coin@rm_hall/zz_hall_box"},
                   {},
                   "zz_hall_shelf",
                   ""},
        SearchCase{"a minigame off the map matches by zone",
                   {"win_lock@rm_hall/mg_lock"},
                   {},
                   "mg_lock",
                   "win_lock"},
        SearchCase{"a minigame on the map matches by room",
                   {"win_lock@rm_hall/mg_lock", "clk_path@mg_onmap"},
                   {},
                   "mg_onmap",
                   "clk_path",
                   {},
                   {},
                   {},
                   {},
                   {"mg_onmap"}},
        SearchCase{"and no longer by zone",
                   {"win_lock@rm_hall/mg_lock"},
                   {},
                   "mg_lock",
                   "",
                   {},
                   {},
                   {},
                   {},
                   {"mg_lock"}},
        SearchCase{"an exception bypasses its blocker in its room",
                   {"opn_tower", "opn_x", "get_bell@rm_yard"},
                   {"opn_tower"},
                   "rm_yard",
                   "get_bell",
                   {},
                   {},
                   {{"get_bell", "opn_x"}},
                   {{"opn_ghost", "opn_tower"}, {"get_bell", "opn_tower"}}},
        SearchCase{"but never in a zone",
                   {"opn_tower", "opn_x", "get_bell@rm_yard/zz_yard_tower"},
                   {"opn_tower"},
                   "zz_yard_tower",
                   "",
                   {},
                   {},
                   {{"get_bell", "opn_x"}},
                   {{"get_bell", "opn_tower"}}},
        SearchCase{"an exception waits for its event",
                   {"opn_tower", "opn_x", "get_bell@rm_yard"},
                   {},
                   "rm_yard",
                   "",
                   {},
                   {},
                   {{"get_bell", "opn_x"}},
                   {{"get_bell", "opn_tower"}}},
        SearchCase{"names without a record are passed over, done steps too",
                   {"beg_level9", "opn_intro", "get_key@rm_hall", "tutor_1", "get_lamp@rm_hall"},
                   {"get_key"},
                   "rm_hall",
                   "get_lamp"},
        SearchCase{"a prerequisite without a saved entry is not done",
                   {"get_key", "use_key@rm_hall"},
                   {},
                   "rm_hall",
                   "",
                   {},
                   {},
                   {},
                   {},
                   {},
                   {"get_key"}},
        SearchCase{"a blocker without a saved entry holds the step back",
                   {"opn_bell", "get_lamp@rm_hall"},
                   {},
                   "rm_hall",
                   "",
                   {},
                   {},
                   {{"get_lamp", "opn_bell"}},
                   {},
                   {},
                   {"opn_bell"}},
        SearchCase{"a step without its own saved entry counts as not done",
                   {"get_lamp@rm_hall"},
                   {},
                   "rm_hall",
                   "get_lamp",
                   {},
                   {},
                   {},
                   {},
                   {},
                   {"get_lamp"}},
        SearchCase{"everything done", {"get_key@rm_hall"}, {"get_key"}, "rm_hall", ""}),
    NamedBy<&SearchCase::what>{});

}  // namespace
}  // namespace qv::test
