// Typed call into `common_impl` for the cut scenes: a frame animation played full screen with its
// timed subtitles, music and voice.
#pragma once

#include <string>

#include "runtime/value.h"
#include "shared/context.h"

namespace qv::calls::common_impl {

// The cut scene `name` of the animation resource `animation` played with `sequence`; the subtitle
// lines switch at `subtitleTimes` (seconds); `end` runs at its end or its skip.
inline void playCutScene(Context& ctx, const std::string& name, const std::string& animation,
                         const std::string& sequence, const rt::Value& subtitleTimes,
                         const rt::Value& end, const std::string& music, const std::string& voice) {
  ctx.rt.call("common_impl", "PlayCutScene",
              {name, animation, sequence, subtitleTimes, end, music, voice});
}

}  // namespace qv::calls::common_impl
