// Breaks the rule: the framework core reaches up into a chapter.
#pragma once

#include "levels/level1/chapter.h"
