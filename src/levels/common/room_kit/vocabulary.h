// The words a room's declaration is written in beyond the long forms of room_kit.h: a close-up
// zone named once, the take, use and win built on it, the take a room plays by hand, and the
// input lock under its one name.
//
//   constexpr kit::Zone kVan{.stem = "van", .zone = "zz_alley_van", .gate = "gzz_alley_van"};
//   kit::take(kVan, "fuel", {.clears = true, .end = {kit::del("spr_alley_van_fuel")}}),
//   kit::use(kVan, "rope", {.end = {kit::show("spr_van_rope")}}),
//   kit::win("win_dial", kDial, "obj_dial_key1", {kit::del("obj_dial_bbt")}),
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "platform/names.h"
#include "shared/calls/input_lock.h"

namespace qv::kit {

// A close-up zone as a declaration names it: the stem its objects are named by, the zone and its
// gate (both "" for things lying in the room itself, whose records then name no zone), and the
// word of the room it lies in.
struct Zone {
  std::string_view stem{};
  std::string_view zone{};
  std::string_view gate{};
  std::string_view room{};  // "alley" for rm_alley
  // "spr_<stem>_<thing>": the thing's picture in the zone.
  std::string picture(std::string_view thing) const;
  // "spr_<room>_<stem>_<thing>": the room's own small picture of what lies in the zone.
  std::string roomPicture(std::string_view thing) const;
  // "gfx_<stem>_<thing>": the group of its glint.
  std::string group(std::string_view thing) const;
  // "obj_<stem>_use_<thing>": the place the thing is used at.
  std::string usePlace(std::string_view thing) const;
};

// A part of an event written out: what the event shorthands make, for an event of a shape of its
// own.
PartDecl part(PartKind kind, std::vector<Op> ops, std::string place = "", bool joined = false);

// How a take's item comes into the bar.
enum class Into {
  Bar,      // `invAdd` of the item, flying from the picture
  CloseUp,  // `invAddComplex`: a close-up item, clicked open in the bar
  Parts,    // `invAddMulti` of the multi-part item `item` ("inv_<stem>") of `parts` parts
  Nothing,  // added by another rule (a multi-part item's, a pair's)
};
// A take in a zone; every name left "" follows the thing's.
struct Pick {
  std::string event{};    // "" is "get_<thing>"
  std::string item{};     // "" is "inv_<thing>"
  std::string picture{};  // "" is the zone's picture of the thing (the hint's get object)
  std::string from{};     // where the item flies from; "" is the picture
  Into into = Into::Bar;
  int parts = 0;          // Into::Parts
  std::vector<Op> inv{};  // beside the flight
  // The end begins with the deletion of the glint's group and the shadow ("<picture>_sh").
  bool clears = false;
  std::vector<Op> end{};
};
EventDecl take(const Zone& z, std::string_view thing, Pick p = {});

// A use in a zone: the item leaves with `_inv`, the use place goes with `_beg`; every name left
// "" follows the thing's.
struct Drop {
  std::string event{};    // "" is "use_<thing>"
  std::string item{};     // "" is "inv_<thing>"
  std::string place{};    // "" is the zone's use place of the thing
  std::vector<Op> inv{};  // after the item's removal
  std::vector<Op> beg{};  // after the place's deletion
  std::vector<Op> end{};
  bool keepsItem = false;  // the item stays (another rule takes it: an item used twice)
  bool keepsPlace = false;
};
EventDecl use(const Zone& z, std::string_view thing, Drop d = {});

// A win: its hint record and one part, each of whose operations holds only once the win is done
// (the replay runs the parts of a started event too). The zone form is a click at `usePlace` in
// the zone.
EventDecl win(std::string event, std::optional<HintRecord> record, std::vector<Op> ops,
              std::string place = "");
EventDecl win(std::string event, const Zone& z, std::string usePlace, std::vector<Op> ops);

// A use row on a zone: "use_<thing>" of "inv_<thing>", dropped on the zone's gate (the zone opens
// for it, with its own frame where `freeZone`) or on the thing's use place; every name left ""
// follows the thing's. The row's other fields are set on what it answers.
struct Reach {
  std::string event{};  // "" is "use_<thing>"
  std::string item{};   // "" is "inv_<thing>"
  std::string place{};  // "" is the zone's use place of the thing
  bool freeZone = false;
  Cond gateWhen{};      // the gate opens for the item only while this holds
  Cond placeWhen{};     // the place takes the item only while this holds
  bool noGate = false;  // a use in the room itself, with the place only
};
UseRow useRow(const Zone& z, std::string_view thing, std::vector<Step> animation, Reach r = {});
// The zone's gate as a use target (the zone opens for the item).
UseTarget gate(const Zone& z, bool freeZone = false, Cond condition = {});

// The two pointer bindings of a zone's gate, once it answers: the press
// "cmn.GotoSubRoomMDown('<room>_<stem>')" and the release
// "cmn.GotoSubRoomMUp('<room>_<stem>','<zone>'<upArgs>)" (`upArgs` as ",false,true").
std::vector<Op> gateAnswers(const Zone& z, std::string_view upArgs = "");

// A touch spot in the rooms' naming: the spot "<thing>" of the zone "<stem>" answers the handler
// "touch_<stem>_<thing>" with the chapter's sound "aud_xx_zz_<stem>_<thing>", shows the black-bar
// text `text` and plays `object` (its `sequence`, and `idle` again afterwards). A spot named
// otherwise sets its fields on what this answers.
TouchRow touch(SoundPath sfx, std::string_view stem, std::string_view thing, std::string text,
               std::string object, std::string sequence = "", std::string idle = "");
// A touch spot whose handler and sound follow no one name: the chapter's effect `sound`.
TouchRow touchAt(SoundPath sfx, std::string handler, std::string_view sound, std::string text,
                 std::string object, std::string sequence = "", std::string idle = "");

// A declaration's lists built by parts: the entries of `from` moved onto the end of `to`.
template <class T>
void append(std::vector<T>& to, std::vector<T> from) {
  for (auto& x : from) to.push_back(std::move(x));
}
// Each of `ops` onto the end of `to`, holding only under `c`.
void appendWhen(std::vector<Op>& to, const Cond& c, const std::vector<Op>& ops);

// A take the room plays by hand: false where the event is done already; else its flag is set and
// its parts are fired in the order given. The take sound is the caller's (`playTakeSound`), as
// its place among the room's own steps differs.
bool takeByHand(Room& room, Context& ctx, const std::string& event,
                std::initializer_list<PartKind> parts = {PartKind::Inv});
// The take sound, at once.
void playTakeSound(Context& ctx);

}  // namespace qv::kit
