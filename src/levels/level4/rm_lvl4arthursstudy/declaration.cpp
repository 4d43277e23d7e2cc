// Arthur's study as data: the hint records and handler parts of its takes and uses in the order
// its Init writes them, the four zones' ends, the rules the end parts share (the lockers' door,
// the skeletons' hands, the gramophone, the tonearm and the screwdriver), and the handler rows.
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4arthursstudy/rm_lvl4arthursstudy.h"
#include "shared/calls/cmn.h"

namespace qv::level4::arthursstudy {

namespace {

using namespace kit;

// Builds the study's data: `declaration` gathers the events, zone ends, pair rules, use rows and
// touches into one RoomDecl, and `searchWinDecl` gives the search's win event a small one of its
// own. A use is described twice: the `.end` ops of its event write the finished state outright,
// while its row in `useRows` plays the animation leading up to it. Object names, sequences and end
// places therefore have to agree between the two. Where two uses share an effect, the row branches
// on what is already done and a `pairs` entry writes the joint outcome.
constexpr Zone kTableZone{
    .stem = "tablewithartifacts", .zone = kTable, .gate = kTableGate, .room = "lvl4arthursstudy"};
constexpr Zone kDoorZone{
    .stem = "labdoor", .zone = kLabDoor, .gate = kLabDoorGate, .room = "lvl4arthursstudy"};
constexpr Zone kLockersZone{
    .stem = "lockers", .zone = kLockers, .gate = kLockersGate, .room = "lvl4arthursstudy"};
constexpr Zone kSkeletonsZone{
    .stem = "skeletons", .zone = kSkeletons, .gate = kSkeletonsGate, .room = "lvl4arthursstudy"};

// The start and end places of the three important artifacts and their shadows, in their
// parents' space.
struct ArtifactPlaces {
  pf::Vec2 spriteStart, shadowStart, spriteEnd, shadowEnd;
};
// Row 0 belongs to artifact 1, so the loops index with `i - 1`. Both the slide in `useRows` and
// the end ops in `tableUses` read these places, so a changed end place stays the same whether the
// slide was watched or the finished state is written directly.
constexpr ArtifactPlaces kArtifacts[] = {
    {{-121, -7}, {-99, 48}, {-46, 38}, {-24, 94}},
    {{169, -92}, {184, -43}, {38, -77}, {49, -49}},
    {{321, -88}, {308, -53}, {24, 26}, {14, 63}},
};
std::string artifact(int i) {
  return "spr_tablewithartifacts_importantartifacts_" + std::to_string(i);
}

// One of the voyagers' emblems: the bar's emblem redrawn with its parts so far.
EventDecl emblemTake(const Zone& z, int n) {
  // The emblems share one inventory item made of three parts. This room declares parts 2 and 3,
  // and `n` enters only the thing's name, so `n = 2` gives `voyagersemblem2`.
  return take(z, "voyagersemblem" + std::to_string(n),
              {.item = "inv_voyagersemblem",
               .into = Into::Parts,
               .parts = 3,
               .clears = true,
               .end = {del(z.roomPicture("voyagersemblem"))}});
}

std::vector<EventDecl> tableTakes() {
  const Zone& z = kTableZone;
  // Taking the artifacts also clears the tablets and the sphere from the room's view of the table,
  // since they have no take of their own.
  std::vector<Op> artifactsGone = {del(z.group("importantartifacts")),
                                   del(z.roomPicture("tablet_1")), del(z.roomPicture("tablet_2")),
                                   del(z.roomPicture("sphere"))};
  // The shadows are separate objects and are removed by name, from
  // `spr_tablewithartifacts_importantartifacts_1_sh` to the one ending in `3_sh`.
  for (int i = 1; i <= 3; ++i) artifactsGone.push_back(del(artifact(i) + "_sh"));
  // The scroll marks the antique box in the bar only if both symbol parts have been used by then.
  // The artifacts and the list of chemicals name their picture explicitly and put the room's map
  // tasks down as part of the take.
  return {
      take(z, "lifestone", {.inv = {starLight("inv_crackedmayamask")}, .clears = true}),
      take(z, "antiquebox",
           {.into = Into::CloseUp, .clears = true, .end = {del(z.roomPicture("antiquebox"))}}),
      take(z, "oldscroll",
           {.inv = {when(ifDone({"use_ancientsymbolpart1", "use_ancientsymbolpart2"}),
                         starLight("inv_antiquebox"))},
            .clears = true,
            .end = {del(z.roomPicture("scroll"))}}),
      take(z, "arthurspass", {.clears = true, .end = {del(z.roomPicture("card"))}}),
      take(z, "importantartifacts",
           {.picture = "obj_tablewithartifacts_importantartifacts",
            .inv = {mapTasksDown(kRoom)},
            .end = std::move(artifactsGone)}),
      take(z, "listofchemicals",
           {.picture = "obj_tablewithartifacts_listofchemicals",
            .inv = {mapTasksDown(kRoom)},
            .end = {del(z.group("listofchemicals"))}}),
  };
}

std::vector<EventDecl> lockerAndSkeletonTakes() {
  // The two symbol parts differ only in their number, and that number feeds both the event's name
  // and the room picture that is deleted: 1 gives `ancientsymbolpart1` for both.
  auto symbol = [](int n) {
    const std::string thing = "ancientsymbolpart" + std::to_string(n);
    return take(kSkeletonsZone, thing,
                {.inv = {starLight("inv_antiquebox")},
                 .clears = true,
                 .end = {del(kSkeletonsZone.roomPicture(thing))}});
  };
  // The hammer has no end ops, while the other takes in this list delete their picture in the
  // room.
  return {
      take(kLockersZone, "hammer", {.clears = true}),
      take(kLockersZone, "fishfood",
           {.clears = true, .end = {del(kLockersZone.roomPicture("fishfood"))}}),
      emblemTake(kDoorZone, 2),
      emblemTake(kSkeletonsZone, 3),
      take(kSkeletonsZone, "record",
           {.clears = true, .end = {del(kSkeletonsZone.roomPicture("vinyl"))}}),
      take(kSkeletonsZone, "tonearm",
           {.clears = true, .end = {del(kSkeletonsZone.roomPicture("tonearm"))}}),
      symbol(1),
      symbol(2),
  };
}

std::vector<EventDecl> tableUses() {
  // The table as it stands once the artifact list has been used: the second artifact's old holders
  // are gone, the chemicals list and the artifacts take input, the notebook rests on its last
  // frame, and the two effects are switched on.
  std::vector<Op> listEnd = {
      del("obj_tablewithartifacts_importantartifacts_2"),
      del("spr_tablewithartifacts_importantartifacts_bl_2"),
      input("obj_tablewithartifacts_listofchemicals"),
      input("obj_tablewithartifacts_importantartifacts"),
      frameEnd("anm_tablewithartifacts_notebook", "func_note_list_next"),
      set("gfx_tablewithartifacts_importantartifacts",
          {{prop::active, true}, {prop::visible, true}}),
      set("gfx_tablewithartifacts_listofchemicals", {{prop::active, true}, {prop::visible, true}})};
  for (int i = 1; i <= 3; ++i) {
    const auto& a = kArtifacts[i - 1];
    // Writes the places the slide would have reached. Artifact 2 lands at (38, -77) and its shadow
    // at (49, -49), whatever position they had before.
    listEnd.push_back(set(artifact(i), {{prop::x, a.spriteEnd.x}, {prop::y, a.spriteEnd.y}}));
    listEnd.push_back(
        set(artifact(i) + "_sh", {{prop::x, a.shadowEnd.x}, {prop::y, a.shadowEnd.y}}));
  }
  const std::string group = "obj_tablewithartifacts_importantartifacts";
  // For the artifact list, `.beg` attaches artifact 2 and its shadow to the shared group before
  // anything slides, because their places are measured in the parent's space. It also comes before
  // the end ops delete `obj_tablewithartifacts_importantartifacts_2`. Input is handed along in the
  // same way: the brush opens the magnifier's place, the magnifier opens the scroll, and the fish
  // food opens the pass.
  return {
      use(kTableZone, "archaeologistbrush",
          {.beg = {del("anm_tablewithartifacts_scroll_xx")},
           .end = {del("anm_tablewithartifacts_scroll"),
                   input("obj_tablewithartifacts_use_antiquemagnifier")}}),
      use(kTableZone, "antiquemagnifier",
          {.end = {frameEnd("anm_tablewithartifacts_scroll_loupe"), input(kScroll)}}),
      use(kTableZone, "fishfood",
          {.end = {set("anm_tablewithartifacts_fish",
                       {{prop::sequence, "func_fish_food_cycle"}, {prop::frame, 0}}),
                   input("spr_tablewithartifacts_arthurspass"),
                   set("gfx_tablewithartifacts_arthurspass",
                       {{prop::active, true}, {prop::visible, true}})}}),
      use(kTableZone, "lvl4artifactlist",
          {.beg = {attach(artifact(2), group), attach(artifact(2) + "_sh", group),
                   set(group, {{prop::depth, 15}})},
           .end = std::move(listEnd)}),
  };
}

std::vector<EventDecl> lockerAndSkeletonUses() {
  // The room picture of a placed ornament is shown only while the other one is missing. With the
  // seastar first, its picture appears; when the fish follows, `use_seastarornament` is done, so
  // no fish picture is shown and the pair rule in `declaration` deletes the seastar's and shows
  // the open door.
  auto ornament = [](const char* stem, const char* other) {
    const std::string obj = std::string("obj_lockers_") + stem;
    return use(kLockersZone, stem,
               {.end = {del(obj), del(obj + "_sh"),
                        when(ifNotDone({other}), show(kLockersZone.roomPicture(stem)))}});
  };
  // A screwdriver used before the tonearm rests on the last frame of its own animation; once the
  // tonearm is in, the pair rule removes that object instead. The pass makes the laboratory's gate
  // visible and lets it take input, and the compass does the latter for the tonearm inside the
  // box.
  return {
      ornament("seastarornament", "use_fishornament"),
      ornament("fishornament", "use_seastarornament"),
      use(kLockersZone, "record", {.end = {frameEnd("anm_lockers_record", "func_vinyl_use")}}),
      use(kLockersZone, "tonearm",
          {.end = {del("obj_lockers_tonearm"), del("obj_lockers_tonearm_sh"),
                   show(kLockersZone.roomPicture("tonearm"))}}),
      use(kLockersZone, "screwdriver",
          {.end = {when(ifNotDone({"use_tonearm"}), frameEnd("anm_lockers_screwdriver"))}}),
      use(kLockersZone, "gramophonehandle",
          {.end = {frameEnd("anm_lockers_gramophonehandle", "func_handle_use")}}),
      use(kDoorZone, "arthurspass",
          {.end = {frameEnd("anm_labdoor_door", "func_card_use"),
                   set(kLabGate, {{prop::input, true}, {prop::opacity, 1}}),
                   show(kDoorZone.roomPicture("door_open"))}}),
      use(kSkeletonsZone, "tribalnecklace",
          {.end = {del("obj_skeletons_necklace"), del("obj_skeletons_necklace_sh"),
                   show(kSkeletonsZone.roomPicture("necklase"))}}),
      use(kSkeletonsZone, "compass",
          {.end = {del(kSkeletonsZone.roomPicture("cover_closed")), input("anm_skeletons_box"),
                   frameEnd("anm_skeletons_box", "func_use_compass"),
                   show(kSkeletonsZone.roomPicture("cover_open")),
                   input("spr_skeletons_tonearm")}}),
      use(kSkeletonsZone, "lvl4mayamask",
          {.end = {frameEnd("anm_skeletons_mask"), show(kSkeletonsZone.roomPicture("mask"))}}),
  };
}

// The gramophone's four items, in any order.
const std::vector<std::string> kGramophone = {"use_record", "use_tonearm", "use_screwdriver",
                                              "use_gramophonehandle"};

// The second half of a use's animation, played only when `other` is done as it starts.
Step whenAlsoDone(const char* other, std::vector<Step> then) {
  // The test belongs to the running chain, not to the building of the rows, so one row serves both
  // orders: the use that comes first skips `then`, and the one that comes second plays it.
  return branch(ifDone({other}), std::move(then));
}

// The table and the skeletons open with their own frame, the door and the lockers in the room's.
std::vector<UseRow> useRows() {
  // Both ornaments are animated on this one object, each with its own sequence.
  const std::string useItem = "anm_lockers_door_useitem";
  auto ornament = [&](const char* stem, const char* sequence, const char* other) {
    const std::string obj = std::string("obj_lockers_") + stem;
    return useRow(kLockersZone, stem,
                  {play(useItem, sequence), run([useItem](Context& ctx) {
                     // The object is stopped and set back to frame 0 so that the second ornament
                     // does not start from what the first left on it.
                     ctx.pf.anim.stopSequence(useItem);
                     ctx.pf.scene.set(useItem, rt::Table{{prop::frame, 0}, {prop::sequence, ""}});
                   }),
                   whenAlsoDone(other, {run([obj](Context& ctx) {
                                          // The second ornament's object and shadow go before the
                                          // door moves, as they would otherwise stay in place over
                                          // the opening door until the end ops delete them.
                                          ctx.pf.scene.remove(obj);
                                          ctx.pf.scene.remove(obj + "_sh");
                                        }),
                                        sound(sfx("aud_zz_lockers_opendoor")),
                                        play("anm_lockers_door", "func_door_opens")})});
  };
  // The notebook plays through first; the shadow's fade and the six slides then run beside the
  // wait that follows them.
  std::vector<Step> list = {
      play("anm_tablewithartifacts_notebook"),
      alongside(fade("spr_tablewithartifacts_importantartifacts_2_sh_0", 1, 0, 0.15))};
  for (int i = 1; i <= 3; ++i) {
    const auto& a = kArtifacts[i - 1];
    // Artifact 1 goes from (-121, -7) to (-46, 38) in 0.6 s, a shift of (75, 45).
    list.push_back(alongside(track(
        artifact(i), "position",
        {{0, 0, {a.spriteStart.x, a.spriteStart.y}}, {0.6, 0, {a.spriteEnd.x, a.spriteEnd.y}}})));
    // A shadow needs a track of its own because its shift differs from the sprite's: artifact 2
    // moves by (-131, 15), its shadow by (-135, -6).
    list.push_back(alongside(track(
        artifact(i) + "_sh", "position",
        {{0, 0, {a.shadowStart.x, a.shadowStart.y}}, {0.6, 0, {a.shadowEnd.x, a.shadowEnd.y}}})));
  }
  // The wait is as long as the slides, so the notebook's next sequence starts when the artifacts
  // arrive. Changing one duration means changing the other.
  list.push_back(wait("tmr_tablewithartifacts_timer", 0.6));
  list.push_back(play("anm_tablewithartifacts_notebook", "func_note_list_next"));
  // Used by the necklace's and the mask's rows alike, so the hands open after whichever of the two
  // is placed second.
  const std::vector<Step> handsOpen = {sound(sfx("aud_zz_skeletons_hands_open")),
                                       play("anm_skeletons_hands", "func_hands_open")};
  // The magnifier's place depends on the brush having been used, and the search gets its input
  // before the half-second fade brings it into view. If the tonearm comes after the screwdriver,
  // its row plays the tonearm's own sequence and then the joint one; if the screwdriver comes
  // second, its row goes straight to the joint one. A screwdriver without the tonearm plays its
  // drop.
  return {
      useRow(kTableZone, "archaeologistbrush", {play("anm_tablewithartifacts_scroll")},
             {.freeZone = true}),
      useRow(kTableZone, "antiquemagnifier",
             {play("anm_tablewithartifacts_scroll_loupe"),
              run([](Context& ctx) { ctx.pf.scene.setProp(kSearch, prop::input, true); }),
              fade(kSearch, 0, 1, 0.5),
              // The search is on screen and unsolved from here on.
              run([](Context& ctx) { ctx.pf.mobile.request("drag_mode", {0}); })},
             {.freeZone = true, .placeWhen = ifDone({"use_archaeologistbrush"})}),
      useRow(kTableZone, "fishfood", {play("anm_tablewithartifacts_fish", "func_fishfood_use")},
             {.freeZone = true}),
      useRow(kTableZone, "lvl4artifactlist", std::move(list), {.freeZone = true}),
      ornament("seastarornament", "func_seastar_use", "use_fishornament"),
      ornament("fishornament", "func_fish_use", "use_seastarornament"),
      useRow(kLockersZone, "record", {play("anm_lockers_record", "func_vinyl_use")}),
      useRow(
          kLockersZone, "tonearm",
          {play("anm_lockers_tonearm", "func_tonearm_use"),
           whenAlsoDone("use_screwdriver", {sound(sfx("aud_use_screwdriver")),
                                            alongside(fade("anm_lockers_screwdriver", 1, 0, 0.1)),
                                            play("anm_lockers_tonearm", "func_screwdriver_use")})}),
      // With the tonearm in, the screwdriver's effect starts a second time as it turns.
      useRow(kLockersZone, "screwdriver",
             {branch(ifDone({"use_tonearm"}),
                     {sound(sfx("aud_use_screwdriver")),
                      play("anm_lockers_tonearm", "func_screwdriver_use")},
                     {sound(sfx("aud_zz_lockers_drop_screwdriver")),
                      play("anm_lockers_screwdriver")})}),
      useRow(kLockersZone, "gramophonehandle",
             {play("anm_lockers_gramophonehandle", "func_handle_use")}),
      useRow(kDoorZone, "arthurspass", {play("anm_labdoor_door", "func_card_use")}),
      useRow(kSkeletonsZone, "tribalnecklace",
             {play("anm_skeletons_hands", "func_necklace"),
              whenAlsoDone("use_lvl4mayamask", handsOpen)},
             {.freeZone = true}),
      useRow(kSkeletonsZone, "compass", {play("anm_skeletons_box", "func_use_compass")},
             {.freeZone = true}),
      useRow(kSkeletonsZone, "lvl4mayamask",
             {play("anm_skeletons_mask"), whenAlsoDone("use_tribalnecklace", handsOpen)},
             {.freeZone = true}),
  };
}

}  // namespace

std::string searchItem(int i) {
  return "obj_tablewithartifacts_miniho_item_" + std::to_string(i);
}

// The events have to be complete before the take rows are collected from them further down, so a
// new event belongs with these appends.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, tableTakes());
  append(d.events, lockerAndSkeletonTakes());
  append(d.events, tableUses());
  append(d.events, lockerAndSkeletonUses());
  d.events.push_back(plain("opn_lvl4arthursstudy", {mapOpen(kRoom), globalTask(41)}, kInstant));

