// Chapter 1's rules for the event-list check (event_rules_support.cpp), beyond what its rooms
// declare.
#pragma once

#include "support/event_list_check.h"

namespace qv::test {

events::Rules chapter1EventRules();

}  // namespace qv::test
