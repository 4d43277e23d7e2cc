// The platform settings kept from one run to the next: the display settings the player chose
// and the volumes of the channels the options set. They are written into the profile store's
// settings table and read back from it at launch, before the first level starts.
#pragma once

#include "platform/config.h"
#include "platform/media.h"
#include "runtime/value.h"

namespace qv::pf {

// Puts the display settings and the volumes in force into `settings`, over what it held.
void storeSettings(rt::Table& settings, const DisplayInfo& display, const SoundPlayer& sound);
// Applies what `settings` holds; an entry that is missing, of the wrong kind or out of range
// leaves its setting as it is.
void applySettings(const rt::Table& settings, DisplayInfo& display, SoundPlayer& sound);

}  // namespace qv::pf
