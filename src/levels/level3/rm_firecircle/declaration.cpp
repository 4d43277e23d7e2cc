// The fire circle as data: its four story events and what each leaves in the room and in the
// rooms it empties (the guardian and Zediza leave the ruins, Rick the sanctuary).
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/rm_firecircle/rm_firecircle.h"
#include "platform/names.h"

namespace qv::level3::firecircle {

namespace {

using namespace kit;

constexpr const char* kRuins = "rm_lvl3ruins";
constexpr const char* kSanctuary = "rm_sanctuary";

EventDecl opened() {
  std::vector<Op> here;
  for (int n = 1; n <= 4; ++n)
    here.push_back(
        attach("obj_firecircle_guardian_sand_" + std::to_string(n), "anm_firecircle_guardian"));
  here.push_back(del("anm_firecircle_fire_first"));
  here.push_back(show("anm_firecircle_guardian"));
  here.push_back(show("anm_firecircle_fire"));
  EventDecl e{.name = "opn_firecircle", .family = Family::Plain};
  e.parts = {
      part(PartKind::Inv, {mapOpen(kRoom), miniature(kRuins, 2), miniature(kSanctuary, 2)},
           kInstant),
      part(PartKind::Only, std::move(here)),
      part(PartKind::Preloc, {del("obj_lvl3ruins_guardian"), del("obj_lvl3ruins_zediza")}, kRuins),
      part(PartKind::Loc, {del("obj_sanctuary_rick")}, kSanctuary),
  };
  return e;
}

// The guardian's table stays open from the first dialogue's end until the card game is won.
EventDecl clicked() {
  return click("clk_onguardian", kClickArea, "", "", {del(kClickArea)},
               {attach(kGuardianDialog, kRoom),
                set(kGuardianDialog, {{prop::opacity, 1}, {prop::input, true}}),
                show(kBodyWithTable), hide(kBody)});
}

// The crossing's first part, which ends the chapter's run, is the room's own (its Init).
EventDecl crossed() {
  EventDecl e{.name = "opn_firecircleaftermg", .family = Family::Plain};
  e.parts = {
      part(PartKind::Beg, {del("anm_firecircle_rick"), show("anm_firecircle_zediza")}, "", true),
      part(PartKind::End, {del(kGuardianDialog), del(kLastDialog)}, "", true),
  };
  return e;
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  // "win_cardgame", between the click and the crossing, is the card game's own.
  d.events = {opened(), clicked(), crossed()};
  return d;
}

}  // namespace qv::level3::firecircle
