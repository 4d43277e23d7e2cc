// Chapter 3 as the playthrough support plays it: its description, and where its continuous run
// ends, in the main menu after the credits.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;
// The desert played to the plateau's open gate.
extern const ChapterEnd kPlateauGateOpen;
// The plateau played to its transition video into the catacombs.
extern const ChapterEnd kPlateauLeft;
// The catacombs played to the guardian's win and the open gate to the ruins.
extern const ChapterEnd kRuinsGateOpen;
// The sanctuary played to the altar's second use, which leaves for the ritual.
extern const ChapterEnd kRitualEntered;
// The story played to its end: the credits rolled and the main menu shown.
extern const ChapterEnd kStoryEnd;

extern const Chapter kChapter3;

}  // namespace qv::test
