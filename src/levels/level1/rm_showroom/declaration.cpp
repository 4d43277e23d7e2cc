// The showroom as data: the hint records and handler parts of its events, and the rows of the
// necklace's use and the sand man's touch.
#include "levels/level1/rm_showroom/rm_showroom.h"

#include "levels/common/room_kit/room_module.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/saved_state.h"

namespace qv::level1::showroom {

namespace {

using namespace kit;

// Builds the showroom's declaration as plain data: event records whose parts change the scene, a
// use row for the necklace and a touch row for the sand man. The room module takes the result
// through kit::sharedView and fires the parts by event name, so names and part kinds here must
// match what it asks for. Progress is read from event flags: each twin looks at the other's flag
// to learn whether it is the second one taken. The notebook has an event here but no use row,
// because the module runs that use itself.
constexpr int kMorph = 7;
constexpr double kFade = 0.5;

PartDecl joinedPart(PartKind kind, std::vector<Op> ops, std::string place = "") {
  return PartDecl{.kind = kind, .place = std::move(place), .ops = std::move(ops), .joined = true};
}

// One of the two items Zediza holds out. What needs both gone waits for the second take.
EventDecl twin(const char* event, const char* other, std::vector<Op> arrive) {
  // Drops the four characters of "get_": "get_clues3" gives "clues3", and from it
  // spr_showroom_clues3 and gfx_showroom_clues3. An event name without that prefix would give
  // wrong object names.
  const std::string stem = std::string(event).substr(4);
  const std::string picture = "spr_showroom_" + stem;
  EventDecl e{.name = event,
              .family = Family::Take,
              .record = HintRecord{.type = "get", .getObj = picture}};
  // These two go behind the caller's own steps, so the item reaches the bar first.
  arrive.push_back(mapTasksDown(kRoom));
  arrive.push_back(when(ifDone({other}), miniature("rm_subway", 5)));
  // The conditions test only the other twin's flag. In takeTwin the clicked item's End fires while
  // the other is not yet taken, so the dialog stays; the second item's End fires after the
  // leaving, and then deletes it.
  e.parts = {
      joinedPart(PartKind::Inv, std::move(arrive)),
      joinedPart(PartKind::Mid,
                 {del("gfx_showroom_" + stem), when(ifDone({other}), del("anm_showroom_zediza"))}),
      joinedPart(PartKind::End, {when(ifDone({other}), del(kDialog)),
                                 when(ifDone({other}), del("obj_showroom_zediza_bbt"))}),
      joinedPart(PartKind::Loc2,
                 {when(ifDone({other}), show("obj_subway_zediza")),
                  when(ifDone({other}), input("obj_subway_zediza_bbt_2"))},
                 "rm_subway"),
  };
  return e;
}

// The folder's marker glows once the last clue is in the bar.
Op folderMarker() {
  // Must follow invAddMulti in the clue's list, so that the check for three clues counts the one
  // just added.
  return bespoke([](Context& ctx) {
    if (calls::cmn::checkMultiObject(ctx, "clues", 3) &&
        ctx.pf.scene.exists("inv_folder_star_light"))
      ctx.pf.scene.set("inv_folder_star_light", rt::Table{{prop::opacity, 1}});
  });
}

// The first opening's End part leaves the scene as the module's attack does: the attacker's clip
// gone and the standing sand man shown.
EventDecl openings(bool afterScene) {
  if (!afterScene) {
    return EventDecl{.name = "opn_showroom",
                     .family = Family::Plain,
                     .parts = {PartDecl{.kind = PartKind::Mb,
                                        .place = kInstant,
                                        .ops = {mapOpen(kRoom), miniature(kRoom, 2)}},
                               PartDecl{.kind = PartKind::End,
                                        .ops = {del("anm_showroom_sandman_1"), show(kSandman)}}}};
  }
  return plain(
      "opn_showroomafterho",
      {attach(kDialog, kRoom), del("vid_showroom_dialog_zediza3_lipsync1"), showWithInput(kDialog),
       show("anm_showroom_dialog_zediza3_head"), showWithInput(kNotebookPlace)},
      kInstant);
}

// The scene's gate is faded in only where the game mode shows the gates' effect.
bool gateEffectOn(Context& ctx) {
  return sceneGateFades(savedState(ctx));
}

// Runs the opacity from 0 to 1 over kFade. A missing object is passed over, so callers need no
// check of their own.
void fadeIn(Context& ctx, const char* object) {
  if (!ctx.pf.scene.exists(object)) return;
  ctx.pf.anim.animate(object, pf::Channel::Opacity, {{0, 0, {0}}, {kFade, 0, {1}}}, false,
                      rt::Value());
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  d.events.push_back(twin("get_clues3", "get_handkerchief",
                          {invAddMulti("clues", 3, "spr_showroom_clues3"), folderMarker()}));
  d.events.push_back(twin("get_handkerchief", "get_clues3",
                          {invAdd("inv_handkerchief", "spr_showroom_handkerchief")}));
  // The End part gives the gate activity and input without any fade; the fades belong to the use
  // row below.
  d.events.push_back(
      use("use_powernecklace", "inv_powernecklace", kNecklacePlace, "", "",
          {invRemove("inv_powernecklace"), miniature(kRoom, 3)}, {del(kNecklacePlace)},
          {del(kSandman), activate(kSceneGate), input(kSceneGate), show("spr_showroom_ho_light"),
           show("anm_showroom_light"), input("spr_col_eye_7"), input("obj_bonus_7")}));
  // The head and both items are attached to their second places before the first body is deleted,
  // so they no longer depend on it when it goes.
  d.events.push_back(
      use("use_notebook", "inv_notebook", kNotebookPlace, "", "", {invRemove("inv_notebook")},
          {del(kNotebookPlace)},
          {attach("anm_showroom_dialog_zediza3_head", "obj_showroom_dialog_zediza3_head_2"),
           attach("spr_showroom_handkerchief", "obj_showroom_handkerchief"),
           attach("spr_showroom_clues3", "obj_showroom_clues3"),
           del("anm_showroom_dialog_zediza3_body"),
           showWithInput("anm_showroom_dialog_zediza3_body_2")}));
  d.events.push_back(openings(false));
  d.events.push_back(openings(true));

  d.uses = {
      {.event = "use_powernecklace",
       .item = "inv_powernecklace",
       .targets = {UseTarget{.kind = UseTarget::Kind::Place, .object = kNecklacePlace}},
       .animation = {play(kSandman, "func_necklace_use"), run([](Context& ctx) {
                       // The gate is made active whether or not its effect is shown; gateEffectOn
                       // decides the fade alone.
                       auto& s = ctx.pf.scene;
                       if (s.exists(kSceneGate)) s.set(kSceneGate, rt::Table{{prop::active, true}});
                       if (gateEffectOn(ctx)) fadeIn(ctx, kSceneGate);
                       fadeIn(ctx, "anm_showroom_light");
                     }),
                     fade("spr_showroom_ho_light", 0, 1, kFade)},
       .last =
           [](Context& ctx) {
             // The module's preOpen plays the same morph again on later entries and has its own
             // kMorph, so the two values must stay equal.
             calls::cmn::showBbt(ctx, "showroom_after_use_powernecklace");
             kit::playMorph(ctx, kMorph);
           }},
  };
  // A touch replays the opening attack's sequence, then returns him to the cycle that the module
  // idles him in.
  d.touches = {{.handler = "touch_sandman",
                .sound = sfx("aud_xx_rm_showroom_anim_sand"),
                .text = kNecklacePlace,
                .object = kSandman,
                .sequence = "func_sandman_attack",
                .idle = "func_sandman_cycle"}};
  return d;
}

}  // namespace qv::level1::showroom
