#include <string>

#include "chapter3.h"
#include "shared/common/common.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The hint's next step lies in the blade's close-up, which is not built yet: its first part is
// taken (the cloth, the cord reel or the sharpening stone, whichever comes first) and the blade
// waits in the bar.
bool atTheBladesCloseUp(Harness& h) {
  return roomOnScreen(h.game.ctx()) == "rm_desert" && isDone(h, "get_sharpeningstone") &&
         !isDone(h, "use_clothpiece");
}

}  // namespace

// Where the chapter's run ends until the blade's close-up is built.
const ChapterEnd kChapterRunEnd = {"the blade's close-up", "get_sharpeningstone",
                                   atTheBladesCloseUp};

// Chapter 3 as far as it is built, with the desert held against its replay.
const Chapter kChapter3 = {
    .level = "level3",
    .track = "std",
    .firstEvent = "beg_level3",
    .firstRoom = "rm_desert",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_desert",
                       {"zz_stonearch", "zz_thicket", "zz_oldwell", "zz_waggon",
                        "zz_ancienttotem"}},
                      {"rm_plateau", {"zz_zedizasstuff", "zz_debris"}}},
    .replayLeftOut =
        {
            {"anm_desert_tumbleweed_*", false,
             "the tumbleweeds roll after pauses drawn at random: where in its roll each stands "
             "is left out"},
            {"anm_desert_gopher", false,
             "the gopher digs after pauses drawn at random: where in its dig it stands is left "
             "out"},
            {"anm_plateau_eagle", false,
             "the eagle flies after pauses drawn at random: where in its flight it stands is left "
             "out"},
            {"anm_plateau_tremor", false,
             "the plateau's ground shakes from the level load's first entry on: where in its "
             "shaking it stands is left out"},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_desert_tumbleweed_1", "frame", "where in its roll the first tumbleweed stands"},
            {"anm_desert_tumbleweed_2", "frame", "where in its roll the second tumbleweed stands"},
            {"anm_desert_gopher", "frame", "where in its dig the gopher stands"},
            {"anm_plateau_eagle", "frame", "where in its flight the eagle stands"},
            {"anm_plateau_tremor", "frame", "where in its shaking the plateau's ground stands"},
        },
    .transcriptStem = "chapter3",
};

}  // namespace qv::test
