/*
 * Copies the display flags, gamma and channel volumes into a settings table and back. Both
 * directions walk the same flag and channel tables, so an entry added there is both stored and
 * restored. Reading checks each value on its own, so one bad entry does not stop the others.
 */
#include "platform/settings.h"

#include <cmath>

namespace qv::pf {

namespace {

// The channels whose volume the player sets.
const char* const kChannels[] = {"snd", "env", "mus", "voc"};
constexpr double kGammaLeast = 0.5;
constexpr double kGammaMost = 1.5;

struct Flag {
  const char* key;
  bool DisplayInfo::*field;
};
const Flag kFlags[] = {{"full_screen", &DisplayInfo::full_screen},
                       {"wide_screen", &DisplayInfo::wide_screen},
                       {"system_cursor", &DisplayInfo::system_cursor},
                       {"performance_mode", &DisplayInfo::performance_mode}};

// The number under `key` when it lies in [lo, hi].
bool numberIn(const rt::Table& t, const char* key, double lo, double hi, double& out) {
  const rt::Value v = t.get(key);
  // NaN fails both range comparisons, so without the finite test it would get through. On refusal
  // out keeps its value, which lets applySettings pass display.gamma directly.
  if (!v.isNumber() || !std::isfinite(v.num()) || v.num() < lo || v.num() > hi) return false;
  out = v.num();
  return true;
}

}  // namespace

void storeSettings(rt::Table& settings, const DisplayInfo& display, const SoundPlayer& sound) {
  for (const auto& f : kFlags) settings.set(f.key, display.*f.field);
  settings.set("gamma", display.gamma);
  auto volumes = rt::newTable();
  for (const char* ch : kChannels) volumes->set(ch, sound.volume(ch));
  settings.set("volume", volumes);
}

void applySettings(const rt::Table& settings, DisplayInfo& display, SoundPlayer& sound) {
  for (const auto& f : kFlags)
    if (const rt::Value v = settings.get(f.key); v.isBool()) display.*f.field = v.truthy();
  numberIn(settings, "gamma", kGammaLeast, kGammaMost, display.gamma);
  const auto volumes = settings.get("volume").table();
  // Flags and gamma are already applied by now; without a volume table the channels keep their
  // volumes.
  if (!volumes) return;
  for (const char* ch : kChannels)
    if (double v = 0; numberIn(*volumes, ch, 0, 1, v)) sound.setVolume(ch, v);
}

}  // namespace qv::pf
