// Assembly of the module `common_impl`: one installer per source file, in this order (the
// pattern is described at the top of shared/common/common.cpp). To extend the module, add a file
// with its own `installImpl<Topic>` and one call below.
#include "levels/common/common_impl/common_impl.h"
#include "levels/common/common_impl/services.h"

namespace qv {

rt::TablePtr buildCommonImpl(Context& ctx, CommonImplState& st) {
  auto impl = rt::newTable();
  st.objectPostfix.clear();
  installImplInit(*impl, st, ctx);
  installImplProgress(*impl, st, ctx);
  installImplFlags(*impl, st, ctx);
  installImplSavedState(*impl, st, ctx);
  installImplHelpers(*impl, st, ctx);
  installImplGates(*impl, st, ctx);
  installImplItems(*impl, st, ctx);
  installImplPort(*impl, st, ctx);
  installImplServices(*impl, st, ctx);
  installImplMiniatures(*impl, st, ctx);
  installImplAudio(*impl, st, ctx);
  installImplTexts(*impl, st, ctx);
  installImplAchievements(*impl, st, ctx);
  installImplHoProgress(*impl, st, ctx);
  installImplHoCompletion(*impl, st, ctx);
  installImplPuzzles(*impl, st, ctx);
  installImplHintSearch(*impl, st, ctx);
  installImplHintEffects(*impl, st, ctx);
  installImplHintScroll(*impl, st, ctx);
  installImplHintFallback(*impl, st, ctx);
  installImplHintButton(*impl, st, ctx);
  installImplDialogs(*impl, st, ctx);
  installImplDialogGdpr(*impl, st, ctx);
  installImplDialogProfiles(*impl, st, ctx);
  installImplDialogGameMode(*impl, st, ctx);
  installImplDialogCustom(*impl, st, ctx);
  installImplDialogOptions(*impl, st, ctx);
  return impl;
}

}  // namespace qv
