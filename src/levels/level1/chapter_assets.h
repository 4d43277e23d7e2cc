// Where chapter 1's assets lie: its sounds by channel folder, its room and scene folders. Every
// module of the chapter names its files through these, so a later chapter's header names its own
// level over the same paths (levels/common/chapter_assets.h).
#pragma once

#include <string>
#include <string_view>

#include "levels/common/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"

namespace qv::level1 {

// A sound effect ("aud_use_rope" is ".../audio/sfx/aud_use_rope").
inline std::string sfx(std::string_view name) {
  return chapter::audio("level1", "sfx", name);
}
// Plays a sound effect at once.
inline void playSfx(Context& ctx, std::string_view name) {
  calls::cmn::playAudio(ctx, chan::snd, sfx(name));
}
// A room's or a zone's ambience.
inline std::string env(std::string_view name) {
  return chapter::audio("level1", "env", name);
}
// A voice line.
inline std::string voc(std::string_view name) {
  return chapter::audio("level1", "voc", name);
}
// Music.
inline std::string mus(std::string_view name) {
  return chapter::audio("level1", "mus", name);
}

}  // namespace qv::level1
