// Breaks the rule: one chapter includes another.
#include "levels/level1/chapter.h"
