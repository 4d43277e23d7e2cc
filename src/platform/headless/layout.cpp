#include "platform/headless/layout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/headless/file_stamp.h"
#include "platform/headless/scene_props.h"
#include "runtime/json.h"

namespace qv::pf::headless {

namespace {

using nlohmann::json;

// Stand-ins are a few levels deep; deeper text is damaged or hostile, and the walks over it
// recurse.
constexpr int kMaxLayoutDepth = 64;

constexpr std::pair<const char*, PointerEvent> kEvents[] = {
    {"down", PointerEvent::Down},
    {"up", PointerEvent::Up},
    {"enter", PointerEvent::Enter},
    {"leave", PointerEvent::Leave},
    {"drag_start", PointerEvent::DragStart},
    {"drag", PointerEvent::Drag},
    {"drag_end", PointerEvent::DragEnd},
    {"confirm", PointerEvent::Confirm},
};

Value toValue(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean:
      return Value(j.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return Value(j.get<double>());
    case json::value_t::string:
      return Value(j.get<std::string>());
    case json::value_t::array: {
      auto t = rt::newTable();
      for (const auto& e : j) t->push(toValue(e));
      return Value(t);
    }
    case json::value_t::object: {
      auto t = rt::newTable();
      for (auto it = j.begin(); it != j.end(); ++it) t->set(Value(it.key()), toValue(it.value()));
      return Value(t);
    }
    default:
      return {};
  }
}

// Without a "kind", the name's prefix gives it; anything else is a group.
constexpr std::pair<const char*, ObjKind> kPrefixKinds[] = {
    {"spr", ObjKind::Sprite},    {"gfx", ObjKind::Sprite}, {"grm", ObjKind::Sprite},
    {"gzz", ObjKind::Sprite},    {"gho", ObjKind::Sprite}, {"gmg", ObjKind::Sprite},
    {"inv", ObjKind::Sprite},    {"btn", ObjKind::Sprite}, {"anm", ObjKind::FrameAnim},
    {"txt", ObjKind::Text},      {"tmr", ObjKind::Timer},  {"vid", ObjKind::Video},
    {"prt", ObjKind::Particles},
};

ObjKind kindByPrefix(const std::string& name) {
  const std::string prefix = name.substr(0, name.find('_'));
  for (const auto& [p, kind] : kPrefixKinds)
    if (prefix == p) return kind;
  return ObjKind::Group;
}

// A gate's hover highlight waits unseen and lets the pointer through to its gate.
void prefixDefaults(const std::string& name, rt::Table& props) {
  if (name.size() > 6 && name.ends_with("_focus") && name.starts_with("g")) {
    props.set("opacity", 0.0);
    props.set("input", false);
  }
}

// The compact form's words for an object's first state.
constexpr std::pair<const char*, const char*> kStateWords[] = {
    {"hidden", "visible"}, {"inactive", "active"}, {"noinput", "input"}, {"clear", "opacity"}};

bool isNumberList(const json& j, std::size_t n) {
  return j.is_array() && j.size() == n &&
         std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); });
}

// One object of the stand-in, checked in full before anything is created.
struct Entry {
  std::string name;
  std::size_t nameHash = 0;  // the scene's hash of the name, set for the objects below a root
  ObjKind kind = ObjKind::Group;
  std::string parent;
  // The properties as read, until they are prepared.
  rt::TablePtr props = rt::newTable();
  // Code strings as values already, so each build shares their text instead of copying it.
  std::vector<std::pair<PointerEvent, Value>> handlers;
  std::vector<std::pair<std::string, FrameSequence>> sequences;
  // The properties above as the scene will set them, worked out once when the file is read.
  std::vector<HeadlessScene::PreparedProp> prepared;
  // Most pickable objects have a hit rectangle: read out of its record here, not at every build.
  std::optional<Rect> hit;
};

