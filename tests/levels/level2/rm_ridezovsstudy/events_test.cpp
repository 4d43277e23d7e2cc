// The study's takes and uses on saved profiles, in the room itself: each use's drop on its gate,
// its place and the final state it leaves (live and rebuilt on a reload), the drops refused, the
// boxes' takes closing their zones with the second, the wine glass and the solvent taking what
// still lies there, the calendar won by its second item, the two map tasks, Ridezov's two items
// and the first entry's mark in the gallery hall.
#include <algorithm>

#include "platform/headless/pointer.h"
#include "study_fixture.h"
#include "support/room_play.h"
#include "support/strings.h"

namespace qv::test {

namespace {

constexpr const char* kTake = "aud_game_take_stuff";

class EventsTest : public StudyTest {
 public:
  EventsTest() { useTheRoom(); }
  void drop(const std::string& item, const std::string& target) {
    dropFromBar(*h, item, target);
    EXPECT_EQ(idle(), "");
  }
  bool held(const std::string& item) const { return inBar(*h, item); }
  double tasksLeft() const {
    return rt::getPath(h->rt.global("game"), {"map_rooms", "rm_ridezovsstudy", 3}).num(-1);
  }
  std::size_t wrongUses() const {
    const auto& t = h->texts();
    return static_cast<std::size_t>(std::count(t.begin(), t.end(), "bbt_wrongapply"));
  }
  // Isaac's room's takes are not declared yet: their items are handed over as its parts would.
  void give(const std::string& item) {
    h->run("interface.InventoryItemAdd('" + item + "')");
    EXPECT_EQ(idle(), "");
  }
};

const Strings kOpened = {"opn_ridezovsstudy"};

}  // namespace

// Every zone use: the gate opens the zone with the item kept, the use place takes it and leaves
// the scene as its final part says, and a reload rebuilds the same.
TEST_F(EventsTest, EachZoneUseOpensItsZoneFromTheGateAndLeavesItsFinalState) {
  struct Case {
    const char* item;
    const char* zone;
    const char* gate;
    Strings before;
    const char* shown;  // opaque after the use
    const char* gone;   // deleted by the use
  };
  const Case cases[] = {
      {"coloredlamp",
       "zz_tree",
       "gzz_ridezovsstudy_tree",
       {"get_coloredlamp1", "get_coloredlamp2", "get_coloredlamp3"},
       "spr_ridezovsstudy_tree_lamp_3",
       "obj_tree_use_coloredlamp"},
      {"wineglass",
       "zz_statue",
       "gzz_ridezovsstudy_statue",
       {"get_wineglass", "get_coloredlamp1"},
       "spr_ridezovsstudy_statue_wineglass",
       "obj_statue_use_wineglass"},
      {"antiquefan",
       "zz_statue",
       "gzz_ridezovsstudy_statue",
       {"get_antiquefan"},
       "spr_ridezovsstudy_statue_fan",
       "obj_statue_use_antiquefan"},
      {"solvent",
       "zz_canvas",
       "gzz_ridezovsstudy_canvas",
       {"get_solvent"},
       nullptr,
       "spr_ridezovsstudy_canvas_picture"},
      {"brush",
       "zz_canvas",
       "gzz_ridezovsstudy_canvas",
       {},
       "spr_ridezovsstudy_canvas_cover_open",
       "spr_ridezovsstudy_canvas_cover_closed"},
      {"calendarpart",
       "zz_ridezovstable",
       "gzz_ridezovsstudy_ridezovstable",
       {"get_calendarpart"},
       "spr_ridezovstable_minigame_calendarpart",
       "anm_ridezovstable_calendarpart_use"},
      {"infinitysign",
       "zz_ridezovstable",
       "gzz_ridezovsstudy_ridezovstable",
       {},
       nullptr,
       "obj_ridezovstable_infinitysign"},
      {"celticsign",
       "zz_ridezovstable",
       "gzz_ridezovsstudy_ridezovstable",
       {"use_brush", "get_celticsign", "use_infinitysign"},
       "spr_ridezovsstudy_ridezovstable_box_open",
       "anm_ridezovstable_use_sign"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const std::string item = std::string("inv_") + c.item;
    const std::string event = std::string("use_") + c.item;
    play(plus(kOpened, c.before));
    if (c.before.empty()) give(item);
    ASSERT_TRUE(held(item));
    drop(item, c.gate);
    EXPECT_EQ(zone(), c.zone);
    EXPECT_TRUE(held(item));
    std::string place = std::string("obj_") + (std::string(c.zone).substr(3)) + "_use_" + c.item;
    drop(item, place);
    EXPECT_TRUE(isDone(event));
    EXPECT_FALSE(held(item));
    EXPECT_FALSE(exists(place));
    EXPECT_FALSE(h->locked());
    if (c.shown) {
      EXPECT_EQ(props(c.shown).opacity, 1);
    }
    EXPECT_FALSE(exists(c.gone));
    resume();
    EXPECT_FALSE(held(item));
    if (c.shown) {
      EXPECT_EQ(props(c.shown).opacity, 1);
    }
    EXPECT_FALSE(exists(c.gone));
  }
}

// A drop the use does not take keeps the item and changes no flag.
TEST_F(EventsTest, DropsThatCannotBeMadeAreWrongUsesAndKeepTheItem) {
  struct Case {
    const char* name;
    Strings done;
    const char* zone;  // "" the room
    const char* item;
    const char* target;
  };
  const Case cases[] = {
      {"two lamps of three",
       {"get_coloredlamp1", "get_coloredlamp2"},
       "zz_tree",
       "inv_coloredlamp",
       "obj_tree_use_coloredlamp"},
      {"the fan on the glass's place",
       {"get_antiquefan"},
       "zz_statue",
       "inv_antiquefan",
       "obj_statue_use_wineglass"},
      {"the globe before the tablet",
       {"get_ancienttablet2", "opn_ridezovsstudyaftermg"},
       "",
       "inv_deactivatedglobe",
       "obj_ridezovsstudy_use_deactivatedglobe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(plus(kOpened, c.done));
    if (*c.zone) openZone(c.zone);
    const auto wrong = wrongUses();
    drop(c.item, c.target);
    EXPECT_EQ(wrongUses(), wrong + 1);
    EXPECT_TRUE(held(c.item));
    EXPECT_TRUE(exists(c.target));
    EXPECT_FALSE(h->locked());
  }
}

// The box's second take closes its zone and deletes its gate; the developer takes the glass
// with it, with one take sound. Each of the two lowers the study's tasks left by one.
TEST_F(EventsTest, TheSecondBoxTakeClosesItsZoneAndTheMapTasksCountDown) {
  struct Case {
    const char* name;
    const char* zone;
    const char* gate;
    Strings clicks;
  };
  const Case cases[] = {
      {"the torch, then the sign",
       "zz_canvas",
       "gzz_ridezovsstudy_canvas",
       {"spr_canvas_strangetorch", "spr_canvas_celticsign"}},
      {"the sign, then the torch",
       "zz_canvas",
       "gzz_ridezovsstudy_canvas",
       {"spr_canvas_celticsign", "spr_canvas_strangetorch"}},
      {"the glass, then the developer",
       "zz_ridezovstable",
       "gzz_ridezovsstudy_ridezovstable",
       {"spr_ridezovstable_coloredglass", "spr_ridezovstable_developer"}},
      {"the developer alone",
       "zz_ridezovstable",
       "gzz_ridezovsstudy_ridezovstable",
       {"spr_ridezovstable_developer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(plus(kOpened, {"use_brush", "use_infinitysign", "use_celticsign"}));
    const double before = tasksLeft();
    openZone(c.zone);
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      const auto takes = played(kTake);
      click(c.clicks[i]);
      EXPECT_EQ(played(kTake), takes + 1);
      const bool last = i + 1 == c.clicks.size();
      EXPECT_EQ(zone(), last ? "" : c.zone);
      EXPECT_EQ(exists(c.gate), !last);
    }
    EXPECT_EQ(tasksLeft(), before - 1);
    resume();
    EXPECT_FALSE(exists(c.gate));
    EXPECT_EQ(tasksLeft(), before - 1);
  }
}

// The wine glass takes the first lamp still lying by the statue; the solvent uncovers the date
// and takes it.
TEST_F(EventsTest, AUseTakesTheItemStillLyingInItsZone) {
  struct Case {
    const char* item;
    const char* zone;
    const char* taken;
    const char* got;
  };
  const Case cases[] = {
      {"wineglass", "zz_statue", "get_coloredlamp1", "inv_coloredlamp"},
      {"solvent", "zz_canvas", "get_importantdate", "inv_importantdate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    play(plus(kOpened, {std::string("get_") + c.item}));
    openZone(c.zone);
    const auto takes = played(kTake);
    drop(std::string("inv_") + c.item,
         std::string("obj_") + std::string(c.zone).substr(3) + "_use_" + c.item);
    EXPECT_TRUE(isDone(c.taken));
    EXPECT_TRUE(held(c.got));
    EXPECT_EQ(played(kTake), takes + 1);
    EXPECT_FALSE(h->locked());
  }
}

// The statue's second use opens its eyes when the tree is won, else leaves the click area that
// says the light is missing; a restart rebuilds either.
TEST_F(EventsTest, TheStatuesSecondUseOpensItsEyesOnlyWithTheTreeWon) {
  for (bool treeWon : {true, false}) {
    SCOPED_TRACE(treeWon);
    Strings done =
        plus(kOpened, {"get_wineglass", "get_coloredlamp1", "get_antiquefan", "use_antiquefan"});
    if (treeWon) done.push_back("win_tree");
    play(done);
    openZone("zz_statue");
    drop("inv_wineglass", "obj_statue_use_wineglass");
    ASSERT_TRUE(isDone("use_wineglass"));
    const auto asLeft = [this, treeWon] {
      EXPECT_EQ(props("spr_ridezovsstudy_statue_eyes").opacity, treeWon ? 1 : 0);
      EXPECT_EQ(props("anm_statue_lefthand").sequence, treeWon ? "func_eyes_open" : "func_fan_use");
      EXPECT_EQ(exists("obj_statue_no_light_bbt"), !treeWon);
      if (!treeWon) {
        EXPECT_TRUE(props("obj_statue_no_light_bbt").input);
      }
    };
    asLeft();
    closeZone();
    resume();
    asLeft();
  }
}

// The painting stays on the photo the solvent laid bare, also as a restart rebuilds the canvas.
TEST_F(EventsTest, TheSolventLeavesThePaintingOnThePhotoLiveAndAfterARestart) {
  play(plus(kOpened, {"get_solvent"}));
  openZone("zz_canvas");
  drop("inv_solvent", "obj_canvas_use_solvent");
  ASSERT_TRUE(isDone("use_solvent"));
  EXPECT_EQ(props("anm_canvas_paintwithdate").sequence, "func_photo");
  const double frame = props("anm_canvas_paintwithdate").frame;
  EXPECT_GT(frame, 0);
  closeZone();
  resume();
  EXPECT_EQ(props("anm_canvas_paintwithdate").sequence, "func_photo");
  EXPECT_EQ(props("anm_canvas_paintwithdate").frame, frame);
}

// The first item on the calendar leaves it waiting; the second lays the part on slot 7 and the
// calendar is won at once.
TEST_F(EventsTest, TheSecondCalendarItemWinsTheCalendar) {
  for (const auto& [first, second] :
       {std::pair<const char*, const char*>{"calendarpart", "importantdate"},
        std::pair<const char*, const char*>{"importantdate", "calendarpart"}}) {
    SCOPED_TRACE(first);
    play(plus(kOpened, {"get_calendarpart", "get_importantdate"}));
    openZone("zz_ridezovstable");
    drop(std::string("inv_") + first, std::string("obj_ridezovstable_use_") + first);
    EXPECT_FALSE(isDone("win_ridezovstable"));
    EXPECT_FALSE(h->locked());
    drop(std::string("inv_") + second, std::string("obj_ridezovstable_use_") + second);
    EXPECT_TRUE(isDone("win_ridezovstable"));
    EXPECT_EQ(board("win_ridezovstable").at(0), 7);
    EXPECT_FALSE(h->locked());
  }
}

// Either of Ridezov's items takes both with one take sound and fades his dialogue away; the
// task panel slides in only when the tablet photo comes second.
TEST_F(EventsTest, EitherOfRidezovsItemsTakesBoth) {
  const Strings handedOver =
      plus(kOpened, {"get_ancienttablet2", "opn_ridezovsstudyaftermg", "use_ancienttablet2",
                     "use_deactivatedglobe", "win_zediza5", "win_ridezov2"});
  constexpr const char* kPanelIn = "aud_game_help_appears";
  const struct {
    const char* clicked;
    std::size_t panelSlides;
  } cases[] = {{"tabletphoto", 0}, {"mosaicpart2", 1}};
  for (const auto& [clicked, panelSlides] : cases) {
    SCOPED_TRACE(clicked);
    play(handedOver);
    const auto takes = played(kTake);
    const auto slides = played(kPanelIn);
    click(std::string("spr_ridezovsstudy_") + clicked);
    EXPECT_EQ(played(kTake), takes + 1);
    EXPECT_EQ(played(kPanelIn), slides + panelSlides);
    EXPECT_TRUE(held("inv_tabletphoto"));
    EXPECT_TRUE(held("inv_mosaicpart2"));
    EXPECT_FALSE(exists("obj_ridezovsstudy_dialog_ridezov2"));
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 17);
  }
}

// The tablet and then the globe on Zediza: each starts her next entry and its end leaves the
// scene for the next step.
TEST_F(EventsTest, TheTabletAndTheGlobeOnZedizaLeadIntoTheThrowingGame) {
  play(plus(kOpened, {"get_ancienttablet2", "opn_ridezovsstudyaftermg"}));
  drop("inv_ancienttablet2", "obj_ridezovsstudy_use_ancienttablet2");
  EXPECT_TRUE(isDone("use_ancienttablet2"));
  EXPECT_FALSE(held("inv_ancienttablet2"));
  h->run("rm_ridezovsstudy.dlg_zediza5_continue(2)");
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(props("obj_ridezovsstudy_use_deactivatedglobe").opacity, 1);
  drop("inv_deactivatedglobe", "obj_ridezovsstudy_use_deactivatedglobe");
  EXPECT_TRUE(isDone("use_deactivatedglobe"));
  EXPECT_FALSE(held("inv_deactivatedglobe"));
  h->run("rm_ridezovsstudy.dlg_zediza5_continue(3)");
  EXPECT_EQ(idle(), "");
  EXPECT_FALSE(exists("obj_ridezovsstudy_dialog_zediza5"));
  EXPECT_EQ(props("anm_ridezovsstudy_zediza5_minigame_rick").opacity, 1);
  EXPECT_FALSE(h->locked());
}

}  // namespace qv::test
