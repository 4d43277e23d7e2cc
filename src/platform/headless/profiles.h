// The profile store on disk (or in memory for tests).
//
// Layout of the data folder:
//   profiles.json            the ordered list of names and the current one
//   profile-<slug>-<hash>.json  one per profile: {"name": ..., "record": <saved state>}; the file
//                            name is derived from the name (a lowercase ASCII slug plus a hash
//                            of its bytes), so no name ever reaches the file system as a path
//   settings.json            the platform's settings
//   .lock                    holds the lock of the running game (below)
// Every write goes to a temporary file of its own ("<file>.tmp-XXXXXX", created exclusively) in
// the same folder, is flushed to the device and then renamed over the old file, and the folder
// is flushed too, so an interrupted save leaves the previous one intact. A failed write removes
// its temporary file and is a "[warning]" line; temporary files a killed run left are removed at
// open. A file that already holds what a save would write is left as it is; a save whose text
// would be over the read cap below is refused with a warning, the old file kept. A file that no
// longer reads (or holds a record the game's check refuses) is renamed to "<file>.damaged-<n>"
// before anything is written in its place; a sound profile file that this run never read (nor found
// missing) is renamed to
// "<file>.unloaded-<n>" first. Only regular files of at most 16 MB are read, opened without
// following links and without waiting: anything else in a stored file's place (a named pipe,
// a link to a device) reads as damaged.
//
// While open, the store holds an exclusive advisory lock on the folder's ".lock": a second
// store on it (another running game), or one that cannot take the lock at all, reads nothing,
// saves nothing and answers `inUse()`.
//
// A damaged or missing list keeps every name of it the store accepts and is completed from the
// profile files themselves (each holds its own name), so no saved profile drops out of it; the
// damaged file is kept aside when the list is next written. A sound list is completed the same
// way, since a new profile's file is written before the list that names it. Names taken from
// files skip the rules for new names; the list records them under "adopted", so its reader
// takes them as they are. A deleted profile's file is moved to "<file>.deleted" and removed once
// the list without it is written; a start that finds it there with the name still listed
// finishes the deletion.
//
// The store holds, per profile, the record it last loaded or saved in this run. For the current
// profile that is the game's own table, so changes the game made in place since the last save
// are what the next load hands back (a level switch saves nothing, yet the next level sees
// them). Nothing reaches the disk before saveAll / saveSettings, except that `remove` writes
// the list at once.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/profiles.h"
#include "platform/services.h"

namespace qv::pf::headless {

class HeadlessProfiles : public pf::ProfileStore {
 public:
  static constexpr std::size_t kMaxNameLength = 32;  // characters, not bytes

  // data_dir "" keeps the files in memory.
  HeadlessProfiles(std::string data_dir, pf::DebugLog& log);
  ~HeadlessProfiles() override;

  pf::StoreStatus status() const override;
  std::string current() const override;
  std::vector<std::string> list() const override;
  bool select(const std::string& name) override;
  // Without a current profile nothing changes and the answer is Damaged.
  pf::LoadStatus loadCurrent() override;
  pf::LoadStatus reloadCurrent() override;
  rt::TablePtr record() const override { return record_; }
  void setRecord(rt::TablePtr record) override { record_ = std::move(record); }
  bool saveAll() override;
  // At a clean end of the application: writes every profile this run holds as it holds it, so
  // what the game wrote into the record since the last save is kept. A profile this run never
  // loaded or saved is left as it is on disk, whatever record is in memory.
  bool saveHeld();
  // Refuses (0) empty names, names over kMaxNameLength characters, text that is not UTF-8,
  // names with control characters or format characters (zero-width ones, direction controls),
  // names blank at either end (any White_Space character), and names equal to an existing one
  // once both are normalised (NFC), case-folded and their blanks made spaces.
  int add(const std::string& name) override;
  bool remove(const std::string& name) override;
  rt::TablePtr settings() override { return settings_; }
  bool saveSettings() override;
  std::string keepDamagedAside() override;
  void setRecordCheck(RecordCheck check) override;
  int saveCount() const override { return saves_; }
  // Another store holds the folder's lock: nothing was read and nothing will be written.
  bool inUse() const { return inUse_; }
  // Lets the folder go, as a game that quits does: another store may open it, and this one
  // writes nothing more.
  void close();

  // ---- for tests ----
  // Simulates the process dying once `bytes` more bytes have been written: the file being
  // written stays half done in its temporary file, and every later write fails (open a new
  // store on the folder to go on, as after a restart).
  void crashAfterBytes(std::size_t bytes);
  // The file (name within the data folder) that holds the profile.
  static std::string fileOf(const std::string& name);
  // Raw access to a file of the data folder, on disk or in memory.
  void plantFile(const std::string& file, const std::string& text);
  std::optional<std::string> fileText(const std::string& file) const;

 private:
  struct Files;
  struct Entry {
    std::string name;
    rt::TablePtr held;     // last loaded or saved in this run; null when not yet
    bool seen = false;     // this run read its file, found it missing, or wrote it
    bool adopted = false;  // listed from its own file although the rules for new names refuse it
  };
  Entry* find(const std::string& name);
  // Reads the entry's file into the record in memory and the entry.
  pf::LoadStatus readStored(Entry& e);
  // "" when the text holds the named profile's record that the game's check takes (the record
  // then in `out`), else what is wrong.
  std::string readProfile(const std::string& text, const std::string& name,
                          rt::TablePtr& out) const;
  void loadList();
  void rebuildList();
  // Lists every profile file the list lacks; answers how many.
  std::size_t adoptUnlisted();
  void finishDeletions();
  void loadSettings();
  bool writeProfile(Entry& e);
  // Writes every entry that holds a record, then the list.
  bool writeHeld();
  bool writeList();
  // Writes `text` over `file`, first keeping the old file aside when `problemWith` rejects it,
  // or in any case with `keepEvenIfSound`.
  bool writeOver(const std::string& file, const std::string& text,
                 const std::function<std::string(const std::string&)>& problemWith,
                 bool keepEvenIfSound = false);
  // Renames the file to "<file>.<kind>-<n>"; answers the new path, "" when it could not.
  std::string keepAside(const std::string& file, const std::string& kind);
  void note(const std::string& line) { log_.write("profile store: " + line); }

  pf::DebugLog& log_;
  std::unique_ptr<Files> files_;
  std::vector<Entry> entries_;
  std::string current_;
  bool listDamaged_ = false;
  std::vector<std::string> deleted_;  // files of deleted profiles, kept until the list is written
  bool inUse_ = false;
  bool closed_ = false;
  // The game writes its start-time defaults before any profile is loaded.
  rt::TablePtr record_ = rt::newTable();
  rt::TablePtr settings_ = rt::newTable();
  int saves_ = 0;
  RecordCheck check_;
  // Each profile's text last read from or written to its file, when its reader (and the check
  // as it now is) takes it: the file holding just that is sound without being read again.
  std::unordered_map<std::string, std::string> sound_;
};

}  // namespace qv::pf::headless
