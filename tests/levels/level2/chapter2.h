// Chapter 2 as the playthrough support plays it: its description, and where its continuous run
// ends for now, at the door into Isaac's room that Isaac's key opens in the gallery hall.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;

// Isaac's key has opened the locked door in the gallery hall and the way into his room takes
// input: the end of the study's stretch.
bool atIsaacsDoor(Harness& h);

extern const Chapter kChapter2;

}  // namespace qv::test