std::string readSequence(const std::string& name, const json& s, FrameSequence& fs) {
  const std::string bad = "sequence \"" + name + "\" needs \"frames\", a whole number from 1";
  // Compact: a frame count, or [frames, fps].
  const json* frames = &s;
  const json* fps = nullptr;
  if (s.is_object()) {
    if (!s.contains("frames")) return bad;
    frames = &s["frames"];
    if (s.contains("fps")) fps = &s["fps"];
  } else if (s.is_array()) {
    if (s.empty() || s.size() > 2) return bad;
    frames = &s[0];
    if (s.size() == 2) fps = &s[1];
  }
  if (!frames->is_number_integer() || frames->get<long long>() < 1 ||
      frames->get<long long>() > 1'000'000)
    return bad;
  fs.frames = static_cast<int>(frames->get<long long>());
  if (fps) {
    if (!fps->is_number() || !(fps->get<double>() > 0))
      return "sequence \"" + name + "\": \"fps\" must be a positive number";
    fs.fps = fps->get<double>();
  }
  return "";
}

std::string setProp(const HeadlessScene& scene, Entry& out, const std::string& key, Value v) {
  std::string problem = scene.checkProp(key, v);
  if (problem.empty()) out.props->set(Value(key), v);
  return problem;
}

// The compact form's short fields at the object's top level; answers false for a key that is
// none of them.
bool readShortField(const std::string& key, const json& v, const HeadlessScene& scene, Entry& out,
                    std::string& problem) {
  if (key == "at") {
    if (!isNumberList(v, 2))
      problem = "\"at\" must be [x, y]";
    else
      out.props->set("x", v[0].get<double>()), out.props->set("y", v[1].get<double>());
  } else if (key == "size") {
    if (!isNumberList(v, 2))
      problem = "\"size\" must be [width, height]";
    else
      out.props->set("width", v[0].get<double>()), out.props->set("height", v[1].get<double>());
  } else if (key == "hit") {
    if (!isNumberList(v, 4)) {
      problem = "\"hit\" must be [x, y, w, h]";
    } else {
      auto r = rt::newTable({{"x", v[0].get<double>()},
                             {"y", v[1].get<double>()},
                             {"w", v[2].get<double>()},
                             {"h", v[3].get<double>()}});
      out.props->set("hit", Value(r));
    }
  } else if (key == "length") {
    if (!v.is_number() || v.get<double>() < 0)
      problem = "\"length\" must be seconds from 0";
    else if (out.kind == ObjKind::Video)
      out.props->set("video_length", v.get<double>());
    else if (out.kind == ObjKind::Timer)
      out.props->set("seconds", v.get<double>());
    else
      problem = "\"length\" is for videos and timers";
  } else if (key == "state") {
    std::vector<std::string> words;
    if (v.is_string())
      words.push_back(v.get<std::string>());
    else if (v.is_array())
      for (const auto& w : v) words.push_back(w.is_string() ? w.get<std::string>() : "");
    for (const auto& w : words) {
      auto word = std::find_if(std::begin(kStateWords), std::end(kStateWords),
                               [&](const auto& e) { return w == e.first; });
      if (word == std::end(kStateWords)) {
        problem = "unknown state \"" + w + "\" (hidden, inactive, noinput, clear)";
        break;
      }
      out.props->set(word->second,
                     word->second == std::string("opacity") ? Value(0.0) : Value(false));
    }
  } else if (auto ev = std::find_if(std::begin(kEvents), std::end(kEvents),
                                    [&](const auto& e) { return key == e.first; });
             ev != std::end(kEvents)) {
    if (!v.is_string())
      problem = "handler \"" + key + "\" must be a code string";
    else
      out.handlers.emplace_back(ev->second, Value(v.get<std::string>()));
  } else if (scene.checkProp(key, Value()) != "unknown property '" + key + "'") {
    problem = setProp(scene, out, key, toValue(v));
  } else {
    return false;
  }
  return true;
}

constexpr const char* kFullFields[] = {"root",     "name",      "kind",     "parent", "props",
                                       "handlers", "sequences", "children", "objects"};

std::string readFields(const json& j, const HeadlessScene& scene, bool isRoot, Entry& out);

// Reads one object description; answers the problem, or "" when it is sound.
std::string readEntry(const json& j, const HeadlessScene& scene, bool isRoot, Entry& out) {
  std::string problem = readFields(j, scene, isRoot, out);
  if (!problem.empty()) return problem;
  out.prepared.reserve(out.props->size());
  out.props->forEach([&](const Value& k, const Value& v) {
    // No other write touches the rectangle, so it may be made after them all.
    if (k.str() == "hit" && v.isTable() && scene.checkProp("hit", v).empty()) {
      out.hit = rectOf(v);
      return;
    }
    out.prepared.push_back(scene.prepare(k.str(), v));
  });
  // The build sets the prepared writes alone; the record they were read into would only stay
  // in the cache beside them.
  out.props.reset();
  return "";
}

