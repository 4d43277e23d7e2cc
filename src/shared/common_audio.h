// Where the sounds that every chapter, the menu and the interface share lie: one folder,
// "assets/levels/common/audio/<name>". Modules name them through this pair, as a chapter names its
// own through its chapter_assets.h, so no module spells the folder out.
#pragma once

#include <string>
#include <string_view>

#include "platform/names.h"
#include "shared/calls/cmn.h"

namespace qv::common_audio {

// A shared sound, effect or music ("aud_menu_clk" is "assets/levels/common/audio/aud_menu_clk").
inline std::string path(std::string_view name) {
  constexpr std::string_view kFolder = "assets/levels/common/audio/";
  std::string out;
  out.reserve(kFolder.size() + name.size());
  out.append(kFolder).append(name);
  return out;
}
// Plays a shared sound effect at once.
inline void playSfx(Context& ctx, std::string_view name) {
  calls::cmn::playAudio(ctx, chan::snd, path(name));
}

}  // namespace qv::common_audio
