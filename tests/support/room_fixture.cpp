/*
 * Plays a room through script calls and the headless pointer, and reads back objects, texts,
 * sounds and saved state. Steps that act on the room end in idle(), so a reading taken after them
 * sees the game at rest. Two members carry state between calls: soundsSeen_, the place in the
 * harness's sound list up to which sounds have been looked at, and wrong_, the count that
 * wrongUses() hands out and clears. start() must come first, since it makes the data folder and
 * launches the game that the other methods use.
 */
#include "support/room_fixture.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/headless/pointer.h"
#include "platform/messages.h"
#include "shared/calls/cheater.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {

// The base is initialised first and gets `module` by name, not moved, because room_ takes the
// string over afterwards.
RoomFixture::RoomFixture(std::string module, std::string assetPath, std::string level,
                         Strings zones)
    : ModuleTest(module, std::move(assetPath), "", std::move(level)),
      room_(std::move(module)),
      zones_(std::move(zones)) {}

bool RoomFixture::autobotToTheRepeatStop(int seconds) {
  Context& ctx = h->game.ctx();
  h->pf.clock.dispatch([this, &ctx] {
    h->pf.bus.send(pf::msg::kCheatPanelToggle);
    calls::cheater::autobotStartStop(ctx);
  });
  // A quit ends the wait early. Running out of time gives false, and so does a quit without the
  // repeat stop's line in the log.
  for (int i = 0; i < seconds && !h->pf.app.quitRequested(); ++i) h->tick(1);
  return h->pf.app.quitRequested() && h->logged("ОСТАНОВКА АВТОБОТА!!! 100 кликов в одной области");
}

void RoomFixture::watch() {
  countWrongUses(*h, wrong_);
  // Sounds already listed are passed over: with 12 in the list, newSounds() begins at index 12.
  soundsSeen_ = h->soundsPlayed().size();
}

// The edition and the folder are set before launch. The flags are set in the launched game before
// the reload, so that the room is rebuilt with them already done.
void RoomFixture::start(const Strings& events, bool inCollectors) {
  collectors = inCollectors;
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  reload();
}

void RoomFixture::afterReload() {
  idle();
  countWrongUses(*h, wrong_);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  // Read last, so that sounds made while the game settles or the bar opens are not taken for the
  // test's own.
  soundsSeen_ = h->soundsPlayed().size();
}

void RoomFixture::openZone(const std::string& z) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  idle();
  // A failed assertion returns from openZone alone; the caller runs on with the wrong zone open.
  ASSERT_EQ(zone(), z);
}

void RoomFixture::closeZone() {
  h->run("common.CloseSubRoom()");
  idle();
}

// expectReplaySame takes an empty name to mean that no zone is open.
std::string RoomFixture::zone() {
  return h->rt.call("subroom", "GetCurrent").toString();
}

void RoomFixture::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void RoomFixture::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it away first.
  h->run("int_blackbartext.Hide()");
  idle();
  pageTo(item);
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void RoomFixture::pageTo(const std::string& item) {
  auto& pointer = h->hp.pointer();
  // Knowing the item's centre is not enough: the object found at that point must be the item
  // itself, or a drag would pick up whatever covers it.
  const auto grips = [&] {
    const auto at = pointer.centreOf(item);
    return at && pointer.objectAt(at->x, at->y) == item;
  };
  // A long bar shows a page of its items; a person pages it until the item is under the pointer.
  // Paging stops where an arrow takes no more presses, so the bar's length bounds the loop.
  for (const char* arrow : {"obj_int_inventory_btn_right", "obj_int_inventory_btn_left"})
    for (int i = 0; i < 64 && !grips(); ++i) {
      // Right is paged to its end before left is tried, so an item on an earlier page is found on
      // the way back. If neither direction finds it, no failure is raised here; the check on the
      // drag in drop() is left to notice.
      const auto at = pointer.centreOf(arrow);
      if (!at || pointer.objectAt(at->x, at->y) != arrow) break;
      pointer.click(arrow);
      idle();
    }
}

