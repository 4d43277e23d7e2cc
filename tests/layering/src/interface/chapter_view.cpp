// Breaks the rule: a widget reaches into a chapter.
#include "levels/level1/chapter.h"
#include "shared/context.h"
