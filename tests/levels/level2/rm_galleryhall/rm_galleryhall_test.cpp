// The gallery hall entered directly on saved profiles: its first entry, the copter's ambience
// while the plane flies, the tablet vision owed, profiles rebuilt on entry (the mosaic box, the
// whole shark, the exhibit's gate), notes hidden at once with their zones, the fountain's
// ambience, and morph object 10 by edition with the collectables the map counts.
#include <algorithm>

#include "hall_fixture.h"
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"
#include "platform/headless/pointer.h"
#include "shared/calls/cmn.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

constexpr const char* kHallEnv = "aud_rm_galleryhall_env";
constexpr const char* kCopterEnv = "aud_rm_galleryhall_copter_env";
constexpr const char* kMusic = "assets/levels/common/audio/aud_detective_1_mus";

}  // namespace

// The hall is left and entered again, and both counts must still be 1: an opening that played
// twice would read 2.
TEST_F(HallTest, TheFirstEntryOpensTheHallOnTheMapWithItsTextAndMusicOnce) {
  start({});
  enterHall();
  EXPECT_TRUE(isDone("opn_galleryhall"));
  EXPECT_EQ(countOf(h->texts(), "bbt_galleryhall_open"), 1);
  EXPECT_EQ(countOf(h->soundsPlayed(), kMusic), 1);
  // Field 1 of the hall's map record must have been set to 1 by the entry; a missing field reads
  // as 0 and fails.
  EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_galleryhall", 1}).num(0), 1);
  h->run("cmn.GotoRoom('rm_subway2')");
  idle();
  enterHall();
  EXPECT_EQ(countOf(h->texts(), "bbt_galleryhall_open"), 1);
  EXPECT_EQ(countOf(h->soundsPlayed(), kMusic), 1);
}

// Two profiles that differ only in win_plane: the first must have the copter's ambience and the
// plane, the second the hall's ambience and no plane. No flight state is set, so arrow 3 is the
// one named at the start of a flight.
TEST_F(HallTest, WhileThePlaneFliesTheCopterIsHeardAndTheHintNamesTheNextArrow) {
  start({"opn_galleryhall", "use_plane"});
  enterHall();
  EXPECT_TRUE(playing(kCopterEnv));
  EXPECT_FALSE(playing(kHallEnv));
  EXPECT_EQ(h->props("spr_galleryhall_plane_back").x, 427);
  EXPECT_TRUE(input("obj_galleryhall_plane"));
  EXPECT_EQ(hint("win_plane", "use_place"), "obj_galleryhall_plane_button_3");
  start({"opn_galleryhall", "use_plane", "win_plane"});
  enterHall();
  EXPECT_TRUE(playing(kHallEnv));
  EXPECT_FALSE(playing(kCopterEnv));
  EXPECT_FALSE(exists("obj_galleryhall_plane"));
}

// The photo's puzzle is won but opn_ruins is not done, which is what leaves the vision owed. One
// request for the hall therefore ends in rm_ruins, with the hall recorded as the room the tablet
// was used from.
TEST_F(HallTest, TheVisionOwedPlaysAgainAndLeavesTheHallDarkForTheRuins) {
  start({"opn_galleryhall", "win_tabletphoto"});
  h->run("cmn.GotoRoom('rm_galleryhall')");
  idle();
  EXPECT_EQ(countOf(h->soundsPlayed(), "assets/levels/level2/audio/mus/aud_vid_mind_mus"), 1);
  // Dark from the vision until the ruins' arrival gives it its colour back.
  EXPECT_EQ(h->props("rm_galleryhall").tint, (pf::Color{1, 1, 1}));
  EXPECT_EQ(h->rt.module("inventory2")->get("room_from_tablet").toString(), "rm_galleryhall");
  EXPECT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_ruins");
}

