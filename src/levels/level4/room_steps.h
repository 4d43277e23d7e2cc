// The steps every room of the chapter takes on its way in: its ambience alone, its morphing
// object where one is left to find, and the opening it plays only the first time.
#pragma once

#include <string>
#include <string_view>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"

namespace qv::level4 {

// The ambience `name` of the chapter's folder, every other one stopped.
inline void ambienceAlone(Context& ctx, std::string_view name) {
  const std::string path = env(name);
  calls::cmn::stopAllEnvBut(ctx, path);
  calls::cmn::playAudio(ctx, chan::env, path);
}

// The morphing object `n` plays while it waits to be found.
inline void playMorph(Context& ctx, int n) {
  if (calls::common_impl::isMorphAvailable(ctx, n)) calls::common_impl::animMorphObject(ctx, n);
}

// The room "<stem>"'s first opening: "opn_<stem>" done and raised, and the text "<stem>_open"
// shown. False, and nothing done, once the room has opened before.
inline bool firstOpening(Context& ctx, std::string_view stem) {
  const std::string event = "opn_" + std::string(stem);
  if (kit::done(ctx, event)) return false;
  calls::cmn::setEventDone(ctx, event);
  calls::cmn::callEventHandler(ctx, event);
  calls::cmn::showBbt(ctx, std::string(stem) + "_open");
  return true;
}

}  // namespace qv::level4
