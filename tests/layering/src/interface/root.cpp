// Breaks the rule: only the composition root includes itself.
#include "app/framework.h"
