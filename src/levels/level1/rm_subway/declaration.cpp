// The subway as data: the hint records and handler parts of its events, the ends of its zones,
// and the regular handler rows. The rows that lead into the room's own sequences (the shoe's
// switch-off, the mirror's chapter end) are completed by the room module.
#include "levels/level1/rm_subway/rm_subway.h"

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/calls/rm_subway.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_subway/oldcarriage.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level1::subway {

namespace {

using kit::done;

using namespace kit;

// Builds the subway's declaration in two halves: events, whose parts put the scene into the state
// that follows them, and rows, which say how a take, use, click or touch is played. The halves
// meet by event name alone, so use_bulb's End part and use_bulb's row are separate entries that
// must reach the same picture. Event flags open the way from step to step: the bulb lights the
// carriage for fuel and engine part, and the pentagram's opening admits the four offerings, which
// admit the magic ball.
constexpr const char* kHead = "anm_subway_dialog_zediza2_head";
constexpr const char* kBody = "anm_subway_dialog_zediza2_body";
constexpr const char* kBody2 = "anm_subway_dialog_zediza2_body_2";
constexpr const char* kTextbook = "spr_subway_historytextbook";
constexpr const char* kMagicballPlace = "obj_placeforritual_use_magicball";
// A flag that stands for all four offerings together. offeringTest sets it and the magic ball's
// row reads it; no event record is built for it here.
constexpr const char* kOfferingsDone = "use_feathersandshellmatches";
// Both magicballCheck and offeringTest walk this list, so an offering added or removed here
// changes when the ball's place shows and when it accepts the ball.
constexpr const char* kOfferings[] = {"use_pigeonfeather", "use_strangesand", "use_fishshell",
                                      "use_matches"};

// Only the turnstile and the booth name a room, and they are the only zones whose roomPicture() is
// called below. A zone without one has its pictures in the room spelled out in full.
constexpr Zone turnstile{
    .stem = "turnstile", .zone = kTurnstile, .gate = kTurnstileGate, .room = "subway"};
constexpr Zone carriage{.stem = "oldcarriage", .zone = kOldcarriage, .gate = kOldcarriageGate};
constexpr Zone semaphore{.stem = "semaphore", .zone = kSemaphore, .gate = kSemaphoreGate};
constexpr Zone booth{.stem = "booth", .zone = kBooth, .gate = kBoothGate, .room = "subway"};
constexpr Zone ritual{.stem = "placeforritual", .zone = kRitualPlace, .gate = kRitualPlaceGate};
// Has neither zone nor gate: it serves the bracelet, which is used in the room itself.
constexpr Zone platform{.stem = "subway"};

// The short names become full event names, so "shoe" here is the "get_shoe" that the take rows and
// zone ends refer to. The shoe's End part attaches obj_turnstile_shoe_2 to the turnstile before it
// deletes the shoe's group, so the moved object no longer hangs on what is deleted. The textbook
// lies in no zone, so its event is written out by hand.
std::vector<EventDecl> takes() {
  return {
      take(turnstile, "magnifier", {.clears = true, .end = {del("spr_subway_turnstile_loupe_2")}}),
      take(turnstile, "line",
           {.inv = {starLight("inv_stick")},
            .clears = true,
            .end = {del(turnstile.roomPicture("line")), del("spr_subway_turnstile_line_red")}}),
      take(turnstile, "shoe",
           {.end = {attach("obj_turnstile_shoe_2", "anm_turnstile_turnstile"),
                    del(turnstile.group("shoe")), del("spr_turnstile_shoe_sh"),
                    del(turnstile.roomPicture("shoe_2"))}}),
      take(carriage, "stick",
           {.from = "obj_oldcarriage_stick",
            .into = Into::CloseUp,
            .end = {del(carriage.group("stick")), del("spr_oldcarriage_stick_bl"),
                    del("spr_oldcarriage_stick_sh"), del("spr_oldcarriage_stick_bl_dark")}}),
      take(semaphore, "metalbrush",
           {.end = {del(semaphore.group("metalbrush")), del("spr_semaphore_metalbrush_bl"),
                    del("spr_subway_semaphore_brush_red")}}),
      // The semaphore's gate goes with the bulb (the zone end below).
      take(semaphore, "bulb",
           {.end = {del(semaphore.group("bulb")), del("spr_subway_semaphore_bulb2")}}),
      // Once the carriage has left, the diadem is the last thing in the booth: its take removes
      // the gate that the carriage's departure had to leave.
      take(booth, "ancientdiadem",
           {.clears = true,
            .end = {del("spr_subway_booth_diadem_red"), del(booth.roomPicture("diadem")),
                    when(ifDone({kOldcarriageWin}), del(kBoothGate))}}),
      take(booth, "enginepart", {.clears = true, .end = {del(booth.roomPicture("engine"))}}),
      EventDecl{.name = "get_historytextbook",
                .family = Family::Take,
                .record = HintRecord{.type = "get", .getObj = kTextbook},
                .parts = {part(PartKind::Inv, {invAdd("inv_historytextbook", kTextbook)}, "", true),
                          part(PartKind::Mid, {del("gfx_subway_historytextbook")}, "", true),
                          part(PartKind::End, {del(kDialog)}, "", true)}},
  };
}

// The magic ball's place shows with the last of the four offerings, in any order.
Op magicballCheck() {
  // Stands at the end of each offering's End part, so whichever comes last shows the place. With
  // feather, sand and shell done it still does nothing; the matches complete it. The offering's
  // own flag must be set before its End part runs, or the last one would not count itself.
  std::vector<std::string> all(std::begin(kOfferings), std::end(kOfferings));
  return when(ifDone(all), showWithInput(kMagicballPlace));
}

// An empty roomPicture adds no picture to the room. A null one must not be passed, since its first
// character is read. The ball's check is added last, after the offering's own picture is in place.
EventDecl offering(const char* thing, const char* animation, const char* roomPicture) {
  std::vector<Op> end = {frameEnd(animation)};
  if (*roomPicture) end.push_back(show(roomPicture));
  end.push_back(magicballCheck());
  return use(ritual, thing, {.end = std::move(end)});
}

// Fuel and engine part in, in either order: the panel takes input and its notice goes.
std::vector<Op> panelCheck(const char* other) {
  // Each caller names the other part, so the first one in finds the condition false and the second
  // finds it true. If fuel goes in first, its check on use_enginepart fails; the engine part's
  // check on use_fuel then passes. The notice deleted here is the one that the bulb's End part
  // gave input to.
  return {when(ifDone({other}), del("obj_oldcarriage_need_fixing_bbt")),
          when(ifDone({other}), input("obj_oldcarriage_minigame")),
          when(ifDone({other}), input("spr_oldcarriage_hint_small"))};
}

// These End parts set the last frame of what the use rows play, so the scene can be brought to the
// same state without playing the animation. A sequence name changed in one place must be changed
// in the other: func_coin_use, for one, stands in both.
std::vector<EventDecl> uses() {
  std::vector<EventDecl> out;
  out.push_back(use(
      turnstile, "token",
      {.end = {del("spr_subway_turnstile_turnstile1_sh"), del("spr_subway_turnstile_turnstile1"),
               frameEnd("anm_turnstile_turnstile", "func_coin_use"),
               input("anm_turnstile_turnstile"), show("spr_subway_turnstile_turnstile2"),
               show("spr_subway_turnstile_turnstile2_sh")}}));
  // Only the panel's picture and the fuel's animation change unconditionally; everything that
  // makes the panel playable waits in panelCheck for the engine part.
  std::vector<Op> fuel = {del("spr_booth_panel_no_fuel"), show("spr_booth_panel_fuel"),
                          frameEnd("anm_oldcarriage_fuel", "func_fuel_can_use")};
  append(fuel, panelCheck("use_enginepart"));
  out.push_back(use(carriage, "fuel", {.end = std::move(fuel)}));
  // The five dark pictures deleted here are the ones lampLights fades out, and the four objects
  // shown further down are the ones it brings up. The lists are kept by hand in both places and
  // must stay alike, or the played use and its End part would leave different pictures.
  std::vector<Op> bulb = {del("spr_booth_panel_broken_light"), show("spr_booth_panel_light")};
  for (const char* o :
       {"spr_oldcarriage_back2", "spr_oldcarriage_panelpart1_dark", "spr_oldcarriage_stick_dark",
        "spr_oldcarriage_stick_bl_dark", "spr_oldcarriage_hint_small_2"})
    bulb.push_back(del(o));
  bulb.push_back(frameEnd("anm_oldcarriage_lamp", "func_lamp_light"));
  for (const char* o : {"obj_oldcarriage_inthedark", "spr_oldcarriage_stick",
                        "spr_oldcarriage_stick_bl", "obj_oldcarriage_inthedark_2"})
    bulb.push_back(show(o));
  // The fuel and engine places take input only from here on, which agrees with their use rows,
  // where both places ask for use_bulb.
  for (const char* o : {"obj_oldcarriage_use_fuel", "obj_oldcarriage_use_enginepart",
                        "obj_oldcarriage_need_fixing_bbt"})
    bulb.push_back(input(o));
  bulb.push_back(show("spr_subway_oldcarriage_light"));
  bulb.push_back(show("spr_subway_oldcarriage_light_2"));
  out.push_back(use(carriage, "bulb", {.end = std::move(bulb)}));
  std::vector<Op> engine = {del("spr_booth_panel_broken_engine"), show("spr_booth_panel_engine"),
                            frameEnd("anm_oldcarriage_enginepart", "func_engine_use")};
  // The mirror of the fuel's check: this one asks for use_fuel, so the order of the two parts does
  // not matter.
  append(engine, panelCheck("use_fuel"));
  out.push_back(use(carriage, "enginepart", {.end = std::move(engine)}));
  // The shoe's part re-parents nothing, so deletions come first.
  out.push_back(use(
      semaphore, "shoe",
      {.end = {del("anm_semaphore_bulb_light"), del("anm_semaphore_bulb_light_outside"),
               del("obj_semaphore_clk_semaphoreswitch"), del("spr_subway_semaphore_door"),
               del("spr_subway_semaphore_light"), showWithInput("obj_semaphore_clk_unscrewbulb"),
               frameEnd("anm_semaphore_door", "func_shoes_use"),
               set("spr_semaphore_tumbler", {{prop::angle, -0.25}}),
               show("spr_subway_semaphore_door_open")}}));
  // Gives input to the object that clk_takeoutbox is clicked on, so the box can be taken only
  // after the number has been used. That click's End part later deletes the phone set to its last
  // frame here.
  out.push_back(use(booth, "serialnumber",
                    {.end = {frameEnd("anm_booth_phone"), input("obj_booth_clk_takeoutbox"),
                             input("obj_booth_phone_small")}}));
  out.push_back(
      offering("pigeonfeather", "anm_placeforritual_feather", "spr_subway_placeforritual_feather"));
  // The mirror is the last item used at the ritual place, so the gate is deleted for good here,
  // where the magic ball only hides it.
  out.push_back(use(ritual, "mysteriousmirror",
                    {.end = {del(kRitualPlaceGate), show("spr_subway_placeforritual_mirror")}}));
  out.push_back(
      offering("strangesand", "anm_placeforritual_sand", "spr_subway_placeforritual_sand"));
  // The ritual place's gate is switched off property by property and stays in the scene, because
  // the mirror's row still names it as a target. The ancient tablet leaves the bar in the Inv part
  // along with this use.
  out.push_back(use(ritual, "magicball",
                    {.inv = {invRemove("inv_ancienttablet")},
                     .end = {set("gho_subway_ritual", {{prop::active, true},
                                                       {prop::visible, true},
                                                       {prop::opacity, 1},
                                                       {prop::input, true}}),
                             set(kRitualPlaceGate, {{prop::active, false},
                                                    {prop::visible, false},
                                                    {prop::opacity, 0},
                                                    {prop::input, false}}),
                             show("spr_subway_placeforritual_magicball"),
                             // The globe as its use left it, for the mirror's visit.
                             frameEnd("anm_placeforritual_globe"),
                             frameEnd("anm_placeforritual_globe_symbols")}}));
  out.push_back(
      offering("fishshell", "anm_placeforritual_shell", "spr_subway_placeforritual_seashell"));
  out.push_back(offering("matches", "anm_placeforritual_matches", ""));
  // The head and the textbook move before the first body goes. The sequel's clip goes as well:
  // its talk deletes it as it closes, and a game resumed after the talk must not find it still
  // standing over her head, as the first entry's part does for the first talk's clip.
  out.push_back(use(platform, "zedizasbracelet",
                    {.end = {attach(kHead, "obj_subway_dialog_zediza2_head_2"),
                             attach(kTextbook, "obj_subway_historytextbook"), del(kBody),
                             showWithInput(kBody2), del("vid_subway_dialog_zediza2_lipsync2")}}));
  return out;
}

// Each click deletes the object it was made on, so it cannot be made twice. Unscrewing then gives
// input to the bulb's animation and activates gfx_semaphore_bulb, which readies the bulb for
// get_bulb; taking out the box clears phone and note and leaves the boxes open to input.
std::vector<EventDecl> clicks() {
  return {
      click("clk_unscrewbulb", "obj_semaphore_clk_unscrewbulb", kSemaphore, kSemaphoreGate,
            {del("obj_semaphore_clk_unscrewbulb")},
            {del("spr_subway_semaphore_bulb"), frameEnd("anm_semaphore_bulb"),
             input("anm_semaphore_bulb"), activate("gfx_semaphore_bulb"),
             show("spr_subway_semaphore_bulb2")}),
      click("clk_takeoutbox", "obj_booth_clk_takeoutbox", kBooth, kBoothGate,
            {del("obj_booth_clk_takeoutbox")},
            {del("anm_booth_phone"), del("obj_booth_phone_small"), del("obj_booth_note"),
             frameEnd("anm_booth_boxes", "func_box"), input("anm_booth_boxes"),
             show("spr_subway_booth_box")}),
  };
}

EventDecl arrival() {
  EventDecl e =
      plain("opn_subway",
            {mapOpen(kRoom), globalTask(6), miniature("rm_neargallery", 3), miniature(kRoom, 2)},
            kInstant);
  // The dialog group is attached to the room before the scare's objects are deleted, and only then
  // shown with its input. The first talk's clip goes here too, so that it does not remain over the
  // head afterwards.
  e.parts.push_back(PartDecl{
      .kind = PartKind::Loc,
      .ops = {attach(kDialog, kRoom), del("anm_subway_scare"),
              del("anm_subway_zediza_red_screamer"), del("vid_subway_dialog_zediza2_lipsync1"),
              showWithInput(kDialog), showWithInput(kBraceletPlace), show(kHead),
              show("anm_subway_zediza_red"), set("spr_col_eye_5", {{prop::depth, 95}}),
              set("obj_bonus_5", {{prop::depth, 95}})}});
  // Reaches into another room: she and her message object are removed from rm_neargallery once she
  // has appeared here.
  e.parts.push_back(
      PartDecl{.kind = PartKind::Loc2,
               .place = "rm_neargallery",
               .ops = {del("obj_neargallery_zediza"), del("obj_neargallery_zediza_bbt")}});
  return e;
}

// Until this event is done the ritual place is closed to the offerings: its gate gets activity and
// input here, and the rows for the offerings and the ball ask for this event at the gate.
EventDecl pentagram() {
  return EventDecl{
      .name = "opn_subwayaftertablet",
      .family = Family::Plain,
      .parts = {PartDecl{.kind = PartKind::Mb, .ops = {miniature(kRoom, 6)}},
                PartDecl{.kind = PartKind::Loc,
                         .ops = {del("anm_subway_zediza_drawing"), activate(kRitualPlaceGate),
                                 input(kRitualPlaceGate), show("obj_subway_placeforritual")}}}};
}

// The lamp lights the zone: the dark overlays hold, then fade, as the lit pictures come.
Step lampLights() {
  // The dark pictures stay at full opacity until 0.4 and reach zero at 0.75, so the fade itself
  // takes 0.35. The animations are only started in this step, and the pictures are not deleted
  // here; that is left to use_bulb's End part.
  return run([](Context& ctx) {
    auto& s = ctx.pf.scene;
    for (const char* o :
         {"spr_oldcarriage_back2", "spr_oldcarriage_panelpart1_dark", "spr_oldcarriage_stick_dark",
          "spr_oldcarriage_stick_bl_dark", "spr_oldcarriage_hint_small_2"})
      if (s.exists(o))
        ctx.pf.anim.animate(o, pf::Channel::Opacity, {{0, 0, {1}}, {0.4, 0, {1}}, {0.75, 0, {0}}},
                            false, rt::Value());
    // The lit pictures get full opacity at once, while the dark ones are still holding, so they
    // are already there when the fade begins.
    for (const char* o : {"obj_oldcarriage_inthedark", "spr_oldcarriage_stick",
                          "spr_oldcarriage_stick_bl", "obj_oldcarriage_inthedark_2"})
      if (s.exists(o)) s.set(o, rt::Table{{prop::opacity, 1}});
  });
}

// The four offerings done: the magic ball may follow.
void offeringTest(Context& ctx) {
  // Leaves at the first offering not yet done. With three of the four in place no flag is set; the
  // same test after the fourth runs through the loop and sets it.
  for (const char* e : kOfferings)
    if (!done(ctx, e)) return;
  calls::cmn::setEventDone(ctx, kOfferingsDone);
}

// The second of fuel and engine part makes the panel playable at once.
Hook panelPlayable(const char* other) {
  // Does nothing for the first part put in. After the second it opens the panel's game without
  // another click. The hook keeps the bare pointer, so the name passed must outlive it, as the
  // string literals used below do.
  return [other](Context& ctx) {
    if (done(ctx, other)) calls::cmn::miniGameShow(ctx);
  };
}

// The four offerings differ only in names and sound. The condition sits on the gate, which refuses
// the item before the pentagram's opening; the place inside has none. Every row ends in
// offeringTest, since any of the four may be the last.
UseRow offeringRow(const char* event, const char* item, const char* usePlace, const char* animation,
                   std::string soundPath = "") {
  return {.event = event,
          .item = item,
          .targets = {gate(kRitualPlaceGate, kRitualPlace, true, ifDone({"opn_subwayaftertablet"})),
                      place(usePlace)},
          .sound = std::move(soundPath),
          .animation = {play(animation)},
          .last = offeringTest};
}

}  // namespace

// Gathers the events first, then the rows that refer to them by name. A name misspelt in a row is
// not caught by the compiler, as all of them are plain strings.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, clicks());
  d.events.push_back(arrival());
  d.events.push_back(pentagram());

  // The turnstile ends only when all three of its takes are done, in whatever order, while the
  // semaphore needs the bulb alone. The carriage and the ritual place have no entry here; the
  // ritual place is closed by the ball's own row.
  d.zoneEnds = {
      {.zone = kTurnstile,
       .gate = kTurnstileGate,
       .events = {"get_magnifier", "get_line", "get_shoe"}},
      {.zone = kSemaphore, .gate = kSemaphoreGate, .events = {"get_bulb"}},
      // The diadem may still lie in the booth when the engine part is taken: the zone ends with
      // the last of the two, and its gate stays in the scene, only hidden.
      {.zone = kBooth,
       .gate = kBoothGate,
       .events = {"get_enginepart", "get_ancientdiadem"},
       .gateEnd = {set(kBoothGate, {{prop::active, false}, {prop::opacity, 0}})}},
  };

  // These takes need nothing beyond their event parts. The shoe and the bulb follow separately
  // because they carry hooks.
  for (const char* e : {"get_magnifier", "get_line", "get_stick", "get_metalbrush",
                        "get_ancientdiadem", "get_enginepart"})
    d.takes.push_back({.event = e});
  // With the line gone the magnifier is taken along, with the shoe's one take sound.
  d.takes.push_back({.event = "get_shoe", .after = [](Context& ctx) {
                       // Brings the shoe's second picture to full opacity if it is still in the
                       // scene when the take is over.
                       if (ctx.pf.scene.exists("spr_turnstile_shoe_2"))
                         ctx.pf.scene.set("spr_turnstile_shoe_2", rt::Table{{prop::opacity, 1}});
                       // The turnstile's end also waits for get_magnifier, so taking it here lets
                       // the zone finish with the shoe. With the line still in place the condition
                       // fails and the magnifier waits for its own click.
                       if (done(ctx, "get_line") && !done(ctx, "get_magnifier")) {
                         // The flag comes before the handler, so conditions that run in the
                         // handler already see the magnifier as taken.
                         calls::cmn::setEventDone(ctx, "get_magnifier");
                         calls::cmn::callEventHandler(ctx, "get_magnifier");
                       }
                     }});
  // The bulb leaves the scene at the angle it is drawn at.
  d.takes.push_back({.event = "get_bulb", .before = [](Context& ctx) {
                       // Works in the before hook because the angle has to be read while the bulb
                       // still stands in its old place.
                       auto& s = ctx.pf.scene;
                       if (s.exists("spr_semaphore_bulb"))
                         s.set("spr_semaphore_bulb",
                               rt::Table{{prop::angle, s.angleIn("spr_semaphore_bulb", "")}});
                     }});

  // Shared by bulb, fuel and engine part. It carries no condition, so the gate does not ask for
  // the light; the fuel and engine places inside the carriage do. The bulb's own place must not
  // ask for use_bulb, or the lamp could never be lit.
  const UseTarget carriageGate = gate(kOldcarriageGate, kOldcarriage, true);
  d.uses = {
      {.event = "use_token",
       .item = "inv_token",
       .targets = {gate(kTurnstileGate, kTurnstile),
                   place("obj_turnstile_use_token", ifDone({"clk_poweron"}))},
       .animation = {play("anm_turnstile_turnstile", "func_coin_use")}},
      {.event = "use_fuel",
       .item = "inv_fuel",
       .targets = {carriageGate, place("obj_oldcarriage_use_fuel", ifDone({"use_bulb"}))},
       .animation = {run([](Context& ctx) {
                       // If the player has left the stick lying, it is taken before the fuel can's
                       // animation starts. The check keeps a stick already taken from being taken
                       // again.
                       if (!done(ctx, "get_stick")) calls::rm_subway::takeStick(ctx);
                     }),
                     play("anm_oldcarriage_fuel", "func_fuel_can_use")},
       .last = panelPlayable("use_enginepart")},
      {.event = "use_bulb",
       .item = "inv_bulb",
       .targets = {carriageGate, place("obj_oldcarriage_use_bulb")},
       .animation = {play("anm_oldcarriage_lamp"), lampLights(),
                     play("anm_oldcarriage_lamp", "func_lamp_light")}},
      {.event = "use_enginepart",
       .item = "inv_enginepart",
       .targets = {carriageGate, place("obj_oldcarriage_use_enginepart", ifDone({"use_bulb"}))},
       .animation = {play("anm_oldcarriage_enginepart", "func_engine_use")},
       .last = panelPlayable("use_fuel")},
      // The room puts the switch-off in front of the door when the semaphore is on.
      {.event = "use_shoe",
       .item = "inv_shoe",
       .targets = {gate(kSemaphoreGate, kSemaphore), place("obj_semaphore_use_shoe")},
       .animation = {play("anm_semaphore_door", "func_shoes_use")}},
      {.event = "use_serialnumber",
       .item = "inv_serialnumber",
       .targets = {gate(kBoothGate, kBooth), place("obj_booth_use_serialnumber")},
       .animation = {play("anm_booth_phone")}},
      offeringRow("use_pigeonfeather", "inv_pigeonfeather", "obj_placeforritual_use_pigeonfeather",
                  "anm_placeforritual_feather"),
      offeringRow("use_strangesand", "inv_strangesand", "obj_placeforritual_use_strangesand",
                  "anm_placeforritual_sand"),
      offeringRow("use_fishshell", "inv_fishshell", "obj_placeforritual_use_fishshell",
                  "anm_placeforritual_shell", sfx("aud_zz_placeforritual_put_shell")),
      offeringRow("use_matches", "inv_matches", "obj_placeforritual_use_matches",
                  "anm_placeforritual_matches"),
      {.event = "use_magicball",
       .item = "inv_magicball",
       .targets = {gate(kRitualPlaceGate, kRitualPlace, true, ifDone({"opn_subwayaftertablet"})),
                   place(kMagicballPlace, ifDone({kOfferingsDone}))},
       .animation = {alongside(play("anm_placeforritual_globe")),
                     play("anm_placeforritual_globe_symbols")},
       .last = [](Context& ctx) { calls::common::closeSubRoom(ctx); }},
      // The room adds the chapter end that follows.
      {.event = "use_mysteriousmirror",
       .item = "inv_mysteriousmirror",
       .targets = {gate(kRitualPlaceGate, kRitualPlace, true),
                   place("obj_placeforritual_use_mysteriousmirror")},
       .sound = sfx("aud_zz_placeforritual_use_magic"),
       .animation = {play("anm_placeforritual_mirror")}},
  };

  // takeBulb follows once the unscrewing has played, and the get_bulb it leads to is the one event
  // the semaphore's zone end waits for. For the box, the boxes play before the phone's sound and
  // the hand, while the End part then deletes the phone and keeps the boxes at their last frame.
  d.clicks = {
      // The freed bulb is taken at once, which ends the zone.
      {.event = "clk_unscrewbulb",
       .sound = sfx("aud_clk_unscrewbulb"),
       .animation = {play("anm_semaphore_bulb")},
       .last = [](Context& ctx) { calls::rm_subway::takeBulb(ctx); }},
      {.event = "clk_takeoutbox",
       .sound = sfx("aud_clk_takeoutbox"),
       .animation = {play("anm_booth_boxes", "func_box"), sound(sfx("aud_zz_booth_take_phone")),
                     play("anm_booth_phone", "func_hand")}},
  };

  // Each row ties a touched animation to the place where its item is used, such as the engine to
  // the engine part's place. The turnstile goes through touchAt, with its handler and sound named
  // in full; the others give only zone and thing.
  d.touches = {
      touchAt(sfx, "touch_turnstile", "aud_xx_zz_turnstile", "obj_turnstile_use_token",
              "anm_turnstile_turnstile"),
      touch(sfx, "booth", "boxes", "obj_booth_use_serialnumber", "anm_booth_boxes"),
      touch(sfx, "semaphore", "door", "obj_semaphore_use_shoe", "anm_semaphore_door"),
      touch(sfx, "oldcarriage", "engine", "obj_oldcarriage_use_enginepart",
            "anm_oldcarriage_enginepart"),
      touch(sfx, "oldcarriage", "fuellamp", "obj_oldcarriage_use_fuel", "anm_oldcarriage_fuel"),
  };
  return d;
}

}  // namespace qv::level1::subway
