// Where chapter 2's sounds lie, by channel folder, and its one way to play an effect; every
// module of the chapter names its files through these.
#pragma once

#include <string>
#include <string_view>

#include "levels/common/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"

namespace qv::level2 {

// A sound effect ("aud_use_battery" is ".../audio/sfx/aud_use_battery").
inline std::string sfx(std::string_view name) {
  return chapter::audio("level2", "sfx", name);
}
// A room's or a zone's ambience.
inline std::string env(std::string_view name) {
  return chapter::audio("level2", "env", name);
}
// A voice line.
inline std::string voc(std::string_view name) {
  return chapter::audio("level2", "voc", name);
}
// Music.
inline std::string mus(std::string_view name) {
  return chapter::audio("level2", "mus", name);
}

// Plays a sound effect at once.
inline void playSfx(Context& ctx, std::string_view name) {
  calls::cmn::playAudio(ctx, chan::snd, sfx(name));
}

}  // namespace qv::level2
