// Arthur's lab as data: the hint records and handler parts of its takes and uses in the order its
// Init writes them, the two ready states the last of their items set, the zones' ends, and the
// handler rows.
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_arthurslab/rm_arthurslab.h"

namespace qv::level4::arthurslab {

namespace {

using namespace kit;

constexpr Zone table{.stem = "labtable", .zone = kTable, .gate = kTableGate, .room = "arthurslab"};
constexpr Zone locker{
    .stem = "lockerwithchemicals", .zone = kLocker, .gate = kLockerGate, .room = "arthurslab"};
constexpr Zone machine{.stem = "radioactivitydatingmachine",
                       .zone = kMachine,
                       .gate = kMachineGate,
                       .room = "arthurslab"};
// Things lying in the lab itself.
constexpr Zone floor{.stem = "arthurslab"};

const std::vector<std::string> kMachineItems = {"use_importantartifacts", "use_machineinstruction",
                                                "use_chemicalsolution"};
std::vector<std::string> othersThan(const std::vector<std::string>& all, const std::string& one) {
  std::vector<std::string> out;
  for (const auto& e : all)
    if (e != one) out.push_back(e);
  return out;
}

// The ready state of the machine or the table, set by the end part of whichever of its items
// finds the others done; `otherwise` is the item's own look while some are still missing.
std::vector<Op> readyOr(const std::vector<std::string>& others, const std::vector<Op>& ready,
                        const std::vector<Op>& otherwise = {}) {
  std::vector<Op> out;
  for (const auto& op : ready) out.push_back(when(ifDone(others), op));
  if (!otherwise.empty())
    out.push_back(bespoke([others, otherwise](Context& ctx) {
      for (const auto& e : others)
        if (!done(ctx, e)) return runOps(ctx, otherwise);
    }));
  return out;
}
std::vector<Op> machineReady() {
  return {del("spr_arthurslab_radioactivitydatingmachine_artifacts_1"),
          input("obj_radioactivitydatingmachine_minigame"),
          show("obj_radioactivitydatingmachine_minigame_screen"),
          show("spr_arthurslab_radioactivitydatingmachine_artifacts_2"),
          frameEnd("anm_radioactivitydatingmachine_artifacts", "func_stage1")};
}
std::vector<Op> tableReady() {
  return {del("anm_labtable_gloves"), input("obj_labtable_minigame"),
          set("anm_labtable_reagents", {{prop::sequence, "func_pink_reagent"}, {prop::frame, 0}})};
}

EventDecl keyTake() {
  EventDecl e = take(floor, "machinekey", {.end = {del(kDialog1)}});
  e.parts.insert(e.parts.begin() + 1, part(PartKind::Mid, {del(floor.group("machinekey"))}));
  for (auto& p : e.parts) p.joined = true;
  return e;
}

// A take with its highlight, its shadow and its twin in the room view.
EventDecl plainTake(const Zone& z, const std::string& thing) {
  return take(z, thing, {.clears = true, .end = {del(z.roomPicture(thing))}});
}

std::vector<EventDecl> takes() {
  const std::string instruction = "obj_lockerwithchemicals_machineinstruction";
  const std::string set = "obj_lockerwithchemicals_chemicalset";
  const std::string flask = "obj_labtable_flask";
  return {
      plainTake(machine, "screwdriver"),
      take(locker, "machineinstruction",
           {.picture = instruction, .end = {del(locker.group("machineinstruction"))}}),
      plainTake(locker, "gloves"),
      take(locker, "chemicalset",
           {.picture = set,
            .end = {del(locker.group("chemicalset")),
                    del("obj_arthurslab_lockerwithchemicals_flasks")}}),
      plainTake(table, "gramophonehandle"),
      take(table, "chemicalsolution",
           {.picture = flask,
            .end = {del(table.group("chemicalsolution")),
                    del("spr_arthurslab_labtable_chemicalsolution_2")}}),
      keyTake(),
  };
}

std::vector<EventDecl> uses() {
  const std::string cover = "anm_radioactivitydatingmachine_cover";
  const std::string artifacts = "anm_radioactivitydatingmachine_artifacts";
  auto machineEnd = [](const char* event, std::vector<Op> own, std::vector<Op> otherwise = {}) {
    auto end = std::move(own);
    for (auto& op : readyOr(othersThan(kMachineItems, event), machineReady(), otherwise))
      end.push_back(std::move(op));
    return end;
  };
  auto tableEnd = [](const char* other, Op own, std::vector<Op> otherwise) {
    std::vector<Op> end = {std::move(own)};
    for (auto& op : readyOr({other}, tableReady(), otherwise)) end.push_back(std::move(op));
    return end;
  };
  std::vector<Op> gloves = tableEnd("use_chemicalset", show("spr_arthurslab_labtable_glove_1"),
                                    {frameEnd("anm_labtable_gloves")});
  gloves.insert(gloves.begin() + 1, show("spr_arthurslab_labtable_glove_2"));
  return {
      use(machine, "importantartifacts",
          {.end = machineEnd("use_importantartifacts",
                             {show("spr_arthurslab_radioactivitydatingmachine_artifacts_1")},
                             {frameEnd(artifacts)})}),
      use(machine, "machinekey",
          {.end = {del("spr_arthurslab_radioactivitydatingmachine_cover"), input(cover),
                   frameEnd(cover, "func_use_key"),
                   input("obj_radioactivitydatingmachine_use_machineinstruction"),
                   input("obj_radioactivitydatingmachine_use_importantartifacts"),
                   input("obj_radioactivitydatingmachine_use_chemicalsolution")}}),
      use(machine, "machineinstruction",
          {.end = machineEnd("use_machineinstruction",
                             {frameEnd("anm_radioactivitydatingmachine_diary"),
                              input("obj_radioactivitydatingmachine_instructions_small")})}),
      use(machine, "chemicalsolution", {.end = machineEnd("use_chemicalsolution", {del(cover)})}),
      use(locker, "listofchemicals",
          {.end = {input("obj_lockerwithchemicals_flask_green"),
                   input("obj_lockerwithchemicals_flask_pink"),
                   input("obj_lockerwithchemicals_flask_blue"),
                   frameEnd("anm_lockerwithchemicals_machineinstruction")}}),
      use(locker, "pitchfork",
          {.end = {del("spr_arthurslab_lockerwithchemicals_glass_1"),
                   frameEnd("anm_lockerwithchemicals_doors", "func_fork_use"),
                   showWithInput("obj_lockerwithchemicals_use_listofchemicals"),
                   show("spr_arthurslab_lockerwithchemicals_glass_2")}}),
      use(table, "gloves", {.end = std::move(gloves)}),
      use(table, "chemicalset",
          {.end = tableEnd("use_gloves", show("spr_arthurslab_labtable_chemicalset_1"),
                           {frameEnd("anm_labtable_reagents")})}),
  };
}

// The machine starts up as the third of its items goes in, before that item counts as used.
Step startUp(const char* event) {
  return branch(ifDone(othersThan(kMachineItems, event)),
                {sound(sfx("aud_zz_radioactivitydatingmachine_startmmg")),
                 play("anm_radioactivitydatingmachine_artifacts", "func_stage1"),
                 fade("obj_radioactivitydatingmachine_minigame_screen", 0, 1, 0.5)});
}

// The table opens in the room's frame, the locker and the machine in their own.
std::vector<UseRow> useRows() {
  const std::string cover = "anm_radioactivitydatingmachine_cover";
  return {
      useRow(machine, "machinekey", {play(cover, "func_use_key")}, {.freeZone = true}),
      useRow(machine, "importantartifacts",
             {play("anm_radioactivitydatingmachine_artifacts"), startUp("use_importantartifacts")},
             {.freeZone = true}),
      useRow(machine, "machineinstruction",
             {play("anm_radioactivitydatingmachine_diary"), startUp("use_machineinstruction")},
             {.freeZone = true}),
      useRow(machine, "chemicalsolution",
             {play(cover, "func_use_flask"), startUp("use_chemicalsolution")}, {.freeZone = true}),
      // The room's own hook takes the gloves first when they still lie behind the doors.
      useRow(locker, "pitchfork", {play("anm_lockerwithchemicals_doors", "func_fork_use")},
             {.freeZone = true}),
      useRow(locker, "listofchemicals", {play("anm_lockerwithchemicals_machineinstruction")},
             {.freeZone = true, .placeWhen = ifDone({"use_pitchfork"})}),
      useRow(table, "gloves", {play("anm_labtable_gloves")}),
      useRow(table, "chemicalset", {play("anm_labtable_reagents")}),
  };
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  const std::string holder = std::string(kDialog1) + "_darina_head";
  // Two parts under the event's own name: the map and the task at once, Darina's pose in the room.
  EventDecl opening{.name = "opn_arthurslab", .family = Family::Plain};
  opening.parts.push_back(
      PartDecl{.kind = PartKind::Tsk, .place = kInstant, .ops = {mapOpen(kRoom), globalTask(42)}});
  // Darina as the first conversation leaves her, holding the key out.
  opening.parts.push_back(PartDecl{
      .kind = PartKind::Only,
      .ops = {attach(kDialog1, kRoom), attach("obj_arthurslab_machinekey", kKeyBody),
              attach(holder, kKeyBody), del("anm_arthurslab_dialog_darinaandarthur1_darina_body"),
              del("vid_arthurslab_dialog_darinaandarthur1_lipsync1"),
              del("vid_arthurslab_dialog_darinaandarthur1_lipsync2"), show(kDialog1),
              showWithInput(kKeyBody), show("anm_arthurslab_dialog_darinaandarthur1_arthur_head"),
              show("anm_arthurslab_dialog_darinaandarthur1_darina_head")}});
  d.events.push_back(std::move(opening));

  d.zoneEnds = {
      // The instruction and the chemical set, in either order.
      {.zone = kLocker,
       .gate = kLockerGate,
       .events = {"get_machineinstruction", "get_chemicalset"}},
      {.zone = kTable, .gate = kTableGate, .events = {"get_chemicalsolution"}},
  };

  for (const char* e : {"get_screwdriver", "get_machineinstruction", "get_gloves",
                        "get_chemicalset", "get_gramophonehandle", "get_chemicalsolution"})
    d.takes.push_back({.event = e});
  d.uses = useRows();

  d.touches = {
      touch(sfx, "lockerwithchemicals", "doors", "obj_lockerwithchemicals_use_pitchfork",
            "anm_lockerwithchemicals_doors"),
      // The machine's cover answers under its animation's name and sounds as its door.
      touchAt(
          sfx, "anm_radioactivitydatingmachine_cover", "aud_xx_zz_radioactivitydatingmachine_door",
          "obj_radioactivitydatingmachine_use_machinekey", "anm_radioactivitydatingmachine_cover"),
  };
  return d;
}

}  // namespace qv::level4::arthurslab
