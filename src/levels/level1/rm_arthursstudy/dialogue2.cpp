// Placeholder until the picture-strip dialogue lands: the dialogue is skipped to its end.
#include "levels/level1/rm_arthursstudy/dialogue2.h"

#include "shared/calls/cmn.h"

namespace qv::study {

void startArthurDialogue2(Context& ctx) {
  calls::cmn::callEventHandler(ctx, "use_activatedmagicball_end");
}

}  // namespace qv::study
