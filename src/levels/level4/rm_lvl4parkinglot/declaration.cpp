// The car park as data: the hint records and handler parts of its takes and uses, the truck's
// gate going with the last of the four pick-ups the story needs from it, the two story steps of
// its entries, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "shared/calls/map.h"

namespace qv::level4::parkinglot {

namespace {

using namespace kit;

constexpr Zone car{.stem = "zedizascar", .zone = kCar, .gate = kCarGate, .room = "lvl4parkinglot"};
constexpr Zone door{
    .stem = "buildingdoor", .zone = kDoor, .gate = kDoorGate, .room = "lvl4parkinglot"};
constexpr Zone truck{.stem = "truck", .zone = kTruck, .gate = kTruckGate, .room = "lvl4parkinglot"};

std::vector<EventDecl> takes() {
  return {
      take(car, "zedizasbriefcase", {.into = Into::CloseUp, .clears = true}),
      take(car, "buildingcode",
           {.from = "spr_zedizascar_buildingcode_big",
            .end = {del(car.group("buildingcode")), del(car.picture("buildingcode"))}}),
      take(car, "archaeologistbrush", {.end = {del(car.group("archaeologistbrush"))}}),
      take(door, "tribalnecklace", {.clears = true, .end = {del(door.roomPicture("necklace"))}}),
      take(truck, "engineoil",
           {.inv = {starLight("inv_zedizasbriefcase")},
            .clears = true,
            .end = {del(truck.roomPicture("oil"))}}),
      take(truck, "crackedmayamask",
           {.into = Into::CloseUp, .clears = true, .end = {del(truck.roomPicture("mask"))}}),
      take(truck, "antiquemagnifier",
           {.clears = true, .end = {del(truck.roomPicture("magnifier"))}}),
      take(truck, "compass",
           {.inv = {mapTasksDown(kRoom)},
            .clears = true,
            .end = {del(truck.roomPicture("compass"))}}),
      take(truck, "seastarornament",
           {.inv = {mapTasksDown(kRoom)}, .clears = true, .end = {del(truck.roomPicture("star"))}}),
  };
}

std::vector<EventDecl> uses() {
  return {
      use(car, "glovecompartmentkey",
          {.end = {input("anm_zedizascar_glovecompartment"),
                   frameEnd("anm_zedizascar_glovecompartment", "func_key_use")}}),
      use(car, "voyagersemblem",
          {.end = {show(sticker(3)), show(sticker(4)), show(sticker(5)),
                   input("anm_zedizascar_case"), show(car.roomPicture("emblems"))}}),
      use(door, "buildingcode",
          {.end = {frameEnd("anm_buildingdoor_hint"), input("obj_buildingdoor_minigame"),
                   show(door.roomPicture("codehint"))}}),
      use(truck, "hammer",
          {.end = {input("anm_truck_doors", false), frameEnd("anm_truck_doors", "func_hammer_use"),
                   input("obj_truck_inside"), show(truck.roomPicture("open")),
                   show(truck.roomPicture("box_close")), show(truck.roomPicture("mask")),
                   show(truck.roomPicture("magnifier"))}}),
      use(truck, "lvl4antiqueknife",
          {.beg = {del(truck.roomPicture("box_close"))},
           .end = {input("anm_truck_box"), frameEnd("anm_truck_box", "func_knife_use"),
                   show(truck.roomPicture("star")), show(truck.roomPicture("compass"))}}),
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

  UseRow emblem = useRow(car, "voyagersemblem",
                         {alongside(fade(sticker(3), 0, 1, 0.3)),
                          alongside(fade(sticker(4), 0, 1, 0.3)), fade(sticker(5), 0, 1, 0.3)});
  emblem.needs = MultiPart{.stem = "voyagersemblem", .count = 3};
  d.uses = {
      useRow(car, "glovecompartmentkey", {play("anm_zedizascar_glovecompartment", "func_key_use")}),
      std::move(emblem),
      useRow(door, "buildingcode", {play("anm_buildingdoor_hint")}, {.freeZone = true}),
      useRow(truck, "hammer", {play("anm_truck_doors", "func_hammer_use")}),
      useRow(truck, "lvl4antiqueknife", {play("anm_truck_box", "func_knife_use")},
             {.placeWhen = ifDone({"use_hammer"})}),
  };

  d.touches = {
      touch(sfx, "buildingdoor", "doorhandle", "obj_buildingdoor_use_buildingcode",
            "anm_buildingdoor_door"),
      touch(sfx, "truck", "doors", "obj_truck_use_hammer", "anm_truck_doors"),
      touch(sfx, "truck", "box", "obj_truck_use_lvl4antiqueknife", "anm_truck_box"),
      touch(sfx, "zedizascar", "glovecompartment", "obj_zedizascar_use_glovecompartmentkey",
            "anm_zedizascar_glovecompartment"),
      touch(sfx, "zedizascar", "case", "obj_zedizascar_use_voyagersemblem", "anm_zedizascar_case"),
  };
  return d;
}

}  // namespace qv::level4::parkinglot