TEST_F(HallTest, SavedProfilesAreRebuiltOnEntry) {
  struct Case {
    const char* name;
    Strings done;
    Strings gone, shown, taking;  // deleted; opacity 1; taking input
  };
  // Some cases are read together. The sword or the comb alone leaves the exhibit's gate at opacity
  // 1, and only both delete it. The fin alone shows the fin and shark sprites, which the whole
  // shark deletes in favour of obj_galleryhall_fountain_shark_2. Once the note is read, the key
  // takes input in the open box.
  const Case cases[] = {
      {"both mosaic parts",
       {"use_mosaicpart2", "use_mosaicpart1", "use_mosaicparts"},
       {"spr_galleryhall_steps_mosaicslot", "obj_steps_use_mosaicpart1"},
       {"spr_galleryhall_steps_box_open", "obj_steps_clk_readnote3"},
       {"obj_steps_clk_readnote3", "anm_steps_secretbox"}},
      {"both mosaic parts and the note read",
       {"use_mosaicpart1", "use_mosaicpart2", "use_mosaicparts", "clk_readnote3"},
       {"obj_steps_clk_readnote3"},
       {"spr_galleryhall_steps_mosaic"},
       {"spr_steps_isaacskey"}},
      {"the whole shark",
       {"use_sharkstail", "use_sharkfin", "use_sharkeye"},
       {"anm_fountain_sharkpart_use", "spr_galleryhall_fountain_shark",
        "spr_galleryhall_fountain_sharkfin", "obj_fountain_shark_eye"},
       {"obj_galleryhall_fountain_shark_2"},
       {"anm_fountain_shark"}},
      {"the fin alone",
       {"use_sharkfin"},
       {"obj_fountain_shark_fin"},
       {"spr_galleryhall_fountain_sharkfin", "spr_galleryhall_fountain_shark"},
       {}},
      {"the sword alone",
       {"get_swordfigurine"},
       {"gfx_lvl2exhibit_swordfigurine"},
       {"gzz_galleryhall_lvl2exhibit"},
       {}},
      {"the comb alone",
       {"get_antiquecomb"},
       {"gfx_lvl2exhibit_antiquecomb"},
       {"gzz_galleryhall_lvl2exhibit"},
       {}},
      {"the sword and the comb",
       {"get_swordfigurine", "get_antiquecomb"},
       {"gzz_galleryhall_lvl2exhibit"},
       {},
       {}},
      {"Isaac's key", {"clk_readnote3", "get_isaacskey"}, {"gfx_steps_isaacskey"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case also has the hall's opening done, so that the first entry's text and music do not
    // play over the state under test.
    Strings done = {"opn_galleryhall"};
    done.insert(done.end(), c.done.begin(), c.done.end());
    start(done);
    enterHall();
    // Gone means deleted: an object that is merely transparent still exists and fails here.
    for (const auto& o : c.gone) EXPECT_FALSE(exists(o)) << o;
    for (const auto& o : c.shown) EXPECT_EQ(opacity(o), 1) << o;
    for (const auto& o : c.taking) EXPECT_TRUE(input(o)) << o;
  }
  // The same three shark parts as in the table, listed in the opposite order. The frame is checked
  // with a lower bound, so the diving sequence may have run on by the time the entry has settled.
  start({"opn_galleryhall", "use_sharkeye", "use_sharkfin", "use_sharkstail"});
  enterHall();
  EXPECT_EQ(h->props("anm_fountain_shark").sequence, "func_shark_diving");
  EXPECT_GE(h->props("anm_fountain_shark").frame, 13);
  // Unlike the exhibit's gate, the steps' gate is not deleted once the key is taken: it stays as
  // an inactive object at opacity 0. The table's `gone` list would fail on it, hence the separate
  // check.
  start({"opn_galleryhall", "clk_readnote3", "get_isaacskey"});
  enterHall();
  EXPECT_TRUE(exists(level2::galleryhall::kStepsGate));
  EXPECT_FALSE(h->props(level2::galleryhall::kStepsGate).active);
  EXPECT_EQ(opacity(level2::galleryhall::kStepsGate), 0);
}

TEST_F(HallTest, ANoteGoesAtOnceWhenTheExhibitOrTheStepsClose) {
  for (const char* z : {"zz_steps", "zz_lvl2exhibit"}) {
    SCOPED_TRACE(z);
    start({"opn_galleryhall"});
    enterHall();
    openZone(z);
    // The same note is shown by a direct call in both zones, so neither pass depends on note
    // objects being clicked or on their flags.
    calls::cmn::showNote(h->game.ctx(), "obj_steps_note_1");
    h->tick(1);
    newSounds();
    closeZone();
    EXPECT_EQ(zone(), "");
    // The note must be gone in both senses: no note is current any more, and its picture is fully
    // transparent.
    EXPECT_TRUE(calls::cmn::currentNote(h->game.ctx()).toString().empty());
    EXPECT_EQ(opacity("obj_steps_note_1"), 0);
  }
}

TEST_F(HallTest, ClosingTheFountainStopsEveryAmbienceButTheHalls) {
  start({"opn_galleryhall"});
  enterHall();
  openZone("zz_fountain");
  // Checked while the zone is open, so that the silence after closing proves a stop and not an
  // ambience that never began.
  EXPECT_TRUE(playing("aud_zz_fountain_env"));
  closeZone();
  EXPECT_FALSE(playing("aud_zz_fountain_env"));
  EXPECT_TRUE(playing(kHallEnv));
}

TEST_F(HallTest, MorphObjectTenCrossFadesInTheCollectorsEditionOnly) {
  for (bool collectors : {true, false}) {
    SCOPED_TRACE(collectors);
    start({"opn_galleryhall"}, collectors);
    enterHall();
    // A cross-fade shows as a background task whose name begins with spr_bonus_10; rfind from
    // position 0 tests only the beginning. Comparing with the edition flag makes the second pass
    // demand that there is no such task.
    bool fading = false;
    for (const auto& w : h->background())
      if (w.name.rfind("spr_bonus_10", 0) == 0) fading = true;
    EXPECT_EQ(fading, collectors);
  }
}

// The collector's edition's hall holds as many collectables as its map record counts, each taken
// by a press at its centre: the morph object and the eye numbered 10.
TEST_F(HallTest, TheCollectorsHallHoldsTheCollectablesItsMapRecordCountsEachTakenByAPress) {
  start({"opn_galleryhall"}, true);
  enterHall();
  // A missing record reads as -1, which can never equal the number of finds.
  const double counted =
      rt::getPath(h->rt.global("game"), {"map_rooms", "rm_galleryhall", 5}).num(-1);
  const struct {
    const char* object;
    int kind;  // the bonus panel that counts it: 1 the morphs, 2 the eyes
  } finds[] = {{"obj_bonus_10", 1}, {"spr_col_eye_10", 2}};
  // Ties the map's count to the list above, here 2: a collectable added to the hall's record needs
  // its own row, or this fails.
  EXPECT_EQ(counted, static_cast<double>(std::size(finds)));
  for (const auto& f : finds) {
    SCOPED_TRACE(f.object);
    const auto centre = h->hp.pointer().centreOf(f.object);
    ASSERT_TRUE(centre);
    // The object must be the topmost one at its own centre, or the press below would land on
    // whatever covers it.
    EXPECT_EQ(h->hp.pointer().objectAt(centre->x, centre->y), f.object);
    press(f.object);
    EXPECT_FALSE(h->hp.scene().exists(f.object));
    auto found = bonusFinds(savedState(h->game.ctx()), f.kind);
    ASSERT_TRUE(found);
    // Finds are stored under the collectable's own number, so both objects are looked up at index
    // 10, each in the table of its kind.
    EXPECT_EQ(found->get(10).num(0), 1);
  }
}

}  // namespace qv::test