std::string readFields(const json& j, const HeadlessScene& scene, bool isRoot, Entry& out) {
  // Compact: a bare name.
  if (!isRoot && j.is_string() && !j.get<std::string>().empty()) {
    out.name = j.get<std::string>();
    out.kind = kindByPrefix(out.name);
    prefixDefaults(out.name, *out.props);
    return "";
  }
  if (!j.is_object()) return "not an object";
  const char* nameKey = isRoot ? "root" : "name";
  if (!j.contains(nameKey) || !j[nameKey].is_string() || j[nameKey].get<std::string>().empty())
    return std::string("\"") + nameKey + "\" must be a non-empty string";
  out.name = j[nameKey].get<std::string>();
  out.kind = kindByPrefix(out.name);
  prefixDefaults(out.name, *out.props);
  if (j.contains("kind")) {
    if (!j["kind"].is_string()) return "\"kind\" must be a string";
    auto k = kindByName(j["kind"].get<std::string>());
    if (!k) return "unknown kind \"" + j["kind"].get<std::string>() + "\"";
    out.kind = *k;
  }
  if (j.contains("parent")) {
    if (!j["parent"].is_string()) return "\"parent\" must be a string";
    out.parent = j["parent"].get<std::string>();
  }
  if (j.contains("props")) {
    if (!j["props"].is_object()) return "\"props\" must be an object";
    for (auto it = j["props"].begin(); it != j["props"].end(); ++it) {
      std::string problem = setProp(scene, out, it.key(), toValue(it.value()));
      if (!problem.empty()) return problem;
    }
  }
  if (j.contains("handlers")) {
    if (!j["handlers"].is_object()) return "\"handlers\" must be an object";
    for (auto it = j["handlers"].begin(); it != j["handlers"].end(); ++it) {
      auto ev = std::find_if(std::begin(kEvents), std::end(kEvents),
                             [&](const auto& e) { return it.key() == e.first; });
      if (ev == std::end(kEvents)) return "unknown handler \"" + it.key() + "\"";
      if (!it.value().is_string()) return "handler \"" + it.key() + "\" must be a code string";
      out.handlers.emplace_back(ev->second, Value(it.value().get<std::string>()));
    }
  }
  if (j.contains("sequences")) {
    if (!j["sequences"].is_object()) return "\"sequences\" must be an object";
    for (auto it = j["sequences"].begin(); it != j["sequences"].end(); ++it) {
      FrameSequence fs;
      std::string problem = readSequence(it.key(), it.value(), fs);
      if (!problem.empty()) return problem;
      out.sequences.emplace_back(it.key(), fs);
    }
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(std::begin(kFullFields), std::end(kFullFields), it.key()) !=
        std::end(kFullFields))
      continue;
    std::string problem;
    if (!readShortField(it.key(), it.value(), scene, out, problem))
      return "unknown field \"" + it.key() + "\"";
    if (!problem.empty()) return problem;
  }
  if (j.contains("children") && !j["children"].is_array()) return "\"children\" must be a list";
  return "";
}

// Gives a freshly made object what its entry says.
void fill(HeadlessScene& scene, HeadlessScene::ObjectRef obj, const Entry& s) {
  ObjectProps& p = scene.setPrepared(obj, s.prepared);
  if (s.hit) p.hit = s.hit;
  for (const auto& [ev, code] : s.handlers) p.handlers.set(static_cast<int>(ev), code);
  if (!s.sequences.empty()) p.sequences = s.sequences;
}

// Makes the object as its entry says under `parent`; nullptr when the name is taken.
HeadlessScene::ObjectRef build(HeadlessScene& scene, HeadlessScene::ObjectRef parent,
                               const Entry& s) {
  HeadlessScene::ObjectRef made = scene.createUnder(parent, s.name, s.nameHash, s.kind);
  if (made) fill(scene, made, s);
  return made;
}

// An object of the file as read once, with what was wrong with it; whether it can be built is
// settled at each load, against the scene as it then is.
struct ParsedObject {
  Entry entry;
  std::string problem;
  std::vector<ParsedObject> children;
  // The names objects of the file give as their "parent" are numbered once, when the file is
  // read: a build keeps the first object it made of each such name under that number, and a
  // child finds its parent there instead of by name. `namedAs` is -1 when no object names this
  // one's name as a parent, `parentAt` when this one names none.
  int namedAs = -1;
  int parentAt = -1;
};

