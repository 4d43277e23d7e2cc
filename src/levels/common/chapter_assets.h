// Where a chapter's sounds lie, by channel folder: "assets/levels/<level>/audio/<folder>/<name>".
// Each chapter's own chapter_assets.h names its level once and takes its paths from `Sounds`, so
// its modules never spell a path out.
#pragma once

#include <string>
#include <string_view>

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/context.h"

namespace qv::chapter {

inline std::string audio(std::string_view level, std::string_view folder, std::string_view name) {
  constexpr std::string_view kLevels = "assets/levels/", kAudio = "/audio/";
  std::string out;
  out.reserve(kLevels.size() + level.size() + kAudio.size() + folder.size() + 1 + name.size());
  out.append(kLevels).append(level).append(kAudio).append(folder).append("/").append(name);
  return out;
}

// The sounds of the chapter whose folder is `Level` ("level1").
template <const char* Level>
struct Sounds {
  // A sound effect ("aud_use_rope" is ".../audio/sfx/aud_use_rope").
  static std::string sfx(std::string_view name) { return audio(Level, "sfx", name); }
  // A room's or a zone's ambience.
  static std::string env(std::string_view name) { return audio(Level, "env", name); }
  // A voice line.
  static std::string voc(std::string_view name) { return audio(Level, "voc", name); }
  // Music.
  static std::string mus(std::string_view name) { return audio(Level, "mus", name); }
  // Plays a sound effect at once.
  static void playSfx(Context& ctx, std::string_view name) {
    calls::cmn::playAudio(ctx, chan::snd, sfx(name));
  }
};

}  // namespace qv::chapter
