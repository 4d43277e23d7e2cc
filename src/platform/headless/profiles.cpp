#include "platform/headless/profiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unordered_set>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/strings.h"
#include "runtime/json.h"

namespace qv::pf::headless {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "profiles.json";
constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kLockFile = ".lock";
// A deleted profile's file waits under this suffix until the list without it is on disk.
constexpr const char* kDeletedSuffix = ".deleted";
// No file the store writes comes near this; anything larger is not one of its files.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// ---- names ----

bool validUtf8(const std::string& s) {
  std::string out, err;
  return rt::dumpJson(Value(s), out, err);
}

// What two names that look alike share: the name normalised (NFC) and case-folded, so "café"
// typed precomposed or with a combining accent, and "İstanbul" beside "i̇stanbul", are one name;
// every blank (a no-break space too) counts as a space.
std::u16string comparable(const std::string& name) {
  auto units = [](const icu::UnicodeString& s) {
    return std::u16string(s.getBuffer(), s.getBuffer() + s.length());
  };
  icu::UnicodeString raw = icu::UnicodeString::fromUTF8(name);
  for (int32_t i = 0; i < raw.length(); i = raw.moveIndex32(i, 1)) {
    const UChar32 c = raw.char32At(i);
    if (c != ' ' && u_isUWhiteSpace(c)) raw.replace(i, U16_LENGTH(c), UChar32(' '));
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return units(icu::UnicodeString(raw).foldCase(U_FOLD_CASE_DEFAULT));
  icu::UnicodeString folded = nfc->normalize(raw, status);
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  // Folding can undo the composition ("İ" folds to "i" and a combining dot).
  const icu::UnicodeString out = nfc->normalize(folded, status);
  return units(U_FAILURE(status) ? folded : out);
}

// Characters no name may hold: they show as nothing or as something else, and the direction
// controls make one name look like another. C0 and C1 controls (with DEL) and every format
// character (zero-width spaces and joiners, the byte-order mark, the soft hyphen, the
// bidirectional embeddings, overrides and isolates).
bool hiddenCharacter(UChar32 c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || u_charType(c) == U_FORMAT_CHAR;
}

bool visibleText(const std::string& name) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    if (hiddenCharacter(text.char32At(i))) return false;
  }
  return true;
}

// The rules for a new name but its likeness to the others: a name blank at either end (or
// blank throughout) is not one the player typed, since the blanks are trimmed before a name
// is added.
bool wellFormed(const std::string& name) {
  return !name.empty() && validUtf8(name) &&
         pf::utf8Length(name) <= HeadlessProfiles::kMaxNameLength && visibleText(name) &&
         pf::trimBlanks(name).size() == name.size();
}

// The comparable forms of names taken so far, each worked out once: a folder of thousands of
// profiles is read in one pass.
class TakenNames {
 public:
  bool has(const std::string& name) const { return keys_.count(comparable(name)) != 0; }
  void add(const std::string& name) { keys_.insert(comparable(name)); }

 private:
  std::set<std::u16string> keys_;
};

// The rules for a new name, shared by `add` and the check of a stored list.
bool acceptable(const std::string& name, const TakenNames& taken) {
  return wellFormed(name) && !taken.has(name);
}

// A name kept from its own profile file: the rules for new names may have refused it (they
// changed, or the file was made elsewhere), but it is somebody's saved progress.
bool keepable(const std::string& name, const std::unordered_set<std::string>& taken) {
  return !name.empty() && validUtf8(name) && taken.count(name) == 0;
}

std::uint64_t fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// ---- file contents ----

std::string profileText(const std::string& name, const rt::TablePtr& record, std::string& err) {
  std::string text;
  rt::dumpJson(Value(rt::newTable({{"name", name}, {"record", record}})), text, err, 1);
  return text;
}

// The tables a game cannot be played without: a record that has them as anything else would
// load and then never start.
std::string recordShapeProblem(const rt::Table& record) {
  const Value progress = record.get("progress");
  if (!progress.isNil() && !progress.isTable()) return "its progress is not a table";
  if (progress.isTable()) {
    for (const auto& [type, track] : progress.table()->entries())
      if (!track.isTable())
        return "its progress track \"" + rt::excerpt(type.toString()) + "\" is not a table";
  }
  return "";
}