  // A zone's end waits for all the events in its list. Anything inside that is still needed later
  // has to be listed, or the zone could close with it left behind.
  d.zoneEnds = {
      // The antique box and the old scroll may still lie on the table when the artifacts are
      // taken; the story needs both (the box's symbols, the scroll, its slots).
      {.zone = kTable,
       .gate = kTableGate,
       .events = {"get_antiquebox", "get_oldscroll", "get_importantartifacts",
                  "get_listofchemicals"}},
      // The second emblem, which the sticker case needs, may still lie at the door.
      {.zone = kLabDoor,
       .gate = kLabDoorGate,
       .events = {"use_arthurspass", "get_voyagersemblem2"}},
      // The gramophone can be completed with the door shut, the two ornaments still to place.
      {.zone = kLockers,
       .gate = kLockersGate,
       .events = {"use_seastarornament", "use_fishornament", "use_record", "use_tonearm",
                  "use_screwdriver", "use_gramophonehandle"}},
      // The emblem comes with the record, so it is never left behind.
      {.zone = kSkeletons,
       .gate = kSkeletonsGate,
       .events = {"get_record", "get_tonearm", "get_ancientsymbolpart1", "get_ancientsymbolpart2"}},
  };
  // A pair's ops describe the state once both of its events are done, in either order. `.more`
  // widens the condition: with the record, the tonearm and the handle in, the recording's gate
  // stays as it was until the screwdriver is used too.
  d.pairs = {
      // The door opens once both ornaments are in.
      {.first = "use_seastarornament",
       .second = "use_fishornament",
       .ops = {del("anm_lockers_door_useitem"), del(kLockersZone.roomPicture("door_closed")),
               del(kLockersZone.roomPicture("fishornament")),
               del(kLockersZone.roomPicture("seastarornament")), input("anm_lockers_door"),
               frameEnd("anm_lockers_door", "func_door_opens"),
               show(kLockersZone.roomPicture("door_open"))}},
      // The hands open for the necklace and the mask, uncovering the symbol parts.
      {.first = "use_tribalnecklace",
       .second = "use_lvl4mayamask",
       .ops = {del(kSkeletonsZone.roomPicture("hands_closed")), input("anm_skeletons_hands"),
               frameEnd("anm_skeletons_hands", "func_hands_open"),
               show(kSkeletonsZone.roomPicture("hands_open")),
               input("spr_skeletons_ancientsymbolpart1"),
               input("spr_skeletons_ancientsymbolpart2")}},
      // The tonearm and the screwdriver meet in one animation, whichever comes second.
      {.first = "use_tonearm",
       .second = "use_screwdriver",
       .ops = {del("anm_lockers_screwdriver"),
               frameEnd("anm_lockers_tonearm", "func_screwdriver_use")}},
      // The gramophone complete: the way into the recording.
      {.first = "use_record",
       .second = "use_tonearm",
       .ops = {set(kRecordingGate, {{prop::input, true}, {prop::opacity, 1}})},
       .more = {"use_screwdriver", "use_gramophonehandle"}},
  };

