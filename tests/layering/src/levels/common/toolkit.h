// Keeps the rules: the chapters' shared code includes the framework.
#pragma once

#include "shared/context.h"
