// Where chapter 1's assets lie: its sounds by channel folder, its room and scene folders. Every
// module of the chapter names its files through these, so a chapter written after it copies this
// header and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace qv::level1 {

inline constexpr std::string_view kAudio = "assets/levels/level1/audio/";

namespace assets_detail {
inline std::string in(std::string_view folder, std::string_view name) {
  std::string out;
  out.reserve(kAudio.size() + folder.size() + name.size());
  out.append(kAudio).append(folder).append(name);
  return out;
}
}  // namespace assets_detail

// A sound effect ("aud_use_rope" is ".../audio/sfx/aud_use_rope").
inline std::string sfx(std::string_view name) {
  return assets_detail::in("sfx/", name);
}
// A room's or a zone's ambience.
inline std::string env(std::string_view name) {
  return assets_detail::in("env/", name);
}
// A voice line.
inline std::string voc(std::string_view name) {
  return assets_detail::in("voc/", name);
}
// Music.
inline std::string mus(std::string_view name) {
  return assets_detail::in("mus/", name);
}

}  // namespace qv::level1
