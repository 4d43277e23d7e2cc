// Reading the saved record (`saved_state`): the profile store's record in memory, which the game
// changes in place.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv {

inline rt::TablePtr savedState(Context& ctx) {
  return ctx.pf.profiles.record();
}

// `progress[type]` of the record; null when the record or the track is missing.
inline rt::TablePtr progressTrack(const rt::TablePtr& record, const rt::Value& type) {
  if (!record || !type.isString()) return nullptr;
  return rt::getPath(rt::Value(record), {"progress", type}).table();
}

// The progress track the profile plays now (`currentprogress`: "std", "ext", "secret"); nil
// without a record.
inline rt::Value currentProgress(const rt::TablePtr& record) {
  return record ? record->get("currentprogress") : rt::Value();
}
inline void setCurrentProgress(const rt::TablePtr& record, const rt::Value& type) {
  if (record) record->set("currentprogress", type);
}
inline bool inSecretProgress(const rt::TablePtr& record) {
  return currentProgress(record) == rt::Value("secret");
}
// `progress[currentprogress]`; null when the record or the track is missing.
inline rt::TablePtr currentTrack(const rt::TablePtr& record) {
  return progressTrack(record, currentProgress(record));
}

// The track's own `common` record; null when missing.
inline rt::TablePtr trackCommon(const rt::TablePtr& track) {
  return track ? track->get("common").table() : nullptr;
}

// The progress type the event flags use: `current` of `prg`.
inline rt::Value currentProgressType(Context& ctx) {
  return ctx.rt.global("prg").get(rt::Value("current"));
}

}  // namespace qv
