#include "platform/scene.h"

#include <iterator>

namespace qv::pf {

namespace {
// Indexed by ObjKind; these are the names the layout stand-ins and the console use.
constexpr const char* kKindNames[] = {"group",     "sprite",     "text", "text_edit", "timer",
                                      "particles", "frame_anim", "grid", "video"};
}  // namespace

const char* kindName(ObjKind k) {
  return kKindNames[static_cast<int>(k)];
}

std::optional<ObjKind> kindByName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kKindNames)); ++i)
    if (name == kKindNames[i]) return static_cast<ObjKind>(i);
  return std::nullopt;
}

}  // namespace qv::pf
