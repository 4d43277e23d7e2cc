// The desert beside its story: the collector's finds its map record counts, what a phone reports
// of the desert's openings and takes, the wrong-use reaction in the game modes, and the drops the
// drop test refuses while a note or a character dialogue holds the screen.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "desert_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/room_play.h"
#include "support/strings.h"

namespace qv::test {
namespace {

const Strings kStarted = {"beg_level3", "clk_desertfirst"};

// ---- the collector's finds ----

struct Find {
  const char* object;
  int kind;  // the bonus panel that counts it: 1 the morphs, 2 the eyes; 0 a figurine
};
constexpr Find kFinds[] = {{"obj_bonus_14", 1}, {"spr_col_eye_14", 2}, {"spr_col_figurine_7", 0}};

bool figurineTaken(const rt::TablePtr& record, long long n) {
  if (auto list = record ? record->get("collectable").table() : nullptr)
    for (const rt::Value& e : list->list())
      if (e.get("num").integer(0) == n) return true;
  return false;
}

// The collector's desert holds as many finds as its map record counts, each taken by a press at
// its centre, counted by its panel and gone from a reload; the standard edition's has none.
TEST_F(DesertTest, TheCollectorsDesertHoldsTheFindsItsMapRecordCountsEachTakenByAPress) {
  start(kStarted);
  for (const auto& f : kFinds) EXPECT_FALSE(exists(f.object)) << f.object;

  start(kStarted, true);
  EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_desert", 5}).num(-1),
            static_cast<double>(std::size(kFinds)));
  for (const auto& f : kFinds) {
    SCOPED_TRACE(f.object);
    const auto centre = h->hp.pointer().centreOf(f.object);
    ASSERT_TRUE(centre);
    EXPECT_EQ(h->hp.pointer().objectAt(centre->x, centre->y), f.object);
    press(f.object);
    EXPECT_FALSE(exists(f.object));
    const rt::TablePtr record = savedState(h->game.ctx());
    if (f.kind == 0) {
      EXPECT_TRUE(figurineTaken(record, 7));
    } else {
      const auto found = bonusFinds(record, f.kind);
      ASSERT_TRUE(found);
      EXPECT_EQ(found->get(14).num(0), 1);
    }
  }
  reload();
  for (const auto& f : kFinds) EXPECT_FALSE(exists(f.object)) << f.object;
}

// ---- what a phone reports ----

struct ReportCase {
  const char* name;
  Strings before;
  const char* zone;
  const char* press;  // "" for the zone's opening alone
  Strings reported;   // "<code> <name>" of the story beats (13) and takes (16), in order
};

class DesertReports : public DesertTest, public ::testing::WithParamInterface<ReportCase> {
 public:
  DesertReports() { platform = "ios"; }
  Strings reportedSince(std::size_t from) const {
    Strings out;
    const auto& calls = h->pf.mobile.history();
    for (std::size_t i = from; i < calls.size(); ++i)
      if (const double code = calls[i].args.empty() ? 0 : calls[i].args.at(0).num(0);
          calls[i].op == "analytics" && (code == 13 || code == 16))
        out.push_back(calls[i].args.at(0).toString() + " " +
                      calls[i].args.at(1).get("name").toString());
    return out;
  }
};

// A story beat reports 13 and each take 16, once, the second item of a two-item click too.
TEST_P(DesertReports, EachOpeningAndTakeIsReportedOnce) {
  const auto& c = GetParam();
  start(plus(kStarted, c.before));
  const std::size_t from = h->pf.mobile.history().size();
  openZone(c.zone);
  if (*c.press) press(c.press);
  EXPECT_EQ(reportedSince(from), c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Phone, DesertReports,
    ::testing::Values(ReportCase{"TheArchsFirstOpening", {}, "zz_stonearch", "", {"13 stonearch"}},
                      ReportCase{"ALoneTake",
                                 {"opn_stonearch"},
                                 "zz_stonearch",
                                 "spr_stonearch_totempart",
                                 {"16 totempart"}},
                      ReportCase{"TheScrollWithTheFirstBell",
                                 {"use_machete", "use_snakescales"},
                                 "zz_thicket",
                                 "spr_thicket_ancientscroll",
                                 {"16 ancientscroll", "16 jinglebell1"}},
                      ReportCase{"TheBrainWithTheStaff",
                                 {"clk_unclasphands"},
                                 "zz_oldwell",
                                 "spr_oldwell_stonebrain",
                                 {"16 stonebrain", "16 unusualstaff"}},
                      ReportCase{"TheChiselUnderTheCloth",
                                 {"clk_moveasidetent"},
                                 "zz_waggon",
                                 "spr_waggon_clothpiece",
                                 {"16 chisel", "16 clothpiece"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the wrong-use reaction ----

struct ModeCase {
  const char* name;
  double gameMode;
  double texts;  // the custom mode's text switch; -1 for none saved
  bool textShown;
};

class DesertWrongUse : public DesertTest, public ::testing::WithParamInterface<ModeCase> {};

// The bowl before the machete is a wrong use: its sound always, its text unless the custom mode
// switches the texts off; the place stays for a later use.
TEST_P(DesertWrongUse, PlaysItsSoundAndShowsItsTextUnlessTheTextsAreOff) {
  const auto& c = GetParam();
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : kStarted) run("cmn.SetEventDone('" + e + "')");
  auto record = h->pf.profiles.record();
  setSavedGameMode(record, c.gameMode);
  if (c.texts >= 0) record->set("custom_gamemode", rt::newTable({{"texts", c.texts}}));
  reload();
  give("inv_ancientbowl");
  openZone("zz_thicket");
  newSounds();
  drop("inv_ancientbowl", "obj_thicket_use_ancientbowl");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(countOf(newSounds(), "aud_game_use_stuff_wrong"), 1);
  EXPECT_EQ(shownText("wrongapply"), c.textShown);
  EXPECT_TRUE(exists("obj_thicket_use_ancientbowl"));
  EXPECT_FALSE(isDone("use_ancientbowl"));
  EXPECT_TRUE(inBar("inv_ancientbowl"));
}

INSTANTIATE_TEST_SUITE_P(Modes, DesertWrongUse,
                         ::testing::Values(ModeCase{"Casual", 0, -1, true},
                                           ModeCase{"CustomWithTexts", 3, 1, true},
                                           ModeCase{"CustomWithTextsOff", 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drops the drop test refuses ----

constexpr const char* kNote = "spr_desert_test_note";

struct GuardCase {
  const char* name;
  std::function<void(DesertTest&)> hold, release;
};

class DesertGuards : public DesertTest, public ::testing::WithParamInterface<GuardCase> {};

// A drop on the right place while a note is open or a character dialogue runs is a wrong use and
// uses nothing; once the screen is free the same drop uses the item.
TEST_P(DesertGuards, ADropWhileTheScreenIsHeldIsAWrongUse) {
  start(kStarted);
  ASSERT_TRUE(pf::headless::loadLayoutText(
      h->hp.scene(),
      std::string(R"({"root": "obj_desert_test_notes", "kind": "group", "parent": "rm_desert",
                      "objects": [{"name": ")") +
          kNote + R"(", "at": [512, 200], "size": [200, 120], "opacity": 0}]})",
      "test_notes", h->pf.log));
  give("inv_stoneheart");
  openZone("zz_stonearch");
  GetParam().hold(*this);
  drop("inv_stoneheart", "obj_stonearch_use_stoneheart");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_FALSE(isDone("use_stoneheart"));
  EXPECT_TRUE(exists("obj_stonearch_use_stoneheart"));
  EXPECT_TRUE(inBar("inv_stoneheart"));
  GetParam().release(*this);
  drop("inv_stoneheart", "obj_stonearch_use_stoneheart");
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_TRUE(isDone("use_stoneheart"));
}

void setDialog(DesertTest& t, const char* dialog) {
  t.h->rt.module("common_impl")->set("current_dialog", dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Held, DesertGuards,
    ::testing::Values(GuardCase{"ANoteOpen",
                                [](DesertTest& t) {
                                  t.run(std::string("cmn.ShowNote('") + kNote + "')");
                                  t.idle();
                                  ASSERT_EQ(t.run("cmn.GetCurrentNote()").toString(), kNote);
                                },
                                [](DesertTest& t) {
                                  t.run("cmn.HideNote(0)");
                                  t.idle();
                                }},
                      GuardCase{"ACharacterDialogue",
                                [](DesertTest& t) {
                                  setDialog(t, "obj_plateau_dialog_zedizaandridezov1");
                                },
                                [](DesertTest& t) { setDialog(t, ""); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
