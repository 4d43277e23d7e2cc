// The gallery hall as data: the hint records and handler parts of its takes, uses and clicks,
// the ends of its zones, the mosaic box opened by whichever part is placed second, the shark
// made whole by the third of its parts, and the regular handler rows.
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_galleryhall/plane_flight.h"
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level2::galleryhall {

namespace {

using kit::done;
using level2::sfx;

using namespace kit;

struct Zone {
  const char* stem;
  const char* zone;
  const char* gate;
};
constexpr Zone kZExhibit{"lvl2exhibit", kExhibit, kExhibitGate};
constexpr Zone kZSteps{"steps", kSteps, kStepsGate};
constexpr Zone kZFountain{"fountain", kFountain, kFountainGate};
constexpr Zone kZDoor{"lockeddoor", kDoor, kDoorGate};

std::string picture(const Zone& z, const std::string& item) {
  return "spr_" + std::string(z.stem) + "_" + item;
}
std::string group(const Zone& z, const std::string& item) {
  return "gfx_" + std::string(z.stem) + "_" + item;
}
std::string usePlace(const Zone& z, const std::string& item) {
  return "obj_" + std::string(z.stem) + "_use_" + item;
}
std::string hallPicture(const Zone& z, const std::string& thing) {
  return "spr_galleryhall_" + std::string(z.stem) + "_" + thing;
}

EventDecl takeOf(const Zone& z, const std::string& item, std::vector<Op> inv, std::vector<Op> end) {
  inv.insert(inv.begin(), invAdd("inv_" + item, picture(z, item)));
  return take("get_" + item, picture(z, item), z.zone, z.gate, std::move(inv), std::move(end));
}

// A part of a four-part item: the multi-part picture redrawn, and the close-up that takes the
// item lit once all four are in.
EventDecl partTake(const Zone& z, const std::string& stem, int n, const std::string& closeUp,
                   std::vector<Op> end) {
  const std::string item = stem + std::to_string(n);
  std::vector<std::string> all;
  for (int k = 1; k <= 4; ++k) all.push_back("get_" + stem + std::to_string(k));
  return take("get_" + item, picture(z, item), z.zone, z.gate,
              {invAddMulti(stem, 4, picture(z, item)), when(ifDone(all), starLight(closeUp))},
              std::move(end));
}

EventDecl useOf(const Zone& z, const std::string& item, std::vector<Op> end) {
  const std::string place = usePlace(z, item);
  return use("use_" + item, "inv_" + item, place, z.zone, z.gate, {invRemove("inv_" + item)},
             {del(place)}, std::move(end));
}

std::vector<EventDecl> takes() {
  const Zone& e = kZExhibit;
  const Zone& s = kZSteps;
  const Zone& f = kZFountain;
  return {
      partTake(e, "elementalfigurine", 3, "inv_boxwithsecret",
               {del(group(e, "elementalfigurine3")), del(picture(e, "elementalfigurine3_sh"))}),
      partTake(e, "planepart", 4, "inv_brokenplane",
               {del(group(e, "planepart4")), del(picture(e, "planepart4_sh")),
                del(hallPicture(e, "planepart4"))}),
      takeOf(e, "mosaicpart1", {},
             {del(group(e, "mosaicpart1")), del(picture(e, "mosaicpart1_sh")),
              del(hallPicture(e, "mosaicpart1"))}),
      takeOf(e, "antiquefan", {},
             {del(group(e, "antiquefan")), del(hallPicture(e, "sphere_2")),
              show(hallPicture(e, "sphere_3"))}),
      takeOf(e, "littlecube", {starLight("inv_pendulum")}, {del(group(e, "littlecube"))}),
      takeOf(e, "swordfigurine", {mapTasksDown(kRoom)}, {del(group(e, "swordfigurine"))}),
      takeOf(e, "antiquecomb", {}, {del(group(e, "antiquecomb"))}),
      takeOf(s, "glassvase", {},
             {del(group(s, "glassvase")), del(picture(s, "glassvase_sh")),
              del(hallPicture(s, "vase"))}),
      take("get_brokenplane", picture(s, "brokenplane"), s.zone, s.gate,
           {invAddComplex("inv_brokenplane", picture(s, "brokenplane"))},
           {del(group(s, "brokenplane")), del(picture(s, "brokenplane_sh")),
            del(hallPicture(s, "brokenplane"))}),
      takeOf(s, "calendarpart", {},
             {del(group(s, "calendarpart")), del(hallPicture(s, "calendarpart"))}),
      takeOf(s, "isaacskey", {}, {del(group(s, "isaacskey")), del(picture(s, "isaacskey_sh"))}),
      partTake(f, "elementalfigurine", 4, "inv_boxwithsecret",
               {del(group(f, "elementalfigurine4")), del(picture(f, "elementalfigurine4_sh")),
                del(hallPicture(f, "elementalfigurine4"))}),
      takeOf(f, "frameddragonfly", {},
             {del(group(f, "frameddragonfly")), del(picture(f, "frameddragonfly_sh")),
              del(hallPicture(f, "frameddragonfly"))}),
      takeOf(f, "freezingspray", {},
             {del(group(f, "freezingspray")), del(hallPicture(f, "freezingspray"))}),
      partTake(f, "planepart", 2, "inv_brokenplane",
               {del(group(f, "planepart2")), del(picture(f, "planepart2_sh")),
                del(hallPicture(f, "planepart2"))}),
      takeOf(f, "solvent", {}, {del(group(f, "solvent")), del(hallPicture(f, "solvent"))}),
      takeOf(kZDoor, "sharkstail", {},
             {del(group(kZDoor, "sharkstail")), del(picture(kZDoor, "sharkstail_sh")),
              del(hallPicture(kZDoor, "sharkstail")), del(hallPicture(kZDoor, "doorhandle"))}),
  };
}

// The shark made whole: it stands at the end of its dive, in the zone and in the hall.
std::vector<Op> wholeShark() {
  return {del("anm_fountain_sharkpart_use"),
          del(hallPicture(kZFountain, "sharktail")),
          del(hallPicture(kZFountain, "shark")),
          del(hallPicture(kZFountain, "sharkfin")),
          input("anm_fountain_shark"),
          frameEnd("anm_fountain_shark", "func_shark_diving"),
          show("obj_galleryhall_fountain_shark_2")};
}

// A shark part placed: the shark made whole once the other two are in, else the part's picture
// hidden (and the hall's sprite of it shown, where it has one).
std::vector<Op> sharkPart(const char* clickArea, std::string other1, std::string other2,
                          const char* hallSprite, bool tail = false) {
  std::vector<Op> ops = {del(clickArea)};
  for (auto& op : wholeShark()) ops.push_back(when(ifDone({other1, other2}), op));
  std::vector<Op> half = {set("anm_fountain_sharkpart_use", {{"opacity", 0}})};
  // The tail's animation is left above the shark, where the later parts play.
  if (tail) half.push_back(set("anm_fountain_sharkpart_use", {{"depth", 5}}));
  if (hallSprite) half.push_back(show(hallSprite));
  for (const auto& op : half) {
    ops.push_back(when(ifNotDone({other1}), op));
    ops.push_back(when(Cond{.done = {other1}, .notDone = {other2}}, op));
  }
  return ops;
}

std::vector<EventDecl> uses() {
  const Zone& e = kZExhibit;
  const Zone& s = kZSteps;
  const Zone& f = kZFountain;
  std::vector<EventDecl> out = {
      useOf(e, "glassvase",
            {del(hallPicture(e, "cube_closed")), input("anm_lvl2exhibit_box"),
             frameEnd("anm_lvl2exhibit_box", "func_box_open"), activate(group(e, "planepart4")),
             activate(group(e, "mosaicpart1")), show(hallPicture(e, "glassvase")),
             show(hallPicture(e, "cube_open"))}),
      useOf(e, "freezingspray",
            {frameEnd("anm_lvl2exhibit_spray"), showWithInput(usePlace(e, "unicornhorn"))}),
      useOf(
          e, "unicornhorn",
          {del("anm_lvl2exhibit_spray"), del(hallPicture(e, "sphere_1")),
           input("anm_lvl2exhibit_showcase"), frameEnd("anm_lvl2exhibit_showcase", "func_horn_use"),
           activate(group(e, "antiquefan")), activate(group(e, "littlecube")),
           show(hallPicture(e, "sphere_2"))}),
      useOf(e, "strangephoto",
            {frameEnd("anm_lvl2exhibit_photo"), input("obj_lvl2exhibit_photo_small"),
             input("obj_lvl2exhibit_minigame")}),
      useOf(s, "donkeystatuette",
            {del(hallPicture(s, "podium")), input("anm_steps_base"),
             frameEnd("anm_steps_base", "func_pedestal_open"), show(hallPicture(s, "podium_open")),
             show(hallPicture(s, "vase")), show(hallPicture(s, "calendarpart"))}),
      // The box opens with the second of the two (the pair below).
      useOf(s, "mosaicpart1", {frameEnd("anm_steps_mosaic1")}),
      useOf(s, "mosaicpart2", {frameEnd("anm_steps_mosaic2")}),
      useOf(f, "sharkfin",
            sharkPart("obj_fountain_shark_fin", "use_sharkeye", "use_sharkstail",
                      "spr_galleryhall_fountain_sharkfin")),
      useOf(f, "sharkeye",
            sharkPart("obj_fountain_shark_eye", "use_sharkfin", "use_sharkstail", nullptr)),
      useOf(f, "sharkstail",
            sharkPart("obj_fountain_shark_tail", "use_sharkfin", "use_sharkeye",
                      "spr_galleryhall_fountain_sharktail", true)),
      useOf(f, "signet",
            {del(hallPicture(f, "case_closed")), input("anm_fountain_case"),
             frameEnd("anm_fountain_case", "func_case_opn"), show(hallPicture(f, "case_open"))}),
      // The zone's gate goes with it (the zone end below).
      useOf(kZDoor, "isaacskey",
            {del(hallPicture(kZDoor, "door_closed")),
             frameEnd("anm_lockeddoor_door", "func_door_open"),
             showWithInput("grm_galleryhall_isaacsroom"), show(hallPicture(kZDoor, "door_open_1")),
             gateGlow("grm_galleryhall_isaacsroom_focus")}),
  };
  out.push_back(
      use("use_plane", "inv_plane", "obj_galleryhall_use_plane", "", "",
          {invRemove("inv_plane"), miniature(kRoom, 2)}, {del("obj_galleryhall_use_plane")},
          {input("obj_galleryhall_plane"), frameEnd("anm_galleryhall_plane"), show(kPlaneView)}));
  return out;
}

std::vector<EventDecl> clicks() {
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
  e.parts.push_back(PartDecl{.kind = PartKind::Loc,
                             .place = "rm_lounge",
                             .ops = {del("anm_lounge_zediza_2"), del("obj_lounge_zediza_bbt_2")}});
  return e;
}

template <class T>
void append(std::vector<T>& to, std::vector<T> from) {
  for (auto& x : from) to.push_back(std::move(x));
}

std::vector<Step> sharkSteps(const char* sequence, std::vector<std::string> others,
                             const char* clickArea, bool tail) {
  constexpr const char* kPart = "anm_fountain_sharkpart_use";
  std::vector<Step> steps = {run([tail](Context& ctx) {
                               rt::Table p{{"opacity", 1}};
                               if (tail) p.set("depth", 3);
                               if (ctx.pf.scene.exists(kPart))
                                 ctx.pf.scene.set(kPart, std::move(p));
                             }),
                             play(kPart, sequence)};
  if (tail)
    steps.push_back(run([](Context& ctx) {
      if (ctx.pf.scene.exists(kPart)) ctx.pf.scene.setProp(kPart, "depth", 5);
    }));
  const std::string area = clickArea;
  // The part placed last sets the whole shark diving.
  steps.push_back(branch(ifDone(std::move(others)),
                         {run([area](Context& ctx) {
                            ctx.pf.scene.remove(area);
                            calls::cmn::playAudio(ctx, "snd", sfx("aud_zz_fountain_sharkdiving"));
                            if (ctx.pf.scene.exists(kPart))
                              ctx.pf.scene.setProp(kPart, "opacity", 0);
                          }),
                          play("anm_fountain_shark", "func_shark_diving")}));
  return steps;
}

// The second mosaic part opens the box in the steps.
Step mosaicBox(const char* other) {
  return branch(ifDone({other}), {sound(sfx("aud_zz_steps_openstash")),
                                  play("anm_steps_secretbox", "func_box_open")});
}

void markMosaic(Context& ctx) {
  if (done(ctx, "use_mosaicpart1") && done(ctx, "use_mosaicpart2"))
    calls::cmn::setEventDone(ctx, "use_mosaicparts");
}

UseTarget zoneGate(const Zone& z) {
  return gate(z.gate, z.zone, true);
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, clicks());
  d.events.push_back(opening());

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
       .gateEnd = {set(kStepsGate, {{"active", false}, {"opacity", 0}})}},
      {.zone = kDoor, .gate = kDoorGate, .events = {"use_isaacskey"}},
  };
  const Zone& s = kZSteps;
  d.pairs = {{.first = "use_mosaicpart1",
              .second = "use_mosaicpart2",
              .ops = {del(hallPicture(s, "mosaicslot")), input("anm_steps_secretbox"),
                      frameEnd("anm_steps_secretbox", "func_box_open"),
                      showWithInput("obj_steps_clk_readnote3"), show(hallPicture(s, "mosaic")),
                      show(hallPicture(s, "box_open"))}}};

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
                           if (done(ctx, "get_antiquecomb"))
                             calls::cmn::playAudio(ctx, "snd", kTakeSound);
                         },
                     .ownSound = true});
  d.takes.push_back(
      {.event = "get_antiquecomb", .before = drawnAngle("spr_lvl2exhibit_antiquecomb")});
  for (const char* item : {"frameddragonfly", "freezingspray", "planepart2", "solvent"})
    d.takes.push_back(
        {.event = std::string("get_") + item, .before = drawnAngle(picture(kZFountain, item))});

  const Zone& e = kZExhibit;
  const Zone& f = kZFountain;
  auto useRow = [](const Zone& z, const std::string& item, std::vector<Step> animation,
                   Cond condition = {}) {
    return UseRow{.event = "use_" + item,
                  .item = "inv_" + item,
                  .targets = {zoneGate(z), place(usePlace(z, item), std::move(condition))},
                  .animation = std::move(animation)};
  };
  d.uses = {
      useRow(e, "glassvase", {play("anm_lvl2exhibit_box", "func_box_open")}),
      useRow(e, "freezingspray", {play("anm_lvl2exhibit_spray")}),
      useRow(e, "unicornhorn",
             {run([](Context& ctx) {
                if (ctx.pf.scene.exists("anm_lvl2exhibit_spray"))
                  ctx.pf.scene.setProp("anm_lvl2exhibit_spray", "opacity", 0);
              }),
              play("anm_lvl2exhibit_showcase", "func_horn_use")},
             ifDone({"use_freezingspray"})),
      useRow(e, "strangephoto", {play("anm_lvl2exhibit_photo")}),
      useRow(s, "donkeystatuette",
             {play("anm_steps_base", "func_donkey_use"), sound(sfx("aud_zz_steps_donkey")),
              run([](Context& ctx) {
                auto& sc = ctx.pf.scene;
                if (!sc.exists("vid_steps_donkey")) return;
                sc.attach("vid_steps_donkey", "obj_steps_donkeyplace");
                sc.set("vid_steps_donkey", rt::Table{{"playing", true}});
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
       .targets = {gate(kDoorGate, kDoor), place(usePlace(kZDoor, "isaacskey"))},
       .animation = {play("anm_lockeddoor_door", "func_door_open")}},
      {.event = "use_plane",
       .item = "inv_plane",
       .targets = {place("obj_galleryhall_use_plane")},
       // The copter's ambience and the camera's sway follow, from the room module.
       .animation = {alongside(track(kPlaneView, "opacity",
                                     {{0, 0, {0}}, {4.25, 0, {0}}, {4.7, 0, {1}}})),
                     play("anm_galleryhall_plane")}},
  };
  for (auto& u : d.uses)
    if (u.event == "use_mosaicpart1" || u.event == "use_mosaicpart2") {
      u.sound = sfx("aud_use_mosaicpart");
      u.last = markMosaic;
    }

  d.touches = {
      {"touch_lockeddoor_door", sfx("aud_xx_zz_lockeddoor_door"), "obj_lockeddoor_use_isaacskey",
       "anm_lockeddoor_door", "", ""},
      {"touch_lvl2exhibit_box", sfx("aud_xx_zz_lvl2exhibit_box"), "obj_lvl2exhibit_use_glassvase",
       "anm_lvl2exhibit_box", "", ""},
      {"touch_fountain_shark", sfx("aud_xx_zz_fountain_shark"), "obj_fountain_use_sharkfin",
       "anm_fountain_shark", "", ""},
      {"touch_fountain_case", sfx("aud_xx_zz_fountain_case"), "obj_fountain_use_signet",
       "anm_fountain_case", "", ""},
      {"touch_steps_base", sfx("aud_xx_zz_steps_base"), "obj_steps_use_donkeystatuette",
       "anm_steps_base", "", ""},
      {"touch_steps_secretbox", sfx("aud_xx_zz_steps_secretbox"), "obj_steps_use_mosaicpart",
       "anm_steps_secretbox", "", ""},
  };
  return d;
}

}  // namespace qv::level2::galleryhall
