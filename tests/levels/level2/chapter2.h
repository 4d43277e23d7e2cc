// Chapter 2 as the playthrough support plays it: its description, and where its continuous run
// ends while the lounge is not built yet, at the lounge's gate in the party.
#pragma once

#include "support/chapter_run.h"

namespace qv::test {

extern const ChapterEnd kChapterRunEnd;

extern const Chapter kChapter2;

}  // namespace qv::test
