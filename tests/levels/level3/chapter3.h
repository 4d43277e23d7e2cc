// Chapter 3 as the playthrough support plays it: its description, and where its continuous run
// ends for now, at the plateau's transition video into the catacombs.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;
// The desert played to the plateau's open gate.
extern const ChapterEnd kPlateauGateOpen;
// The plateau played to its transition video into the catacombs.
extern const ChapterEnd kPlateauLeft;

extern const Chapter kChapter3;

}  // namespace qv::test