// "" when the text holds the named profile's record (then in `out`), else what is wrong.
std::string parseProfile(const std::string& text, const std::string& name, rt::TablePtr& out) {
  Value doc;
  std::string err;
  if (!rt::parseJsonText(text, doc, err)) return err;
  if (!doc["record"].isTable()) return "no record in it";
  if (doc["name"] != Value(name))
    return "it belongs to \"" + rt::excerpt(doc["name"].toString()) + "\"";
  if (std::string problem = recordShapeProblem(*doc["record"].table()); !problem.empty())
    return problem;
  out = doc["record"].table();
  return "";
}

// "" when the text is a sound list. Otherwise answers what is wrong, and `names` and `current`
// still hold what could be read of it: every name the store accepts, in its order. The names
// the list records as adopted from their files are kept without the rules for new names, and
// are added to `adopted`.
std::string readList(const std::string& text, std::vector<std::string>& names, std::string& current,
                     std::vector<std::string>* adopted = nullptr) {
  Value doc;
  std::string err;
  if (!rt::parseJsonText(text, doc, err)) return err;
  std::unordered_set<std::string> fromFiles;
  if (const Value a = doc["adopted"]; a.isTable()) {
    for (const Value& v : a.table()->list())
      if (v.isString()) fromFiles.insert(v.str());
  }
  std::string problem;
  const Value list = doc["profiles"];
  if (!doc.isTable() || !list.isTable() || !doc["current"].isString()) {
    problem = "not a list of profiles";
  } else if (list.table()->size() != list.table()->length()) {
    problem = "\"profiles\" is not a list";
  }
  if (doc["current"].isString()) current = doc["current"].str();
  if (!list.isTable()) return problem;
  std::unordered_set<std::string> listed;
  TakenNames taken;
  for (const Value& v : list.table()->list()) {
    if (!v.isString()) {
      if (problem.empty()) problem = "a profile name is not a text";
      continue;
    }
    const bool fromFile = fromFiles.count(v.str()) != 0;
    if (fromFile ? !keepable(v.str(), listed) : !acceptable(v.str(), taken)) {
      if (problem.empty()) problem = "refused name \"" + rt::excerpt(v.toString()) + "\"";
      continue;
    }
    names.push_back(v.str());
    listed.insert(v.str());
    taken.add(v.str());
    if (fromFile && adopted) adopted->push_back(v.str());
  }
  return problem;
}

// The name a profile file holds, when the file is that name's own file; else "".
std::string ownerOf(const std::string& file, const std::string& text) {
  Value doc;
  std::string err;
  if (!rt::parseJsonText(text, doc, err) || !doc["name"].isString() || !doc["record"].isTable())
    return "";
  const std::string name = doc["name"].str();
  if (name.empty() || !validUtf8(name) || HeadlessProfiles::fileOf(name) != file) return "";
  return name;
}

bool isProfileFile(const std::string& f) {
  return f.starts_with("profile-") && f.ends_with(".json");
}

// Temporary files of a save: "<file>.tmp" of older runs, "<file>.tmp-XXXXXX" now.
bool isTemporary(const std::string& f) {
  const auto at = f.rfind(".tmp");
  if (at == std::string::npos) return false;
  const std::string base = f.substr(0, at);
  const std::string tail = f.substr(at + 4);
  if (!tail.empty() && !(tail.size() == 7 && tail[0] == '-')) return false;
  return base == kListFile || base == kSettingsFile || isProfileFile(base);
}

std::string readTable(const std::string& text, rt::TablePtr& out) {
  Value doc;
  std::string err;
  if (!rt::parseJsonText(text, doc, err)) return err;
  if (!doc.isTable()) return "not a record";
  out = doc.table();
  return "";
}

}  // namespace

// ---- the data folder ----

struct HeadlessProfiles::Files {
  enum class Read { Ok, Missing, Failed };

  std::string dir;  // "" keeps everything in `memory`
  std::map<std::string, std::string> memory;
  std::optional<std::size_t> crashBudget;  // bytes left before the simulated crash
  bool crashed = false;
  int lockFd = -1;

  std::string path(const std::string& f) const { return dir.empty() ? f : dir + "/" + f; }

