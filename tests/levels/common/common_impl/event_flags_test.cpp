// The event flags of `common_impl` on the current progress track, their analytics on phones,
// and an event without an entry.
#include "shared/common/core_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

// Gives each test a launched game whose current track is "std", holding one event "e" with done
// and start at 0. The launch comes first, since the profile and the progress table are set up on
// the running game.
class EventFlags : public CoreFixture {
 public:
  explicit EventFlags(const char* platform = "pc") : CoreFixture(options(platform)) {
    launch();
    profileInit(ctx(), st());
    prgTable(ctx())->set("current", "std");
    track()->set("e", rt::newTable({{"done", 0}, {"start", 0}}));
  }
  // Static, because it is called for the base class's argument, before this object exists.
  static HarnessOptions options(const char* platform) {
    HarnessOptions o;
    o.build.platform = platform;
    return o;
  }
  // Goes through "cmn", while the warnings checked below name common_impl. It takes text only; a
  // test that needs a number or nil as the event calls the runtime directly.
  Value flag(const std::string& op, const std::string& event) {
    return h.rt.call("cmn", op, {event});
  }
};

// done/start as stored, and what the two reads answer.
struct ReadCase {
  Value done, start;
  bool isDone, isStart;
};

TEST(EventFlagReads, DoneIsExactlyOneStartIsAnythingAboveZero) {
  // The rows with 2 and 0.5 tell the two reads apart: neither is exactly 1, so the event is not
  // done, yet both are above zero, so it has started. A missing value answers no to both.
  const ReadCase cases[] = {{0, 0, false, false},
                            {1, 1, true, true},
                            {2, 2, false, true},
                            {0.5, 0.5, false, true},
                            {Value(), Value(), false, false}};
  EventFlags t;
  for (const auto& c : cases) {
    t.entry("e")->set("done", c.done);
    t.entry("e")->set("start", c.start);
    EXPECT_EQ(t.flag("IsEventDone", "e"), Value(c.isDone)) << c.done.toString();
    EXPECT_EQ(t.flag("IsEventStart", "e"), Value(c.isStart)) << c.start.toString();
  }
}

TEST(EventFlagWrites, SetTheEntryOfTheCurrentTrackOnly) {
  EventFlags t;
  // The same event on a second track, so that a write to the wrong one would show.
  t.track("ext")->set("e", rt::newTable({{"done", 0}, {"start", 0}}));
  t.flag("SetEventStart", "e");
  t.flag("SetEventDone", "e");
  EXPECT_EQ(t.entry("e")->get("done"), Value(1));
  EXPECT_EQ(t.entry("e")->get("start"), Value(1));
  EXPECT_EQ(t.entry("e", "ext")->get("done"), Value(0));
  // After the switch the same question is answered from "ext", where the event still stands at 0.
  t.run("common_impl.SetCurrentProgress('ext')");
  EXPECT_EQ(t.flag("IsEventDone", "e"), Value(false));
}

TEST(EventFlagMissingEntry, ReadsAnswerNoAndWritesCreateTheEntryWithAWarning) {
  EventFlags t;
  EXPECT_EQ(t.flag("IsEventDone", "ghost"), Value(false));
  EXPECT_EQ(t.flag("IsEventStart", "ghost"), Value(false));
  // One warning for each of the two reads.
  EXPECT_EQ(t.h.countLogged("'ghost' has no entry in the 'std' track; it reads as 0"), 2u);
  EXPECT_FALSE(t.track()->has("ghost")) << "a read creates nothing";
  t.flag("SetEventStart", "ghost");
  EXPECT_TRUE(
      t.h.logged("common_impl.SetEventStart: 'ghost' has no entry in the 'std' track; "
                 "the entry is created"));
  EXPECT_EQ(t.entry("ghost")->get("start"), Value(1));
  // Only start was written, yet done is 0 and not nil: a created entry gets both fields.
  EXPECT_EQ(t.entry("ghost")->get("done"), Value(0));
  // Without a current track (the menu level before a replay) nothing is written.
  prgTable(t.ctx())->set("current", Value());
  t.flag("SetEventDone", "e");
  EXPECT_TRUE(t.h.logged("has no progress track 'nil' to live in; nothing is written"));
  EXPECT_EQ(t.flag("IsEventDone", "e"), Value(false));
}

// Only a text names an event: a number or nil would add a key no part ever reads.
TEST(EventFlagMissingEntry, WritesOfANumberOrNilEventCreateNothing) {
  const Value events[] = {Value(1), Value(7.5), Value()};
  EventFlags t;
  // The size shows an added key whatever its type, without having to look for it.
  const std::size_t before = t.track()->size();
  for (const auto& event : events)
    for (const char* op : {"SetEventDone", "SetEventStart"}) {
      SCOPED_TRACE(std::string(op) + " " + event.toString());
      t.h.rt.call("cmn", op, {event});
      EXPECT_TRUE(t.h.logged("common_impl." + std::string(op) + ": '" + event.toString() +
                             "' has no entry in the 'std' track; nothing is written"));
      EXPECT_EQ(t.track()->size(), before);
      EXPECT_EQ(t.h.rt.call("cmn", "IsEventStart", {event}), Value(false));
    }
  EXPECT_FALSE(t.h.logged("the entry is created"));
}

struct AnalyticsCase {
  const char* platform;
  const char* event;
  // The code is expected as the first argument of the call and the name inside the second.
  int code;  // 0: none
  const char* name;
};

// Each row runs as a test of its own with a new game, so the calls found in the history belong to
// that row's event.
class DoneAnalytics : public ::testing::TestWithParam<AnalyticsCase> {};

TEST_P(DoneAnalytics, SentOnPhonesForOpeningsAndPickUps) {
  const auto& c = GetParam();
  EventFlags t(c.platform);
  // The event gets its entry first, so the write takes the ordinary path and not the one that
  // creates entries.
  t.track()->set(c.event, rt::newTable({{"done", 0}, {"start", 0}}));
  t.flag("SetEventDone", c.event);
  std::vector<pf::DeviceCall> sent;
  for (const auto& call : t.h.pf.mobile.history())
    if (call.op == "analytics") sent.push_back(call);
  if (c.code == 0) {
    EXPECT_TRUE(sent.empty());
    return;
  }
  // Must stop the test when nothing was sent, because sent[0] is read next.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args[0], Value(c.code));
  EXPECT_EQ(sent[0].args[1].get("name"), Value(c.name));
}

// The name sent is the event without its prefix: "opn_subway" gives "subway" and "get_fang1" gives
// "fang1". "use_awl2" sends nothing even on a phone, and on the pc "get_fang1" sends nothing
// either.
INSTANTIATE_TEST_SUITE_P(Cases, DoneAnalytics,
                         ::testing::Values(AnalyticsCase{"ios", "opn_subway", 13, "subway"},
                                           AnalyticsCase{"android", "get_fang1", 16, "fang1"},
                                           AnalyticsCase{"android", "use_awl2", 0, ""},
                                           AnalyticsCase{"pc", "get_fang1", 0, ""}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, and platform and event
                           // together are different in each row.
                           return rowName(std::string(info.param.platform) + " " +
                                          info.param.event);
                         });

}  // namespace
}  // namespace qv::test