// A whole file as read once: the reason nothing loads, or the root and its objects.
struct ParsedLayout {
  std::string refusal;
  Entry root;
  bool hasObjects = false;
  bool objectsIsList = false;
  std::vector<ParsedObject> objects;
  int rootNamedAs = -1;
  int parentNames = 0;  // how many names are numbered
};

void readObjects(const json& list, const HeadlessScene& scene, std::vector<ParsedObject>& out) {
  out.reserve(list.size());
  for (const json& j : list) {
    ParsedObject& o = out.emplace_back();
    o.problem = readEntry(j, scene, false, o.entry);
    o.entry.nameHash = HeadlessScene::nameHash(o.entry.name);
    // A sound entry with "children" has a list of them.
    if (o.problem.empty() && j.is_object() && j.contains("children"))
      readObjects(j["children"], scene, o.children);
  }
}

ParsedLayout parseLayout(const HeadlessScene& scene, std::string_view text) {
  ParsedLayout out;
  json doc;
  std::string err;
  if (!rt::parseJsonBounded(text, doc, kMaxLayoutDepth, err)) {
    out.refusal = err.starts_with("nesting") ? err : "not valid JSON";
    return out;
  }
  std::string problem = readEntry(doc, scene, true, out.root);
  if (!problem.empty()) {
    out.refusal = (out.root.name.empty() ? "root" : "object " + out.root.name) + ": " + problem;
    return out;
  }
  const auto objects = doc.find("objects");
  out.hasObjects = objects != doc.end();
  out.objectsIsList = out.hasObjects && objects->is_array();
  if (out.objectsIsList) readObjects(*objects, scene, out.objects);
  // Every name some object gives as its parent, numbered; then each object's own name looked up
  // among them.
  std::unordered_map<std::string_view, int> parents;
  std::function<void(std::vector<ParsedObject>&)> collect = [&](auto& list) {
    for (ParsedObject& o : list) {
      if (!o.entry.parent.empty())
        o.parentAt =
            parents.try_emplace(o.entry.parent, static_cast<int>(parents.size())).first->second;
      collect(o.children);
    }
  };
  collect(out.objects);
  if (parents.empty()) return out;
  out.parentNames = static_cast<int>(parents.size());
  const auto numberOf = [&](std::string_view name) {
    const auto it = parents.find(name);
    return it == parents.end() ? -1 : it->second;
  };
  out.rootNamedAs = numberOf(out.root.name);
  std::function<void(std::vector<ParsedObject>&)> number = [&](auto& list) {
    for (ParsedObject& o : list) {
      o.namedAs = numberOf(o.entry.name);
      number(o.children);
    }
  };
  number(out.objects);
  return out;
}

bool loadParsed(HeadlessScene& scene, const ParsedLayout& layout, const std::string& file,
                pf::DebugLog& log) {
  // Worded only for a line to log: most loads log none.
  const auto where = [&] { return "layout " + file + ": "; };
  if (!layout.refusal.empty()) {
    log.write(where() + layout.refusal + "; nothing loaded");
    return false;
  }
  const Entry& root = layout.root;
  if (HeadlessScene::isPlatformRoot(root.name)) {
    log.write(where() + "object " + root.name +
              ": the name belongs to the platform; nothing loaded");
    return false;
  }
  std::string rootParent = root.parent;
  if (!rootParent.empty() && !scene.exists(rootParent)) {
    log.write(where() + "object " + root.name + ": unknown parent \"" + rootParent +
              "\"; left detached");
    rootParent.clear();
  }
  // A reloaded module replaces its old subtree.
  if (scene.exists(root.name)) scene.remove(root.name);
  if (!scene.create(root.name, root.kind, rootParent)) {
    log.write(where() + "object " + root.name + ": could not be created; nothing loaded");
    return false;
  }
  const HeadlessScene::ObjectRef rootRef = scene.ref(root.name);
  fill(scene, rootRef, root);

  if (!layout.hasObjects) return true;
  if (!layout.objectsIsList) {
    log.write(where() + "\"objects\" must be a list");
    return true;
  }
  // By number of a name given as a parent, the first object of that name this load built.
  std::vector<HeadlessScene::ObjectRef> named(static_cast<std::size_t>(layout.parentNames));
  if (layout.rootNamedAs >= 0) named[static_cast<std::size_t>(layout.rootNamedAs)] = rootRef;
  std::size_t index = 0;
  // Children in the compact form name their parent by where they stand.
  const auto walk = [&](const auto& self, const std::vector<ParsedObject>& list,
                        HeadlessScene::ObjectRef under) -> void {
    for (const ParsedObject& o : list) {
      ++index;
      const Entry& s = o.entry;
      const auto skip = [&](const std::string& problem) {
        const std::string who = s.name.empty() ? "#" + std::to_string(index) : s.name;
        log.write(where() + "object " + who + ": " + problem + "; skipped");
      };
      if (!o.problem.empty()) {
        skip(o.problem);
        continue;
      }
      HeadlessScene::ObjectRef parent = under;
      if (o.parentAt >= 0) parent = named[static_cast<std::size_t>(o.parentAt)];
      HeadlessScene::ObjectRef made = parent ? build(scene, parent, s) : nullptr;
      if (!made) {
        skip(parent || scene.exists(s.name)
                 ? "duplicate name"
                 : "unknown parent \"" + s.parent + "\" (skipped or not listed before it)");
        continue;
      }
      if (o.namedAs >= 0 && !named[static_cast<std::size_t>(o.namedAs)])
        named[static_cast<std::size_t>(o.namedAs)] = made;
      self(self, o.children, made);
    }
  };
  walk(walk, layout.objects, rootRef);
  return true;
}

