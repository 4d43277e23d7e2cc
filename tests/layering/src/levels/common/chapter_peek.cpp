// Breaks the rule: the chapters' shared code reaches into one chapter.
#include "levels/common/toolkit.h"
#include "levels/level1/chapter.h"
