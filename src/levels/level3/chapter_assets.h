// Where chapter 3's assets lie: its sounds by channel folder, named through these by every module
// of the chapter, and the one way they play an effect.
#pragma once

#include "levels/common/chapter_assets.h"

namespace qv::level3 {

inline constexpr char kChapterFolder[] = "level3";
using Sounds = chapter::Sounds<kChapterFolder>;
inline constexpr auto sfx = &Sounds::sfx, env = &Sounds::env, voc = &Sounds::voc,
                      mus = &Sounds::mus;
inline constexpr auto playSfx = &Sounds::playSfx;

}  // namespace qv::level3