enum class FileRead { Read, NoFile, Failed };

// Where a thread reads stand-ins: kept from one read to the next and not cleared before a read
// fills it, as every level load reads each stand-in again.
struct ReadBuffer {
  std::unique_ptr<char[]> bytes;
  std::size_t capacity = 0;
  char* take(std::size_t size) {
    if (size > capacity) {
      bytes.reset(new char[size]);
      capacity = size;
    }
    return bytes.get();
  }
};

// The text of a regular file as its size was when opened, in one read into `buffer`; `out` then
// lies in the buffer and `stamp` is the file's as it was opened. A look whether the file is there
// is the open itself. NoFile when the path names no regular file.
FileRead readWholeFile(const std::string& file, ReadBuffer& buffer, std::string_view& out,
                       FileStamp& stamp) {
  struct stat st {};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    // A regular file that cannot be opened is a failure worth a line; no file at all is not.
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? FileRead::Failed
                                                                 : FileRead::NoFile;
  FileRead result = FileRead::Failed;
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    result = FileRead::NoFile;
  } else if (st.st_size >= 0) {
    stamp = stampOf(st);
    const auto size = static_cast<std::size_t>(st.st_size);
    char* bytes = buffer.take(size);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, bytes + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    out = std::string_view(bytes, got);
    result = got == size ? FileRead::Read : FileRead::Failed;
  }
  ::close(fd);
  return result;
}

// Every module's stand-in is built again at each level load; reading it once per process spares
// the parse and the checks. Keyed by path and checked against the text's length and hash, so a
// stand-in rewritten while the process runs is read afresh without the cache keeping a copy of
// every file's text for the whole run; a file whose stamp is as it was at a settled read is not
// read again at all.
struct TextPrint {
  std::size_t size = 0;
  std::size_t hash = 0;
  bool operator==(const TextPrint&) const = default;
};

struct CachedLayout {
  TextPrint print;
  FileStamp stamp;
  bool stampHolds = false;  // the stamp was settled at the read that took it
  std::shared_ptr<const ParsedLayout> parsed;
};

// The chapter folder a stand-in lies in ("level2" of ".../levels/level2/rm_party/..."), or "" for
// the folders every chapter loads (the menu's, the shared ones).
std::string_view chapterOf(std::string_view file) {
  constexpr std::string_view kLevels = "/levels/level";
  const auto at = file.rfind(kLevels);
  if (at == std::string_view::npos) return {};
  const auto begin = at + 8;  // past "/levels/"
  const auto end = file.find('/', begin);
  return end == std::string_view::npos ? std::string_view{} : file.substr(begin, end - begin);
}

std::mutex cacheMutex;
std::unordered_map<std::string, CachedLayout> cache;
std::string cachedChapter;  // the chapter whose stand-ins the cache holds

