// The car park as data: the hint records and handler parts of its takes and uses, the truck's
// gate going with the last of the four pick-ups the story needs from it, the two story steps of
// its entries, and the regular handler rows.
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "shared/calls/map.h"

namespace qv::level4::parkinglot {

namespace {

using level4::sfx;

using namespace kit;

// The room view's small twin of a zone's contents.
std::string twin(const std::string& zoneStem, const std::string& thing) {
  return "spr_lvl4parkinglot_" + zoneStem + "_" + thing;
}

// A take whose picture flies from itself and whose end deletes its highlight, its shadow and
// what else it names.
EventDecl pickUp(const std::string& stem, const std::string& zoneStem, const char* zone,
                 const char* gate, bool closeUp, std::vector<Op> moreInv,
                 std::vector<std::string> alsoGone) {
  const std::string picture = "spr_" + zoneStem + "_" + stem;
  std::vector<Op> inv = {closeUp ? invAddComplex("inv_" + stem, picture)
                                 : invAdd("inv_" + stem, picture)};
  for (auto& op : moreInv) inv.push_back(std::move(op));
  std::vector<Op> end = {del("gfx_" + zoneStem + "_" + stem)};
  for (auto& o : alsoGone) end.push_back(del(std::move(o)));
  return take("get_" + stem, picture, zone, gate, std::move(inv), std::move(end));
}

std::vector<EventDecl> takes() {
  const std::string truck = "truck";
  return {
      pickUp("zedizasbriefcase", "zedizascar", kCar, kCarGate, true, {},
             {"spr_zedizascar_zedizasbriefcase_sh"}),
      take("get_buildingcode", "spr_zedizascar_buildingcode", kCar, kCarGate,
           {invAdd("inv_buildingcode", "spr_zedizascar_buildingcode_big")},
           {del("gfx_zedizascar_buildingcode"), del("spr_zedizascar_buildingcode")}),
      pickUp("archaeologistbrush", "zedizascar", kCar, kCarGate, false, {}, {}),
      pickUp("tribalnecklace", "buildingdoor", kDoor, kDoorGate, false, {},
             {"spr_buildingdoor_tribalnecklace_sh", twin("buildingdoor", "necklace")}),
      pickUp("engineoil", truck, kTruck, kTruckGate, false, {starLight("inv_zedizasbriefcase")},
             {"spr_truck_engineoil_sh", twin(truck, "oil")}),
      pickUp("crackedmayamask", truck, kTruck, kTruckGate, true, {},
             {"spr_truck_crackedmayamask_sh", twin(truck, "mask")}),
      pickUp("antiquemagnifier", truck, kTruck, kTruckGate, false, {},
             {"spr_truck_antiquemagnifier_sh", twin(truck, "magnifier")}),
      pickUp("compass", truck, kTruck, kTruckGate, false, {mapTasksDown(kRoom)},
             {"spr_truck_compass_sh", twin(truck, "compass")}),
      pickUp("seastarornament", truck, kTruck, kTruckGate, false, {mapTasksDown(kRoom)},
             {"spr_truck_seastarornament_sh", twin(truck, "star")}),
  };
}

std::vector<EventDecl> uses() {
  auto useOf = [](const std::string& stem, const std::string& zoneStem, const char* zone,
                  const char* gate, std::vector<Op> beg, std::vector<Op> end) {
    const std::string place = "obj_" + zoneStem + "_use_" + stem;
    beg.insert(beg.begin(), del(place));
    return use("use_" + stem, "inv_" + stem, place, zone, gate, {invRemove("inv_" + stem)},
               std::move(beg), std::move(end));
  };
  return {
      useOf("glovecompartmentkey", "zedizascar", kCar, kCarGate, {},
            {input("anm_zedizascar_glovecompartment"),
             frameEnd("anm_zedizascar_glovecompartment", "func_key_use")}),
      useOf("voyagersemblem", "zedizascar", kCar, kCarGate, {},
            {show(sticker(3)), show(sticker(4)), show(sticker(5)), input("anm_zedizascar_case"),
             show(twin("zedizascar", "emblems"))}),
      useOf("buildingcode", "buildingdoor", kDoor, kDoorGate, {},
            {frameEnd("anm_buildingdoor_hint"), input("obj_buildingdoor_minigame"),
             show(twin("buildingdoor", "codehint"))}),
      useOf(
          "hammer", "truck", kTruck, kTruckGate, {},
          {input("anm_truck_doors", false), frameEnd("anm_truck_doors", "func_hammer_use"),
           input("obj_truck_inside"), show(twin("truck", "open")), show(twin("truck", "box_close")),
           show(twin("truck", "mask")), show(twin("truck", "magnifier"))}),
      useOf("lvl4antiqueknife", "truck", kTruck, kTruckGate, {del(twin("truck", "box_close"))},
            {input("anm_truck_box"), frameEnd("anm_truck_box", "func_knife_use"),
             show(twin("truck", "star")), show(twin("truck", "compass"))}),
  };
}

std::vector<EventDecl> story() {
  return {
      plain("opn_lvl4parkinglot", {mapOpen(kRoom), bespoke([](Context& ctx) {
                                     calls::map::blockRoom(ctx, "rm_zedizasdesk");
                                   })},
            kInstant),
      plain("opn_buildingdoorfirst", {frameEnd("anm_buildingdoor_noise")}),
  };
}

template <class T>
void append(std::vector<T>& to, std::vector<T> from) {
  for (auto& x : from) to.push_back(std::move(x));
}

UseRow useRow(const std::string& stem, const std::string& zoneStem, UseTarget gate,
              std::vector<Step> animation, Cond condition = {}) {
  return UseRow{.event = "use_" + stem,
                .item = "inv_" + stem,
                .targets = {std::move(gate), place("obj_" + zoneStem + "_use_" + stem, condition)},
                .animation = std::move(animation)};
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, story());