  // Take rows are derived by family, so a new take needs no second entry here. Uses have to be
  // given a row in `useRows` by hand, and the opening event gets neither.
  for (const auto& e : d.events)
    if (e.family == Family::Take) d.takes.push_back({.event = e.name});
  d.uses = useRows();

  TouchRow scroll =
      touch(sfx, "tablewithartifacts", "scroll", "obj_tablewithartifacts_use_archaeologistbrush",
            "anm_tablewithartifacts_scroll_xx");
  // Replaces the sound that `touch` filled in with the scroll's own.
  scroll.sound = sfx("aud_xx_zz_tablewithartifacts_map");
  TouchRow fish = touch(sfx, "tablewithartifacts", "fish", "obj_tablewithartifacts_use_fishfood",
                        "anm_tablewithartifacts_fish");
  // The fish has one sequence for the touch and another to go back to, since the animation keeps
  // cycling when nobody touches it.
  fish.sequence = "func_aquarium_xx";
  fish.idle = "func_aquqrium_cycle";
  // A touch sits on the place object of a use, so a spot answers a bare touch where an item is
  // expected. The lockers' door borrows the seastar's place, and the hands borrow the mask's.
  d.touches = {
      scroll,
      fish,
      // The door plays with its red light, whose end unlocks (the room's own handler).
      touch(sfx, "labdoor", "door", "obj_labdoor_use_arthurspass", "anm_labdoor_redlight"),
      touch(sfx, "lockers", "door", "obj_lockers_use_seastarornament", "anm_lockers_door"),
      touch(sfx, "lockers", "gramophonehandle", "obj_lockers_use_gramophonehandle",
            "anm_lockers_gramophonehandle"),
      touch(sfx, "lockers", "recordplace", "obj_lockers_use_record", "anm_lockers_record"),
      touch(sfx, "lockers", "tonearm", "obj_lockers_use_tonearm", "anm_lockers_tonearm"),
      touch(sfx, "skeletons", "box", "obj_skeletons_use_compass", "anm_skeletons_box"),
      touch(sfx, "skeletons", "hands", "obj_skeletons_use_lvl4mayamask", "anm_skeletons_hands"),
  };
  return d;
}

// The search's win stands apart from the room's declaration, as a single event with one part and
// no take, use or touch rows.
kit::RoomDecl searchWinDecl() {
  RoomDecl d{.room = kRoom};
  // Guards the ops one by one: if the part runs while the win is not done, the search, the scroll
  // and the magnifier stay on the table.
  const Cond won = ifDone({kSearchWin});
  EventDecl e{.name = kSearchWin, .family = Family::Plain};
  // The hint starts at item 1 of the search, as a click on the table's zone.
  e.record =
      HintRecord{.type = "click", .usePlace = searchItem(1), .zz = kTable, .zzGate = kTableGate};
  // After the win the search, the scroll and the magnifier's animation are removed together, and
  // the place that stands in for them is shown and takes input.
  e.parts = {
      PartDecl{.kind = PartKind::Only,
               .ops = {when(won, del(kSearch)), when(won, del(kScroll)),
                       when(won, del("anm_tablewithartifacts_scroll_loupe")),
                       when(won, showWithInput("obj_tablewithartifacts_forbrushmagnifier"))}}};
  d.events = {e};
  return d;
}

}  // namespace qv::level4::arthursstudy
