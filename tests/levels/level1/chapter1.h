// Chapter 1 as the playthrough support plays it: its description, its end at the hand-over to
// chapter 2, and where its continuous run and the run's benchmark end.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

// The chapter's hand-over: `LevelSwitch("level2", 2)` asked for and the "std" track's `common`
// record naming chapter 2 and its first room.
extern const ChapterEnd kChapterHandOver;
// Where the continuous run and its benchmark end: the hand-over.
extern const ChapterEnd& kChapterRunEnd;

extern const Chapter kChapter1;

}  // namespace qv::test