// The cached form of a file whose stamp shows it unchanged since a settled read, else nullptr.
std::shared_ptr<const ParsedLayout> unchanged(const std::string& file, const FileStamp& stamp) {
  std::lock_guard lock(cacheMutex);
  auto it = cache.find(file);
  if (it == cache.end() || !it->second.stampHolds || !(it->second.stamp == stamp)) return nullptr;
  return it->second.parsed;
}

std::shared_ptr<const ParsedLayout> parsedFor(const HeadlessScene& scene, const std::string& file,
                                              std::string_view text, const FileStamp& stamp,
                                              std::int64_t readAt) {
  const TextPrint print{text.size(), std::hash<std::string_view>{}(text)};
  const bool holds = stampSettled(stamp, readAt);
  {
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(file);
    if (it != cache.end() && it->second.print == print) {
      it->second.stamp = stamp;
      it->second.stampHolds = holds;
      return it->second.parsed;
    }
  }
  auto parsed = std::make_shared<const ParsedLayout>(parseLayout(scene, text));
  std::lock_guard lock(cacheMutex);
  // A chapter's stand-ins are built again only while it is played: once another chapter's are
  // read, the cache lets the earlier chapter's go rather than hold every chapter's for the run.
  if (const std::string_view chapter = chapterOf(file);
      !chapter.empty() && chapter != cachedChapter) {
    std::erase_if(cache, [](const auto& entry) { return !chapterOf(entry.first).empty(); });
    cachedChapter = chapter;
  }
  cache[file] = CachedLayout{print, stamp, holds, parsed};
  return parsed;
}

}  // namespace

bool loadLayoutText(HeadlessScene& scene, const std::string& text, const std::string& file,
                    pf::DebugLog& log) {
  return loadParsed(scene, parseLayout(scene, text), file, log);
}

namespace {
bool loadFile(HeadlessScene& scene, const std::string& file, pf::DebugLog& log, bool mayBeMissing) {
  const auto unreadable = [&] {
    if (!mayBeMissing) log.write("layout " + file + ": cannot be read; nothing loaded");
    return false;
  };
  // One look at the file settles most loads: no regular file is no stand-in, and a stand-in
  // unchanged since it was read is built from what that read made of it.
  FileStamp now;
  if (!regularStamp(file.c_str(), now)) return unreadable();
  if (auto parsed = unchanged(file, now)) return loadParsed(scene, *parsed, file, log);
  thread_local ReadBuffer buffer;
  std::string_view text;
  FileStamp stamp;
  const std::int64_t readAt = readTime();
  const FileRead read = readWholeFile(file, buffer, text, stamp);
  if (read == FileRead::NoFile) return unreadable();
  if (read != FileRead::Read) {
    log.write("layout " + file + ": cannot be read; nothing loaded");
    return false;
  }
  return loadParsed(scene, *parsedFor(scene, file, text, stamp, readAt), file, log);
}
}  // namespace

bool loadLayout(HeadlessScene& scene, const std::string& file, pf::DebugLog& log) {
  return loadFile(scene, file, log, false);
}

bool loadLayoutIfAny(HeadlessScene& scene, const std::string& file, pf::DebugLog& log) {
  return loadFile(scene, file, log, true);
}

}  // namespace qv::pf::headless

namespace qv::pf::headless {

bool readResourceStandIn(const std::string& text, const std::string& file, ResourceStandIn& out,
                         pf::DebugLog& log) {
  const json doc = json::parse(text, nullptr, false);
  auto refuse = [&](const std::string& problem) {
    log.write("resource " + file + ": " + problem + "; the resource has no stand-in");
    return false;
  };
  if (!doc.is_object()) return refuse("not a JSON object");
  ResourceStandIn got;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "length") {
      if (!it->is_number() || !(it->get<double>() > 0))
        return refuse("\"length\" must be a positive number");
      got.length = it->get<double>();
    } else if (it.key() == "sequences") {
      if (!it->is_object()) return refuse("\"sequences\" must be an object");
      for (auto s = it->begin(); s != it->end(); ++s) {
        FrameSequence fs;
        if (std::string problem = readSequence(s.key(), *s, fs); !problem.empty())
          return refuse(problem);
        got.sequences.emplace_back(s.key(), fs);
      }
    } else {
      return refuse("unknown field \"" + it.key() + "\"");
    }
  }
  out = std::move(got);
  return true;
}

}  // namespace qv::pf::headless
