#include "cards_fixture.h"

#include <algorithm>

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
  if (stem == "manpurse" || stem == "folder" || stem == "ancienttablet")
    return "inventory1.opn_" + stem + "()";
  return "common_impl.ShowComplexItem('" + stem + "')";
}

}  // namespace

CardsTest::CardsTest() = default;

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
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  registerRooms();
  h->startLevel("level1", "tester", fresh);
  idle();
  auto cmn = h->rt.module("cmn");
  const rt::Value wrong = cmn->get("WrongApply");
  cmn->set("WrongApply", rt::fn("test.WrongApply", [this, wrong](const rt::Args& a) {
             ++wrong_;
             return h->rt.callHeld(wrong, a);
           }));
  cmn->set("TutorialShow", rt::fn("test.TutorialShow", [this](const rt::Args& a) {
             std::string line = "TutorialShow " + rt::arg(a, 0).toString() + " " +
                                rt::arg(a, 2).toString() + " " + rt::arg(a, 3).toString();
             if (auto arrows = rt::arg(a, 4).table())
               for (const auto& arrow : arrows->list())
                 line += " (" + arrow.get("pos_x").toString() + "," +
                         arrow.get("pos_y").toString() + "," + arrow.get("ang").toString() + ")";
             journal.push_back(line);
             return rt::Value();
           }));
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
}

void CardsTest::reload() {
  h->pf.profiles.saveAll();
  h.reset();
  start(false);
}

void CardsTest::give(const std::string& take, const std::string& item, bool closeUp) {
  setDone(take);
  h->run(
      std::string(closeUp ? "common_impl.InventoryComplexItemAdd" : "interface.InventoryItemAdd") +
      "('" + item + "', '')");
  idle();
}

void CardsTest::setDone(const std::string& event) {
  h->run("cmn.SetEventDone('" + event + "')");
}

bool CardsTest::done(const std::string& event) {
  return h->rt.call("cmn", "IsEventDone", {event}).truthy();
}

void CardsTest::open(const std::string& stem) {
  call(opener(stem));
}

void CardsTest::close() {
  // What the panel's close button does; the button itself may lie under the HUD's corner.
  call("interface.ComplexInvHide()");
  EXPECT_EQ(openCard(), "");
}

std::string CardsTest::openCard() {
  if (!h->rt.call("int_complex_inv", "IsOnScreen").truthy()) return "";
  return h->rt.call("int_complex_inv", "GetCurrentName").toString();
}

void CardsTest::drop(const std::string& item, const std::string& target) {
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void CardsTest::dropAt(const std::string& item, double x, double y) {
  auto& p = h->hp.pointer();
  const auto from = p.centreOf(item);
  ASSERT_TRUE(from) << item;
  p.press(from->x, from->y);
  p.move((from->x + x) / 2, (from->y + y) / 2);
  p.move(x, y);
  p.release();
  idle();
}

void CardsTest::click(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void CardsTest::call(const std::string& code) {
  h->run(code);
  idle();
}

void CardsTest::idle() {
  // The hidden skip button's charge video stands still off the live tree; it is no work of the
  // cards.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

void CardsTest::gotoRoom(const std::string& room) {
  call("cmn.GotoRoom('" + room + "')");
}

bool CardsTest::exists(const std::string& object) {
  return h->hp.scene().exists(object);
}

double CardsTest::opacity(const std::string& object) {
  return h->props(object).opacity;
}

bool CardsTest::input(const std::string& object) {
  return h->props(object).input;
}

std::vector<std::string> CardsTest::inventory() {
  return inventoryItems(*h);
}

std::string CardsTest::hintField(const std::string& event, const std::string& key) {
  return rt::getPath(h->rt.global("game"), {"hint", event, key}).toString();
}

int CardsTest::wrongUses() {
  return std::exchange(wrong_, 0);
}

long CardsTest::played(const std::string& sound) {
  const auto s = h->soundsPlayed();
  return std::count(s.begin(), s.end(), sound);
}

std::vector<std::string> CardsTest::card(const std::string& stem) {
  return subtreeState(*h, "inv_complex_" + stem);
}

}  // namespace qv::test
