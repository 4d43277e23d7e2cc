// Chapter 3 as the playthrough support plays it: its description, and where its continuous run
// ends for now, at the plateau's gate the dagger's video opens.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;

extern const Chapter kChapter3;

}  // namespace qv::test