  // Only a regular file of at most kMaxFileBytes reads: the file is opened without following a
  // link and without waiting for a writer, so a link to a device or a named pipe in its place
  // fails at once (`why` says how) instead of blocking or filling memory.
  Read read(const std::string& f, std::string& text, std::string* why = nullptr) const {
    if (dir.empty()) {
      auto it = memory.find(f);
      if (it == memory.end()) return Read::Missing;
      text = it->second;
      return Read::Ok;
    }
    auto failed = [&](const std::string& reason) {
      if (why) *why = reason;
      return Read::Failed;
    };
    const int fd = ::open(path(f).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return Read::Missing;
      return failed(errno == ELOOP ? "it is a link" : std::strerror(errno));
    }
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return failed("it is not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) return failed("it is too large");
    std::string buf(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    // A file that grows while it is read still stops at the cap.
    for (;;) {
      if (got == buf.size()) {
        if (buf.size() > kMaxFileBytes) return failed("it is too large");
        buf.resize(std::min(kMaxFileBytes + 1, buf.size() + 4096));
      }
      const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return failed(std::strerror(errno));
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    buf.resize(got);
    text = std::move(buf);
    return Read::Ok;
  }

  // Anything under the name, a link or a special file included.
  bool exists(const std::string& f) const {
    if (dir.empty()) return memory.count(f) != 0;
    struct stat st {};
    return ::lstat(path(f).c_str(), &st) == 0 || errno != ENOENT;
  }

  // "" on success, else why it failed. On any failure the file stays as it was and no
  // temporary file is left behind (a simulated crash leaves its half-written one, as a killed
  // process would).
  std::string write(const std::string& f, const std::string& text) {
    if (crashed) return "interrupted";
    std::size_t size = text.size();
    const bool crash = crashBudget && *crashBudget <= size;
    if (crashBudget) {
      size = std::min(size, *crashBudget);
      *crashBudget -= size;
      crashed = crash;
    }
    if (dir.empty()) {
      const std::string tmp = f + ".tmp";
      memory[tmp] = text.substr(0, size);
      if (crash) return "interrupted";
      memory[f] = memory[tmp];
      memory.erase(tmp);
      return "";
    }
    // A name of its own, created exclusively, so no other writer can ever share it.
    std::string tmp = path(f) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    std::string why;
    if (::fchmod(fd, 0644) != 0) why = std::strerror(errno);
    for (std::size_t done = 0; why.empty() && done < size;) {
      const ssize_t n = ::write(fd, text.data() + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        why = n < 0 ? std::strerror(errno) : "nothing written";
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    if (crash) {
      ::close(fd);
      return "interrupted";
    }
    if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty() && ::rename(tmp.c_str(), path(f).c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) {
      ::unlink(tmp.c_str());
      return why;
    }
    // The rename itself must reach the device too, or a crash may still bring the old file
    // back while the game went on as if it had been saved.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return "cannot sync the folder: " + std::string(std::strerror(errno));
    if (::fsync(dfd) != 0) why = "cannot sync the folder: " + std::string(std::strerror(errno));
    ::close(dfd);
    return why;
  }

  // Takes the folder's advisory lock on its lock file (created when missing); answers "" when
  // taken, else why not: another store holds it, or it cannot be taken at all, which must not
  // count as free either.
  std::string lock() {
    if (dir.empty()) return "";
    std::error_code ec;
    fs::create_directories(dir, ec);
    lockFd = ::open(path(kLockFile).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A folder that takes no writes still locks by a lock file already there (its saves then
    // fail with a warning each, as they did before).
    if (lockFd < 0 && (errno == EACCES || errno == EROFS))
      lockFd = ::open(path(kLockFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd < 0) return "cannot open " + path(kLockFile) + ": " + std::strerror(errno);
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return "";
    const int err = errno;
    ::close(lockFd);
    lockFd = -1;
    if (err == EWOULDBLOCK) return "in use by another running game";
    return "cannot lock " + path(kLockFile) + ": " + std::strerror(err);
  }

  // Temporary files a killed run left behind.
  std::vector<std::string> removeStale() {
    std::vector<std::string> removed;
    if (dir.empty()) {
      std::erase_if(memory, [&](const auto& kv) {
        if (!isTemporary(kv.first)) return false;
        removed.push_back(kv.first);
        return true;
      });
      return removed;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const std::string f = e.path().filename().string();
      if (!isTemporary(f) || !e.is_regular_file(ec)) continue;
      if (fs::remove(e.path(), ec)) removed.push_back(f);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
  }

  // The files of the folder whose names end in `suffix`.
  std::vector<std::string> withSuffix(const std::string& suffix) const {
    std::vector<std::string> found;
    if (dir.empty()) {
      for (const auto& kv : memory)
        if (kv.first.ends_with(suffix)) found.push_back(kv.first);
      return found;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const std::string f = e.path().filename().string();
      if (f.ends_with(suffix)) found.push_back(f);
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // The profile files of the folder, by file name.
  std::vector<std::string> profileFiles() const {
    std::vector<std::string> found;
    if (dir.empty()) {
      for (const auto& kv : memory)
        if (isProfileFile(kv.first)) found.push_back(kv.first);
      return found;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const std::string f = e.path().filename().string();
      if (isProfileFile(f) && e.is_regular_file(ec)) found.push_back(f);
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  void unlock() {
    if (lockFd >= 0) ::close(lockFd);
    lockFd = -1;
  }
  ~Files() { unlock(); }

  bool rename(const std::string& from, const std::string& to) {
    if (dir.empty()) {
      auto node = memory.extract(from);
      if (node.empty()) return false;
      node.key() = to;
      memory.insert(std::move(node));
      return true;
    }
    std::error_code ec;
    fs::rename(path(from), path(to), ec);
    return !ec;
  }

  void erase(const std::string& f) {
    std::error_code ec;
    if (dir.empty())
      memory.erase(f);
    else
      fs::remove(path(f), ec);
  }
};

// ---- the store ----

HeadlessProfiles::HeadlessProfiles(std::string data_dir, pf::DebugLog& log)
    : log_(log), files_(std::make_unique<Files>()) {
  files_->dir = std::move(data_dir);
  if (const std::string why = files_->lock(); !why.empty()) {
    inUse_ = true;
    note(files_->dir + " is " + (why.starts_with("in use") ? why : "not usable: " + why) +
         "; nothing is read or saved there");
    return;
  }
  for (const auto& f : files_->removeStale())
    note("removed " + files_->path(f) + ", left by an interrupted save");
  loadList();
  loadSettings();
}

HeadlessProfiles::~HeadlessProfiles() = default;

std::string HeadlessProfiles::fileOf(const std::string& name) {
  std::string slug;
  for (unsigned char c : name) {
    if (slug.size() < 16 && std::isalnum(c) && c < 0x80) slug += static_cast<char>(std::tolower(c));
  }
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(name)));
  return "profile-" + slug + "-" + hash + ".json";
}

void HeadlessProfiles::loadList() {
  std::string text, why;
  std::string current;
  const auto read = files_->read(kListFile, text, &why);
  switch (read) {
    case Files::Read::Missing:
      break;
    case Files::Read::Failed:
      note("the profile list " + files_->path(kListFile) + " cannot be read: " + why);
      rebuildList();
      break;
    case Files::Read::Ok: {
      std::vector<std::string> names, adopted;
      const std::string problem = readList(text, names, current, &adopted);
      const std::unordered_set<std::string> fromFiles(adopted.begin(), adopted.end());
      for (const auto& n : names) entries_.push_back({n, nullptr, false, fromFiles.count(n) != 0});
      if (!problem.empty()) {
        note("the profile list " + files_->path(kListFile) + " is damaged: " + problem);
        rebuildList();
      }
      break;
    }
  }
  finishDeletions();
  // The list is written after a new profile's first save, and a kill in between leaves the
  // file unlisted; a folder whose list is missing still holds its profiles.
  if (!listDamaged_) {
    if (const std::size_t n = adoptUnlisted())
      note("the profile list " + files_->path(kListFile) +
           (read == Files::Read::Missing ? " is missing" : " did not name every profile file") +
           ": " + std::to_string(n) + (n == 1 ? " profile" : " profiles") +
           " listed again from the profile files");
  }
  if (!entries_.empty()) current_ = find(current) ? current : entries_.front().name;
}

// Every profile file names its own profile, so none of them drops out of a damaged list.
void HeadlessProfiles::rebuildList() {
  listDamaged_ = true;
  const std::size_t kept = entries_.size();
  adoptUnlisted();
  note("the profile list was rebuilt: " + std::to_string(kept) + " names kept from it, " +
       std::to_string(entries_.size() - kept) + " taken from the profile files");
}

std::size_t HeadlessProfiles::adoptUnlisted() {
  const std::size_t before = entries_.size();
  std::unordered_set<std::string> listed, names;
  TakenNames taken;
  for (const auto& e : entries_) {
    listed.insert(fileOf(e.name));
    names.insert(e.name);
    taken.add(e.name);
  }
  for (const auto& file : files_->profileFiles()) {
    if (listed.count(file)) continue;
    std::string text;
    if (files_->read(file, text) != Files::Read::Ok) continue;
    const std::string name = ownerOf(file, text);
    if (name.empty() || names.count(name)) continue;
    // Names from files skip the rules for new names; the list records which, so that its
    // reader takes them as they are at the next start.
    entries_.push_back({name, nullptr, false, !acceptable(name, taken)});
    names.insert(name);
    taken.add(name);
  }
  return entries_.size() - before;
}

// A deletion moves the profile's file aside, writes the list without it, then removes the file.
// Killed before the list was written, the deletion is finished here; killed after, only the
// file is left to remove.
void HeadlessProfiles::finishDeletions() {
  for (const auto& aside : files_->withSuffix(kDeletedSuffix)) {
    const std::string file = aside.substr(0, aside.size() - std::strlen(kDeletedSuffix));
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return fileOf(e.name) == file; });
    if (it != entries_.end() && !files_->exists(file)) {
      note("profile \"" + it->name + "\" was being deleted; the deletion is finished");
      entries_.erase(it);
      deleted_.push_back(aside);
    } else {
      files_->erase(aside);
    }
  }
}

void HeadlessProfiles::loadSettings() {
  std::string text, why;
  if (const auto read = files_->read(kSettingsFile, text, &why); read != Files::Read::Ok) {
    if (read == Files::Read::Failed)
      note("the settings " + files_->path(kSettingsFile) + " cannot be read: " + why);
    return;
  }
  const std::string problem = readTable(text, settings_);
  if (!problem.empty()) {
    settings_ = rt::newTable();
    note("the settings " + files_->path(kSettingsFile) + " are damaged: " + problem);
  }
}

HeadlessProfiles::Entry* HeadlessProfiles::find(const std::string& name) {
  for (auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

pf::StoreStatus HeadlessProfiles::status() const {
  if (!entries_.empty()) return pf::StoreStatus::Ok;
  return listDamaged_ ? pf::StoreStatus::DamagedList : pf::StoreStatus::NoProfiles;
}

std::string HeadlessProfiles::current() const {
  return status() == pf::StoreStatus::Ok ? current_ : std::string();
}

std::vector<std::string> HeadlessProfiles::list() const {
  std::vector<std::string> names;
  for (const auto& e : entries_) names.push_back(e.name);
  return names;
}

bool HeadlessProfiles::select(const std::string& name) {
  if (!find(name)) return false;
  current_ = name;
  return true;
}

pf::LoadStatus HeadlessProfiles::loadCurrent() {
  Entry* e = find(current_);
  if (!e) {
    note("no current profile to load");
    return pf::LoadStatus::Damaged;
  }
  if (e->held) {
    record_ = e->held;
    return pf::LoadStatus::Ok;
  }
  return readStored(*e);
}

pf::LoadStatus HeadlessProfiles::reloadCurrent() {
  Entry* e = find(current_);
  if (!e) {
    note("no current profile to load");
    return pf::LoadStatus::Damaged;
  }
  return readStored(*e);
}

pf::LoadStatus HeadlessProfiles::readStored(Entry& e) {
  const std::string file = fileOf(e.name);
  std::string text, why;
  switch (files_->read(file, text, &why)) {
    case Files::Read::Missing:
      e.held = nullptr;
      record_ = nullptr;
      e.seen = true;
      return pf::LoadStatus::NeverSaved;
    case Files::Read::Failed:
      note("profile \"" + e.name + "\": " + files_->path(file) + " cannot be read: " + why);
      return pf::LoadStatus::Damaged;
    case Files::Read::Ok:
      break;
  }
  rt::TablePtr loaded;
  const std::string problem = readProfile(text, e.name, loaded);
  if (!problem.empty()) {
    note("profile \"" + e.name + "\": " + files_->path(file) + " is damaged: " + problem);
    return pf::LoadStatus::Damaged;
  }
  e.held = loaded;
  e.seen = true;
  record_ = loaded;
  sound_[e.name] = std::move(text);
  return pf::LoadStatus::Ok;
}

std::string HeadlessProfiles::readProfile(const std::string& text, const std::string& name,
                                          rt::TablePtr& out) const {
  rt::TablePtr record;
  std::string problem = parseProfile(text, name, record);
  if (problem.empty() && check_) problem = check_(record);
  if (problem.empty()) out = record;
  return problem;
}

std::string HeadlessProfiles::keepAside(const std::string& file, const std::string& kind) {
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = file + "." + kind + "-" + std::to_string(n);
    if (files_->exists(aside)) continue;
    if (!files_->rename(file, aside)) break;
    note(kind + " " + files_->path(file) + " kept as " + files_->path(aside));
    return files_->path(aside);
  }
  note("could not keep " + kind + " " + files_->path(file) + " aside");
  return "";
}

bool HeadlessProfiles::writeOver(const std::string& file, const std::string& text,
                                 const std::function<std::string(const std::string&)>& problemWith,
                                 bool keepEvenIfSound) {
  if (inUse_ || closed_) return false;
  // Its own reader would refuse the file, keep it aside as damaged at the next save and start
  // the profile anew: the save is refused and the last one stays.
  if (text.size() > kMaxFileBytes) {
    log_.write("[warning] profile store: not saving " + files_->path(file) + ": it would be " +
               std::to_string(text.size()) + " bytes, over the " + std::to_string(kMaxFileBytes) +
               " the store reads");
    return false;
  }
  std::string old;
  const auto read = files_->read(file, old);
  // Most saves (each room switch makes one) find the file already holding the same text: it is
  // sound, and writing it again would only cost the flushes. A simulated crash still writes, so
  // it stops the save where a real one would.
  if (read == Files::Read::Ok && old == text && !keepEvenIfSound && !files_->crashBudget)
    return true;
  const bool damaged =
      read == Files::Read::Failed || (read == Files::Read::Ok && !problemWith(old).empty());
  const bool keep = damaged || (read == Files::Read::Ok && keepEvenIfSound);
  if (keep && keepAside(file, damaged ? "damaged" : "unloaded").empty()) {
    log_.write("[warning] profile store: not saving " + files_->path(file) +
               ": what it holds could not be kept aside");
    return false;
  }
  const std::string why = files_->write(file, text);
  if (!why.empty())
    log_.write("[warning] profile store: could not save " + files_->path(file) + ": " + why);
  return why.empty();
}

bool HeadlessProfiles::writeProfile(Entry& e) {
  std::string err;
  std::string text = profileText(e.name, e.held, err);
  if (!err.empty()) {
    note("profile \"" + e.name + "\" not saved: " + err);
    return false;
  }
  // A file this run never read is somebody's saved progress (a profile that dropped out of
  // its list, say): it is kept, not written over.
  const bool ok = writeOver(
      fileOf(e.name), text,
      [&](const std::string& old) {
        // Each room switch saves: the file then holds what the last save wrote, and reading
        // that back again would cost as much as the rest of the save.
        if (auto known = sound_.find(e.name); known != sound_.end() && known->second == old)
          return std::string();
        rt::TablePtr ignored;
        return readProfile(old, e.name, ignored);
      },
      !e.seen);
  if (ok) {
    e.seen = true;
    // The text reads back as the record it was written from, so the record's own checks say
    // whether its reader takes it.
    if (recordShapeProblem(*e.held).empty() && (!check_ || check_(e.held).empty()))
      sound_[e.name] = std::move(text);
    else
      sound_.erase(e.name);
  }
  return ok;
}

bool HeadlessProfiles::writeList() {
  auto names = rt::newTable(), adopted = rt::newTable();
  for (const auto& e : entries_) {
    names->push(Value(e.name));
    if (e.adopted) adopted->push(Value(e.name));
  }
  auto doc = rt::newTable({{"current", current_}, {"profiles", names}});
  if (adopted->length() > 0) doc->set("adopted", adopted);
  std::string text, err;
  rt::dumpJson(Value(doc), text, err, 1);
  const bool ok = writeOver(kListFile, text, [](const std::string& old) {
    std::vector<std::string> n;
    std::string c;
    return readList(old, n, c);
  });
  // The list without them is on disk: the files of deleted profiles can go.
  if (ok) {
    for (const auto& aside : deleted_) files_->erase(aside);
    deleted_.clear();
  }
  return ok;
}

bool HeadlessProfiles::saveAll() {
  ++saves_;
  if (Entry* e = find(current_); e && record_) e->held = record_;
  return writeHeld();
}

bool HeadlessProfiles::saveHeld() {
  ++saves_;
  return writeHeld();
}

bool HeadlessProfiles::writeHeld() {
  if (inUse_ || closed_) return false;
  bool ok = true;
  for (auto& e : entries_) {
    if (e.held) ok = writeProfile(e) && ok;
  }
  return writeList() && ok;
}

int HeadlessProfiles::add(const std::string& name) {
  if (!wellFormed(name)) return 0;
  TakenNames taken;
  for (const auto& e : entries_) taken.add(e.name);
  if (taken.has(name)) return 0;
  entries_.push_back({name, nullptr});
  if (current_.empty()) current_ = name;
  return static_cast<int>(entries_.size());
}

bool HeadlessProfiles::remove(const std::string& name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == name; });
  if (it == entries_.end() || inUse_ || closed_) return false;
  // Moved aside first, so that a kill before the list is written cannot bring the name back
  // as an empty profile (the next start finishes the deletion), nor after it bring the file
  // back as an unlisted profile.
  const std::string file = fileOf(name), aside = file + kDeletedSuffix;
  if (files_->exists(file)) {
    if (!files_->rename(file, aside)) {
      log_.write("[warning] profile store: profile \"" + rt::excerpt(name) +
                 "\" not deleted: " + files_->path(file) + " cannot be moved");
      return false;
    }
    deleted_.push_back(aside);
  }
  entries_.erase(it);
  sound_.erase(name);
  if (current_ == name) current_ = entries_.empty() ? "" : entries_.front().name;
  writeList();
  return true;
}

bool HeadlessProfiles::saveSettings() {
  std::string text, err;
  if (!rt::dumpJson(Value(settings_), text, err, 1)) {
    note("settings not saved: " + err);
    return false;
  }
  return writeOver(kSettingsFile, text, [](const std::string& old) {
    rt::TablePtr ignored;
    return readTable(old, ignored);
  });
}

void HeadlessProfiles::setRecordCheck(RecordCheck check) {
  check_ = std::move(check);
  // What the old check took, the new one may refuse.
  sound_.clear();
}

std::string HeadlessProfiles::keepDamagedAside() {
  if (!find(current_)) return "";
  const std::string file = fileOf(current_);
  std::string text;
  rt::TablePtr ignored;
  const auto read = files_->read(file, text);
  if (read == Files::Read::Missing) return "";
  if (read == Files::Read::Ok && readProfile(text, current_, ignored).empty()) return "";
  return keepAside(file, "damaged");
}

void HeadlessProfiles::close() {
  closed_ = true;
  files_->unlock();
}

void HeadlessProfiles::crashAfterBytes(std::size_t bytes) {
  files_->crashBudget = bytes;
}

void HeadlessProfiles::plantFile(const std::string& file, const std::string& text) {
  if (files_->dir.empty()) {
    files_->memory[file] = text;
    return;
  }
  std::error_code ec;
  fs::create_directories(files_->dir, ec);
  std::ofstream(files_->path(file), std::ios::binary) << text;
}

std::optional<std::string> HeadlessProfiles::fileText(const std::string& file) const {
  std::string text;
  if (files_->read(file, text) != Files::Read::Ok) return std::nullopt;
  return text;
}

}  // namespace qv::pf::headless
