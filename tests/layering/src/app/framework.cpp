// Keeps the rules: the composition root includes everything.
#include "interface/widget.h"
#include "levels/level1/chapter.h"
