// Breaks the rule: the runtime reaches up into the platform.
#pragma once

#include "platform/clock.h"
#include "runtime/value.h"
