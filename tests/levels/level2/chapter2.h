// Chapter 2 as the playthrough support plays it: its description, and where its continuous run
// ends for now, on the gondola's ride from the gallery hall into Ridezov's study.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;

extern const Chapter kChapter2;

}  // namespace qv::test
