// The lounge as data: the hint records and handler parts of its events in the order the room's
// Init declares them, the ends of its zones, the photo booth's cover shared by the two framed
// pictures, and the regular handler rows of both booths and the gamepad.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_lounge/rm_lounge.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level2::lounge {

namespace {

using namespace kit;

constexpr const char* kGame = "mg_videogame";
constexpr const char* kSeen = "anm_lounge_playingarea_ridezov";

constexpr Zone kZBooth{
    .stem = "fortunetellerbooth", .zone = kBooth, .gate = kBoothGate, .room = "lounge"};
constexpr Zone kZPlaying{
    .stem = "playingarea", .zone = kPlayingArea, .gate = kPlayingAreaGate, .room = "lounge"};
constexpr Zone kZPhoto{
    .stem = "photobooth", .zone = kPhotoBooth, .gate = kPhotoBoothGate, .room = "lounge"};
// Things lying in the lounge itself.
constexpr Zone kZLounge{.stem = "lounge"};

// Ridezov's two items: the take's inventory step, the picture's removal and the end, each also
// under its joined name, so that one click can take both one step at a time.
EventDecl pocketTake(const char* thing, const char* other, std::vector<Op> inv) {
  EventDecl e =
      take(kZLounge, thing, {.inv = std::move(inv), .end = {when(ifDone({other}), del(kDialog))}});
  e.parts.insert(e.parts.begin() + 1,
                 PartDecl{.kind = PartKind::Mid, .ops = {del(kZLounge.group(thing))}});
  for (auto& part : e.parts) part.joined = true;
  return e;
}

std::vector<EventDecl> takes() {
  return {
      take(kZPlaying, "fortunetellerboothcard",
           {.end = {del(kZPlaying.group("fortunetellerboothcard")),
                    del("anm_lounge_playingarea_ridezov_1"),
                    show("anm_lounge_playingarea_ridezov")}}),
      take(kZBooth, "barkey", {.clears = true, .end = {del(kZBooth.roomPicture("key"))}}),
      // The knife's and the plane part's counterpart and the gate go with the booth's end below.
      take(kZBooth, "dessertknife", {.clears = true}),
      // The hint points at the card in the oracle until the note is opened (see the room).
      take(kZBooth, "predictioncard",
           {.picture = kCardInOracle,
            .from = kCardOnNote,
            .inv = {starLight("inv_boxwithsecret")},
            .end = {del(kZBooth.group("predictioncard")), del(kNote), del(kCardInOracle),
                    del(kZBooth.roomPicture("card"))}}),
      take(kZBooth, "planepart1",
           {.item = "inv_planepart",
            .into = Into::Parts,
            .parts = 4,
            .inv = {mapTasksDown(kRoom), when(ifDone({"get_planepart1", "get_planepart2",
                                                      "get_planepart3", "get_planepart4"}),
                                              starLight("inv_brokenplane"))},
            .end = {del(kZBooth.group("planepart1"))}}),
      take(kZPhoto, "intricatehandle",
           {.inv = {mapTasksDown(kRoom)},
            .clears = true,
            .end = {del(kZPhoto.roomPicture("handle"))}}),
      take(kZPhoto, "neonstick1",
           {.end = {del(kZPhoto.group("neonstick1")), del("spr_photobooth_neonstick1_reflection"),
                    del(kZPhoto.roomPicture("neonstick"))}}),
      take(kZPhoto, "planescheme",
           {.inv = {mapTasksDown(kRoom), starLight("inv_brokenplane")},
            .clears = true,
            .end = {del(kZPhoto.roomPicture("scheme"))}}),
      pocketTake("lvl2accesscard", "get_tiepin", {globalTask(15), miniature(kRoom, 2)}),
      pocketTake("tiepin", "get_lvl2accesscard", {}),
  };
}

std::vector<EventDecl> uses() {
  return {
      use(kZBooth, "spatula",
          {.end = {del("anm_fortunetellerbooth_gum"), del("spr_lounge_fortunetellerbooth_gum"),
                   showWithInput("obj_fortunetellerbooth_use_fortunetellerboothcard")}}),
      use(kZBooth, "silverskull",
          {.end = {del("spr_lounge_fortunetellerbooth_skull_before"),
                   input("anm_fortunetellerbooth_skulls"),
                   frameEnd("anm_fortunetellerbooth_skulls", "func_skull_use"),
                   show("spr_lounge_fortunetellerbooth_skull_use")}}),
      use(kZBooth, "fortunetellerboothcard",
          {.end = {del("txt_fortunetellerbooth_insertcard_text"),
                   frameEnd("anm_fortunetellerbooth_oracle", "func_card_use"),
                   showWithInput("obj_fortunetellerbooth_clk_pullhandle")}}),
      use(kZPhoto, "framedbutterfly",
          {.end = {frameEnd("anm_photobooth_butterfly"), show("spr_lounge_photobooth_butterfly")}}),
      use(kZPhoto, "frameddragonfly",
          {.end = {frameEnd("anm_photobooth_dragonfly"), show("spr_lounge_photobooth_dragonfly")}}),
  };
}

std::vector<EventDecl> clicks() {
  EventDecl pocket = plain(
      "clk_ridezovspocket",
      {del("obj_lounge_clk_ridezovspocket"), del("spr_lounge_dialog_ridezov1_pocket_1"),
       input("anm_lounge_dialog_ridezov1_body_2"), show("spr_lounge_dialog_ridezov1_pocket_2")});
  pocket.record = HintRecord{.type = "click", .usePlace = "obj_lounge_clk_ridezovspocket"};
  return {
      click("clk_takegamepad", "obj_playingarea_clk_takegamepad", kPlayingArea, kPlayingAreaGate,
            {del("obj_playingarea_clk_takegamepad"),
             frameEnd("anm_playingarea_ridezov", "func_ridezov_get_joystick1")},
            {del(kPlayingAreaGate), del("anm_lounge_playingarea_ridezov_2"),
             set(kGameGate, {{prop::active, true},
                             {prop::visible, true},
                             {prop::opacity, 1},
                             {prop::input, true}}),
             show("anm_lounge_playingarea_ridezov")}),
      click(
          "clk_pullhandle", "obj_fortunetellerbooth_clk_pullhandle", kBooth, kBoothGate,
          {del("obj_fortunetellerbooth_clk_pullhandle")},
          {del("spr_lounge_fortunetellerbooth_man_1"),
           frameEnd("anm_fortunetellerbooth_lever", "func_lever_arm"),
           input("anm_fortunetellerbooth_oracle"),
           frameEnd("anm_fortunetellerbooth_oracle", "func_card_get"),
           show("spr_lounge_fortunetellerbooth_man_2"), show("spr_lounge_fortunetellerbooth_card"),
           show("anm_lounge_fortunetellerbooth_p_globe")}),
      std::move(pocket),
  };
}

std::vector<EventDecl> story() {
  EventDecl opening = plain(
      "opn_lounge",
      {mapOpen(kRoom), globalTask(14), miniature("rm_party", 4), del("vid_lounge_zediza_lipsync")},
      kInstant);
  // Zediza has left the party room when the player goes back there.
  opening.parts.push_back(PartDecl{.kind = PartKind::Preloc,
                                   .place = "rm_party",
                                   .ops = {del("anm_party_zediza"), del("obj_party_zediza_bbt")}});
  return {
      std::move(opening),
      // His reaction to the prediction card ends in its cycle, which the room keeps showing.
      plain("opn_loungewithcard", {frameEnd(kSeen, "func_ridezov1_ckl")}),
      plain("opn_playingarea",
            {input("anm_playingarea_ridezov"), show("anm_lounge_playingarea_ridezov_1"),
             hide("anm_lounge_playingarea_ridezov"), del("vid_playingarea_ridezov_lipsync_1")}),
      plain("opn_playingareawithcard",
            {set("anm_playingarea_ridezov",
                 {{prop::sequence, "func_ridezov_get_joystick_cycle"}, {prop::frame, 0}}),
             showWithInput("obj_playingarea_clk_takegamepad"),
             show("anm_lounge_playingarea_ridezov_2"), hide("anm_lounge_playingarea_ridezov"),
             del("vid_playingarea_ridezov_lipsync_2")}),
      // Rick steps out of the picture at the conversation's hand-over.
      plain("opn_loungeaftermg",
            {attach(kDialog, kRoom), del("spr_lounge_dialog_ridezov1_hand_1"),
             del("obj_lounge_zediza_bbt"), del("anm_lounge_playingarea_ridezov"),
             del("anm_lounge_zediza"), del("anm_lounge_dialog_ridezov1_body"),
             del("vid_lounge_dialog_ridezov1_lipsync1"), hide("anm_lounge_dialog_ridezov1_rick"),
             set(kDialog, {{prop::opacity, 1}, {prop::input, true}}),
             show("anm_lounge_dialog_ridezov1_body_2"), show("anm_lounge_dialog_ridezov1_head"),
             show("anm_lounge_zediza_2"), input("obj_lounge_clk_ridezovspocket"),
             input("obj_lounge_zediza_bbt_2")}),
  };
}

// A framed picture's own sequence from where it stands, then the cover when the other one is in.
std::vector<Step> framedPicture(const char* animation, const char* other) {
  Step own = [animation](Context& ctx, std::function<void()> next) {
    auto& s = ctx.pf.scene;
    if (!s.exists(animation)) return next();
    const std::string seq = s.getProp(animation, prop::sequence).toString();
    if (!ctx.pf.anim.playSequence(animation, seq, rt::trigger("rm_lounge.framed.end", next)))
      next();
  };
  return {own, branch(ifDone({other}), {sound(sfx("aud_zz_photobooth_open")),
                                        play("anm_photobooth_frame", "func_frame_open")})};
}

// The booth's own frame goes with it when an item opens it; the photo booth's stays.
UseTarget boothGate() {
  return gate(kBoothGate, kBooth, true);
}
UseTarget photoBoothGate() {
  return gate(kPhotoBoothGate, kPhotoBooth);
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  // In the order Init writes them: the uses, then the three clicks, then the story beats.
  append(d.events, uses());
  append(d.events, clicks());
  append(d.events, story());

  // The booth is done with only once nothing the story needs is left in it: its gate and the
  // knife's counterpart in the room go with the last of its takes and the skull's place, and
  // that last step closes it.
  d.zoneEnds = {
      {.zone = kBooth,
       .gate = kBoothGate,
       .events = {"get_barkey", "get_predictioncard", "use_silverskull", "get_dessertknife",
                  "get_planepart1"},
       .alsoDelete = {"spr_lounge_fortunetellerbooth_knife"}},
      {.zone = kPhotoBooth,
       .gate = kPhotoBoothGate,
       .events = {"get_intricatehandle", "get_planescheme"}},
  };
  d.pairs = {{.first = "use_framedbutterfly",
              .second = "use_frameddragonfly",
              .ops = {del("spr_lounge_photobooth_cover_closed"), input("anm_photobooth_frame"),
                      frameEnd("anm_photobooth_frame", "func_frame_open"),
                      show("spr_lounge_photobooth_cover_open")}}};

  for (const char* e : {"get_barkey", "get_intricatehandle", "get_neonstick1", "get_planescheme",
                        "get_fortunetellerboothcard", "get_lvl2accesscard", "get_tiepin"})
    d.takes.push_back({.event = e});
  // The picture keeps its slant as it leaves its parent for the bar.
  for (const char* e : {"get_dessertknife", "get_planepart1"}) {
    const std::string picture =
        std::string("spr_fortunetellerbooth_") + (e[4] == 'd' ? "dessertknife" : "planepart1");
    d.takes.push_back({.event = e, .before = [picture](Context& ctx) {
                         auto& s = ctx.pf.scene;
                         if (s.exists(picture))
                           s.set(picture, rt::Table{{prop::angle, s.angleIn(picture, "")}});
                       }});
  }
  d.takes.push_back({.event = "get_predictioncard"});

  d.uses = {
      {.event = "use_spatula",
       .item = "inv_spatula",
       .targets = {boothGate(), place("obj_fortunetellerbooth_use_spatula")},
       .animation = {play("anm_fortunetellerbooth_gum", "func_spatula_use")}},
      {.event = "use_silverskull",
       .item = "inv_silverskull",
       .targets = {boothGate(), place("obj_fortunetellerbooth_use_silverskull")},
       .animation = {play("anm_fortunetellerbooth_skulls", "func_skull_use")}},
      // A card dropped on the slot while the gum still covers it is a wrong use.
      {.event = "use_fortunetellerboothcard",
       .item = "inv_fortunetellerboothcard",
       .targets = {boothGate(), place("obj_fortunetellerbooth_use_fortunetellerboothcard",
                                      ifDone({"use_spatula"}))},
       .animation = {alongside(track("txt_fortunetellerbooth_insertcard_text", prop::opacity,
                                     {{0, 0, {1}}, {0.2, 0, {1}}, {0.45, 0, {0}}})),
                     play("anm_fortunetellerbooth_oracle", "func_card_use")}},
      {.event = "use_framedbutterfly",
       .item = "inv_framedbutterfly",
       .targets = {photoBoothGate(), place("obj_photobooth_use_framedbutterfly")},
       .sound = sfx("aud_use_framedpicture"),
       .animation = framedPicture("anm_photobooth_butterfly", "use_frameddragonfly")},
      {.event = "use_frameddragonfly",
       .item = "inv_frameddragonfly",
       .targets = {photoBoothGate(), place("obj_photobooth_use_frameddragonfly")},
       .sound = sfx("aud_use_framedpicture"),
       .animation = framedPicture("anm_photobooth_dragonfly", "use_framedbutterfly")},
  };

  d.clicks = {
      {.event = "clk_pullhandle",
       .sound = sfx("aud_clk_pullhandle"),
       .animation = {play("anm_fortunetellerbooth_lever", "func_lever_arm"),
                     play("anm_fortunetellerbooth_oracle", "func_card_get")}},
      {.event = "clk_takegamepad",
       .sound = sfx("aud_clk_takegamepad"),
       .animation = {play("anm_playingarea_ridezov", "func_ridezov_get_joystick1")},
       .last =
           [](Context& ctx) {
             calls::common::closeSubRoom(ctx);
             calls::cmn::gotoRoom(ctx, kGame);
           }},
  };

  d.touches = {
      touch(sfx, "fortunetellerbooth", "gum", "obj_fortunetellerbooth_use_spatula",
            "anm_fortunetellerbooth_gum"),
      touch(sfx, "fortunetellerbooth", "skulls", "obj_fortunetellerbooth_use_silverskull",
            "anm_fortunetellerbooth_skulls"),
      touch(sfx, "photobooth", "frame", "obj_photobooth_use_framedbutterfly",
            "anm_photobooth_frame"),
  };
  return d;
}

}  // namespace qv::level2::lounge
