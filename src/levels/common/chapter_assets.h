// Where a chapter's sounds lie, by channel folder: "assets/levels/<level>/audio/<folder>/<name>".
// Each chapter's own chapter_assets.h names its level once over these, so its modules never
// spell a path out.
#pragma once

#include <string>
#include <string_view>

namespace qv::chapter {

inline std::string audio(std::string_view level, std::string_view folder, std::string_view name) {
  constexpr std::string_view kLevels = "assets/levels/", kAudio = "/audio/";
  std::string out;
  out.reserve(kLevels.size() + level.size() + kAudio.size() + folder.size() + 1 + name.size());
  out.append(kLevels).append(level).append(kAudio).append(folder).append("/").append(name);
  return out;
}

}  // namespace qv::chapter