void RoomFixture::press(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void RoomFixture::idle() {
  // The hidden skip button's charge video stands still off the live tree.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  // The failure is not fatal, so the step that called idle() still runs to its end.
  if (!report.empty()) ADD_FAILURE() << report;
}

RoomFixture::Strings RoomFixture::steadyState(const std::vector<const char*>& unsteady) {
  Strings out = levelState(*h, room_, zones_);
  // The entries of `unsteady` are compared as prefixes: "spr_lamp" also drops the lines of
  // "spr_lamp_glow".
  std::erase_if(out, [&unsteady](const std::string& line) {
    return line.find("_focus ") != line.npos ||
           std::any_of(unsteady.begin(), unsteady.end(),
                       [&line](const char* o) { return line.rfind(o, 0) == 0; });
  });
  // "inventory itm_key slot=3" becomes "inventory itm_key". A line without a slot stays whole,
  // because substr takes npos as the full length.
  for (auto& line : out)
    if (line.rfind("inventory ", 0) == 0) line = line.substr(0, line.find(" slot="));
  // Sorted after the cut, so that two bars with the same items in another order give equal lists.
  std::sort(out.begin(), out.end());
  return out;
}

void RoomFixture::expectReplaySame(const std::string& openIn) {
  if (!zone().empty()) closeZone();
  if (!openIn.empty()) openZone(openIn);
  // The pointer rests at the same point for both readings, so that what lies under it is no cause
  // of a difference.
  h->hp.pointer().move(512, 20);
  idle();
  const Strings live = steadyState();
  reload();
  // The room has to be entered again before its zone can be opened, as the reloaded game may
  // resume elsewhere.
  reenter();
  if (!openIn.empty()) openZone(openIn);
  h->hp.pointer().move(512, 20);
  idle();
  EXPECT_EQ(differences(live, steadyState()), Strings{});
}

bool RoomFixture::input(const std::string& o) const {
  return exists(o) && h->props(o).input;
}

// An absent object gives -1, which tells it from one that is present but fully transparent at 0.
double RoomFixture::opacity(const std::string& o) const {
  return exists(o) ? h->props(o).opacity : -1;
}

bool RoomFixture::inBar(const std::string& item) const {
  auto list = h->rt.call("int_inventory", "GetInvObjects").table();
  if (!list) return false;
  for (const auto& row : list->list())
    if (row.get("name") == rt::Value(item)) return true;
  return false;
}

RoomFixture::Strings RoomFixture::newSounds() {
  const Strings all = h->soundsPlayed();
  Strings fresh;
  // The start is clamped to the list's size: with 40 seen and a new game's list of 10, nothing is
  // returned and the mark drops to 10. Each path is cut after its last slash; one without a slash
  // stays whole, since npos + 1 is 0.
  for (std::size_t i = std::min(soundsSeen_, all.size()); i < all.size(); ++i)
    fresh.push_back(all[i].substr(all[i].rfind('/') + 1));
  soundsSeen_ = all.size();
  return fresh;
}

// One showing at any point in the list is enough; to prove another showing, compare textCount()
// before and after.
bool RoomFixture::shownText(const std::string& id) const {
  const auto& t = h->texts();
  return std::any_of(t.begin(), t.end(), [&id](const std::string& s) {
    return s == id || s == "bbt_" + id || s == "str_bbt_" + id;
  });
}

void RoomFixture::touchTwice(const std::string& spot, const std::string& sound,
                             const std::string& text) {
  // Called only to move the mark, so that the count at the end covers these two clicks.
  newSounds();
  const auto shown = [this, &text] {
    const auto& t = h->texts();
    return std::count_if(t.begin(), t.end(), [&text](const std::string& s) {
      return s == text || s == "bbt_" + text || s == "str_bbt_" + text;
    });
  };
  const auto before = shown();
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(h->hp.pointer().click(spot)) << spot;
    // A short tick, not idle(): the lock has to be read while the animation still runs.
    tick(0.05);
    EXPECT_TRUE(h->locked()) << spot;
    EXPECT_EQ(shown() - before, round) << text;
    idle();
    EXPECT_FALSE(h->locked()) << spot;
  }
  const Strings sounds = newSounds();
  // `sound` must be a bare file name, as newSounds() strips the folders.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), sound), 2) << sound;
}

// Reading clears the count, so a second call straight after gives 0.
int RoomFixture::wrongUses() {
  return std::exchange(wrong_, 0);
}

// Goes through the whole list and leaves soundsSeen_ alone, so it can be mixed with newSounds().
int RoomFixture::played(const std::string& sound) const {
  int n = 0;
  for (const auto& s : h->soundsPlayed())
    if (s.substr(s.rfind('/') + 1) == sound) ++n;
  return n;
}

double RoomFixture::currentTask() const {
  return static_cast<double>(globalTask(h->pf.profiles.record()));
}

std::string RoomFixture::mapRecord(const std::string& room) const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", room}));
}

int RoomFixture::textCount(const std::string& id) const {
  int n = 0;
  for (const auto& t : h->texts()) n += t == id || t == "bbt_" + id || t == "str_bbt_" + id;
  return n;
}

bool RoomFixture::freeFrame(const std::string& zone) const {
  return parent("obj_int_frame_subroom") == zone;
}

void RoomFixture::expectGateOpens(const GateDrop& d) {
  SCOPED_TRACE(d.item + " onto " + d.gate);
  // Drops wrong uses left from earlier steps, so that the last check counts this drop alone. The
  // zone is left open for the caller.
  wrongUses();
  drop(d.item, d.gate);
  EXPECT_EQ(zone(), d.zone);
  EXPECT_EQ(freeFrame(d.zone), d.free);
  EXPECT_TRUE(inBar(d.item));
  // The flag's name is the item's with its first prefix replaced: "itm_key" gives "use_key".
  EXPECT_FALSE(isDone("use_" + d.item.substr(d.item.find('_') + 1)));
  EXPECT_EQ(wrongUses(), 0);
}

void RoomFixture::expectTouchRepeats(const Touch& t) {
  SCOPED_TRACE(t.object);
  openZone(t.zone);
  // Taken after the zone is open, so that a text or sound of its entry is not counted as a touch.
  // From 3 texts, the presses must give 4 and then 5.
  const int texts = textCount(t.text), sounds = played(t.sound);
  for (int n = 1; n <= 2; ++n) {
    press(t.object);
    EXPECT_EQ(textCount(t.text), texts + n);
    EXPECT_EQ(played(t.sound), sounds + n);
    EXPECT_FALSE(h->locked());
  }
  closeZone();
}

}  // namespace qv::test
