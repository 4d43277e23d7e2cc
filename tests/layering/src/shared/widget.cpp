// Breaks the rule: the framework core reaches up into the widget implementations.
#include "interface/widget.h"
