// Chapter 4 as the playthrough support plays it: its description, and where its continuous run
// ends for now, at the car park's open door into Arthur's study.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;

extern const Chapter kChapter4;

}  // namespace qv::test
