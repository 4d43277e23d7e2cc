// Keeps the rules: a chapter includes the shared chapter code and its own files.
#pragma once

#include "levels/common/toolkit.h"
#include "levels/level1/rooms.h"
#include "shared/context.h"
