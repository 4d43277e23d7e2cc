// The bracket around a puzzle visit: the button swap and the skip share kept from visit to visit.
#include "ho_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Compared whole against the recorded calls, so the order of the four counts as well as their
// presence.
const Lines kSwapIn = {"interface.ButtonHintHide()", "interface.ButtonInfoShow()",
                       "interface.ButtonResetShow()", "interface.ButtonSkipShow()"};
const Lines kSwapOut = {"interface.ButtonInfoHide()", "interface.ButtonResetHide()",
                        "interface.ButtonSkipHide()", "interface.ButtonHintShow()"};

// The reload is expected last, after the swap; withReload(kSwapIn, "0.4") ends in
// "interface.ButtonSkipReload(0.4,1)". The list is taken by value, so the constants stay as they
// are.
Lines withReload(Lines swap, const std::string& share) {
  swap.push_back("interface.ButtonSkipReload(" + share + ",1)");
  return swap;
}

class PuzzlesTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override {
    start();
    onScreen = "mg_dial";
    whenZone = Value();
    // The stub reads whenZone at each call, so a test opens or closes a zone in mid-run by
    // assigning the member. Nil stands for no zone.
    h.rt.module("common")->set(
        "GetCurrentSubRoom",
        rt::fn("GetCurrentSubRoom", [this](const rt::Args&) { return whenZone; }));
  }
  Value dial(const char* key) { return entry("win_dial")->get(key); }
  Value whenZone;
};

TEST_F(PuzzlesTest, AVisitSwapsTheButtonsAndCarriesTheSkipShareOver) {
  EXPECT_EQ(impl("MiniGameShow"), Value(true));
  EXPECT_EQ(take(), withReload(kSwapIn, "1")) << "a first visit needs the whole recharge";
  EXPECT_EQ(dial("start"), Value(1));
  EXPECT_EQ(dial("skiptimer"), Value(1));

  // Differs from the 1 stored by the first show, so the hide must have written it.
  skipShare = Value(0.4);
  EXPECT_EQ(impl("MiniGameHide"), Value(true));
  EXPECT_EQ(take(), kSwapOut);
  EXPECT_EQ(dial("skiptimer"), Value(0.4));

  EXPECT_EQ(impl("MiniGameShow", {Value(), 3}), Value(false)) << "the multiplier changes nothing";
  EXPECT_EQ(take(), withReload(kSwapIn, "0.4"));
  // No hide came between, so skiptimer is still 0.4 and the same five calls are repeated.
  EXPECT_EQ(impl("MiniGameShow"), Value(false));
  EXPECT_EQ(take(), withReload(kSwapIn, "0.4")) << "a second show on the visit restarts it";
}

TEST_F(PuzzlesTest, AnOpenZoneNamesThePuzzleShownButNotTheOneHidden) {
  // The open zone wins over the argument: win_oldwell starts and win_tabletphoto stays at 0.
  whenZone = Value("zz_oldwell");
  impl("MiniGameShow", {"tabletphoto"});
  EXPECT_EQ(entry("win_oldwell")->get("start"), Value(1));
  EXPECT_EQ(entry("win_tabletphoto")->get("start"), Value(0));
  take();

  impl("MiniGameShow");  // the minigame under the zone is started too
  // With the zone closed and no argument, the name comes from the screen: mg_dial gives win_dial.
  // It must be started, since a hide changes nothing on a puzzle whose start is 0.
  whenZone = Value();
  impl("MiniGameShow");
  take();
  whenZone = Value("zz_oldwell");
  skipShare = Value(0.25);
  EXPECT_EQ(impl("MiniGameHide"), Value(true));
  EXPECT_EQ(dial("skiptimer"), Value(0.25)) << "the room's stem, not the zone's";
  EXPECT_EQ(entry("win_oldwell")->get("skiptimer"), Value(1));

  whenZone = Value();
  impl("MiniGameShow", {"tabletphoto"});
  EXPECT_EQ(entry("win_tabletphoto")->get("start"), Value(1));
}

TEST_F(PuzzlesTest, HidingAPuzzleNeverStartedOrSolvedChangesNothing) {
  struct Case {
    const char* name;
    int start, done;
  };
  // Either condition alone blocks the hide: start at 0, or done at 1 although start is 1.
  const Case cases[] = {{"never started", 0, 0}, {"solved", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entry("win_dial")->set("start", c.start);
    entry("win_dial")->set("done", c.done);
    // 0.5 is unlike the share of 0.1 below, so a stray write would show.
    entry("win_dial")->set("skiptimer", 0.5);
    skipShare = Value(0.1);
    EXPECT_EQ(impl("MiniGameHide", {"dial"}), Value(false));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(dial("skiptimer"), Value(0.5));
  }
}

TEST_F(PuzzlesTest, APuzzleWithoutAnEntryIsReportedAndPlayedFromAFreshOne) {
  // The hide has to come first. It must not create the entry, while the show does, and after that
  // the entry would no longer be missing.
  impl("MiniGameHide", {"lever"});
  EXPECT_TRUE(h.logged("'win_lever' has no entry in the 'std' track; what needs it is skipped"));
  EXPECT_TRUE(take().empty());
  impl("MiniGameShow", {"lever"});
  EXPECT_TRUE(h.logged("'win_lever' has no entry in the 'std' track; the entry is created"));
  EXPECT_EQ(take(), withReload(kSwapIn, "1"));
  EXPECT_EQ(entry("win_lever")->get("start"), Value(1));
}

}  // namespace
}  // namespace qv::test
