#include "cards_fixture.h"

#include "platform/headless/layout.h"

namespace qv::test {

namespace {

const char* kParkingLot = R"js({"root": "rm_parkinglot", "parent": "rooms_hub", "objects": [
  {"name": "spr_parkinglot_back", "at": [512, 384], "size": [1024, 768]}]})js";

const char* kSubway = R"js({"root": "rm_subway", "parent": "rooms_hub", "objects": [
  {"name": "spr_subway_back", "at": [512, 384], "size": [1024, 768]},
  {"name": "anm_subway_zediza", "at": [300, 400], "sequences": {"func_idle": 4}},
  {"name": "anm_subway_zediza_drawing", "at": [300, 400], "opacity": 0,
   "sequences": {"func_draw": 10}},
  "tmr_subway_timer"]})js";

// The opener of each close-up item, as the inventory's layout binds it.
std::string opener(const std::string& stem) {
  // These three cards open through functions of their own, the other stems through the common call
  // with the stem as its argument.
  if (stem == "manpurse" || stem == "folder" || stem == "ancienttablet")
    return "inventory1.opn_" + stem + "()";
  return "common_impl.ShowComplexItem('" + stem + "')";
}

}  // namespace

CardsTest::CardsTest() = default;

// Needs the harness already made and must come before the level starts, since the start room's
// Init is the one defined here. The lambdas keep plain pointers to the harness and the journal, so
// they hold only as long as this harness and fixture live.
void CardsTest::registerRooms() {
  Harness* hh = h.get();
  auto* j = &journal;
  hh->module("assets/levels/level1/rm_parkinglot/mod_parkinglot", "rm_parkinglot",
             [hh, j](rt::Table& t) {
               t.set("Init", rt::fn("rm_parkinglot.Init", [hh](const rt::Args&) {
                       pf::headless::loadLayoutText(hh->hp.scene(), kParkingLot, "rm_parkinglot",
                                                    hh->pf.log);
                       return rt::Value();
                     }));
               t.set("ShowTutorsColl", rt::fn("rm_parkinglot.ShowTutorsColl", [j](const rt::Args&) {
                       j->push_back("rm_parkinglot.ShowTutorsColl");
                       return rt::Value();
                     }));
             });
  hh->module("assets/levels/level1/rm_subway/mod_subway", "rm_subway", [hh, j](rt::Table& t) {
    t.set("Init", rt::fn("rm_subway.Init", [hh](const rt::Args&) {
            pf::headless::loadLayoutText(hh->hp.scene(), kSubway, "rm_subway", hh->pf.log);
            return rt::Value();
          }));
    // The lock is noted before it is released, so the journal tells whether the caller held it.
    // Marking the event done is what lets a later close of the tablet pass without a second
    // drawing.
    t.set("anim_drawing", rt::fn("rm_subway.anim_drawing", [hh, j](const rt::Args&) {
            j->push_back(std::string("rm_subway.anim_drawing locked=") +
                         (hh->locked() ? "yes" : "no"));
            hh->rt.call("cmn", "SetEventDone", {"opn_subwayaftertablet"});
            hh->rt.call("cmn", "Lock", {0});
            return rt::Value();
          }));
  });
}

void CardsTest::start(bool fresh) {
  makeHarness();
  registerRooms();
  h->startLevel("level1", "tester", fresh);
  idle();
  // Replaced after the level has settled, so tutorials shown during the start are not journaled.
  // Argument 1 is left out of the line, and the arrows follow as (x,y,angle).
  h->rt.module("cmn")->set(
      "TutorialShow", rt::fn("test.TutorialShow", [this](const rt::Args& a) {
        std::string line = "TutorialShow " + rt::arg(a, 0).toString() + " " +
                           rt::arg(a, 2).toString() + " " + rt::arg(a, 3).toString();
        if (auto arrows = rt::arg(a, 4).table())
          for (const auto& arrow : arrows->list())
            line += " (" + arrow.get("pos_x").toString() + "," + arrow.get("pos_y").toString() +
                    "," + arrow.get("ang").toString() + ")";
        journal.push_back(line);
        return rt::Value();
      }));
  watchCards();
}

void CardsTest::open(const std::string& stem) {
  call(opener(stem));
}

void CardsTest::gotoRoom(const std::string& room) {
  call("cmn.GotoRoom('" + room + "')");
}

}  // namespace qv::test
