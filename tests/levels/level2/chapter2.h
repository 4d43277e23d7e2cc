// Chapter 2 as the playthrough support plays it: its description, and where its continuous run
// ends, at the switch to chapter 3.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;

// Isaac's key has opened the locked door in the gallery hall and the way into his room takes
// input: the end of the study's stretch.
bool atIsaacsDoor(Harness& h);

extern const Chapter kChapter2;

}  // namespace qv::test
