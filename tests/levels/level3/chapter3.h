// Chapter 3 as the playthrough support plays it: its description, and where its continuous run
// ends for now, at the trap scene the plateau's first entry leads into.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;
// The desert played to the plateau's open gate.
extern const ChapterEnd kPlateauGateOpen;

extern const Chapter kChapter3;

}  // namespace qv::test
