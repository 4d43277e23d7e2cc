// The gallery hall as data: the hint records and handler parts of its takes, uses and clicks,
// the ends of its zones, the mosaic box opened by whichever part is placed second, the shark
// made whole by the third of its parts, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_galleryhall/plane_flight.h"
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level2::galleryhall {

namespace {

using kit::done;

using namespace kit;

// The zone constants hold the names that the takes, uses and use rows build their object names
// from, so one item is spelled the same way in its end state and in its live animation.
constexpr Zone kZExhibit{
    .stem = "lvl2exhibit", .zone = kExhibit, .gate = kExhibitGate, .room = "galleryhall"};
constexpr Zone kZSteps{.stem = "steps", .zone = kSteps, .gate = kStepsGate, .room = "galleryhall"};
constexpr Zone kZFountain{
    .stem = "fountain", .zone = kFountain, .gate = kFountainGate, .room = "galleryhall"};
constexpr Zone kZDoor{
    .stem = "lockeddoor", .zone = kDoor, .gate = kDoorGate, .room = "galleryhall"};
// Things lying in the hall itself.
constexpr Zone kZHall{.stem = "galleryhall"};

// A part of a four-part item: the multi-part picture redrawn, the close-up that takes the item lit
// once all four are in, and the part's glint and shadow gone.
Pick partOf(const std::string& stem, const std::string& closeUp, std::vector<Op> end) {
  // For the stem planepart this lists get_planepart1 to get_planepart4. The light on the close-up
  // depends on all four, so it comes with whichever part is taken last; the hall itself declares
  // only some of the parts.
  std::vector<std::string> all;
  for (int k = 1; k <= 4; ++k) all.push_back("get_" + stem + std::to_string(k));
  return {.item = "inv_" + stem,
          .into = Into::Parts,
          .parts = 4,
          .inv = {when(ifDone(all), starLight(closeUp))},
          .clears = true,
          .end = std::move(end)};
}

// Each take is paired with the operations that leave the scene as it should stand afterwards,
// mostly by deleting what showed the item.
std::vector<EventDecl> takes() {
  const Zone& e = kZExhibit;
  const Zone& s = kZSteps;
  const Zone& f = kZFountain;
  // Some ends depend on earlier ones. The antique fan replaces sphere_2, which the unicorn horn's
  // use put there, with sphere_3, so the two entries must keep the same picture names.
  return {
      take(e, "elementalfigurine3", partOf("elementalfigurine", "inv_boxwithsecret", {})),
      take(e, "planepart4",
           partOf("planepart", "inv_brokenplane", {del(e.roomPicture("planepart4"))})),
      take(e, "mosaicpart1", {.clears = true, .end = {del(e.roomPicture("mosaicpart1"))}}),
      take(e, "antiquefan",
           {.end = {del(e.group("antiquefan")), del(e.roomPicture("sphere_2")),
                    show(e.roomPicture("sphere_3"))}}),
      take(e, "littlecube",
           {.inv = {starLight("inv_pendulum")}, .end = {del(e.group("littlecube"))}}),
      take(e, "swordfigurine",
           {.inv = {mapTasksDown(kRoom)}, .end = {del(e.group("swordfigurine"))}}),
      take(e, "antiquecomb", {.end = {del(e.group("antiquecomb"))}}),
      take(s, "glassvase", {.clears = true, .end = {del(s.roomPicture("vase"))}}),
      take(s, "brokenplane",
           {.into = Into::CloseUp, .clears = true, .end = {del(s.roomPicture("brokenplane"))}}),
      take(s, "calendarpart",
           {.end = {del(s.group("calendarpart")), del(s.roomPicture("calendarpart"))}}),
      take(s, "isaacskey", {.clears = true}),
      take(f, "elementalfigurine4",
           partOf("elementalfigurine", "inv_boxwithsecret",
                  {del(f.roomPicture("elementalfigurine4"))})),
      take(f, "frameddragonfly", {.clears = true, .end = {del(f.roomPicture("frameddragonfly"))}}),
      take(f, "freezingspray",
           {.end = {del(f.group("freezingspray")), del(f.roomPicture("freezingspray"))}}),
      take(f, "planepart2",
           partOf("planepart", "inv_brokenplane", {del(f.roomPicture("planepart2"))})),
      take(f, "solvent", {.end = {del(f.group("solvent")), del(f.roomPicture("solvent"))}}),
      take(kZDoor, "sharkstail",
           {.clears = true,
            .end = {del(kZDoor.roomPicture("sharkstail")), del(kZDoor.roomPicture("doorhandle"))}}),
  };
}

// The shark made whole: it stands at the end of its dive, in the zone and in the hall.
std::vector<Op> wholeShark() {
  // All the loose pictures are removed whatever the order the parts came in. The dive is set to
  // its last frame here, while sharkSteps() plays the same sequence live; the two must name the
  // same animation.
  return {del("anm_fountain_sharkpart_use"),
          del(kZFountain.roomPicture("sharktail")),
          del(kZFountain.roomPicture("shark")),
          del(kZFountain.roomPicture("sharkfin")),
          input("anm_fountain_shark"),
          frameEnd("anm_fountain_shark", "func_shark_diving"),
          show("obj_galleryhall_fountain_shark_2")};
}

// A shark part placed: the shark made whole once the other two are in, else the part's picture
// hidden (and the hall's sprite of it shown, where it has one).
std::vector<Op> sharkPart(const char* clickArea, std::string other1, std::string other2,
                          const char* hallSprite, bool tail = false) {
  // The part's click area goes in every case. The other operations are conditional on the other
  // two parts, so the result is right in whatever order the three are placed.
  std::vector<Op> ops = {del(clickArea)};
  for (auto& op : wholeShark()) ops.push_back(when(ifDone({other1, other2}), op));
  // The shared part animation is hidden and not deleted, because the next part plays on the same
  // object; sharkSteps() turns its opacity back to 1.
  std::vector<Op> half = {set("anm_fountain_sharkpart_use", {{prop::opacity, 0}})};
  // The tail's animation is left above the shark, where the later parts play.
  if (tail) half.push_back(set("anm_fountain_sharkpart_use", {{prop::depth, 5}}));
  if (hallSprite) half.push_back(show(hallSprite));
  for (const auto& op : half) {
    // "Not both in" is split into two conditions that cannot hold together, so an operation runs
    // at most once. With the eye in and the tail missing, the fin's first condition fails and its
    // second holds; with neither in, only the first holds.
    ops.push_back(when(ifNotDone({other1}), op));
    ops.push_back(when(Cond{.done = {other1}, .notDone = {other2}}, op));
  }
  return ops;
}

// The end states of the uses. The sequence named in a frameEnd has to match the one its use row
// plays in declaration(), or the scene would look different once it is drawn from the saved
// events.
std::vector<EventDecl> uses() {
  const Zone& e = kZExhibit;
  const Zone& s = kZSteps;
  const Zone& f = kZFountain;
  // The entries form a chain. The freezing spray's end shows the place for the unicorn horn, and
  // the horn's end removes the spray animation and activates the fan and the little cube.
  std::vector<EventDecl> out = {
      use(e, "glassvase",
          {.end = {del(e.roomPicture("cube_closed")), input("anm_lvl2exhibit_box"),
                   frameEnd("anm_lvl2exhibit_box", "func_box_open"),
                   activate(e.group("planepart4")), activate(e.group("mosaicpart1")),
                   show(e.roomPicture("glassvase")), show(e.roomPicture("cube_open"))}}),
      use(e, "freezingspray",
          {.end = {frameEnd("anm_lvl2exhibit_spray"), showWithInput(e.usePlace("unicornhorn"))}}),
      use(e, "unicornhorn",
          {.end = {del("anm_lvl2exhibit_spray"), del(e.roomPicture("sphere_1")),
                   input("anm_lvl2exhibit_showcase"),
                   frameEnd("anm_lvl2exhibit_showcase", "func_horn_use"),
                   activate(e.group("antiquefan")), activate(e.group("littlecube")),
                   show(e.roomPicture("sphere_2"))}}),
      use(e, "strangephoto",
          {.end = {frameEnd("anm_lvl2exhibit_photo"), input("obj_lvl2exhibit_photo_small"),
                   input("obj_lvl2exhibit_minigame")}}),
      use(s, "donkeystatuette",
          {.end = {del(s.roomPicture("podium")), input("anm_steps_base"),
                   frameEnd("anm_steps_base", "func_pedestal_open"),
                   show(s.roomPicture("podium_open")), show(s.roomPicture("vase")),
                   show(s.roomPicture("calendarpart"))}}),
      // The box opens with the second of the two (the pair below).
      use(s, "mosaicpart1", {.end = {frameEnd("anm_steps_mosaic1")}}),
      use(s, "mosaicpart2", {.end = {frameEnd("anm_steps_mosaic2")}}),
      use(f, "sharkfin",
          {.end = sharkPart("obj_fountain_shark_fin", "use_sharkeye", "use_sharkstail",
                            "spr_galleryhall_fountain_sharkfin")}),
      use(f, "sharkeye",
          {.end = sharkPart("obj_fountain_shark_eye", "use_sharkfin", "use_sharkstail", nullptr)}),
      use(f, "sharkstail",
          {.end = sharkPart("obj_fountain_shark_tail", "use_sharkfin", "use_sharkeye",
                            "spr_galleryhall_fountain_sharktail", true)}),
      use(f, "signet",
          {.end = {del(f.roomPicture("case_closed")), input("anm_fountain_case"),
                   frameEnd("anm_fountain_case", "func_case_opn"),
                   show(f.roomPicture("case_open"))}}),
      // The zone's gate goes with it (the zone end below).
      use(kZDoor, "isaacskey",
          {.end = {del(kZDoor.roomPicture("door_closed")),
                   frameEnd("anm_lockeddoor_door", "func_door_open"),
                   showWithInput("grm_galleryhall_isaacsroom"),
                   show(kZDoor.roomPicture("door_open_1")),
                   gateGlow("grm_galleryhall_isaacsroom_focus")}}),
  };
  // The plane is used in the hall itself, so it goes with the zone constant that has no gate. Its
  // end shows the view that the use row fades in during the flight.
  out.push_back(use(kZHall, "plane",
                    {.inv = {miniature(kRoom, 2)},
                     .end = {input("obj_galleryhall_plane"), frameEnd("anm_galleryhall_plane"),
                             show(kPlaneView)}}));
  return out;
}

std::vector<EventDecl> clicks() {
  // The note's click area removes itself and opens the key to input, so Isaac's key can be reached
  // only after the note. The gondola click lies in the hall, hence its empty zone and gate.
  return {
      click("clk_readnote3", "obj_steps_clk_readnote3", kSteps, kStepsGate,
            {del("obj_steps_clk_readnote3")}, {input("spr_steps_isaacskey")}),
      click("clk_ongondola", "obj_galleryhall_clk_ongondola", "", "",
            {del("obj_galleryhall_clk_ongondola")},
            {input("grm_galleryhall_ridezovsstudy"),
             gateGlow("grm_galleryhall_ridezovsstudy_focus")}),
  };
}

EventDecl opening() {
  EventDecl e = plain("opn_galleryhall", {mapOpen(kRoom), miniature("rm_lounge", 3)}, kInstant);
  // This second part belongs to the lounge, not to the hall: opening the hall also clears two
  // objects from that room.
  e.parts.push_back(PartDecl{.kind = PartKind::Loc,
                             .place = "rm_lounge",
                             .ops = {del("anm_lounge_zediza_2"), del("obj_lounge_zediza_bbt_2")}});
  return e;
}

// The live counterpart of sharkPart(): it shows the shared animation, plays the part's own
// sequence and, when the other two parts are already in, goes on to the dive.
std::vector<Step> sharkSteps(const char* sequence, std::vector<std::string> others,
                             const char* clickArea, bool tail) {
  constexpr const char* kPart = "anm_fountain_sharkpart_use";
  // Opacity is restored because an earlier part leaves the animation hidden. The tail plays at
  // depth 3 and is moved to 5 afterwards, the same depth that sharkPart() leaves it at.
  std::vector<Step> steps = {run([tail](Context& ctx) {
                               rt::Table p{{prop::opacity, 1}};
                               if (tail) p.set(prop::depth, 3);
                               if (ctx.pf.scene.exists(kPart))
                                 ctx.pf.scene.set(kPart, std::move(p));
                             }),
                             play(kPart, sequence)};
  if (tail)
    steps.push_back(run([](Context& ctx) {
      if (ctx.pf.scene.exists(kPart)) ctx.pf.scene.setProp(kPart, prop::depth, 5);
    }));
  // A string of its own, copied into the step below, since the step runs after this function has
  // returned.
  const std::string area = clickArea;
  // The part placed last sets the whole shark diving.
  steps.push_back(
      branch(ifDone(std::move(others)), {run([area](Context& ctx) {
                                           // The part's click area and picture go before the dive
                                           // starts, so neither remains over the moving shark.
                                           ctx.pf.scene.remove(area);
                                           playSfx(ctx, "aud_zz_fountain_sharkdiving");
                                           if (ctx.pf.scene.exists(kPart))
                                             ctx.pf.scene.setProp(kPart, prop::opacity, 0);
                                         }),
                                         play("anm_fountain_shark", "func_shark_diving")}));
  return steps;
}

// The second mosaic part opens the box in the steps.
Step mosaicBox(const char* other) {
  // Only the other part is tested, since the part being placed has just played its own animation.
  // If the other is missing, the branch does nothing and the box stays shut until that one is
  // placed.
  return branch(ifDone({other}), {sound(sfx("aud_zz_steps_openstash")),
                                  play("anm_steps_secretbox", "func_box_open")});
}

// Runs at the end of both mosaic uses. After the first part one of the two events is still missing
// and nothing happens; the second part sets the joint event, whichever of them it is.
void markMosaic(Context& ctx) {
  if (done(ctx, "use_mosaicpart1") && done(ctx, "use_mosaicpart2"))
    calls::cmn::setEventDone(ctx, "use_mosaicparts");
}

// The gate target that useRow() puts before the item's own place, so an item row in a zone has
// both. The key's row builds its gate directly, without the third argument.
UseTarget zoneGate(const Zone& z) {
  return gate(std::string(z.gate), std::string(z.zone), true);
}

}  // namespace

// The events carry the hint records and the end states, while the rows for takes, uses and touches
// carry what plays live. They are tied together by event names only, so renaming an item means
// changing every string that mentions it.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, clicks());
  d.events.push_back(opening());

  // Each entry names the events that finish its zone. The exhibit needs the sword and the comb,
  // with the comb also listed for automatic taking; the fountain depends on the spray and the
  // solvent, not on the shark or the signet.
  d.zoneEnds = {
      {.zone = kExhibit,
       .gate = kExhibitGate,
       .events = {"get_swordfigurine", "get_antiquecomb"},
       .autoTake = {"get_antiquecomb"}},
      {.zone = kFountain, .gate = kFountainGate, .events = {"get_freezingspray", "get_solvent"}},
      // The steps' gate stays in the scene, out of reach.
      {.zone = kSteps,
       .gate = kStepsGate,
       .events = {"get_isaacskey"},
       .gateEnd = {set(kStepsGate, {{prop::active, false}, {prop::opacity, 0}})}},
      {.zone = kDoor, .gate = kDoorGate, .events = {"use_isaacskey"}},
  };
  const Zone& s = kZSteps;
  // The pair holds the open box's end state once, instead of in each part's use. It also shows the
  // note's click area, which starts the way on through the steps: the note frees the key, and
  // taking the key ends the zone.
  d.pairs = {{.first = "use_mosaicpart1",
              .second = "use_mosaicpart2",
              .ops = {del(s.roomPicture("mosaicslot")), input("anm_steps_secretbox"),
                      frameEnd("anm_steps_secretbox", "func_box_open"),
                      showWithInput("obj_steps_clk_readnote3"), show(s.roomPicture("mosaic")),
                      show(s.roomPicture("box_open"))}}};

  // These takes need nothing beyond their event. The rows added after them also pass a drawnAngle
  // step to run before the take.
  for (const char* e :
       {"get_elementalfigurine3", "get_planepart4", "get_mosaicpart1", "get_antiquefan",
        "get_littlecube", "get_glassvase", "get_brokenplane", "get_calendarpart", "get_isaacskey",
        "get_elementalfigurine4", "get_sharkstail"})
    d.takes.push_back({.event = e});
  // The sword's take hands the one take sound to the comb's while the comb still lies there.
  d.takes.push_back({.event = "get_swordfigurine",
                     .before = drawnAngle("spr_lvl2exhibit_swordfigurine"),
                     .after =
                         [](Context& ctx) {
                           // With the comb already gone there is no second take to carry the
                           // sound, so the sword's own take plays it.
                           if (done(ctx, "get_antiquecomb")) kit::playTakeSound(ctx);
                         },
                     .ownSound = true});
  d.takes.push_back(
      {.event = "get_antiquecomb", .before = drawnAngle("spr_lvl2exhibit_antiquecomb")});
  // Four of the fountain's five takes; the elemental figurine is in the plain list above.
  for (const char* item : {"frameddragonfly", "freezingspray", "planepart2", "solvent"})
    d.takes.push_back(
        {.event = std::string("get_") + item, .before = drawnAngle(kZFountain.picture(item))});

  const Zone& e = kZExhibit;
  const Zone& f = kZFountain;
  // Derives a whole row from the item's name: signet gives the event use_signet, the item
  // inv_signet, and two targets, the fountain's gate and the signet's place. The unicorn horn
  // alone passes a condition, so its place counts only after the freezing spray.
  auto useRow = [](const Zone& z, const std::string& item, std::vector<Step> animation,
                   Cond condition = {}) {
    return UseRow{.event = "use_" + item,
                  .item = "inv_" + item,
                  .targets = {zoneGate(z), place(z.usePlace(item), std::move(condition))},
                  .animation = std::move(animation)};
  };
  // The steps of a row play in the listed order, except those wrapped in alongside(), which go
  // with the next. The plane's view, for example, stays invisible for 4.25 seconds of the flight
  // and is fully shown at 4.7.
  d.uses = {
      useRow(e, "glassvase", {play("anm_lvl2exhibit_box", "func_box_open")}),
      useRow(e, "freezingspray", {play("anm_lvl2exhibit_spray")}),
      useRow(e, "unicornhorn",
             {run([](Context& ctx) {
                // The spray animation is only hidden here, to clear the way for the showcase; the
                // use's end state deletes it.
                if (ctx.pf.scene.exists("anm_lvl2exhibit_spray"))
                  ctx.pf.scene.setProp("anm_lvl2exhibit_spray", prop::opacity, 0);
              }),
              play("anm_lvl2exhibit_showcase", "func_horn_use")},
             ifDone({"use_freezingspray"})),
      useRow(e, "strangephoto", {play("anm_lvl2exhibit_photo")}),
      useRow(s, "donkeystatuette",
             {play("anm_steps_base", "func_donkey_use"), sound(sfx("aud_zz_steps_donkey")),
              run([](Context& ctx) {
                auto& sc = ctx.pf.scene;
                // Without the video only this step is left out: the pedestal still opens in the
                // next one.
                if (!sc.exists("vid_steps_donkey")) return;
                // The video is attached to the donkey's place before it starts, so that it plays
                // there from its first frame.
                sc.attach("vid_steps_donkey", "obj_steps_donkeyplace");
                sc.set("vid_steps_donkey", rt::Table{{prop::playing, true}});
              }),
              play("anm_steps_base", "func_pedestal_open")}),
      useRow(s, "mosaicpart1", {play("anm_steps_mosaic1"), mosaicBox("use_mosaicpart2")}),
      useRow(s, "mosaicpart2",
             {alongside(fade("anm_steps_mosaic2", 0, 1, 0.15)), play("anm_steps_mosaic2"),
              mosaicBox("use_mosaicpart1")}),
      useRow(f, "sharkfin",
             sharkSteps("func_shark_fin_use", {"use_sharkeye", "use_sharkstail"},
                        "obj_fountain_shark_fin", false)),
      useRow(f, "sharkeye",
             sharkSteps("func_shark_eye_use", {"use_sharkfin", "use_sharkstail"},
                        "obj_fountain_shark_eye", false)),
      useRow(f, "sharkstail",
             sharkSteps("func_shark_tail_use", {"use_sharkfin", "use_sharkeye"},
                        "obj_fountain_shark_tail", true)),
      useRow(f, "signet", {play("anm_fountain_case", "func_case_opn")}),
      {.event = "use_isaacskey",
       .item = "inv_isaacskey",
       .targets = {gate(kDoorGate, kDoor), place(kZDoor.usePlace("isaacskey"))},
       .animation = {play("anm_lockeddoor_door", "func_door_open")}},
      {.event = "use_plane",
       .item = "inv_plane",
       .targets = {place("obj_galleryhall_use_plane")},
       // The copter's ambience and the camera's sway follow, from the room module.
       .animation = {alongside(track(kPlaneView, prop::opacity,
                                     {{0, 0, {0}}, {4.25, 0, {0}}, {4.7, 0, {1}}})),
                     play("anm_galleryhall_plane")}},
  };
  // useRow() sets neither a sound nor a last step, so the two mosaic rows receive theirs here,
  // once the list is complete. The other rows keep the defaults.
  for (auto& u : d.uses)
    if (u.event == "use_mosaicpart1" || u.event == "use_mosaicpart2") {
      u.sound = sfx("aud_use_mosaicpart");
      u.last = markMosaic;
    }

  // Each row joins a closed thing to the place where its item is used and to the animation that
  // use plays. The shark has three places but one row, which names the fin's place and the whole
  // shark's animation.
  d.touches = {
      touch(sfx, "lockeddoor", "door", "obj_lockeddoor_use_isaacskey", "anm_lockeddoor_door"),
      touch(sfx, "lvl2exhibit", "box", "obj_lvl2exhibit_use_glassvase", "anm_lvl2exhibit_box"),
      touch(sfx, "fountain", "shark", "obj_fountain_use_sharkfin", "anm_fountain_shark"),
      touch(sfx, "fountain", "case", "obj_fountain_use_signet", "anm_fountain_case"),
      touch(sfx, "steps", "base", "obj_steps_use_donkeystatuette", "anm_steps_base"),
      touch(sfx, "steps", "secretbox", "obj_steps_use_mosaicpart", "anm_steps_secretbox"),
  };
  return d;
}

}  // namespace qv::level2::galleryhall
