// Breaks the rule: the platform reaches up into the framework core; the runtime is below it.
#include "runtime/value.h"
#include "shared/context.h"
