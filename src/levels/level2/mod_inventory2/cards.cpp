// The four cards of chapter 2's inventory as toolkit declarations: each event's hint record and
// parts, and the take, use and touch rows that play them. What depends on the module's own state
// (the overlays, the follow-ups after a use) the module adds as row hooks.
#include "levels/level2/chapter_assets.h"
#include "levels/level2/mod_inventory2/inventory2.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"

namespace qv::level2::inventory2 {

const kit::CardUse kCardUses[9] = {
    {"use_elementalfigurine", kBox, "elementalfigurine", 4},
    {"use_predictioncard", kBox, "get_predictioncard", 0},
    {"use_littlecube", kPendulum, "get_littlecube", 0},
    {"use_littleball", kPendulum, "get_littleball", 0},
    {"use_isaacsnotes", kTablet, "get_isaacsnotes", 0},
    {"use_strangetorch", kTablet, "get_strangetorch", 0},
    {"use_battery", kPlane, "get_battery", 0},
    {"use_planescheme", kPlane, "get_planescheme", 0},
    {"use_planepart", kPlane, "planepart", 4},
};

std::string cardOf(const std::string& item) {
  return "inv_complex_" + item;
}

bool starGoesOut(Context& ctx, const std::string& use) {
  return kit::cardGlowGoesOut(ctx, kCardUses, use);
}

namespace {

using level2::sfx;

using namespace kit;

// A use leaves the item's slot and puts the card's star light out by its rule.
EventDecl cardUse(const std::string& item, const std::string& event, std::vector<Op> end) {
  const std::string stem = event.substr(4);
  const std::string place = "obj_complex_" + item + "_use_" + stem;
  const std::string star = "inv_" + item + "_star_light";
  return use(event, "inv_" + stem, place, cardOf(item), "inv_" + item,
             {invRemove("inv_" + stem), bespoke([event, star](Context& ctx) {
                if (starGoesOut(ctx, event)) ctx.pf.scene.set(star, rt::Table{{"opacity", 0}});
              })},
             {del(place)}, std::move(end));
}

UseRow useRow(const std::string& item, const std::string& event, std::vector<Step> animation,
              std::optional<MultiPart> needs = {}) {
  const std::string stem = event.substr(4);
  UseRow r{.event = event,
           .item = "inv_" + stem,
           .targets = {place("obj_complex_" + item + "_use_" + stem)},
           .sound = sfx("aud_use_" + stem),
           .animation = std::move(animation)};
  r.needs = std::move(needs);
  // The module's follow-up releases the lock (some follow-ups run before, some after it).
  r.handOnLock = true;
  r.last = [](Context& ctx) { calls::cmn::lockInput(ctx, false); };
  return r;
}

Op lastFrame(std::string object, std::string sequence = "") {
  if (sequence.empty()) return set(std::move(object), {{"frame", 400}});
  return set(std::move(object), {{"frame", 400}, {"sequence", sequence}});
}

// ---- the box with a secret ----

// Figurines and card both in: the lever mechanism stands open.
std::vector<Op> leversOpen(const std::string& other) {
  return {when(ifDone({other}), del("anm_complex_boxwithsecret_bot")),
          when(ifDone({other}), show("spr_complex_boxwithsecret_backpart_2")),
          when(ifDone({other}), showWithInput("obj_complex_boxwithsecret_minigame"))};
}

Step leverStep(const std::string& other) {
  return branch(
      ifDone({other}),
      {sound(sfx("aud_inv_boxwithsecret_levers")), run([](Context& ctx) {
         ctx.pf.scene.set("spr_complex_boxwithsecret_backpart_2", rt::Table{{"opacity", 1}});
       }),
       play("anm_complex_boxwithsecret_bot", "func_all_levers_open")});
}

// A reward of the box: the box leaves with the second of the two.
EventDecl boxReward(const std::string& stem, const std::string& other) {
  const std::string picture = "spr_complex_boxwithsecret_" + stem;
  return cardTake(kBox, "get_" + stem, picture,
                  {when(ifDone({"get_" + other}), invRemove("inv_boxwithsecret")),
                   invAdd("inv_" + stem, picture), del("gfx_complex_boxwithsecret_" + stem),
                   del(picture + "_sh")});
}

TakeRow boxRewardRow(const std::string& stem, const std::string& other) {
  return {.event = "get_" + stem, .after = [other](Context& ctx) {
            if (calls::cmn::isEventDone(ctx, "get_" + other))
              calls::common_impl::hideComplexItem(ctx);
          }};
}

RoomDecl box() {
  RoomDecl d{.room = cardOf(kBox), .closeUp = true};
  std::vector<Op> figurineEnd = {lastFrame("anm_complex_boxwithsecret_elementalfigurine")};
  for (auto& op : leversOpen("use_predictioncard")) figurineEnd.push_back(op);
  std::vector<Op> cardEnd = {lastFrame("anm_complex_boxwithsecret_predictioncard"),
                             input("obj_complex_boxwithsecret_predictioncard_small")};
  for (auto& op : leversOpen("use_elementalfigurine")) cardEnd.push_back(op);
  d.events = {
      boxReward("silverskull", "framedbutterfly"),
      boxReward("framedbutterfly", "silverskull"),
      cardUse(kBox, "use_elementalfigurine", figurineEnd),
      cardUse(kBox, "use_predictioncard", cardEnd),
  };
  d.takes = {boxRewardRow("silverskull", "framedbutterfly"),
             boxRewardRow("framedbutterfly", "silverskull")};
  d.uses = {
      useRow(kBox, "use_elementalfigurine",
             {play("anm_complex_boxwithsecret_elementalfigurine"), leverStep("use_predictioncard")},
             MultiPart{"elementalfigurine", 4}),
      useRow(
          kBox, "use_predictioncard",
          {play("anm_complex_boxwithsecret_predictioncard"), leverStep("use_elementalfigurine")})};
  return d;
}

// ---- the pendulum ----

std::vector<Op> pendulumEnd(const std::string& stem, const std::string& other) {
  const Cond both = ifDone({"use_" + other});
  return {del("obj_complex_pendulum_pendulum" + stem.substr(6)),
          when(both, del("anm_complex_pendulum_useitem")),
          when(both, del("anm_complex_pendulum_pendulum")),
          when(both, set("anm_complex_pendulum_pendulumstand",
                         {{"input", true}, {"sequence", "func_box_open"}, {"frame", 400}})),
          when(ifNotDone({"use_" + other}), set("anm_complex_pendulum_useitem", {{"frame", 0}}))};
}

Step pendulumOpens(const std::string& other) {
  return branch(
      ifDone({"use_" + other}),
      {sound(sfx("aud_inv_pendulum_open")), run([](Context& ctx) {
         auto& s = ctx.pf.scene;
         const std::string video = "vid_complex_pendulum_pendulum_working";
         if (s.exists(video)) {
           s.attach(video, "obj_complex_pendulum_pendulum_working");
           ctx.pf.video.play(video, rt::Value());
         }
         for (const char* o : {"anm_complex_pendulum_pendulum", "anm_complex_pendulum_useitem"})
           s.set(o, rt::Table{{"opacity", 0}});
       }),
       wait("tmr_complex_pendulum_timer", 1),
       play("anm_complex_pendulum_pendulumstand", "func_box_open")});
}

RoomDecl pendulum() {
  RoomDecl d{.room = cardOf(kPendulum), .closeUp = true};
  const std::string lamp = "spr_complex_pendulum_coloredlamp3";
  d.events = {
      cardTake(kPendulum, "get_coloredlamp3", lamp,
               {invRemove("inv_pendulum"), invAddMulti("coloredlamp", 3, lamp),
                del("gfx_complex_pendulum_coloredlamp3"), del(lamp + "_sh")}),
      cardUse(kPendulum, "use_littlecube", pendulumEnd("littlecube", "littleball")),
      cardUse(kPendulum, "use_littleball", pendulumEnd("littleball", "littlecube")),
  };
  d.takes = {{.event = "get_coloredlamp3",
              .after = [](Context& ctx) { calls::common_impl::hideComplexItem(ctx); }}};
  const std::string use = "anm_complex_pendulum_useitem";
  d.uses = {useRow(kPendulum, "use_littlecube",
                   {play(use, "func_use_cube"), pendulumOpens("littleball")}),
            useRow(kPendulum, "use_littleball",
                   {play(use, "func_use_ball"), pendulumOpens("littlecube")})};
  return d;
}

// ---- the tablet photo ----

std::vector<Op> tabletLive(const std::string& other) {
  return {when(ifDone({other}), input("obj_complex_tabletphoto_flashlight")),
          when(ifDone({other}), input("obj_complex_tabletphoto_photo"))};
}

RoomDecl tablet() {
  RoomDecl d{.room = cardOf(kTablet), .closeUp = true};
  const std::string note1 = "spr_complex_tabletphoto_isaacnote_1";
  const std::string note2 = "spr_complex_tabletphoto_isaacnote_2";
  const std::string photo = "obj_complex_tabletphoto_photoobj";
  const std::string light = "obj_complex_tabletphoto_flashlight";
  std::vector<Op> notesEnd = {show(note1), show(note2)};
  for (auto& op : tabletLive("use_strangetorch")) notesEnd.push_back(op);
  notesEnd.push_back(
      when(ifNotDone({"use_strangetorch"}), input("obj_complex_tabletphoto_use_strangetorch")));
  std::vector<Op> torchEnd = {set(photo, {{"y", 0}}), show(light)};
  for (auto& op : tabletLive("use_isaacsnotes")) torchEnd.push_back(op);
  d.events = {
      cardUse(kTablet, "use_isaacsnotes", notesEnd),
      cardUse(kTablet, "use_strangetorch", torchEnd),
  };
  d.uses = {
      useRow(kTablet, "use_isaacsnotes",
             {alongside(fade(note2, 0, 1, 0.3)), fade(note1, 0, 1, 0.3)}),
      useRow(kTablet, "use_strangetorch",
             {alongside(run([photo](Context& ctx) {
                const double x =
                    ctx.pf.scene.exists(photo) ? ctx.pf.scene.getProp(photo, "x").num(0) : 0;
                start(ctx, track(photo, "position", {{0, 0, {x, 100}}, {0.5, 0, {x, 0}}}));
              })),
              track(light, "opacity", {{0, 0, {0}}, {0.5, 0, {0}}, {0.8, 0, {1}}})}),
  };
  return d;
}

// ---- the broken plane ----

std::vector<Op> schemeLive(const std::string& other) {
  return {when(ifDone({other}), input(kSmallScheme))};
}

RoomDecl plane() {
  RoomDecl d{.room = cardOf(kPlane), .closeUp = true};
  const std::string product = "obj_complex_brokenplane_plane";
  const std::string controller = "anm_complex_brokenplane_controller";
  const Cond won = ifDone({"win_brokenplane"});
  std::vector<Op> batteryEnd = {
      lastFrame(controller, "func_batteries_use"),
      when(won, attach(controller, product)),
      when(won, set(controller, {{"x", -110}, {"y", 81}})),
      when(won, activate("gfx_complex_brokenplane_plane")),
      when(won, input(product)),
  };
  std::vector<Op> schemeEnd = {lastFrame("anm_complex_brokenplane_planescheme")};
  for (auto& op : schemeLive("use_planepart")) schemeEnd.push_back(op);
  std::vector<Op> partsEnd = {show("obj_complex_brokenplane_planeparts")};
  for (auto& op : schemeLive("use_planescheme")) partsEnd.push_back(op);
  d.events = {
      cardTake(kPlane, "get_plane", product,
               {invRemove("inv_brokenplane"), invAdd("inv_plane", product),
                del("gfx_complex_brokenplane_plane")}),
      cardUse(kPlane, "use_battery", batteryEnd),
      cardUse(kPlane, "use_planescheme", schemeEnd),
      cardUse(kPlane, "use_planepart", partsEnd),
  };
  d.takes = {{.event = "get_plane",
              .after = [](Context& ctx) { calls::common_impl::hideComplexItem(ctx); }}};
  d.uses = {
      useRow(kPlane, "use_battery", {play(controller, "func_batteries_use")}),
      useRow(kPlane, "use_planescheme", {play("anm_complex_brokenplane_planescheme")}),
      useRow(kPlane, "use_planepart", {fade("obj_complex_brokenplane_planeparts", 0, 1, 0.3)},
             MultiPart{"planepart", 4}),
  };
  d.touches = {{.handler = "touch_plane_controller",
                .sound = sfx("aud_xx_inv_plane_controller"),
                .text = "obj_complex_brokenplane_use_battery",
                .object = controller},
               {.handler = "touch_plane",
                .sound = sfx("aud_xx_inv_plane"),
                .text = "obj_complex_brokenplane_use_planepart",
                .object = "anm_complex_brokenplane_plane"}};
  return d;
}

}  // namespace

std::vector<RoomDecl> cardDecls() {
  return {box(), pendulum(), tablet(), plane()};
}

}  // namespace qv::level2::inventory2
