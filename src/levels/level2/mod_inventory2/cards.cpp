// The four cards of chapter 2's inventory as toolkit declarations: each event's hint record and
// parts, and the take, use and touch rows that play them. What depends on the module's own state
// (the overlays, the follow-ups after a use) the module adds as row hooks.
#include "levels/common/room_kit/card.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/mod_inventory2/inventory2.h"
#include "platform/names.h"

namespace qv::level2::inventory2 {

// The last column tells how the third is read: 0 for a get event, 4 for an item collected in four
// parts. The rows with 4 are matched by the `MultiPart` needs in `box()` and `plane()`, so a
// changed part count must be changed there too.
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

namespace {

using level2::sfx;

using namespace kit;

Card card(const char* item) {
  return {.item = item, .uses = kCardUses, .sfx = level2::sfx};
}

// ---- the box with a secret ----

// Figurines and card both in: the lever mechanism stands open.
std::vector<Op> leversOpen(const std::string& other) {
  // The caller passes the other use, as these ops already belong to the finished state of its own.
  // Figurines and card carry them with each other's name, so whichever goes in second opens the
  // mechanism.
  return {when(ifDone({other}), del("anm_complex_boxwithsecret_bot")),
          when(ifDone({other}), show("spr_complex_boxwithsecret_backpart_2")),
          when(ifDone({other}), showWithInput("obj_complex_boxwithsecret_minigame"))};
}

// The played side of `leversOpen`. With `other` not yet done it adds no steps, and the use ends
// with its own animation.
Step leverStep(const std::string& other) {
  return branch(
      ifDone({other}),
      {sound(sfx("aud_inv_boxwithsecret_levers")), run([](Context& ctx) {
         ctx.pf.scene.set("spr_complex_boxwithsecret_backpart_2", rt::Table{{prop::opacity, 1}});
       }),
       play("anm_complex_boxwithsecret_bot", "func_all_levers_open")});
}

// A reward of the box: the box leaves with the second of the two.
EventDecl boxReward(const Card& c, const std::string& stem, const std::string& other) {
  // The stem `silverskull` with the other `framedbutterfly` gives the picture
  // `spr_complex_boxwithsecret_silverskull` and the partner event `get_framedbutterfly`. The
  // second reward is declared the other way round.
  return c.reward(stem, "spr_complex_boxwithsecret_" + stem, "get_" + other);
}

// Each use is written twice: in `events` with the ops of its finished state, in `uses` with the
// steps played live. Both should end on the same picture, so change them together.
RoomDecl box() {
  const Card c = card(kBox);
  RoomDecl d{.room = c.name(), .closeUp = true};
  std::vector<Op> figurineEnd = {lastFrame("anm_complex_boxwithsecret_elementalfigurine")};
  for (auto& op : leversOpen("use_predictioncard")) figurineEnd.push_back(op);
  std::vector<Op> cardEnd = {lastFrame("anm_complex_boxwithsecret_predictioncard"),
                             input("obj_complex_boxwithsecret_predictioncard_small")};
  for (auto& op : leversOpen("use_elementalfigurine")) cardEnd.push_back(op);
  d.events = {
      boxReward(c, "silverskull", "framedbutterfly"),
      boxReward(c, "framedbutterfly", "silverskull"),
      c.use("use_elementalfigurine", figurineEnd),
      c.use("use_predictioncard", cardEnd),
  };
  d.takes = {c.takeRow("get_silverskull", "get_framedbutterfly"),
             c.takeRow("get_framedbutterfly", "get_silverskull")};
  UseRow figurine = c.useRow(
      "use_elementalfigurine",
      {play("anm_complex_boxwithsecret_elementalfigurine"), leverStep("use_predictioncard")});
  figurine.needs = MultiPart{"elementalfigurine", 4};
  d.uses = {figurine,
            c.useRow("use_predictioncard", {play("anm_complex_boxwithsecret_predictioncard"),
                                            leverStep("use_elementalfigurine")})};
  return d;
}

// ---- the pendulum ----

std::vector<Op> pendulumEnd(const std::string& stem, const std::string& other) {
  const Cond both = ifDone({"use_" + other});
  // Cuts the six letters `little` off the stem: `littlecube` gives
  // `obj_complex_pendulum_pendulumcube`. A stem shorter than six letters would make `substr`
  // throw. The two uses share one animation object: the first use sets it back to frame 0 for the
  // second, and the second deletes it.
  return {del("obj_complex_pendulum_pendulum" + stem.substr(6)),
          when(both, del("anm_complex_pendulum_useitem")),
          when(both, del("anm_complex_pendulum_pendulum")),
          when(both, set("anm_complex_pendulum_pendulumstand",
                         {{prop::input, true}, {"sequence", "func_box_open"}, {"frame", 400}})),
          when(ifNotDone({"use_" + other}), set("anm_complex_pendulum_useitem", {{"frame", 0}}))};
}

Step pendulumOpens(const std::string& other) {
  return branch(
      ifDone({"use_" + other}),
      {sound(sfx("aud_inv_pendulum_open")), run([](Context& ctx) {
         auto& s = ctx.pf.scene;
         const std::string video = "vid_complex_pendulum_pendulum_working";
         // A missing video skips only the attaching and playing; the hiding, the timer and the
         // opening animation below still run.
         if (s.exists(video)) {
           s.attach(video, "obj_complex_pendulum_pendulum_working");
           ctx.pf.video.play(video, rt::Value());
         }
         for (const char* o : {"anm_complex_pendulum_pendulum", "anm_complex_pendulum_useitem"})
           s.set(o, rt::Table{{prop::opacity, 0}});
       }),
       wait("tmr_complex_pendulum_timer", 1),
       play("anm_complex_pendulum_pendulumstand", "func_box_open")});
}

RoomDecl pendulum() {
  const Card c = card(kPendulum);
  RoomDecl d{.room = c.name(), .closeUp = true};
  d.events = {
      c.reward("coloredlamp3", "spr_complex_pendulum_coloredlamp3", "", 3),
      c.use("use_littlecube", pendulumEnd("littlecube", "littleball")),
      c.use("use_littleball", pendulumEnd("littleball", "littlecube")),
  };
  d.takes = {c.takeRow("get_coloredlamp3")};
  const std::string use = "anm_complex_pendulum_useitem";
  // Both rows play the same object, each with its own function, and give `pendulumOpens` the
  // other's stem, so the pendulum opens on the second drop.
  d.uses = {c.useRow("use_littlecube", {play(use, "func_use_cube"), pendulumOpens("littleball")}),
            c.useRow("use_littleball", {play(use, "func_use_ball"), pendulumOpens("littlecube")})};
  return d;
}

// ---- the tablet photo ----

std::vector<Op> tabletLive(const std::string& other) {
  return {when(ifDone({other}), input("obj_complex_tabletphoto_flashlight")),
          when(ifDone({other}), input("obj_complex_tabletphoto_photo"))};
}

RoomDecl tablet() {
  const Card c = card(kTablet);
  RoomDecl d{.room = c.name(), .closeUp = true};
  const std::string note1 = "spr_complex_tabletphoto_isaacnote_1";
  const std::string note2 = "spr_complex_tabletphoto_isaacnote_2";
  const std::string photo = "obj_complex_tabletphoto_photoobj";
  const std::string light = "obj_complex_tabletphoto_flashlight";
  std::vector<Op> notesEnd = {show(note1), show(note2)};
  for (auto& op : tabletLive("use_strangetorch")) notesEnd.push_back(op);
  // The opposite case of the ops before it: while the torch is out, its own place takes input, and
  // the flashlight and photo are not given any.
  notesEnd.push_back(
      when(ifNotDone({"use_strangetorch"}), input("obj_complex_tabletphoto_use_strangetorch")));
  std::vector<Op> torchEnd = {set(photo, {{"y", 0}}), show(light)};
  for (auto& op : tabletLive("use_isaacsnotes")) torchEnd.push_back(op);
  d.events = {
      c.use("use_isaacsnotes", notesEnd),
      c.use("use_strangetorch", torchEnd),
  };
  d.uses = {
      c.useRow("use_isaacsnotes", {alongside(fade(note2, 0, 1, 0.3)), fade(note1, 0, 1, 0.3)}),
      c.useRow("use_strangetorch",
               {alongside(run([photo](Context& ctx) {
                  // Read when the step runs, so the slide keeps the photo's own x: with x at 20 it
                  // goes from (20, 100) to (20, 0). The lambda holds a copy of `photo` because it
                  // runs after `tablet()` has returned.
                  const double x =
                      ctx.pf.scene.exists(photo) ? ctx.pf.scene.getProp(photo, "x").num(0) : 0;
                  // The slide ends at 0.5. The light's track below holds opacity 0 until then and
                  // reaches 1 at 0.8, so the flashlight appears over a photo at rest.
                  start(ctx, track(photo, "position", {{0, 0, {x, 100}}, {0.5, 0, {x, 0}}}));
                })),
                track(light, prop::opacity, {{0, 0, {0}}, {0.5, 0, {0}}, {0.8, 0, {1}}})}),
  };
  return d;
}

// ---- the broken plane ----

std::vector<Op> schemeLive(const std::string& other) {
  // The small scheme takes input once scheme and parts are both in, in either order.
  return {when(ifDone({other}), input(kSmallScheme))};
}

RoomDecl plane() {
  const Card c = card(kPlane);
  RoomDecl d{.room = c.name(), .closeUp = true};
  const std::string product = "obj_complex_brokenplane_plane";
  const std::string controller = "anm_complex_brokenplane_controller";
  const Cond won = ifDone({"win_brokenplane"});
  // The `won` ops cover batteries that go in after the puzzle is solved: the controller joins the
  // plane, which then takes input. Before the win the list comes down to the controller's last
  // frame.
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
      c.reward("plane", product),
      c.use("use_battery", batteryEnd),
      c.use("use_planescheme", schemeEnd),
      c.use("use_planepart", partsEnd),
  };
  d.takes = {c.takeRow("get_plane")};
  UseRow parts = c.useRow("use_planepart", {fade("obj_complex_brokenplane_planeparts", 0, 1, 0.3)});
  parts.needs = MultiPart{"planepart", 4};
  // These rows do not move the scheme panel. The module's hooks lower it before the battery goes
  // in and raise it after the second of scheme and parts.
  d.uses = {
      c.useRow("use_battery", {play(controller, "func_batteries_use")}),
      c.useRow("use_planescheme", {play("anm_complex_brokenplane_planescheme")}),
      parts,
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

// Takes no context, so the declarations cannot look at the game while they are built. Whatever
// depends on progress has to be a condition such as `ifDone` or be read inside a `run` step.
std::vector<RoomDecl> cardDecls() {
  return {box(), pendulum(), tablet(), plane()};
}

}  // namespace qv::level2::inventory2