  // The compass and the sea-star lie in the box, but the mask and the magnifier may still be in
  // the truck, and the story needs both after the knife: the gate goes with the last of the
  // four.
  d.zoneEnds = {{.zone = kTruck,
                 .gate = kTruckGate,
                 .events = {"get_crackedmayamask", "get_antiquemagnifier", "get_compass",
                            "get_seastarornament"}},
                // A game saved with the door open and the necklace left by it (as an earlier
                // build let it) keeps the zone until the necklace's take ends it; the keypad's
                // own part deletes the gate when the necklace went first.
                {.zone = kDoor, .gate = kDoorGate, .events = {kNecklace, kKeypadWin}}};

  // The building code has a take of its own (the room's); its row is what the player and the
  // checks read.
  for (const char* e : {"get_zedizasbriefcase", "get_buildingcode", "get_archaeologistbrush",
                        "get_tribalnecklace", "get_engineoil", "get_crackedmayamask",
                        "get_antiquemagnifier", "get_compass", "get_seastarornament"})
    d.takes.push_back({.event = e});

  UseRow emblem = useRow("voyagersemblem", "zedizascar", gate(kCarGate, kCar),
                         {alongside(fade(sticker(3), 0, 1, 0.3)),
                          alongside(fade(sticker(4), 0, 1, 0.3)), fade(sticker(5), 0, 1, 0.3)});
  emblem.needs = MultiPart{.stem = "voyagersemblem", .count = 3};
  d.uses = {
      useRow("glovecompartmentkey", "zedizascar", gate(kCarGate, kCar),
             {play("anm_zedizascar_glovecompartment", "func_key_use")}),
      std::move(emblem),
      useRow("buildingcode", "buildingdoor", gate(kDoorGate, kDoor, true),
             {play("anm_buildingdoor_hint")}),
      useRow("hammer", "truck", gate(kTruckGate, kTruck),
             {play("anm_truck_doors", "func_hammer_use")}),
      useRow("lvl4antiqueknife", "truck", gate(kTruckGate, kTruck),
             {play("anm_truck_box", "func_knife_use")}, ifDone({"use_hammer"})),
  };

  d.touches = {
      {"touch_buildingdoor_doorhandle", sfx("aud_xx_zz_buildingdoor_doorhandle"),
       "obj_buildingdoor_use_buildingcode", "anm_buildingdoor_door", "", ""},
      {"touch_truck_doors", sfx("aud_xx_zz_truck_doors"), "obj_truck_use_hammer", "anm_truck_doors",
       "", ""},
      {"touch_truck_box", sfx("aud_xx_zz_truck_box"), "obj_truck_use_lvl4antiqueknife",
       "anm_truck_box", "", ""},
      {"touch_zedizascar_glovecompartment", sfx("aud_xx_zz_zedizascar_glovecompartment"),
       "obj_zedizascar_use_glovecompartmentkey", "anm_zedizascar_glovecompartment", "", ""},
      {"touch_zedizascar_case", sfx("aud_xx_zz_zedizascar_case"),
       "obj_zedizascar_use_voyagersemblem", "anm_zedizascar_case", "", ""},
  };
  return d;
}

}  // namespace qv::level4::parkinglot
