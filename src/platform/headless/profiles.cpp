#include "platform/headless/profiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/strings.h"
#include "runtime/json.h"

namespace qv::pf::headless {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "profiles.json";
constexpr const char* kSettingsFile = "settings.json";

// ---- names ----

bool validUtf8(const std::string& s) {
  std::string out, err;
  return rt::dumpJson(Value(s), out, err);
}

// Decodes valid UTF-8 (checked by validUtf8) into code points.
std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (std::size_t k = 1; k < len && i + k < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Simple case folding for the scripts player names are typed in: Latin, Latin-1, Greek and
// Cyrillic capitals map to their small letters.
char32_t fold(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  auto x = codePoints(a), y = codePoints(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (fold(x[i]) != fold(y[i])) return false;
  }
  return true;
}

// The rules for a new name, shared by `add` and the check of a stored list.
bool acceptable(const std::string& name, const std::vector<std::string>& taken) {
  if (name.empty() || !validUtf8(name) || pf::utf8Length(name) > HeadlessProfiles::kMaxNameLength) {
    return false;
  }
  return std::none_of(taken.begin(), taken.end(),
                      [&](const std::string& t) { return sameIgnoringCase(t, name); });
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

// "" when the text holds the named profile's record (then in `out`), else what is wrong.
std::string readProfile(const std::string& text, const std::string& name, rt::TablePtr& out) {
  Value doc;
  std::string err;
  if (!rt::parseJsonText(text, doc, err)) return err;
  if (!doc["record"].isTable()) return "no record in it";
  if (doc["name"] != Value(name)) return "it belongs to \"" + doc["name"].toString() + "\"";
  out = doc["record"].table();
  return "";
}

std::string readList(const std::string& text, std::vector<std::string>& names,
                     std::string& current) {
  Value doc;
  std::string err;
  if (!rt::parseJsonText(text, doc, err)) return err;
  const Value list = doc["profiles"];
  if (!doc.isTable() || !list.isTable() || !doc["current"].isString()) {
    return "not a list of profiles";
  }
  if (list.table()->size() != list.table()->length()) return "\"profiles\" is not a list";
  for (const Value& v : list.table()->list()) {
    if (!v.isString()) return "a profile name is not a text";
    if (!acceptable(v.str(), names)) return "refused name \"" + v.toString() + "\"";
    names.push_back(v.str());
  }
  current = doc["current"].str();
  return "";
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

  std::string path(const std::string& f) const { return dir.empty() ? f : dir + "/" + f; }

  Read read(const std::string& f, std::string& text) const {
    if (dir.empty()) {
      auto it = memory.find(f);
      if (it == memory.end()) return Read::Missing;
      text = it->second;
      return Read::Ok;
    }
    std::error_code ec;
    if (!fs::exists(path(f), ec)) return ec ? Read::Failed : Read::Missing;
    std::ifstream in(path(f), std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    if (!in) return Read::Failed;
    text = buf.str();
    return Read::Ok;
  }

  bool exists(const std::string& f) const {
    std::error_code ec;
    return dir.empty() ? memory.count(f) != 0 : fs::exists(path(f), ec);
  }

  // "" on success, else why it failed.
  std::string write(const std::string& f, const std::string& text) {
    if (crashed) return "interrupted";
    const std::string tmp = f + ".tmp";
    std::size_t size = text.size();
    const bool crash = crashBudget && *crashBudget <= size;
    if (crashBudget) {
      size = std::min(size, *crashBudget);
      *crashBudget -= size;
      crashed = crash;
    }
    if (dir.empty()) {
      memory[tmp] = text.substr(0, size);
      if (crash) return "interrupted";
      memory[f] = memory[tmp];
      memory.erase(tmp);
      return "";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create " + dir + ": " + ec.message();
    const int fd = ::open(path(tmp).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::write(fd, text.data() + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        return why;
      }
      done += static_cast<std::size_t>(n);
    }
    if (crash) {
      ::close(fd);
      return "interrupted";
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return std::strerror(errno);
    if (::rename(path(tmp).c_str(), path(f).c_str()) != 0) return std::strerror(errno);
    // The rename itself must reach the device too.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
    return "";
  }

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
  std::string text;
  switch (files_->read(kListFile, text)) {
    case Files::Read::Missing:
      return;
    case Files::Read::Failed:
      listDamaged_ = true;
      return note("the profile list " + files_->path(kListFile) + " cannot be read");
    case Files::Read::Ok:
      break;
  }
  std::vector<std::string> names;
  std::string current;
  const std::string problem = readList(text, names, current);
  if (!problem.empty()) {
    listDamaged_ = true;
    return note("the profile list " + files_->path(kListFile) + " is damaged: " + problem);
  }
  for (const auto& n : names) entries_.push_back({n, nullptr});
  if (!names.empty()) current_ = find(current) ? current : names.front();
}

void HeadlessProfiles::loadSettings() {
  std::string text;
  if (files_->read(kSettingsFile, text) != Files::Read::Ok) return;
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
  std::string text;
  switch (files_->read(file, text)) {
    case Files::Read::Missing:
      e.held = nullptr;
      record_ = nullptr;
      return pf::LoadStatus::NeverSaved;
    case Files::Read::Failed:
      note("profile \"" + e.name + "\": " + files_->path(file) + " cannot be read");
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
  record_ = loaded;
  return pf::LoadStatus::Ok;
}

std::string HeadlessProfiles::keepAside(const std::string& file) {
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = file + ".damaged-" + std::to_string(n);
    if (files_->exists(aside)) continue;
    if (!files_->rename(file, aside)) break;
    note("damaged " + files_->path(file) + " kept as " + files_->path(aside));
    return files_->path(aside);
  }
  note("could not keep damaged " + files_->path(file) + " aside");
  return "";
}

bool HeadlessProfiles::writeOver(
    const std::string& file, const std::string& text,
    const std::function<std::string(const std::string&)>& problemWith) {
  std::string old;
  const auto read = files_->read(file, old);
  const bool damaged =
      read == Files::Read::Failed || (read == Files::Read::Ok && !problemWith(old).empty());
  if (damaged && keepAside(file).empty()) {
    note("not writing " + files_->path(file) + ": its damaged content would be lost");
    return false;
  }
  const std::string why = files_->write(file, text);
  if (!why.empty()) note("could not write " + files_->path(file) + ": " + why);
  return why.empty();
}

bool HeadlessProfiles::writeProfile(const Entry& e) {
  std::string err;
  const std::string text = profileText(e.name, e.held, err);
  if (!err.empty()) {
    note("profile \"" + e.name + "\" not saved: " + err);
    return false;
  }
  return writeOver(fileOf(e.name), text, [&](const std::string& old) {
    rt::TablePtr ignored;
    return readProfile(old, e.name, ignored);
  });
}

bool HeadlessProfiles::writeList() {
  auto names = rt::newTable();
  for (const auto& e : entries_) names->push(Value(e.name));
  std::string text, err;
  rt::dumpJson(Value(rt::newTable({{"current", current_}, {"profiles", names}})), text, err, 1);
  return writeOver(kListFile, text, [](const std::string& old) {
    std::vector<std::string> n;
    std::string c;
    return readList(old, n, c);
  });
}

bool HeadlessProfiles::saveAll() {
  ++saves_;
  if (Entry* e = find(current_); e && record_) e->held = record_;
  bool ok = true;
  for (const auto& e : entries_) {
    if (e.held) ok = writeProfile(e) && ok;
  }
  return writeList() && ok;
}

int HeadlessProfiles::add(const std::string& name) {
  if (!acceptable(name, list())) return 0;
  entries_.push_back({name, nullptr});
  if (current_.empty()) current_ = name;
  return static_cast<int>(entries_.size());
}

bool HeadlessProfiles::remove(const std::string& name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == name; });
  if (it == entries_.end()) return false;
  files_->erase(fileOf(name));
  entries_.erase(it);
  if (current_ == name) current_ = entries_.empty() ? "" : entries_.front().name;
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

std::string HeadlessProfiles::keepDamagedAside() {
  if (!find(current_)) return "";
  const std::string file = fileOf(current_);
  std::string text;
  rt::TablePtr ignored;
  const auto read = files_->read(file, text);
  if (read == Files::Read::Missing) return "";
  if (read == Files::Read::Ok && readProfile(text, current_, ignored).empty()) return "";
  return keepAside(file);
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
