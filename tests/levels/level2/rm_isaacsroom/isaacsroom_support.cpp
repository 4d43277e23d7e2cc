/*
 * Builds a profile with chosen events, game mode and edition, relaunches the game from its save
 * and drives Isaac's room through console calls and pointer input. Launching is split from
 * settling, so that each reload gets the same preparation before a test goes on. The replay check
 * compares the live level state with the one rebuilt from the save.
 */
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "isaacsroom_fixture.h"
#include "platform/headless/pointer.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {

namespace {

const Strings kZones = {"zz_lvl2figurines", "zz_developingtable"};

// Left out of the comparison: the zone frame, which travels with the shelf once a drop on its
// gate has opened it; the crystal, which no part rebuilds, as it stands where it ended; the dark
// phase's projector, which the lit one's last frame covers.
const char* const kUnsteady[] = {"_int_frame_subroom", "anm_lvl2figurines_crystall ",
                                 "anm_isaacsroom_projector "};

}  // namespace

// Each phase extends the one before, giving 3, 5, 9 and 11 events. They must stay in this order,
// since globals in one source file are initialised from top to bottom and each list copies the
// previous one.
const Strings kProjected = {"opn_galleryhall", "use_isaacskey", "opn_isaacsroom"};
const Strings kLit = plus(kProjected, {"win_isaacsstory", "opn_isaacsroomafterho1"});
const Strings kSandUsed =
    plus(kLit, {"win_tabletphoto", "opn_ruins", "get_magicsand", "use_magicsand"});
const Strings kWaiting = plus(kSandUsed, {"win_lvl2onmap", "opn_isaacsroomafterho2"});

IsaacsRoomTest::IsaacsRoomTest()
    : ModuleTest("rm_isaacsroom", "assets/levels/level2/rm_isaacsroom/mod_isaacsroom", "") {}

void IsaacsRoomTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  o.build.collectors = collectors_;
  h = std::make_unique<Harness>(o);
  h->startLevel("level2", "tester", fresh);
}

// The edition is stored before launching because launch reads it, on later reloads too. Mode and
// events are set in the first run, and the closing reload makes the room see them as saved data.
void IsaacsRoomTest::start(const Strings& events, int gameMode, bool collectors) {
  collectors_ = collectors;
  dir = std::make_unique<TempDir>();
  launch(true);
  h->pf.profiles.record()->set("gamemode", gameMode);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  reload();
}

// A relaunch brings a new game, so wrong-use counting and the open bar are set up again. Sounds
// are skipped last, which keeps those of loading out of newSounds.
void IsaacsRoomTest::afterReload() {
  idle();
  countWrongUses(*h, wrong_);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  sounds_.skip(*h);
}

void IsaacsRoomTest::enterRoom() {
  h->run("cmn.GotoRoom('rm_isaacsroom')");
  idle();
}

void IsaacsRoomTest::leaveRoom() {
  h->run("cmn.GotoRoom('rm_galleryhall')");
  idle();
}

void IsaacsRoomTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void IsaacsRoomTest::drop(const std::string& item, const std::string& target) {
  dropFromBar(*h, item, target);
}

void IsaacsRoomTest::press(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

// Reading clears the count: after two wrong drops the first call gives 2 and the next 0.
int IsaacsRoomTest::wrongUses() {
  return std::exchange(wrong_, 0);
}

std::string IsaacsRoomTest::currentDialog() const {
  return rt::getPath(h->rt.global("common_impl"), {"current_dialog"}).toString();
}

// Ends in the relaunched game, so checks after this call test the rebuilt room. The pointer is
// parked at the same spot in both runs to keep hover effects from differing.
void IsaacsRoomTest::expectReplaySame() {
  if (!currentZone(*h).empty()) closeZone(*h);
  h->hp.pointer().move(512, 20);
  idle();
  // The trailing space in the skipped names matters: anm_isaacsroom_projector is dropped while
  // anm_isaacsroom_projector_2 is still compared.
  auto steady = [this] {
    Strings out = levelState(*h, "rm_isaacsroom", kZones);
    std::erase_if(out, [](const std::string& line) {
      return line.find("_focus ") != line.npos ||
             std::any_of(std::begin(kUnsteady), std::end(kUnsteady),
                         [&line](const char* o) { return line.find(o) != line.npos; });
    });
    // Bar slots may differ between runs, so the text from " slot=" on is cut; a line without it
    // stays whole.
    for (auto& line : out)
      if (line.rfind("inventory ", 0) == 0) line = line.substr(0, line.find(" slot="));
    std::sort(out.begin(), out.end());
    return out;
  };
  // Taken before the reload, which replaces the game it describes.
  const Strings live = steady();
  reload();
  enterRoom();
  h->hp.pointer().move(512, 20);
  idle();
  EXPECT_EQ(differences(live, steady()), Strings{});
}

}  // namespace qv::test
