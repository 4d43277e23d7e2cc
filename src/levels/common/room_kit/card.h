// A close-up card of a chapter inventory, named once: the card "inv_complex_<item>" opened from
// the icon "inv_<item>", each tool "inv_<stem>" dropped on its place
// "obj_complex_<item>_use_<stem>" (the use "use_<stem>"), each click "clk_<what>" on
// "obj_complex_<item>_clk_<what>", each reward's glint "gfx_complex_<item>_<thing>", and the
// icon's glow "inv_<item>_star_light" put out by the chapter's table of card uses. The builders
// give the events and rows every chapter's cards share; a card adds to their parts and hooks what
// is its own.
//
//   const kit::Card blade{.item = "bluntblade", .uses = kCardUses, .sfx = level3::sfx};
//   d.events.push_back(blade.use("use_clothpiece", {kit::lastFrame(kCloth, "", 300)}));
//   d.uses.push_back(blade.useRow("use_clothpiece", {kit::play(kCloth)}));
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "levels/common/room_kit/room_kit.h"

namespace qv::kit {

struct Card {
  std::string item;
  // The chapter's card uses, by which a use puts the icon's glow out (`cardGlowGoesOut`).
  std::span<const CardUse> uses{};
  // The chapter's path of a sound effect (`levelN::sfx`), for the rows' sounds. Without it a use
  // row leaves its sound to the chapter the level load plays, and click and touch rows play none
  // of their own.
  SoundPath sfx = nullptr;

  std::string name() const { return "inv_complex_" + item; }
  std::string icon() const { return "inv_" + item; }
  std::string glow() const { return icon() + "_star_light"; }
  // "obj_complex_<item>_use_<stem>" of the use "use_<stem>".
  std::string usePlace(const std::string& event) const;
  // The chapter's effect of that name; "" without `sfx`.
  std::string sound(std::string_view name) const;

  // A use of its tool on its place: the tool leaves the bar and the glow goes out by the table
  // (`_inv`), the place goes before `beg` (`_beg`), `end` builds the look after it.
  EventDecl use(const std::string& event, std::vector<Op> end, std::vector<Op> beg = {}) const;
  // Its row: the tool onto the place, the use sound (the chapter's "aud_use_<stem>" unless
  // `sound`), the animation; the flag and the look come first, `last`, and the lock goes last.
  UseRow useRow(const std::string& event, std::vector<Step> animation, std::string sound = "",
                Hook last = {}) const;
  // A reward "get_<thing>" flying from `from` into the bar as "inv_<thing>", or with `parts` as
  // one of the parts of the multi-part item `thing` names without its last character; its glint
  // and a sprite's shadow go. The card leaves the bar with it, or, when `sibling` names the
  // pair's other take, with the second of the two.
  EventDecl reward(const std::string& thing, const std::string& from,
                   const std::string& sibling = "", int parts = 0) const;
  // A take from the card whose card closes after it, once `other` (if any) is taken too.
  TakeRow takeRow(std::string event, std::string other = "", Hook before = {}) const;
  // A click on its place "obj_complex_<item>_<event>", which goes before `beg`.
  EventDecl click(const std::string& event, std::vector<Op> end, std::vector<Op> beg = {}) const;
  // Its row with the chapter's "aud_<event>"; `unlockLast` keeps the lock on through `last`.
  ClickRow clickRow(const std::string& event, std::vector<Step> animation, Hook last = {},
                    bool unlockLast = false) const;
  // The card's touch "touch_<item>" on `object`, with the chapter's "aud_xx_inv_<item>".
  TouchRow touchRow(std::string text, std::string object) const;
};

// A frame sequence's last picture, in its current sequence ("") or the named one.
Op lastFrame(std::string object, std::string sequence = "", double frame = 400);

}  // namespace qv::kit
