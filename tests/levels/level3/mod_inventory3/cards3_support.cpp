#include "cards3_fixture.h"

#include <vector>

#include "platform/headless/layout.h"
#include "shared/common/common.h"

namespace qv::test {

namespace {

constexpr const char* kChapterSounds = "assets/levels/level3/";

// The rooms not built yet, each as a calm picture the player can stand in, and the close-up
// items they hand out, put back into the bar at a load as their take parts would.
struct StandIn {
  const char* path;
  const char* name;
  const char* layout;
  std::vector<const char*> cards;
};
const StandIn kStandIns[] = {
    {"assets/levels/level3/rm_catacombs/mod_catacombs",
     "rm_catacombs",
     R"js({"root": "rm_catacombs", "parent": "rooms_hub", "objects": [
       {"name": "spr_catacombs_back", "at": [512, 384], "size": [1024, 768]}]})js",
     {"travellog"}},
    {"assets/levels/level3/rm_lvl3ruins/mod_lvl3ruins",
     "rm_lvl3ruins",
     R"js({"root": "rm_lvl3ruins", "parent": "rooms_hub", "objects": []})js",
     {"scroll"}},
    {"assets/levels/level3/rm_sanctuary/mod_sanctuary",
     "rm_sanctuary",
     R"js({"root": "rm_sanctuary", "parent": "rooms_hub", "objects": []})js",
     {"preciousstatuette", "brokencrossbow"}},
    {"assets/levels/level3/ho_travelnotes/mod_travelnotes",
     "ho_travelnotes",
     R"js({"root": "ho_travelnotes", "parent": "rooms_hub", "objects": [
       {"name": "spr_travelnotes_back", "at": [512, 384], "size": [1024, 768]}]})js",
     {}},
    {"assets/levels/level3/mg_deactivation/mod_deactivation",
     "mg_deactivation",
     R"js({"root": "mg_deactivation", "parent": "rooms_hub", "objects": [
       {"name": "spr_deactivation_back", "at": [512, 384], "size": [1024, 768]}]})js",
     {}},
};

void initStandIn(Harness& h, const StandIn& s) {
  pf::headless::loadLayoutText(h.hp.scene(), s.layout, s.name, h.pf.log);
  for (const char* card : s.cards) {
    // The callback keeps its own copy of the item name, since this variable ends with the loop
    // pass. The harness is held by reference and has to outlive the subscription.
    const std::string item = std::string("inv_") + card;
    h.rt.call("cmn", "AddSubscriber",
              {std::string("get_") + card,
               rt::fn(std::string(s.name) + ".take",
                      [&h, item](const rt::Args&) {
                        h.rt.call("common_impl", "InventoryComplexItemAdd", {item, ""});
                        return rt::Value();
                      }),
               "instant"});
  }
}

}  // namespace

void Cards3Test::launch(bool create) {
  h.reset();
  makeHarness();
  Harness* hh = h.get();
  // The callbacks refer to the table entry itself, which is static and stays valid after this
  // loop.
  for (const auto& s : kStandIns)
    hh->module(s.path, s.name, [hh, &s](rt::Table& t) {
      t.set("Init", rt::fn(std::string(s.name) + ".Init", [hh, &s](const rt::Args&) {
              initStandIn(*hh, s);
              return rt::Value();
            }));
    });
  h->startLevel("level3", "tester", create);
}

void Cards3Test::start(bool fresh) {
  if (fresh) {
    // Past the opening and the first click, the desert stands calm.
    launch(true);
    for (const char* e : {"beg_level3", "clk_desertfirst"}) setDone(e);
    // Has to come before the next launch, which destroys this harness and resumes from what was
    // saved.
    h->pf.profiles.saveAll();
  }
  launch(false);
  idle();
  watchCards();
  soundsSeen_ = h->soundsPlayed().size();
}

void Cards3Test::giveParts(const std::string& stem, int n) {
  for (int i = 1; i <= n; ++i) give("get_" + stem + std::to_string(i), "inv_" + stem);
}

void Cards3Test::giveCard(const std::string& item) {
  give("get_" + item, "inv_" + item, true);
}

void Cards3Test::open(const std::string& item) {
  click("inv_" + item);
}

void Cards3Test::gotoRoom(const std::string& room) {
  call("cmn.GotoRoom('" + room + "')");
}

std::string Cards3Test::room() {
  return roomOnScreen(h->game.ctx());
}

std::string Cards3Test::exitRoom() {
  const rt::Value v = rt::getPath(rt::Value(h->pf.profiles.record()),
                                  {"progress", "std", "win_travelnotes", "exitroom"});
  return v.isString() ? v.str() : "";
}

std::vector<std::string> Cards3Test::newSounds() {
  const auto all = h->soundsPlayed();
  // The mark is clamped to the list, so a list shorter than at the last look gives an empty result
  // and not a range past the end.
  std::vector<std::string> out(all.begin() + static_cast<long>(std::min(soundsSeen_, all.size())),
                               all.end());
  soundsSeen_ = all.size();
  // Only paths that begin with the chapter's folder stay, so the shared sound for taking an item
  // does not appear here.
  std::erase_if(out, [](const std::string& s) { return s.rfind(kChapterSounds, 0) != 0; });
  // The prefix guarantees a slash: assets/levels/level3/audio/sfx/aud_use_gear would come out as
  // aud_use_gear.
  for (auto& s : out) s = s.substr(s.find_last_of('/') + 1);
  return out;
}

}  // namespace qv::test
