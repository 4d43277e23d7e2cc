// A touch spot in the chapter's naming: the spot "<thing>" of the zone "<stem>" answers the
// handler "touch_<stem>_<thing>" with the sound "aud_xx_zz_<stem>_<thing>", shows the black-bar
// text `text` and plays `object` (its `sequence`, and `idle` again afterwards). A spot named
// otherwise sets its fields on what this answers.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level4/chapter_assets.h"

namespace qv::level4 {

inline kit::TouchRow touch(std::string_view stem, std::string_view thing, std::string text,
                           std::string object, std::string sequence = "", std::string idle = "") {
  std::string name(stem);
  name.append("_").append(thing);
  return kit::TouchRow{.handler = "touch_" + name,
                       .sound = sfx("aud_xx_zz_" + name),
                       .text = std::move(text),
                       .object = std::move(object),
                       .sequence = std::move(sequence),
                       .idle = std::move(idle)};
}

}  // namespace qv::level4
