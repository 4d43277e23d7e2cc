// Where chapter 3's sounds lie, by channel folder; every module of the chapter names its files
// through these, and plays its effects through `playSfx`.
#pragma once

#include <string>
#include <string_view>

#include "levels/common/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"

namespace qv::level3 {

// A sound effect ("aud_use_chisel" is ".../audio/sfx/aud_use_chisel").
inline std::string sfx(std::string_view name) {
  return chapter::audio("level3", "sfx", name);
}
// A room's or a zone's ambience.
inline std::string env(std::string_view name) {
  return chapter::audio("level3", "env", name);
}
// A voice line.
inline std::string voc(std::string_view name) {
  return chapter::audio("level3", "voc", name);
}
// Music.
inline std::string mus(std::string_view name) {
  return chapter::audio("level3", "mus", name);
}

// Plays a sound effect at once.
inline void playSfx(Context& ctx, std::string_view name) {
  calls::cmn::playAudio(ctx, chan::snd, sfx(name));
}

}  // namespace qv::level3
