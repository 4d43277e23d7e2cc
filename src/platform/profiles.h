// The profile store: named profiles on disk, each holding one saved state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace qv::pf {

enum class StoreStatus { Ok, NoProfiles, DamagedList };
enum class LoadStatus { Ok, NeverSaved, Damaged };

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  virtual StoreStatus status() const = 0;
  // The current profile's name; "" with status NoProfiles or DamagedList.
  virtual std::string current() const = 0;
  // In the store's order; an added profile comes last.
  virtual std::vector<std::string> list() const = 0;
  virtual bool select(const std::string& name) = 0;
  // Replaces the record in memory by the current profile's record. Damaged: the record in
  // memory is left as it was. NeverSaved: the record in memory becomes absent (null).
  virtual LoadStatus loadCurrent() = 0;
  // Hands back the record this run holds for the current profile (its last load or save,
  // changed in place since), so changes made after a save reach the next level's load.
  // `reloadCurrent` reads the stored record afresh instead: what was changed in memory since
  // the last save is dropped. Both answer as `loadCurrent` describes.
  virtual LoadStatus reloadCurrent() = 0;
  // The record in memory: the game's own table, not a copy (null when absent).
  virtual rt::TablePtr record() const = 0;
  virtual void setRecord(rt::TablePtr record) = 0;
  // Writes every profile, the current one with the record in memory. Atomic per file.
  virtual bool saveAll() = 0;
  // Answers 0 when the name is refused (empty, duplicate ignoring case, too long).
  virtual int add(const std::string& name) = 0;
  virtual bool remove(const std::string& name) = 0;
  virtual rt::TablePtr settings() = 0;
  virtual bool saveSettings() = 0;
  // Moves the current profile's damaged file aside (never deletes it) and answers where it
  // went, "" when there was nothing to keep.
  virtual std::string keepDamagedAside() = 0;
  // The game's own test of a stored record (its answer "" when the record can be played, else
  // what is wrong): a record that parses but fails it reads as damaged everywhere the store
  // reads one, so it is kept aside like any other damaged file.
  using RecordCheck = std::function<std::string(const rt::TablePtr&)>;
  virtual void setRecordCheck(RecordCheck check) = 0;
  virtual int saveCount() const = 0;
};

}  // namespace qv::pf
