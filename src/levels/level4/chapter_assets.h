// Where chapter 4's sounds lie, by channel folder, and the one way its modules play an effect;
// every module of the chapter names its files through these.
#pragma once

#include <string>
#include <string_view>

#include "levels/common/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/context.h"

namespace qv::level4 {

// A sound effect ("aud_use_hammer" is ".../audio/sfx/aud_use_hammer").
inline std::string sfx(std::string_view name) {
  return chapter::audio("level4", "sfx", name);
}
// A room's or a zone's ambience.
inline std::string env(std::string_view name) {
  return chapter::audio("level4", "env", name);
}
// A voice line.
inline std::string voc(std::string_view name) {
  return chapter::audio("level4", "voc", name);
}
// Music.
inline std::string mus(std::string_view name) {
  return chapter::audio("level4", "mus", name);
}

// Plays a sound effect at once.
inline void playSfx(Context& ctx, std::string_view name) {
  calls::cmn::playAudio(ctx, chan::snd, sfx(name));
}

}  // namespace qv::level4
